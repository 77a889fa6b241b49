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
        if (entry.path().extension() == ".uires" && !module.LoadFile(entry.path(), error)) return {};
    }
    if (failure && error != nullptr) *error = folder.string() + ": " + failure.message();
    std::map<int, std::string> templates;
    for (const auto& [id, dialog] : module.Dialogs()) templates[id] = dialog.caption;
    return templates;
}

std::set<int> TemplatesShown(const std::vector<ListedWindow>& windows) {
    std::set<int> shown;
    for (const ListedWindow& window : windows) {
        if (window.dialogTemplate != 0) shown.insert(window.dialogTemplate);
        for (const ListedControl& control : window.controls) {
            if (control.kind != "page") continue;
            const int page = std::atoi(control.value.c_str());
            if (page != 0) shown.insert(page);
        }
    }
    return shown;
}

std::string TemplateCount(const std::map<int, std::string>& all, const std::set<int>& met) {
    const auto metOfAll = std::count_if(all.begin(), all.end(), [&](const auto& entry) { return met.count(entry.first) > 0; });
    return std::to_string(metOfAll) + " of " + std::to_string(all.size()) + " dialog templates met";
}

std::string MissedTemplates(const std::map<int, std::string>& all, const std::set<int>& met) {
    std::ostringstream missed;
    for (const auto& [id, caption] : all) {
        if (!met.count(id)) missed << "  missed dialog template " << id << " \"" << caption << "\"\n";
    }
    return missed.str();
}

void WriteMet(const fs::path& file, const std::set<int>& met) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    for (int id : met) out << id << "\n";
}

std::set<int> ReadMet(const fs::path& folder) {
    std::set<int> met;
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        std::ifstream in(entry.path());
        for (int id; in >> id;) met.insert(id);
    }
    return met;
}

}  // namespace journey
