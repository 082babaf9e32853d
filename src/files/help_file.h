#pragma once
// The help file aide.hlp: topics that start with their keyword line ("*CHARGE")
// and run to the first empty line, at most 15 lines of 45 characters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt3 {

inline constexpr std::size_t kHelpLineWidth = 45;
inline constexpr std::size_t kHelpMaxLines = 15;
inline constexpr std::string_view kHelpFileName = "aide.hlp";

// The lines of the topic `keyword` (CP437) in the text of a help file, or
// nothing when no line is the keyword. The file is DOS text in CP437; a file
// saved as UTF-8 by a modern editor is accepted and converted. A keyword
// found with no text line gives an empty vector.
std::optional<std::vector<std::string>> findHelpTopic(std::string_view fileText,
                                                      std::string_view keyword);

}  // namespace kt3
