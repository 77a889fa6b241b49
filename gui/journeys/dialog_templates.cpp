/*
 * Compares the dialog templates found in the resource files with those that listings showed.
 * DialogTemplatesIn gives the full set and TemplatesShown the ones met in a listing; WriteMet and
 * ReadMet carry the met numbers through files, so that several runs can be joined. TemplateCount
 * and MissedTemplates then report on the two sets, keeping templates without a road apart.
 */
#include "dialog_templates.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/ui/resources.h"

namespace fs = std::filesystem;

namespace journey {

std::map<int, std::string> DialogTemplatesIn(const fs::path& folder, std::string* error) {
    plat::ui::ResourceModule module("sweep");
    std::error_code failure;
    for (const auto& entry : fs::recursive_directory_iterator(folder, failure)) {
        // One file that fails to load empties the whole result, so a partial set is not taken for
        // the full one.
        if (entry.path().extension() == ".uires" && !module.LoadFile(entry.path(), error)) return {};
    }
    // `failure` is set when the folder cannot be opened; the loop has then run over nothing and
    // the result is empty.
    if (failure && error != nullptr) *error = folder.string() + ": " + failure.message();
    std::map<int, std::string> templates;
    for (const auto& [id, dialog] : module.Dialogs()) templates[id] = dialog.caption;
    return templates;
}

std::set<int> TemplatesShown(const std::vector<ListedWindow>& windows) {
    std::set<int> shown;
    for (const ListedWindow& window : windows) {
        // 0 marks a window that comes from no template. A page carries its template's number as
        // text in its value, where atoi also gives 0 for text without a number.
        if (window.dialogTemplate != 0) shown.insert(window.dialogTemplate);
        for (const ListedControl& control : window.controls) {
            if (control.kind != "page") continue;
            const int page = std::atoi(control.value.c_str());
            if (page != 0) shown.insert(page);
        }
    }
    return shown;
}

const std::map<int, std::string>& TemplatesWithoutRoad() {
    static const std::map<int, std::string> noRoad = {
        {344, "its command (202) is sent by no workflow item, ribbon button or menu"},
        {2019, "nothing opens the cell zoom-scale dialog"},
        {2039, "nothing calls the opener of the memory dialog"},
        {2070, "its command (32810) is carried by no ribbon button or menu"},
        {7320, "only a font row of a kind no mark has opens it"},
    };
    return noRoad;
}

std::string TemplateCount(const std::map<int, std::string>& all, const std::set<int>& met,
                          const std::map<int, std::string>& noRoad) {
    // With templates 1, 2 and 3, of which 3 has no road, and 1 met, the text starts "1 of 2
    // reachable" and ends "(3 in all, 1 with no road)". Numbers in `met` or `noRoad` that `all`
    // lacks change nothing.
    long reachable = 0, metOfReachable = 0;
    for (const auto& entry : all) {
        if (noRoad.count(entry.first)) continue;
        ++reachable;
        metOfReachable += met.count(entry.first) > 0 ? 1 : 0;
    }
    return std::to_string(metOfReachable) + " of " + std::to_string(reachable) + " reachable dialog templates met (" +
           std::to_string(all.size()) + " in all, " + std::to_string(all.size() - reachable) + " with no road)";
}

std::string MissedTemplates(const std::map<int, std::string>& all, const std::set<int>& met,
                            const std::map<int, std::string>& noRoad) {
    // Two streams let one pass over `all` put the missed templates before the roadless ones. A
    // template in `noRoad` is listed there even if it was met.
    std::ostringstream missed, roadless;
    for (const auto& [id, caption] : all) {
        if (const auto reason = noRoad.find(id); reason != noRoad.end()) {
            roadless << "  no road to dialog template " << id << " \"" << caption << "\": " << reason->second << "\n";
        } else if (!met.count(id)) {
            missed << "  missed dialog template " << id << " \"" << caption << "\"\n";
        }
    }
    return missed.str() + roadless.str();
}

void WriteMet(const fs::path& file, const std::set<int>& met) {
    fs::create_directories(file.parent_path());
    // Opening the file empties it, so a repeated sweep replaces its own record instead of adding
    // to it.
    std::ofstream out(file);
    for (int id : met) out << id << "\n";
}

std::set<int> ReadMet(const fs::path& folder) {
    std::set<int> met;
    std::error_code failure;
    // A folder that cannot be opened gives an empty set. Each file is read up to its first text
    // that is not a number, and numbers found in several files count once.
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        std::ifstream in(entry.path());
        for (int id; in >> id;) met.insert(id);
    }
    return met;
}

}  // namespace journey
