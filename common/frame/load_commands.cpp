/*
 * Brings models, results and solver input folders into the active document. The first two commands
 * only set the display mode and leave the choice of file to the application's listener. The third
 * does the work itself: it checks the chosen folder, has the document make a new data set, reads
 * the mesh into it, and then adds the settings files that the folder holds. Files are found
 * whatever the case of their names.
 */
#include "frame/load_commands.h"

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "files/file_object.h"
#include "files/input_folder_io.h"
#include "files/read_report.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "frame/tq_application.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/tq_common_listener.h"
#include "frame/ui_manager.h"
#include "platform/system/folders.h"
#include "platform/system/profile_store.h"
#include "platform/system/text_file.h"
#include "platform/ui/common_dialogs.h"
#include "setup/material.h"
#include "setup/material_table.h"

PLAT_UI_IMPLEMENT_SERIAL(CLoadModelCommand, CCommandObject, 225)
PLAT_UI_REGISTER_CLASS(CLoadModelCommand);
PLAT_UI_IMPLEMENT_SERIAL(CReadResultCommand, CCommandObject, 226)
PLAT_UI_REGISTER_CLASS(CReadResultCommand);
PLAT_UI_IMPLEMENT_SERIAL(CLoadInputCommand, CCommandObject, 233)
PLAT_UI_REGISTER_CLASS(CLoadInputCommand);

