#pragma once
// The bell and the speaker.
#include "ui/ui.h"

namespace kt3 {

void beep(Ui& ui);

// The frequency of a note: 32.625 Hz * 2^octave * 2^((note-1)/12), rounded.
int noteFrequency(int octave, int note);

// Sounds the note; with a duration above 0 waits that long and stops the
// sound, with 0 leaves it sounding.
void playNote(Ui& ui, int octave, int note, int durationMs);

// Five pairs of 782 Hz and 586 Hz for 70 ms each: a rejected value.
void errorTune(Ui& ui);

}  // namespace kt3
