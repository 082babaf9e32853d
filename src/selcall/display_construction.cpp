/*
 * Builds a display layout from symbols picked one at a time in a list. The two public build
 * functions choose a LayoutEditor and a starting construction, and build opens the prompt, the
 * construction window and the list for them. A pick goes through the editor's handler to
 * chooseSymbol, which changes the one DisplayConstruction shared through SymbolListContext. The
 * settings are handed to acceptLayout after the list has closed, and only if the layout was
 * finished.
 */
#include "selcall/display_construction.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/display_layout.h"
#include "platform/cp437.h"
#include "selcall/display_cells.h"
#include "selcall/display_editor.h"
#include "ui/error_box.h"
#include "ui/input_dialogs.h"
#include "ui/menu_table.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

// The "Nouveau symbole :" box, from the chosen mode item, and the symbol
// list beside it.
constexpr int kPromptLeft = -5;
constexpr int kPromptRight = 14;
constexpr int kPromptRow = 2;
// For an item at (20, 5) the prompt covers columns 15 to 34 of row 7 and the list opens from
// column 37 of the same row, past the prompt's right edge.
constexpr int kListColumn = 17;
constexpr int kListRow = 2;
constexpr std::string_view kPromptText = "Nouveau symbole :";

// The construction window, under the display window.
constexpr Rect kConstructionWindow = Rect::row(53, 72, 16);
constexpr std::string_view kConstructionTitle = "construction";
constexpr std::string_view kStandardTitle = "Affichage standard";
constexpr std::string_view kTelephoneTitle = "Affichage téléphone"_cp;
constexpr int kFirstCellColumn = 3;

// A refusal's two lines.
struct Refusal {
    std::string_view first;
    std::string_view second;
};
constexpr Refusal kUsedOrTooLong{"symbole déjà utilisé ou"_cp, "symbole trop long"};
// The channel number says which of the two it is.
constexpr Refusal kChannelUsed{" symbole", " déja utilisé"_cp};
constexpr Refusal kChannelTooLong{" symbole", " trop long"};
constexpr Refusal kMandatoryMissing{"symbole obligatoire", "non présent"_cp};
constexpr Refusal kNoTelephoneMode{"pas de mode téléphone"_cp, "pas d'affichage"};
// Where a finished layout that lacks a mandatory symbol is refused.
constexpr int kMandatoryColumn = 30;
constexpr int kMandatoryRow = 15;

constexpr std::string_view kChannelWidthPrompt = "Nombre de C";

// The symbol each list item places is the layout's symbol of that rank; the
// item after the last one is "Fin de saisie".
static_assert(kStandardLayoutSymbols.size() + 1 == kStandardSymbolEntries.size());
// The counts are checked here, the order is not: entries and symbols must be kept in step by hand.
// Four telephone entries mean three symbols, so items 1 to 3 place one and item 4 finishes.
static_assert(kTelephoneLayoutSymbols.size() + 1 == kTelephoneSymbolEntries.size());

void refuse(Ui& ui, int x, int y, const Refusal& refusal) {
    showErrorBox(ui, x, y, refusal.first, refusal.second);
}

void refuseAtItem(SymbolListContext& context, const Refusal& refusal) {
    int x = 0;
    int y = 0;
    context.list.itemPosition(x, y);
    refuse(context.ui, x, y, refusal);
}

// Draws the first construction.length cells and leaves the rest of the row untouched. The window
// is selected again first because the list and its question boxes use the screen between two
// draws.
void showCells(FramedWindow& window, const DisplayConstruction& construction) {
    reselectWindow(window);
    moveCursor(window.ui(), kFirstCellColumn, 1);
    writeDisplayCells(window, construction.buffer, construction.symbols, construction.length);
}

// The channel number's width before it is placed: the digits of the
// highest channel, or the technician's choice when they are few. Esc keeps
// the digit count.
void chooseChannelWidth(SymbolListContext& context) {
    std::uint8_t& width = context.construction.symbols[kSymbolChannel].width;
    // Set before the question, so that the early return below leaves the digit count too. It also
    // discards a width typed on an earlier try that was refused as too long.
    width = context.settings.channelDigits;
    const auto range = channelWidthRange(context.settings.channelDigits);
    if (!range) return;
    int x = 0;
    int y = 0;
    context.list.itemPosition(x, y);
    askNumberInRange(context.ui, x, y, kChannelWidthPrompt, std::to_string(range->min),
                     std::to_string(range->max), width);
}

// The item's symbol, or nothing for "Fin de saisie" (and items past it).
std::optional<std::uint8_t> itemCode(std::span<const std::uint8_t> codes, int item) {
    // Items count from 1 and the table from 0, so item 3 reads codes[2]; 0 and negative items are
    // turned away before the cast to an unsigned index.
    if (item < 1 || item > static_cast<int>(codes.size())) return std::nullopt;
    return codes[static_cast<std::size_t>(item - 1)];
}

