/*
 * Shows a directory as pages of a four-column grid and lets keys move a selection through it. open
 * puts up the status line and the window, then reads the directory into entries_, which drawing
 * and selectedResult dereference, so it must come first. runKeys then redraws and reads a key in
 * turn until the user leaves, and selectedResult turns the selection into a name. The selection
 * counts from 1 but the directory list is sought from 0, hence the subtractions of 1.
 */
#include "ui/list_window.h"

#include <array>

#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr std::string_view kPleaseWait = "Veuillez patienter S.V.P.";
constexpr int kPleaseWaitColumn = 10;
constexpr int kPleaseWaitRow = 10;
constexpr std::string_view kEllipsis = "...";

constexpr std::uint8_t kUpMark = 0x18;             // ↑
constexpr std::uint8_t kDownMark = 0x19;           // ↓
constexpr std::uint8_t kTopRightCorner = 0xBB;     // ╗
constexpr std::uint8_t kBottomRightCorner = 0xBC;  // ╝

// Finds a pair's attribute byte by setting the colours and reading it back, then restores the
// current one, so that marking the frame does not recolour later text.
std::uint8_t attributeOf(Ui& ui, ColourPair pair) {
    const std::uint8_t remembered = ui.attribute;
    setColours(ui, pair);
    const std::uint8_t a = ui.attribute;
    ui.attribute = remembered;
    return a;
}

}  // namespace

std::string shownPath(std::string_view path, std::size_t maxLength) {
    // Converted before measuring: in CP437 a byte is one character, so the length counts screen
    // columns and the cut cannot split a UTF-8 sequence. With maxLength 10, "/home/doc/src"
    // becomes "...doc/src".
    std::string text = utf8ToCp437(path);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = '?';
    if (text.size() <= maxLength) return text;
    // With no room for text behind the dots, the bare tail is shown; this also keeps the
    // subtraction below from wrapping.
    if (maxLength <= kEllipsis.size()) return text.substr(text.size() - maxLength);
    return std::string(kEllipsis) + text.substr(text.size() - (maxLength - kEllipsis.size()));
}

ListWindow::ListWindow(Ui& ui) : FramedWindow(ui), statusLine_(ui) {}

ListWindow::~ListWindow() {
    // Derived parts are already destroyed here, so a derived override could not be reached; the
    // qualified call says so.
    ListWindow::closeWindow();
}

void ListWindow::closeWindow() {
    entries_.reset();
    // The window was opened over the status line: it goes first, or the
    // status text it saved under its frame would come back.
    FramedWindow::closeWindow();
    statusLine_.closeWindow();
}

void ListWindow::open(int x, int y, std::string_view statusText, std::string_view titlePath,
                      std::string_view pattern, std::string_view directory, bool dirsOnly) {
    Ui& u = ui();
    const ListColours& colours = u.listColours;
    hideCursor(u);
    statusLine_.openStatusLine(statusText);
    openWindow(Rect{x, y, x + kListInteriorWidth - 1, y + kListInteriorHeight - 1},
               WindowStyle::information.withColours(colours.normal));

    // A title may use the whole frame but its corners and the blank on
    // either side of it.
    setForeground(u, colours.selected.background);
    setBackground(u, colours.normal.background);
    // The interior's 57 columns make a frame of 59; less two corners and two blanks, 55 remain.
    setTopTitle(shownPath(titlePath, static_cast<std::size_t>(kListInteriorWidth - 2)));
    setForeground(u, colours.normal.foreground);

    moveCursor(u, kPleaseWaitColumn, kPleaseWaitRow);
    writeText(u, kPleaseWait);
    // The screen otherwise reaches the terminal at a wait for keys or time, and none comes before
    // the directory is read; without this the text would not be seen.
    present(u);
    entries_.emplace(pattern, directory, dirsOnly);
    selected_ = 1;
}

void ListWindow::clearInterior() {
    setColours(ui(), ui().listColours.normal);
    clearViewport(ui());
}

void ListWindow::scrollForward(std::size_t n) {
    // A move past the end is refused whole, not shortened: with 10 entries, 8 + 4 leaves the
    // selection at 8.
    if (selected_ + n <= entryCount()) selected_ += n;
}

void ListWindow::scrollBack(std::size_t n) {
    // Comparing before subtracting keeps the unsigned selection from wrapping and leaves it at 1
    // or more.
    if (n < selected_) selected_ -= n;
}

void ListWindow::drawScrollMarks(bool before, bool after) {
    Ui& u = ui();
    const ListColours& colours = u.listColours;
    const int right = frameBottomRight().getX();
    // The plain corner is written too, so that an arrow left by another page disappears.
    putCell(u, right, frameTopLeft().getY(), before ? kUpMark : kTopRightCorner,
            attributeOf(u, before ? colours.selected : colours.normal));
    putCell(u, right, frameBottomRight().getY(), after ? kDownMark : kBottomRightCorner,
            attributeOf(u, after ? colours.selected : colours.normal));
}

