/*
 * Words the last message of a dying program, rethrowing the current exception to reach its what().
 */
#include "platform/terminal_guard.h"

#include <exception>
#include <string>

// The same words on every system (terminal_guard.cpp, win32/terminal_guard.cpp).
namespace kt3 {

std::string uncaughtExceptionNotice() {
    std::string text = "kt3prog : erreur d'exécution";
    // Null when std::terminate() was called with no exception in flight; the line then ends
    // without parentheses.
    if (const std::exception_ptr fault = std::current_exception()) {
        try {
            std::rethrow_exception(fault);
        } catch (const std::exception& e) {
            text += std::string(" (") + e.what() + ")";
        } catch (...) {
        }
    }
    text += "\n";
    return text;
}

}  // namespace kt3
