#pragma once
// The file dialogs' filters as the toolkit takes them ("description|pattern;
// pattern|..."). File names on this desktop differ by case where the
// program's files came from one that ignored it (results are written as
// ".3dtirn", read as ".3dTIRN"), so every pattern matches its name in any
// case in an open dialog, and the list ends with every file. A save
// dialog keeps the patterns as given: the toolkit takes the extension of
// the chosen pattern for the file name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/driver.h"

namespace plat::wx::detail {

// "*.3dTIRN" -> "*.3[dD][tT][iI][rR][nN]": each ASCII letter matches
// either case; other characters stay as they are.
std::string AnyCasePattern(std::string_view pattern);

// The filters in order (their patterns matching any case when `anyCase`),
// then "All files (*)" unless a filter already takes every file.
std::string ToolkitWildcard(const std::vector<ui::FileFilter>& filters, bool anyCase);

}  // namespace plat::wx::detail
