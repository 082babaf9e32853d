/*
 * Draws each key press in two weighted steps from one random generator, first a pause and then a
 * class of keys with a key inside it, and turns key codes into readable names for failure reports.
 * The tables hold the choices and KeyStream::next() walks them from the top. A seed repeats a run
 * only while the order and weights of the tables and the number of draws a press stay as they are.
 */
#include "key_stream.h"

#include <array>
#include <span>
#include <string_view>

#include "platform/headless_terminal.h"

namespace kt3::soak {

namespace {

constexpr int kTab = 9;
constexpr int kSpace = ' ';
constexpr int kShiftTab = kExtendedKey + 15;
constexpr int kF2 = kExtendedKey + 60, kF3 = kExtendedKey + 61, kF4 = kExtendedKey + 62,
              kF5 = kExtendedKey + 63, kF6 = kExtendedKey + 64, kF7 = kExtendedKey + 65,
              kF8 = kExtendedKey + 66, kF9 = kExtendedKey + 67;

constexpr std::array kArrows{keys::Up, keys::Down, keys::Left, keys::Right};
// An array even for one key, because KeyClass views its keys through a span.
constexpr std::array kEnter{keys::Enter};
constexpr std::array kEsc{keys::Esc};
// The first letters of the bar: "Personnalisa.", "Fichier", "EEPROM",
// "Options", "Sortie".
constexpr std::array kBarLetters{int{'p'}, int{'f'}, int{'e'}, int{'o'}, int{'s'},
                                 int{'P'}, int{'F'}, int{'E'}, int{'O'}, int{'S'}};
constexpr std::array kF1{keys::F1};
constexpr std::array kTabKey{kTab};
constexpr std::array kBackspace{keys::Backspace};
constexpr std::array kPageKeys{keys::PgUp, keys::PgDn, keys::Home, keys::End, keys::Ins, keys::Del};
constexpr std::array kF10{keys::F10};
constexpr std::array kSpaceKey{kSpace};
// The answers of the OUI/NON and O/N questions.
constexpr std::array kAnswers{int{'O'}, int{'N'}, int{'o'}, int{'n'}};
constexpr std::array kPunctuation{int{','}, int{'.'}, int{'-'}, int{'*'},
                                  int{'#'}, int{'/'}, int{'+'}, int{'_'}};
constexpr std::array kOtherKeys{kShiftTab, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9};

enum class Range { none, digits, letters, anyByte };

struct KeyClass {
    int weight;
    // A view of one of the arrays above, which live as long as the program. It must hold a key
    // when range is none, since below(0) would divide by zero.
    std::span<const int> keys;
    Range range = Range::none;  // instead of keys
};

// The weights add up to 96, so arrows come 22 times in 96. Classes overlap: an 'o' can also come
// from the bar letters, the letters, the answers or the byte range.
const std::array kClasses{
    KeyClass{22, kArrows},
    KeyClass{15, kEnter},
    KeyClass{8, kEsc},
    KeyClass{10, kBarLetters},
    KeyClass{8, {}, Range::digits},
    KeyClass{10, {}, Range::letters},
    KeyClass{4, kF1},
    KeyClass{3, kTabKey},
    KeyClass{3, kBackspace},
    KeyClass{4, kPageKeys},
    KeyClass{2, kF10},
    KeyClass{2, kSpaceKey},
    KeyClass{2, kAnswers},
    KeyClass{1, kPunctuation},
    KeyClass{1, kOtherKeys},
    KeyClass{1, {}, Range::anyByte},
};

constexpr int totalWeight() {
    int total = 0;
    for (const KeyClass& c : kClasses) total += c.weight;
    return total;
}

// Both ends of the range are included. The percents add up to 100; with a smaller sum, the draws
// left over would give no pause.
struct Pause {
    int percent;
    std::uint32_t fromMs;
    std::uint32_t toMs;
};
// Mostly a typist's pace; sometimes typed ahead, sometimes a hand that
// stops.
constexpr std::array kPauses{Pause{10, 0, 0}, Pause{60, 20, 150}, Pause{28, 150, 800},
                             Pause{2, 2000, 5000}};

struct KeyName {
    int key;
    std::string_view name;
};
constexpr std::array kKeyNames{
    KeyName{keys::Enter, "Enter"},
    KeyName{keys::Esc, "Esc"},
    KeyName{kTab, "Tab"},
    KeyName{keys::Backspace, "Backspace"},
    KeyName{kSpace, "Space"},
    KeyName{keys::Up, "Up"},
    KeyName{keys::Down, "Down"},
    KeyName{keys::Left, "Left"},
    KeyName{keys::Right, "Right"},
    KeyName{keys::PgUp, "PgUp"},
    KeyName{keys::PgDn, "PgDn"},
    KeyName{keys::Home, "Home"},
    KeyName{keys::End, "End"},
    KeyName{keys::Ins, "Ins"},
    KeyName{keys::Del, "Del"},
    KeyName{keys::F1, "F1"},
    KeyName{kF2, "F2"},
    KeyName{kF3, "F3"},
    KeyName{kF4, "F4"},
    KeyName{kF5, "F5"},
    KeyName{kF6, "F6"},
    KeyName{kF7, "F7"},
    KeyName{kF8, "F8"},
    KeyName{kF9, "F9"},
    KeyName{keys::F10, "F10"},
    KeyName{kShiftTab, "Shift-Tab"},
};

}  // namespace

Press KeyStream::next() {
    Press press;
    std::uint32_t pick = below(100);
    // A pick of 75 becomes 65 after the first entry and 5 after the second, which is below 28: a
    // pause of 150 to 800 ms.
    for (const Pause& p : kPauses) {
        if (pick < static_cast<std::uint32_t>(p.percent)) {
            press.pauseMs = static_cast<int>(between(p.fromMs, p.toMs));
            break;
        }
        pick -= static_cast<std::uint32_t>(p.percent);
    }

    int weight = static_cast<int>(below(totalWeight()));
    // The same walk over the classes: 40 less 22 is 18, less 15 is 3, which falls within the 8 of
    // Esc.
    for (const KeyClass& c : kClasses) {
        if (weight >= c.weight) {
            weight -= c.weight;
            continue;
        }
        switch (c.range) {
            case Range::none:
                press.key = c.keys[below(static_cast<std::uint32_t>(c.keys.size()))];
                break;
            case Range::digits:
                press.key = static_cast<int>('0' + below(10));
                break;
            case Range::letters:
                press.key = static_cast<int>((below(2) != 0 ? 'a' : 'A') + below(26));
                break;
            case Range::anyByte:
                press.key = static_cast<int>(between(1, 255));
                break;
        }
        // Ends the loop over the classes, where the breaks above end only the switch; going on
        // could let a later class replace the key.
        break;
    }
    return press;
}

// The table comes first, so that Space, Tab and Enter get their names rather than a hex code.
std::string keyName(int key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return std::string(k.name);
    if (key > ' ' && key < 0x7F) return std::string{'\'', static_cast<char>(key), '\''};
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Must come before the hex form, which keeps only the low eight bits and would lose the
    // extended part.
    if (key >= kExtendedKey) return "scan " + std::to_string(key - kExtendedKey);
    return std::string("0x") + kHex[(key >> 4) & 15] + kHex[key & 15];
}

}  // namespace kt3::soak
