#include "platform/terminal_type.h"

namespace kt3 {

// There are no terminal descriptions on Windows: a console addresses every
// cell of its buffer.
TerminalType checkTerminalType(const char*, int) {
    return TerminalType::FullScreen;
}

}  // namespace kt3
