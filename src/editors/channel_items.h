#pragma once
// The nine fields of a channel (kChannelItemEntries), edited for the one
// channel being modified or for every channel of a band. The context's
// menu is the pick list of the fields, its information window the channel
// window; each handler redraws the channel window afterwards (for a band,
// its first channel) and leaves the pick list open.
#include "editors/editor_context.h"

namespace kt3 {

// On channel selectedChannel.
bool channelItemHandler(EditorContext& editor, int item);

// On channels selectedChannel .. selectedChannel + bandExtra, frequencies
// stepped by bandSpacing.
bool bandItemHandler(EditorContext& editor, int item);

}  // namespace kt3
