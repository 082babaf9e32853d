/*
 * Sleeps on fd with poll() between key tests; a poll that fails or is interrupted counts as no
 * input.
 */
#include "platform/terminal.h"

#include <poll.h>

namespace kt3 {

Wake Terminal::waitKeyOrInput(int fd, int timeoutMs) {
    return waitKeyOrInputInSlices(*this, timeoutMs, [fd](int sliceMs) {
        pollfd pfd{fd, POLLIN, 0};
        return ::poll(&pfd, 1, sliceMs) > 0 && pfd.revents != 0;
    });
}

}  // namespace kt3
