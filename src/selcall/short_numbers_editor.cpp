#include "selcall/short_numbers_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "model/short_number_codes.h"
#include "model/tone_sequences.h"
#include "platform/cp437.h"
#include "selcall/selective_call_options.h"
#include "ui/choice_dialogs.h"
#include "ui/conversions.h"
#include "ui/input_dialogs.h"
#include "ui/menu_table.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

constexpr std::string_view kNumberLabel = "Numéro "_cp;
constexpr int kRelayColumn = 23;
constexpr int kCallColumn = 37;

// The use of a number is a choice list: no help.
constexpr std::array kUseEntries{MenuEntry{"OUI", ""}, MenuEntry{"NON", ""}};
constexpr int kUseItem = 1, kClearItem = 2;

// From the chosen item: the use choice from "Numéro n", the field list
// from "OUI", every field's dialog from its item.
constexpr int kUseRow = 2;
constexpr int kFieldsColumn = 2, kFieldsRow = 2;
constexpr int kFieldDialogColumn = 5;

constexpr std::string_view kChannelPrompt = "Nouveau numéro de canal"_cp;
constexpr std::string_view kLowestChannel = "1";
constexpr std::string_view kHighestChannel = "18";

// A code after its caption and a blank, or blanks as wide as five digits.
void writeCode(Ui& ui, std::string_view caption, std::uint8_t width, const std::string& code) {
    writeText(ui, caption);
    if (isCodeShown(width, code))
        writeText(ui, codeDigits(code) + " ");
    else
        writeText(ui, blanks(6));
}

ShortNumber& currentNumber(EditorContext& editor) {
    return editor.settings.shortNumbers[editor.state.currentShortNumber];
}

// Every display of the listing says again which numbers are in use, as the
// technician sees them; the checks before programming test those only.
void redrawShortNumbers(EditorContext& editor) {
    for (ShortNumber& number : editor.settings.shortNumbers)
        number.defined = isShortNumberInUse(number);
    if (editor.info != nullptr) showShortNumbers(*editor.info, editor.settings);
}

// The digits of a code, exactly as many as its sequence has variable tones;
// none to ask when it has none.
void askCode(EditorContext& editor, bool call, int x, int y) {
    Settings& settings = editor.settings;
    ShortNumber& number = currentNumber(editor);
    const std::uint8_t width = call ? number.callWidth : number.relayWidth;
    if (width == 0) return;
    std::string digits;
    askFixedSequence(editor.ui, call, x, y, width, digits);
    if (digits.empty()) return;
    if (call)
        setCallCode(number, settings.sequences[kSeqCall], digits);
    else
        setRelayCode(number, settings.sequences[kSeqRelay], digits);
}

void askChannel(EditorContext& editor, int x, int y) {
    askNumberInRange(editor.ui, x, y, kChannelPrompt, kLowestChannel, kHighestChannel,
                     currentNumber(editor).channel);
}
void askRelayCode(EditorContext& editor, int x, int y) {
    askCode(editor, false, x, y);
}
void askCallCode(EditorContext& editor, int x, int y) {
    askCode(editor, true, x, y);
}

// "Canal", "Relais", "Appel", each asked from (x, y).
using FieldQuestion = void (*)(EditorContext& editor, int x, int y);
constexpr std::array<FieldQuestion, 3> kFieldQuestions{askChannel, askRelayCode, askCallCode};
static_assert(kFieldQuestions.size() == kShortNumberFieldEntries.size());

}  // namespace

void showShortNumber(Ui& ui, const ShortNumber& number) {
    writeText(ui, "canal: ");
    if (number.channel != kNoChannel)
        writeText(ui, rightAligned(number.channel, 2) + " ");
    else
        writeText(ui, blanks(3));
    moveCursor(ui, kRelayColumn, cursorRow(ui));
    writeCode(ui, "relais: ", number.relayWidth, number.relayCode);
    moveCursor(ui, kCallColumn, cursorRow(ui));
    writeCode(ui, "appel: ", number.callWidth, number.callCode);
}

// Each line is cleared first: a code read from a file may be longer than
// the one typed over it.
void showShortNumbers(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    for (std::size_t n = 1; n <= settings.shortNumbers.size(); ++n) {
        moveCursor(ui, 1, static_cast<int>(n));
        clearToEndOfRow(ui);
        writeText(ui, std::string(kNumberLabel) + std::to_string(n) + " : ");
        showShortNumber(ui, settings.shortNumbers[n]);
    }
}

bool shortNumberChoiceHandler(EditorContext& editor, int item) {
    if (!editor.settings.shortNumbers.contains(static_cast<std::size_t>(item))) return false;
    editor.state.currentShortNumber = static_cast<std::uint8_t>(item);
    redrawShortNumbers(editor);
    const ScreenPoint at = editor.itemPosition();
    ChoiceList use(editor.ui);
    const MenuTable table(kUseEntries);
    use.run(
        at.getX(), at.getY() + kUseRow, table.items(),
        [&](int answer) {
            EditorContext choice{editor.ui, editor.settings, editor.state, use, editor.info};
            return shortNumberUseHandler(choice, answer);
        },
        editor.ui.choiceColours);
    return false;
}

bool shortNumberUseHandler(EditorContext& editor, int item) {
    if (item == kClearItem) {
        clearShortNumber(currentNumber(editor));
        redrawShortNumbers(editor);
        return true;
    }
    if (item != kUseItem) return false;
    const ScreenPoint at = editor.itemPosition();
    PickList fields(editor.ui);
    const MenuTable table(kShortNumberFieldEntries);
    runPickList(fields, at.getX() + kFieldsColumn, at.getY() + kFieldsRow, table, [&](int field) {
        EditorContext fieldMenu{editor.ui, editor.settings, editor.state, fields, editor.info};
        return shortNumberFieldHandler(fieldMenu, field);
    });
    return false;
}

bool shortNumberFieldHandler(EditorContext& editor, int item) {
    if (item < 1 || item > static_cast<int>(kFieldQuestions.size())) return false;
    const ScreenPoint at = editor.itemPosition();
    kFieldQuestions[static_cast<std::size_t>(item - 1)](editor, at.getX() + kFieldDialogColumn,
                                                        at.getY());
    redrawShortNumbers(editor);
    return false;
}

}  // namespace kt3