void ListWindow::drawEntries() {
    Ui& u = ui();
    const ListColours& colours = u.listColours;
    const std::size_t count = entryCount();
    moveCursor(u, 1, 1);
    setColours(u, colours.normal);

    // For an empty list first stays 1 and last is 0, so the entry loop does not run and the code
    // after it blanks the page.
    std::size_t first = 1;
    std::size_t last = count;
    if (count > kListPageSize) {
        // Rounds down to the start of the page: with 100 entries and number 50 selected, 49 / 44 *
        // 44 + 1 gives 45, and the page runs to 88.
        first = (selected_ - 1) / kListPageSize * kListPageSize + 1;
        last = std::min(first + kListPageSize - 1, count);
        drawScrollMarks(first > 1, last < count);
    }

    DirectoryList& list = *entries_;
    if (!list.seekEntry(first - 1)) throw ProgramExit(exit_code::kStatusText);
    for (std::size_t i = first; i <= last; ++i) {
        // True at the 5th, 9th and later row starts. A page holds a multiple of four entries, so
        // counting from the start of the list gives the same columns on every page.
        if ((i - 1) % kListColumns == 0 && i != first) {
            // Fills the 57th column and moves on to the next row.
            setColours(u, colours.normal);
            writeChar(u, ' ');
        }
        setColours(u, i == selected_ ? colours.selected : colours.normal);
        const std::string text = list.currentText();
        writeChar(u, ' ');
        writeText(u, text);
        // Relies on the text being no longer than kDirectoryEntryLength, as the difference is
        // unsigned.
        writeText(u, blanks(static_cast<int>(kDirectoryEntryLength - text.size())));
        list.nextEntry();
    }

    setColours(u, colours.normal);
    // Wipes what a fuller page left behind: of 50 entries the second page shows 6, so its second
    // row has two cells to keep and the rest to clear. The loop then clears the rows below.
    if (last >= first && (last - first + 1) % kListColumns != 0) clearToEndOfRow(u);
    for (int row = cursorRow(u) + 1; row <= kListInteriorHeight; ++row) {
        moveCursor(u, 1, row);
        clearToEndOfRow(u);
    }
    if (last < first) {
        // An empty page: the rows below the first one are cleared above.
        moveCursor(u, 1, 1);
        clearToEndOfRow(u);
    }
}

ListExit ListWindow::runKeys(bool acceptF10) {
    using Move = void (*)(ListWindow&);
    struct KeyMove {
        int scanCode;
        Move move;
    };
    // The steps go through the virtual scroll methods, so a derived class's override applies to
    // them; Home and End set the selection directly.
    static constexpr std::array<KeyMove, 8> kMoves{{
        {scan::Right, [](ListWindow& w) { w.scrollForward(1); }},
        {scan::Left, [](ListWindow& w) { w.scrollBack(1); }},
        {scan::Down, [](ListWindow& w) { w.scrollForward(kListColumns); }},
        {scan::Up, [](ListWindow& w) { w.scrollBack(kListColumns); }},
        {scan::Home, [](ListWindow& w) { w.selected_ = 1; }},
        {scan::End, [](ListWindow& w) { w.selected_ = w.entryCount(); }},
        {scan::PgDn,
         [](ListWindow& w) {
             if (w.selected_ + kListPageSize <= w.entryCount()) {
                 w.scrollForward(kListPageSize);
                 return;
             }
             while (w.selected_ + kListColumns < w.entryCount()) w.scrollForward(kListColumns);
         }},
        {scan::PgUp,
         [](ListWindow& w) {
             // On the first page the selection climbs to the top row in its own column: 43 ends at
             // 3.
             if (w.selected_ > kListPageSize) {
                 w.scrollBack(kListPageSize);
                 return;
             }
             while (w.selected_ > kListColumns) w.scrollBack(kListColumns);
         }},
    }};

    for (;;) {
        // The page is worked out from the selection on each turn, so a move only has to change
        // selected_.
        drawEntries();
        const int code = readKey(ui());
        if (code == key::Enter) return ListExit::enter;
        if (code == key::Esc) return ListExit::esc;
        // Typed characters do nothing: only an extended key's scan code
        // moves (a typed "M" is not Right, nor "D" F10).
        if (code != key::Extended) continue;
        const int scanCode = readKey(ui());
        if (scanCode == scan::F10 && acceptF10) return ListExit::f10;
        for (const KeyMove& k : kMoves)
            if (k.scanCode == scanCode) k.move(*this);
    }
}

std::string ListWindow::selectedResult() {
    DirectoryList& list = *entries_;
    // Both ends need the check: an empty list leaves the selection at 1, above its count, and End
    // on it sets 0, which would wrap in the seek below.
    if (selected_ < 1 || selected_ > list.entryCount()) return {};
    list.seekEntry(selected_ - 1);
    std::string name = list.currentName();
    if (list.currentIsDirectory()) name.push_back(kPathSeparator);
    return name;
}

}  // namespace kt3