namespace {

// Null without an application or an open document. The commands test this first, and so may use
// getApp() afterwards without another test.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// The mode is set before the listener opens anything, so it already holds when the file arrives.
// The answer is true even when there is no listener or the user opens nothing.
bool OpenThroughListener(CTqDocument& document, MShowMode mode, TIRNFileType type) {
    document.GetShowProp().SetShowMode(mode);
    if (CTqCommonListener* listener = CTqApplication::getApp()->getListener()) listener->OpenFile(type);
    return true;
}

// The whole text of a file of the folder (found whatever its case), CR LF
// read as LF; nullopt when it is missing or unreadable.
std::optional<std::string> FolderText(const std::filesystem::path& folder, std::string_view name) {
    const std::optional<std::filesystem::path> file = plat::sys::FindFileNoCase(folder, name);
    if (!file) return std::nullopt;
    std::optional<std::string> bytes = plat::sys::ReadWholeFile(*file);
    if (!bytes) return std::nullopt;
    std::string text;
    text.reserve(bytes->size());
    // Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR stays in the
    // text.
    for (std::size_t i = 0; i < bytes->size(); ++i)
        if (!((*bytes)[i] == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n')) text += (*bytes)[i];
    return text;
}

}  // namespace

bool CLoadModelCommand::Run(std::int64_t, std::uint64_t) {
    CTqDocument* document = ActiveDocument();
    return document && OpenThroughListener(*document, MATERIAL_MODE, TIRN_FILE_ANSYS);
}

bool CReadResultCommand::Run(std::int64_t, std::uint64_t) {
    CTqDocument* document = ActiveDocument();
    return document && OpenThroughListener(*document, NODE_MODE, TIRN_FILE_RESULT);
}

bool CLoadInputCommand::Run(std::int64_t, std::uint64_t) {
    CTqDocument* document = ActiveDocument();
    if (!document) return false;
    constexpr unsigned kFileSystemFoldersWithEditBox = 17;
    const std::optional<std::filesystem::path> chosen = plat::ui::BrowseForFolder(
        "选择Input文件夹", kFileSystemFoldersWithEditBox, CSystemConfig::GetInstance()->GetWorkPath());
    // A cancelled dialog ends here, before the profile or the document is touched.
    if (!chosen || chosen->empty()) return false;
    const std::filesystem::path folder = *chosen;
    // Stored before the folder is checked, so a folder that turns out to hold no model is
    // remembered as well.
    plat::sys::ProfileStore::Instance().WriteString("SystemValue", "InputFolder", folder.string());

    // The loaded data sets are replaced only by a folder that holds a model.
    for (const char* name : {"Nodes.txt", "elements.txt"}) {
        // Reads the whole file just to learn that it can be read; CInputFolderIO reads the folder
        // again below.
        if (!FolderText(folder, name)) {
            plat::ui::MessageBox(plat::sys::FormatC(plat::ui::ShownText("%s文件不存在").c_str(), name));
            return false;
        }
    }
    // The order counts: the document prepares itself, the empty data set joins its list, the
    // folder is read into it, and only then is the opening reported as complete. The settings come
    // after that.
    document->AdjustBeforeOpenFile(0);
    CFileObject* file = document->AppendFileObjToList(document->BuildFile("input_folder_file"));
    CInputFolderIO(file).Read(folder);
    document->OpenFileCompleted(file);
    if (CTqCommonListener* listener = CTqApplication::getApp()->getListener()) listener->OnitialTabFile();
    InitialUIParam(folder, file);
    // The boundary conditions read back are drawn over the model.
    file->OnBnClickedButtonFaceWyysAdd();
    file->OnBnClickedButtonWyysAdd();
    CComFunction::Update();
    return true;
}

void CLoadInputCommand::InitialKWParam(const std::filesystem::path& folder, CFileObject* file) const {
    // Without the file the excavation data stays as the new data set has it.
    if (const auto path = plat::sys::FindFileNoCase(folder, "Exca_support.txt"))
        file->GetLoadCtrolData2()->ReadKWText(*path);
}

void CLoadInputCommand::InitialUIParam(const std::filesystem::path& folder, CFileObject* file) const {
    std::error_code error;
    // The overload with an error code answers false for an unreadable path where the other one
    // would throw.
    if (!file || !std::filesystem::is_directory(folder, error)) return;
    // Read whether or not a workflow pane shows them: the next compute
    // writes them back.
    InitialKWParam(folder, file);
    // Turns any value other than 0 into 1, so that the flag is stored as 0 or 1 before the tree
    // reads it.
    file->SetCommonLoadControl(file->IsCommonLoadControl() != 0 ? 1 : 0);
    if (CMainMenuParamDockPane* pane = CTqApplication::getApp()->getUIManager()->GetMenuParamDockPane())
        pane->GetTreeCtrl()->SetLoadControlType(file->IsCommonLoadControl());
    file->ReadLoadParameterFile(folder);
    // A missing file leaves the data set's text alone, but an empty file replaces it with an empty
    // text. The same goes for the four files after it.
    if (auto text = FolderText(folder, "DN.txt")) file->SetInputDNDatas(std::move(*text));
    if (auto text = FolderText(folder, "FN.txt")) file->SetInputFNDatas(std::move(*text));
    if (auto text = FolderText(folder, "HN.txt")) file->SetInputHNDatas(std::move(*text));
    if (auto text = FolderText(folder, "SFELI.lis")) file->SetInputlist(std::move(*text));
    if (auto text = FolderText(folder, "bolt.txt")) file->SetAnchorFileInfo(std::move(*text));
    ReadTHMMatrialData(folder, file);
}

// Works in two passes: all rows are parsed and matched to their materials first, then applied
// together.
void CLoadInputCommand::ReadTHMMatrialData(const std::filesystem::path& folder, CFileObject* file) const {
    const std::optional<std::string> text = FolderText(folder, "THM_Material.txt");
    if (!text || !file) return;
    // A file with a bad row changes no material: the rows are applied once all are read.
    CReadReport report(*plat::sys::FindFileNoCase(folder, "THM_Material.txt"));
    std::vector<std::pair<CMaterial*, std::vector<double>>> rows;
    std::size_t start = 0;
    // Counts every line from 1, skipped ones included, so that a reported number matches the line
    // in the file.
    for (std::size_t line = 1; start < text->size(); ++line) {
        std::size_t end = text->find('\n', start);
        // A last line without a line end runs to the end of the text; start then moves past the
        // size and the loop stops.
        if (end == std::string::npos) end = text->size();
        std::vector<double> fields;
        CInputFolderIO::ParseRowData(fields, std::string_view(*text).substr(start, end - start));
        start = end + 1;
        // The highest index used below is 8, so a row needs nine fields. Blank and shorter lines
        // are passed over without a report.
        if (fields.size() < 9) continue;
        const std::optional<int> id = plat::sys::IntegerPart(fields[0]);
        if (!id) {
            report.AddProblem(line, "the material id " + plat::sys::FormatC("%g", fields[0]) + " is out of range");
            continue;
        }
        // An id that no material has is passed over too. If two rows name the same material, both
        // are kept and the later one is applied last.
        if (CMaterial* material = file->GetMaterialTable()->FindMaterialById(*id))
            rows.emplace_back(material, std::move(fields));
    }
    // One id out of range is enough to drop all rows, the good ones included.
    if (report.HasProblems()) {
        report.Show();
        return;
    }
    // The file carries kzz twice; the second copy wins.
    for (const auto& [material, f] : rows) material->GetTHMMatrialData()->AppendKWData(f[2], f[3], f[5], f[6], f[7], f[8]);
}
