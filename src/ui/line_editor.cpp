/*
 * Edits one line of text in place: the text is held as two strings split at the cursor, and a
 * change redraws only what lies right of it. editLine reads keys one at a time and passes them to
 * the helpers, which must move the strings and the screen cursor together, as neither is ever
 * rebuilt from the other. The caller's result is written only when the entry ends. Insert mode is
 * kept in the Ui, so it outlasts a single entry.
 */
#include "ui/line_editor.h"

#include "platform/terminal.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/sound.h"

namespace kt3 {

namespace {

char upperCased(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The cast keeps CP437 codes from 128 up inside the set: é is 0x82, which a signed char would turn
// into a huge index, and test() throws on that.
bool contains(const CharSet& set, char c) {
    return set.test(static_cast<unsigned char>(c));
}

// The text being edited: what lies left and right of the cursor.
struct EditState {
    std::string left;
    std::string right;
    std::size_t length() const { return left.size() + right.size(); }
};

void writeAndReturn(Ui& ui, std::string_view text, int column, int row) {
    writeText(ui, text);
    moveCursor(ui, column, row);
}

// With "AB" left of the cursor and "CD" right of it, typing X gives "ABX" and "CD" in insert mode,
// but "ABX" and "D" in overwrite mode.
void typeCharacter(Ui& ui, EditState& s, char c) {
    const int column = cursorColumn(ui) + 1;
    const int row = cursorRow(ui);
    if (ui.insertMode) {
        writeChar(ui, c);
        writeAndReturn(ui, s.right, column, row);
        s.left.push_back(c);
    } else {
        s.left.push_back(c);
        if (!s.right.empty()) s.right.erase(0, 1);
        writeChar(ui, c);
        writeAndReturn(ui, s.right, column, row);
    }
}

void extendedKey(Ui& ui, EditState& s, int scanCode) {
    switch (scanCode) {
        case scan::Left:
            if (s.left.empty()) return beep(ui);
            moveCursor(ui, cursorColumn(ui) - 1, cursorRow(ui));
            s.right.insert(s.right.begin(), s.left.back());
            s.left.pop_back();
            return;
        case scan::Right:
            if (s.right.empty()) return beep(ui);
            moveCursor(ui, cursorColumn(ui) + 1, cursorRow(ui));
            s.left.push_back(s.right.front());
            s.right.erase(0, 1);
            return;
        case scan::Ins:
            ui.insertMode = !ui.insertMode;
            return;
        case scan::Del: {
            if (s.right.empty()) return beep(ui);
            s.right.erase(0, 1);
            const int column = cursorColumn(ui);
            const int row = cursorRow(ui);
            writeText(ui, s.right);
            // The text right of the cursor has moved one column left, so this blank wipes its old
            // last character.
            writeAndReturn(ui, " ", column, row);
            return;
        }
        default:
            beep(ui);
    }
}

void backspace(Ui& ui, EditState& s) {
    if (s.left.empty()) return beep(ui);
    s.left.pop_back();
    const int column = cursorColumn(ui) - 1;
    const int row = cursorRow(ui);
    moveCursor(ui, column, row);
    writeText(ui, s.right);
    writeAndReturn(ui, " ", column, row);
}

}  // namespace

CharSet charSet(std::string_view characters) {
    CharSet set;
    for (char c : characters) set.set(static_cast<unsigned char>(c));
    return set;
}

CharSet charRange(char first, char last) {
    CharSet set;
    // The counter is an int so that the loop also ends for a last of 0xFF, where an unsigned char
    // would wrap to 0. A first above last gives an empty set.
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c)
        set.set(static_cast<std::size_t>(c));
    return set;
}

bool editLine(Ui& ui, std::string& result, const CharSet& allowed, int maxLength, bool mustFill,
              bool upperCase, bool beepWhenFull) {
    EditState s;
    bool done = false;
    while (!done) {
        char c = static_cast<char>(readKey(ui));
        if (upperCase) c = upperCased(c);
        // Tested after upper-casing, so with upperCase the set must hold the capitals. It also
        // comes before the control keys: a code in the set is taken as text.
        if (contains(allowed, c)) {
            typeCharacter(ui, s, c);
            // Checked after each typed character, when the length is at least 1, so maxLength must
            // be 1 or more to end the entry.
            if (s.length() == static_cast<std::size_t>(maxLength)) {
                done = true;
                if (beepWhenFull) {
                    beep(ui);
                    beep(ui);
                }
            }
        } else if (c == key::Esc) {
            result.clear();
            return false;
        } else if (c == key::Extended) {
            // The scan code must be consumed here, or the next turn would take it for a typed
            // character.
            extendedKey(ui, s, readKey(ui));
        } else if (c == key::Backspace) {
            backspace(ui, s);
        } else if (c == key::Enter) {
            if (mustFill)
                beep(ui);
            else
                done = true;
        } else {
            beep(ui);
        }
    }
    result = s.left + s.right;
    return true;
}

bool readYesNo(Ui& ui) {
    for (;;) {
        const int c = readKey(ui);
        if (c == 'O' || c == 'o') return true;
        if (c == 'N' || c == 'n') return false;
        // An extended key is one key: its scan code is no answer (End would
        // read as "O", the keypad's + as "N").
        if (c == key::Extended) readKey(ui);
        beep(ui);
    }
}

}  // namespace kt3
