#include "platform/console_speaker.h"

namespace kt3 {

// Windows offers no tone that starts and stops on request (Beep() holds the
// caller for the whole tone), so the console has no speaker: the tunes keep
// their timing in silence.
ConsoleSpeaker::ConsoleSpeaker(int) {}

ConsoleSpeaker::~ConsoleSpeaker() = default;

void ConsoleSpeaker::tone(int) {}

}  // namespace kt3
