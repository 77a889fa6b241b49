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

// The templates that no road of the program opens (no command, menu or
// control sends what opens them), with the reason: a person cannot meet
// them, so they are counted apart.
const std::map<int, std::string>& TemplatesWithoutRoad();

// "<met> of <reachable> reachable dialog templates met (<all> in all, <n>
// with no road)": the templates of `all` in `noRoad` are not reachable.
std::string TemplateCount(const std::map<int, std::string>& all, const std::set<int>& met,
                          const std::map<int, std::string>& noRoad);
// A line for each reachable template of `all` not in `met`: its number and
// caption; then one for each template of `all` in `noRoad` with its reason.
std::string MissedTemplates(const std::map<int, std::string>& all, const std::set<int>& met,
                            const std::map<int, std::string>& noRoad);

// A sweep's record of the templates it met: one number a line.
void WriteMet(const std::filesystem::path& file, const std::set<int>& met);
// The templates the records in `folder` name together.
std::set<int> ReadMet(const std::filesystem::path& folder);

}  // namespace journey
