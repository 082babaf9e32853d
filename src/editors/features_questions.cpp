/*
 * Runs a question held as data: askItem picks it by item number, ask finds the screen position and
 * visits the variant, and the matching overload of Asking stores the answer. The result of the
 * visit decides whether the info window is redrawn.
 */
#include "editors/features_questions.h"

#include "ui/choice_dialogs.h"
#include "ui/input_dialogs.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

struct Asking {
    EditorContext& editor;
    int x;
    int y;

    // Each true when the question was answered.
    bool operator()(const FlagQuestion& q) const { return askFlag(editor, x, y, q); }
    bool operator()(const NumberedChoice& q) const {
        const MenuTable table(q.items);
        PickList list(editor.ui);
        const auto chosen = pickItem(list, x + q.at.dx, y + q.at.dy, table);
        // The number from 1 is stored unchanged, so the third item stores 3.
        if (chosen) editor.settings.*q.field = static_cast<std::uint8_t>(*chosen);
        return chosen.has_value();
    }
    bool operator()(const RangeQuestion& q) const {
        return askNumberInRange(editor.ui, x + q.at.dx, y + q.at.dy, q.prompt, q.minText, q.maxText,
                                editor.settings.*q.field);
    }
    bool operator()(OwnQuestion q) const {
        q(editor);
        // Suppresses the redraw in ask, because an own question has already drawn its changes.
        return false;
    }
};

}  // namespace

void redraw(EditorContext& editor, DisplayRoutine show) {
    if (editor.info != nullptr) show(*editor.info, editor.settings);
}

void ask(EditorContext& editor, const Question& question, DisplayRoutine show) {
    const ScreenPoint at = editor.itemPosition();
    if (std::visit(Asking{editor, at.getX(), at.getY()}, question)) redraw(editor, show);
}

void askItem(EditorContext& editor, std::span<const Question> questions, int item,
             DisplayRoutine show) {
    // Keeps item 0 from becoming a huge index after the subtraction and the cast.
    if (item < 1 || item > static_cast<int>(questions.size())) return;
    ask(editor, questions[static_cast<std::size_t>(item - 1)], show);
}

}  // namespace kt3
