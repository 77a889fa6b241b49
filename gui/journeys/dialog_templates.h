#pragma once
// Which of the program's dialog templates the sweeps met: every template its
// resource files hold, against the templates of the windows and of the pages
// inside them that the program's listings showed. Each sweep keeps what it
// met in a file of its own, so that the sweeps run side by side add up.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control_list.h"

namespace journey {

// The dialog templates of the resource files in `folder` and its
// subfolders, by number, with their captions; `error` names a file that does
// not parse.
std::map<int, std::string> DialogTemplatesIn(const std::filesystem::path& folder, std::string* error);

// The templates of the dialogs a listing shows, as windows or as pages.
std::set<int> TemplatesShown(const std::vector<ListedWindow>& windows);

// "<met> of <all> dialog templates met".
std::string TemplateCount(const std::map<int, std::string>& all, const std::set<int>& met);
// A line for each template of `all` not in `met`: its number and caption.
std::string MissedTemplates(const std::map<int, std::string>& all, const std::set<int>& met);

// A sweep's record of the templates it met: one number a line.
void WriteMet(const std::filesystem::path& file, const std::set<int>& met);
// The templates the records in `folder` name together.
std::set<int> ReadMet(const std::filesystem::path& folder);

}  // namespace journey
