#include "platform/terminal_type.h"

// term.h names every capability as a macro (bell, lines, columns): it stays
// in this file alone.
#include <curses.h>
#include <term.h>

namespace kt3 {

TerminalType checkTerminalType(const char* type, int fd) {
    // Any description in use (another screen's) is put back afterwards.
    TERMINAL* const inUse = ::set_curterm(nullptr);
    int status = 0;
    TerminalType result = TerminalType::Unknown;
    if (::setupterm(type, fd, &status) == OK && status == 1) {
        const char* cup = ::tigetstr("cup");
        result = cup != nullptr && cup != reinterpret_cast<char*>(-1) ? TerminalType::FullScreen
                                                                      : TerminalType::LineOnly;
    }
    TERMINAL* const probe = ::set_curterm(inUse);
    if (probe != nullptr && probe != inUse) ::del_curterm(probe);
    return result;
}

}  // namespace kt3
