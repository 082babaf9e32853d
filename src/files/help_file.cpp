#include "files/help_file.h"

#include "platform/cp437.h"

namespace kt3 {

namespace {

// Reads lines as the DOS original did into 45-character strings: the rest
// of a longer line is skipped, CR LF and LF both end a line.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool next(std::string& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view raw = text_.substr(pos_, end - pos_);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        line.assign(raw.substr(0, kHelpLineWidth));
        pos_ = end + 1;
        return true;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<std::string>> findHelpTopic(std::string_view fileText,
                                                      std::string_view keyword) {
    std::string converted;
    if (looksLikeUtf8(fileText)) {
        converted = utf8ToCp437(fileText);
        fileText = converted;
    }
    LineReader reader(fileText);
    std::string line;
    bool found = false;
    while (reader.next(line)) {
        if (line == keyword) {
            found = true;
            break;
        }
    }
    if (!found) return std::nullopt;
    std::vector<std::string> lines;
    while (lines.size() < kHelpMaxLines && reader.next(line) && !line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace kt3
