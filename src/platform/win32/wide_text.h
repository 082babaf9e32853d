#pragma once
// The program keeps paths and names in UTF-8, as the POSIX side gets them
// from its file systems; Win32 takes and gives them in UTF-16. These two
// stand at that edge. Text that is not valid UTF-8 or UTF-16 has its faulty
// characters replaced, never a call that fails.
#include <string>
#include <string_view>

namespace kt3::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace kt3::win32
