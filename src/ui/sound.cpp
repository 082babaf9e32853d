/*
 * Plays tones through the terminal, either as the bell character or as a computed frequency held
 * for a given time.
 */
#include "ui/sound.h"

#include <cmath>

#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

struct Note {
    int octave;
    int note;
};
// 782 Hz then 586 Hz.
constexpr Note kErrorNotes[] = {{4, 8}, {4, 3}};
constexpr int kErrorNoteMs = 70;
// Five rounds of two 70 ms notes hold the caller for about 700 ms.
constexpr int kErrorRepeats = 5;

}  // namespace

void beep(Ui& ui) {
    writeChar(ui, '\a');
}

int noteFrequency(int octave, int note) {
    // Notes count from 1 in semitones: octave 4, note 8 is 32.625 * 16 * 2^(7/12), about 782 Hz.
    return static_cast<int>(
        std::lround(32.625 * std::pow(2.0, octave) * std::pow(2.0, (note - 1) / 12.0)));
}

void playNote(Ui& ui, int octave, int note, int durationMs) {
    ui.terminal.sound(noteFrequency(octave, note));
    if (durationMs > 0) {
        delay(ui, durationMs);
        ui.terminal.sound(0);
    }
}

void errorTune(Ui& ui) {
    for (int i = 0; i < kErrorRepeats; ++i)
        for (const Note& n : kErrorNotes) playNote(ui, n.octave, n.note, kErrorNoteMs);
}

}  // namespace kt3
