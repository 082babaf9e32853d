#pragma once
// The window the file and directory pickers share: the names of one
// directory four to a row in a double frame, 44 to a page, scroll marks in
// the right-hand corners, the selected name in the second list colours, and
// the key loop that moves the selection.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/directory_list.h"
#include "ui/framed_window.h"
#include "ui/status_line.h"

namespace kt3 {

inline constexpr int kListInteriorWidth = 57;
inline constexpr int kListInteriorHeight = 11;
inline constexpr int kListColumns = 4;
inline constexpr int kListCellWidth = 14;
inline constexpr std::size_t kListPageSize = 44;

// How the user left the key loop.
enum class ListExit { enter, esc, f10 };

// A path as a title shows it: CP437, and when longer than maxLength cut on
// its left behind "...", so that the end of the path, the part that tells
// the folders apart, stays in view.
std::string shownPath(std::string_view path, std::size_t maxLength);

class ListWindow : public FramedWindow {
  public:
    ~ListWindow() override;

    // Picker close: the entries, the status line, the window. The viewport
    // is left as it is.
    void closeWindow() override;

    // Draws the page that holds the selected entry.
    virtual void drawEntries();
    // selected + n when that entry exists, otherwise nothing.
    virtual void scrollForward(std::size_t n);
    // selected - n when that stays at 1 or more, otherwise nothing.
    virtual void scrollBack(std::size_t n);

    std::size_t selected() const { return selected_; }
    std::size_t entryCount() const { return entries_ ? entries_->entryCount() : 0; }

  protected:
    explicit ListWindow(Ui& ui);

    // Status line, window at interior (x, y), title, the "please wait"
    // text while the directory is read, the entries; selected := 1. The
    // interior is cleared only when the list is to be shown (clearInterior).
    void open(int x, int y, std::string_view statusText, std::string_view titlePath,
              std::string_view pattern, std::string_view directory, bool dirsOnly);
    void clearInterior();
    // Keys until Enter, Esc or (with acceptF10) F10.
    ListExit runKeys(bool acceptF10);

    // The selected entry's real name, a directory's followed by the
    // separator ("../" for the parent); "" when there is none.
    std::string selectedResult();

  private:
    void drawScrollMarks(bool before, bool after);

    std::optional<DirectoryList> entries_;
    std::size_t selected_ = 1;
    StatusLine statusLine_;
};

}  // namespace kt3
