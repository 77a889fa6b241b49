/*
 * Starts a solver calculation on the current data set. Run passes a series of gates first: the
 * work folders, a solver already running there, the checks of the model and the question about
 * another model's files. Only after the last of them are old input files deleted, new ones written
 * and the solver launched, so a user who declines loses nothing. The launch goes through one
 * replaceable starter function, which by default opens a console window for the solver.
 */
#include "frame/compute_mode_command.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "files/file_object.h"
#include "frame/compute_checks.h"
#include "frame/document.h"
#include "frame/fea_compute_para.h"
#include "frame/language_map.h"
#include "frame/library_folder.h"
#include "frame/run_results.h"
#include "frame/solver_run.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "frame/work_folder_model.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "mesh/solver_files.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "setup/material_table.h"

PLAT_UI_IMPLEMENT_SERIAL(CComputeModeCommand, CCommandObject, 213)
PLAT_UI_REGISTER_CLASS(CComputeModeCommand);

namespace {

constexpr const char* kNoFileMessage = "当前系统中，不存在任何文件，无法进行计算!";
constexpr const char* kNoCurrentFileMessage = "当前系统中，没有选中的当前文件，无法进行计算!";
constexpr const char* kNoFileHint = "请先用“导入已有模型”读入一个输入文件夹，或在“建立新模型”中建立模型。";
constexpr const char* kNoCurrentFileHint = "请在功能区的“当前显示”中选择要计算的数据集。";

// The Chinese wording itself is the key into the language map, so editing a message passed here
// also changes what is looked up.
std::string Text(const std::string& key) { return LanguageMap::GetInstance()->GetValue(key); }

// The solver runs as our child with its console showing what it writes:
// without a terminal its messages would reach nobody.
bool StartWithConsole(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) {
    CTqApplication* app = CTqApplication::getApp();
    CTqUIManager* manager = app ? app->getUIManager() : nullptr;
    // Tested before the start, so that no solver is launched without a window to take it over.
    if (!manager) return false;
    std::unique_ptr<CSolverRun> run =
        CSolverRun::Start(program, arguments, workingFolder, CSystemConfig::GetInstance()->GetWorkPath());
    if (!run) return false;
    manager->ShowSolverConsole(std::move(run));
    return true;
}

CComputeModeCommand::Starter& CurrentStarter() {
    // Created on first use, so SetStarter can be called at any time; the reference returned lets
    // it assign a new starter in place.
    static CComputeModeCommand::Starter starter = StartWithConsole;
    return starter;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A program on the search path, or an empty path.
std::filesystem::path FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // Without a further colon the length is npos, and substr then takes the whole rest as the
        // last folder.
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // In "/usr/bin::/opt/bin" the middle part is empty; joined with the name it would give a
        // relative path and search the current folder.
        if (folder.empty()) continue;
        std::error_code error;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // The error_code overload makes an unreadable folder count as no match instead of
        // throwing; the first match in PATH order wins.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace

// An empty starter brings back the default one with the console.
void CComputeModeCommand::SetStarter(Starter starter) { CurrentStarter() = starter ? std::move(starter) : StartWithConsole; }

// The names that RemoveEarlierInputFiles clears. FN.txt, HN.txt and THM_Material.txt have no entry
// of their own in the WriteInputFiles table but are listed too, so that an earlier model's copies
// do not stay beside the new files.
const std::vector<std::string>& CComputeModeCommand::InputFileNames() {
    static const std::vector<std::string> names{"bolt.txt",          "DN.txt",        "FN.txt",    "HN.txt",
                                                "SFELI.lis",         "elements.txt",  "Nodes.txt", "Materials.txt",
                                                "THM_Material.txt", "loadparameter.txt", "Exca_support.txt"};
    return names;
}

bool CComputeModeCommand::Run(std::int64_t, std::uint64_t) {
    if (!Check()) return false;
    if (const CSolverRun* running = CSolverRun::RunningOn(CSystemConfig::GetInstance()->GetWorkPath())) {
        // Writing the input folder under a running solver would change what it reads.
        plat::ui::MessageBox(Text("求解器正在此工作目录上计算，请等它结束或在求解器窗口中停止它: ") +
                             running->Workspace().string() + plat::sys::FormatC(" (pid %d)", running->Pid()));
        return false;
    }
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    if (!document) return false;
    CFileObject* file = document->GetCurrentFile();
    if (!file) {
        // Starting the solver on whatever the folder holds would solve another model.
        plat::ui::MessageBox(document->GetFileCount() <= 0 ? std::string(kNoFileMessage) + "\n" + Text(kNoFileHint)
                                                            : std::string(kNoCurrentFileMessage) + "\n" + Text(kNoCurrentFileHint));
        return false;
    }
    // Both questions to the user come before the deletion below; moving them after it would cost
    // the user the old input files even on a No.
    if (!CheckDataSet(*file)) return false;
    const std::filesystem::path inputFolder = CSystemConfig::GetInstance()->GetInputPath();
    if (!MayReplaceAnotherModel(*file)) return false;
    RemoveEarlierInputFiles(inputFolder);
    if (!WriteInputFiles(*file, inputFolder)) return false;
    if (!BeginCompute()) return false;
    // Recorded only once the solver has started; a failed start leaves the earlier record as it
    // was.
    SetLastRunWorkspace(CSystemConfig::GetInstance()->GetWorkPath());
    return true;
}

bool CComputeModeCommand::Check() const {
    CSystemConfig* config = CSystemConfig::GetInstance();
    // Has to come first, because the folder paths tested below are read from the configuration it
    // prepares.
    config->InitDefaultWorkspace();
    std::error_code error;
    if (!std::filesystem::is_directory(config->GetDataPath(), error)) {
        plat::ui::MessageBox("data文件夹不存在，请在工作目录下创建");
        return false;
    }
    if (!std::filesystem::is_directory(config->GetInputPath(), error)) {
        plat::ui::MessageBox("input文件夹不存在，请在工作目录下创建");
        return false;
    }
    return true;
}

// Material faults stop the run and are gathered into one message, so the user sees them together.
// The remaining checks are questions asked one at a time, and the first answer other than Yes ends
// the run. A model with neither constraints nor loads can therefore raise two questions.
bool CComputeModeCommand::CheckDataSet(CFileObject& file) const {
    std::string refusals;
    for (const ComputeCheck& check : CheckMaterials(file)) refusals += (refusals.empty() ? "" : "\n\n") + check.message;
    if (!refusals.empty()) {
        plat::ui::MessageBox(refusals, plat::ui::MB_OK | plat::ui::MB_ICONWARNING);
        return false;
    }
    std::vector<ComputeCheck> questions = CheckBoundaryConditions(file);
    for (ComputeCheck& check : CheckLoads(file)) questions.push_back(std::move(check));
    for (const ComputeCheck& check : questions)
        if (plat::ui::MessageBox(check.message, plat::ui::MB_YESNO | plat::ui::MB_ICONQUESTION) != plat::ui::IDYES)
            return false;
    return true;
}

bool CComputeModeCommand::MayReplaceAnotherModel(const CFileObject& file) const {
    CSystemConfig* config = CSystemConfig::GetInstance();
    const WorkFolderContents held = AnotherModelsFiles(file, config->GetInputPath(), config->GetDataPath());
    // Foreign files in either folder are enough to ask; with none in both, the run goes on
    // silently.
    if (held.inputFiles == 0 && held.dataFiles == 0) return true;
    // The arguments are matched by position, so a translation must keep %s, %d and %d in this
    // order.
    const std::string question =
        plat::sys::FormatC(Text("工作目录 %s 中是另一个模型的文件：input 中 %d 个输入文件，data 中 %d 个结果文件。"
                                "计算将替换这些文件，是否继续？")
                               .c_str(),
                           config->GetWorkPath().c_str(), held.inputFiles, held.dataFiles);
    // MB_DEFBUTTON2 preselects No, so a hasty Enter keeps the other model's files.
    return plat::ui::MessageBox(question, plat::ui::MB_YESNO | plat::ui::MB_ICONQUESTION | plat::ui::MB_DEFBUTTON2) ==
           plat::ui::IDYES;
}

void CComputeModeCommand::RemoveEarlierInputFiles(const std::filesystem::path& inputFolder) const {
    std::vector<std::string> names;
    for (const std::string& name : InputFileNames()) names.push_back(Lower(name));
    std::error_code error;
    // Paths are collected first and removed afterwards, because deleting entries during the walk
    // leaves it unspecified what the iterator still reports.
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(inputFolder, error), end; !error && it != end; it.increment(error)) {
        // Both sides are in lower case, so a file named NODES.TXT is found as Nodes.txt on a file
        // system that tells case apart.
        if (std::find(names.begin(), names.end(), Lower(it->path().filename().string())) != names.end())
            stale.push_back(it->path());
    }
    for (const std::filesystem::path& path : stale) std::filesystem::remove(path, error);
}

bool CComputeModeCommand::WriteBoltFile(const CFileObject& file, const std::filesystem::path& inputFolder) {
    const std::string bolts = file.GetAnchorFileInfo();
    // A model without anchors still gets a bolt.txt, holding two zeros.
    return WriteSolverInputFile(inputFolder, "bolt.txt", bolts.empty() ? "0    0" : bolts);
}

bool CComputeModeCommand::WriteInputFiles(CFileObject& file, const std::filesystem::path& inputFolder) const {
    // Used below without a null test: CheckDataSet has already refused a data set whose material
    // table is missing or empty.
    const CMaterialTable* materials = file.GetMaterialTable();
    const std::vector<std::pair<const char*, std::function<bool()>>> writers{
        {"bolt.txt", [&] { return WriteBoltFile(file, inputFolder); }},
        {"DN.txt", [&] { return file.WriteUData(inputFolder); }},
        {"SFELI.lis", [&] { return file.WriteLisData(inputFolder); }},
        {"elements.txt", [&] { return file.GetElementTable()->WriteComputeTxt(inputFolder); }},
        {"loadparameter.txt", [&] { return file.WriteLoadParameterFile(inputFolder); }},
        {"Materials.txt", [&] { return materials->WriteComputeTxt(inputFolder, file.GetAnsisTypeValue()); }},
        {"Nodes.txt", [&] { return file.GetCellTable()->WriteComputeTxt(inputFolder); }},
        {"Exca_support.txt", [&] { return file.GetLoadCtrolData2()->WriteKWTxt(inputFolder); }},
    };
    // Writers run in table order and the first failure ends the loop. If elements.txt fails,
    // bolt.txt, DN.txt and SFELI.lis are already written, the later ones are not, and the solver
    // is not started.
    for (const auto& [name, write] : writers) {
        if (write()) continue;
        plat::ui::MessageBox(Text("求解器输入文件写入失败，计算未启动: ") + name);
        return false;
    }
    return true;
}

bool CComputeModeCommand::BeginCompute() const {
    // Run has reached its document through the application object, so getApp is not null by now.
    const CFEAComputePara* para = CTqApplication::getApp()->getFEAComputePara();
    // The solver programs ship beside the desktop program.
    const std::filesystem::path programFolder = TqProgramFolder();
    std::string workFolder = CSystemConfig::GetInstance()->GetWorkPath();
    // The solver receives its work folder with a closing slash: "/work" becomes "/work/", while
    // "/work/" stays as it is.
    if (workFolder.empty() || workFolder.back() != '/') workFolder += '/';
    // Mode 1 or no parameters at all selects the single program; any other mode value goes to the
    // MPI branch.
    if (!para || para->m_nRunMode == 1) {
        const std::filesystem::path program = programFolder / "ParallelTIRN_64bit";
        std::error_code error;
        // The file test comes first, so the starter is not called for a missing program; both
        // failures share one message.
        if (!std::filesystem::is_regular_file(program, error) ||
            !CurrentStarter()(program, {workFolder}, programFolder)) {
            plat::ui::MessageBox(Text("求解器程序无法启动: ") + program.string());
            return false;
        }
        return true;
    }
    // mpiexec is taken from the search path, unlike the solver program it launches, which must lie
    // in the program folder.
    const std::filesystem::path mpiexec = FindOnPath("mpiexec");
    const std::filesystem::path mpiProgram = programFolder / "ParallelTIRN_MPI";
    std::error_code error;
    if (mpiexec.empty() || !std::filesystem::is_regular_file(mpiProgram, error)) {
        plat::ui::MessageBox(mpiexec.empty() ? "并行计算需要 mpiexec，系统中没有找到该程序"
                                             : Text("并行计算程序不存在: ") + mpiProgram.string());
        return false;
    }
    // A count of 0 or below becomes 1, so mpiexec is not asked for an empty run.
    const int processes = std::max(1, para->m_nProcessCount);
    // With 4 processes and the work folder /work this runs mpiexec -n 4, then the full path of
    // ParallelTIRN_MPI, then /work/.
    if (!CurrentStarter()(mpiexec, {"-n", std::to_string(processes), mpiProgram.string(), workFolder}, programFolder)) {
        plat::ui::MessageBox(Text("并行计算无法启动: ") + mpiexec.string());
        return false;
    }
    return true;
}
