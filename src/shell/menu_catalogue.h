#pragma once
// Every menu table of the program in one list, and every help keyword the
// program asks aide.hlp for: what the shipped help file must cover.
#include <span>
#include <string_view>
#include <vector>

#include "ui/menu_table.h"

namespace kt3 {

std::vector<std::span<const MenuEntry>> everyMenuTable();
// The keywords of all tables and the two outside them (introduction, drive
// choice), each once, in table order.
std::vector<std::string_view> everyHelpKeyword();

}  // namespace kt3
