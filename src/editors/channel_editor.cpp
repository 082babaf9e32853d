#include "editors/channel_editor.h"

namespace kt3 {

bool channelsMenuHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