// Places the item's symbol, or finishes the layout on "Fin de saisie".
bool chooseSymbol(SymbolListContext& context, std::span<const std::uint8_t> codes, int item) {
    const auto code = itemCode(codes, item);
    if (!code) {
        // The standard layout has nine symbols, so item 10 sets the flag. An item beyond that
        // changes nothing and returns the flag as it stands.
        if (item == static_cast<int>(codes.size()) + 1) context.construction.finished = true;
        return context.construction.finished;
    }
    const bool channel = *code == kSymbolChannel;
    if (channel) {
        // Tested before the width question: chooseChannelWidth writes into the symbol table at
        // once and would otherwise change the width of a channel number already placed.
        if (context.construction.symbols[kSymbolChannel].used) {
            refuseAtItem(context, kChannelUsed);
            return false;
        }
        chooseChannelWidth(context);
    }
    switch (placeSymbol(context.construction, *code)) {
        case Placement::placed:
            showCells(context.window, context.construction);
            break;
        case Placement::tooLong:
            // A used channel number was turned away above, so here its message can name the length
            // as the cause.
            refuseAtItem(context, channel ? kChannelTooLong : kUsedOrTooLong);
            break;
        default:
            refuseAtItem(context, kUsedOrTooLong);
            break;
    }
    return context.construction.finished;
}

using SymbolHandler = bool (*)(SymbolListContext&, int);
using ConstructionRoutine = void (*)(FramedWindow&, const DisplayConstruction&);

struct LayoutEditor {
    std::string_view title;
    std::span<const MenuEntry> entries;
    SymbolHandler handler;
    ConstructionRoutine show;
};
constexpr LayoutEditor kStandardEditor{kStandardTitle, kStandardSymbolEntries,
                                       standardSymbolHandler, showStandardConstruction};
constexpr LayoutEditor kTelephoneEditor{kTelephoneTitle, kTelephoneSymbolEntries,
                                        telephoneSymbolHandler, showTelephoneConstruction};

// Takes the construction by value as its working copy: the handlers change this copy, and leaving
// without finishing drops it with the settings untouched.
void build(EditorContext& editor, int x, int y, const LayoutEditor& layout,
           DisplayConstruction construction) {
    Ui& ui = editor.ui;
    const FramedWindow prompt(ui, Rect::row(x + kPromptLeft, x + kPromptRight, y + kPromptRow),
                              WindowStyle::dialogBox);
    writeText(ui, kPromptText);
    {
        // The inner block ends the list and the construction window before the display window is
        // redrawn or a refusal appears.
        FramedWindow window(ui, kConstructionWindow, WindowStyle::information);
        window.setTopTitle(layout.title);
        window.setBottomTitle(kConstructionTitle);
        layout.show(window, construction);
        const MenuTable table(layout.entries);
        PickList list(ui);
        SymbolListContext context{ui, editor.settings, construction, window, list};
        runPickList(list, x + kListColumn, y + kListRow, table,
                    [&](int item) { return layout.handler(context, item); });
    }
    if (!construction.finished) return;
    // A refused layout is lost, since the working copy ends with this call; the user starts again
    // from the menu item.
    if (acceptLayout(construction, editor.settings)) {
        if (editor.info != nullptr) showDisplays(*editor.info, editor.settings);
    } else {
        refuse(ui, kMandatoryColumn, kMandatoryRow, kMandatoryMissing);
    }
}

}  // namespace

void buildStandardDisplay(EditorContext& editor, int x, int y) {
    build(editor, x, y, kStandardEditor, startStandardLayout(editor.settings));
}

void buildTelephoneDisplay(EditorContext& editor, int x, int y) {
    // Either telephone setting is enough to allow a layout, the same condition showDisplays uses.
    // Testing it before build means a refusal opens neither the prompt nor the list.
    if (!editor.settings.decodeTelephoneMode && !editor.settings.telephoneModeCall) {
        refuse(editor.ui, x, y, kNoTelephoneMode);
        return;
    }
    build(editor, x, y, kTelephoneEditor, startTelephoneLayout(editor.settings));
}

bool standardSymbolHandler(SymbolListContext& context, int item) {
    return chooseSymbol(context, layoutSymbols(LayoutKind::standard), item);
}

bool telephoneSymbolHandler(SymbolListContext& context, int item) {
    return chooseSymbol(context, layoutSymbols(LayoutKind::telephone), item);
}

void showStandardConstruction(FramedWindow& window, const DisplayConstruction& construction) {
    showCells(window, construction);
}

void showTelephoneConstruction(FramedWindow& window, const DisplayConstruction& construction) {
    showCells(window, construction);
}

}  // namespace kt3
