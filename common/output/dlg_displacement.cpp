/*
 * Plays back the step results of a calculation from the work folder's data directory. LoadResults
 * replaces the document's data sets with the model, then reads the step count and the shown step's
 * displacements, strains and bolts. The step buttons, the play timer and the video export each set
 * m_strCurrent and call ApplyStep, which reads what changed and redraws. The field texts serve as
 * the numeric state, and a text that doesn't parse leaves the stored one in place. The last file
 * names read and the file list version decide whether data is read again and whether the open data
 * set is still this dialog's.
 */
#include "output/dlg_displacement.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/language_map.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_resource_guard.h"
#include "frame/tq_status_manager.h"
#include "mesh/cell_table.h"
#include "operators/camera_manipulate.h"
#include "mesh/element_table.h"
#include "output/export_progress.h"
#include "output/model_info.h"
#include "output/step_bolts.h"
#include "output/written_file.h"
#include "platform/system/encoding.h"
#include "platform/system/folders.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"
#include "platform/ui/desktop.h"

namespace ui = plat::ui;
namespace fs = std::filesystem;

namespace {

constexpr int kFolderEdit = 1273;
constexpr int kTotalEdit = 1139;
constexpr int kCurrentEdit = 1210;
constexpr int kScaleEdit = 1214;
constexpr int kStepLengthEdit = 1219;
constexpr int kThresholdEdit = 1216;
constexpr int kPlayButton = 1143;
constexpr const char* kLoadFailed = "模型信息文件不存在或读取失败";
constexpr const char* kNoStrains = "此次计算没有输出单元等效应变 (eqstn*.txt)，回放只显示各步的位移。";

// Any <stem><n><extension> in the folder, whatever its case.
bool HasStepFiles(const fs::path& folder, const std::string& stem, const std::string& extension) {
    // Names are lowered before the comparison, so stem and extension must be passed in lower case.
    // The length test asks for at least one character between them: with "eqstn" and ".txt",
    // "eqstn0.txt" (10 characters) matches and "eqstn.txt" (9) doesn't. A folder that can't be
    // opened sets the error code and gives false.
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = plat::sys::ToLowerAscii(it->path().filename().string());
        if (name.rfind(stem, 0) == 0 && name.size() > stem.size() + extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            return true;
    }
    return false;
}

void ShowStatus(const std::string& text) {
    CTqApplication* app = CTqApplication::getApp();
    if (app != nullptr && app->getStatusManager() != nullptr) app->getStatusManager()->setStatusTips(text);
}

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

bool IsEnglish() { return !CSystemConfig::GetInstance()->IsCHSLang(); }

std::string IntText(int value) { return plat::sys::FormatC("%d", value); }

std::string WorkFolder() {
    const std::string folder = CSystemConfig::GetInstance()->GetWorkPath();
    if (folder.empty()) ui::MessageBox("请设置当前的工作目录。", ui::MB_OK);
    return folder;
}

// Read in binary, so CRLF line ends stay in the text and callers must handle the '\r'. A file that
// can't be opened gives nullopt, which differs from an empty file's empty string; ReadStepCount
// depends on that difference.
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Connects the controls. Leaving the threshold or current step field only stores its text, which
// the next ApplyStep uses, while leaving the scale field redraws at once if a playback is open.
CDlgDisplacement::CDlgDisplacement(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(1180, [this] { OnNext(); });
    // Leaving a field takes that field alone, and a refused text quietly: the
    // click that moved the focus, or the next button, names it.
    Map().OnControl(ui::EN_KILLFOCUS, kScaleEdit, [this] {
        // Without a playback of its own there is nothing to scale, and a
        // focus change asks for no load.
        if (!TakeField(kScaleEdit, false) || PlaybackModel() == nullptr) return;
        ApplyStep();
        CComFunction::Update();
    });
    Map().OnControl(ui::EN_KILLFOCUS, kThresholdEdit, [this] { TakeField(kThresholdEdit, false); });
    Map().OnControl(ui::EN_KILLFOCUS, kCurrentEdit, [this] { OnCurrentStepDone(); });
    Map().OnCommand(1181, [this] { OnPrev(); });
    // Return in a field applies, as the dialog's Apply does: it neither hides
    // the dialog nor leaves a refused text unspoken.
    for (int apply : {1234, static_cast<int>(ui::IDOK)}) {
        Map().OnCommand(apply, [this] {
            if (!TakeTexts() || !HasModelOrLoads()) return;
            ApplyStep();
        });
    }
    // Playing takes the length as it is typed, once it is a length.
    Map().OnControl(ui::EN_CHANGE, kStepLengthEdit, [this] {
        const std::string text = GetDlgItemText(kStepLengthEdit);
        if (ui::ParseIntegerEntry(text, {1.0, static_cast<double>(INT_MAX)})) m_strStepLength = text;
    });
    Map().OnCommand(kPlayButton, [this] { OnPlay(); });
    Map().OnCommand(1256, [this] { OnBnClickedOutputAvi(); });
}

// The stored defaults are shown before loading, and the English captions come after it, once the
// load's own messages have been answered.
bool CDlgDisplacement::OnInitDialog() {
    Dialog::OnInitDialog();
    ShowTexts();
    LoadResults();
    InitEngEdition();
    return true;
}

void CDlgDisplacement::InitEngEdition() {
    if (!IsEnglish()) return;
    SetWindowText("Element Display");
    const std::pair<int, const char*> captions[] = {
        {2088, "Folder"},     {2089, "Total Step"}, {2091, "Current"}, {2090, "Displacement Scale"},
        {2092, "Step Length"}, {2093, "Threshold"}, {kPlayButton, "Play"}, {1234, "Apply"},
        {1181, "Prev"},       {1180, "Next"},       {1256, "Output AVI"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
    TakeTexts();
}

// Total and folder are taken unchecked. The four entry fields are checked in order and the first
// refusal ends the pass, so fields before it are already stored and those after it keep their
// former text.
bool CDlgDisplacement::TakeTexts() {
    m_strTotal = GetDlgItemText(kTotalEdit);
    m_strFolder = GetDlgItemText(kFolderEdit);
    for (int id : {kCurrentEdit, kScaleEdit, kThresholdEdit, kStepLengthEdit}) {
        if (!TakeField(id, true)) return false;
    }
    return true;
}

bool CDlgDisplacement::TakeField(int id, bool speak) {
    // A step outside 1..total is taken at the nearer end, so any whole number
    // of int will do; the length moves forward at least one step.
    const ui::NumberRange steps{static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)};
    const struct {
        int id;
        std::string& stored;
        bool whole;
        ui::NumberRange range;
    } fields[] = {
        {kCurrentEdit, m_strCurrent, true, steps},
        {kScaleEdit, m_strScale, false, ui::NumberRange::NotNegative()},
        {kThresholdEdit, m_strThreshold, false, {}},
        {kStepLengthEdit, m_strStepLength, true, {1.0, static_cast<double>(INT_MAX)}},
    };
    // Only a text that parses within its range is stored, so the atoi and atof calls elsewhere
    // work on checked entries. An id not in the table counts as accepted.
    for (const auto& field : fields) {
        if (field.id != id) continue;
        const std::string text = GetDlgItemText(id);
        if (field.whole ? ui::ParseIntegerEntry(text, field.range).has_value()
                        : ui::ParseNumberEntry(text, field.range).has_value()) {
            field.stored = text;
            return true;
        }
        if (speak) ui::RefuseField(*this, id, field.whole ? ui::IntegerEntryMessage() : ui::NumberEntryMessage());
        return false;
    }
    return true;
}

void CDlgDisplacement::ShowTexts() {
    SetDlgItemText(kTotalEdit, m_strTotal);
    SetDlgItemText(kCurrentEdit, m_strCurrent);
    SetDlgItemText(kScaleEdit, m_strScale);
    SetDlgItemText(kThresholdEdit, m_strThreshold);
    SetDlgItemText(kStepLengthEdit, m_strStepLength);
    SetDlgItemText(kFolderEdit, m_strFolder);
}

fs::path CDlgDisplacement::DataFolder() const { return fs::path(CSystemConfig::GetInstance()->GetWorkPath()) / "data"; }

// The current file counts as the playback's only while the document's file list version equals the
// one noted in LoadModelInfo. Before a first load, or after the list has changed, this gives null
// and callers must load again or stop.
CFileObject* CDlgDisplacement::PlaybackModel() const {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr || !m_modelVersion || document->GetFileListVersion() != *m_modelVersion) return nullptr;
    return document->GetCurrentFile();
}

// Gives false even when the load succeeds. LoadResults already shows the current step, so the
// click that caused the load doesn't also move on by a step; the next click does.
bool CDlgDisplacement::HasModelOrLoads() {
    if (PlaybackModel() != nullptr) return true;
    LoadResults();
    return false;
}

// With a total of 10, a typed 12 becomes step 10 and gives 9, and a typed 0 becomes step 1 and
// gives 0. A total of 0 means the count is unknown, so only the lower end is held.
int CDlgDisplacement::StepIncrement() const {
    // Step k reads the files numbered k - 1; a typed step outside 1..total is taken at the nearer end.
    int step = std::atoi(m_strCurrent.c_str());
    const int total = std::atoi(m_strTotal.c_str());
    if (total > 0) step = std::min(step, total);
    return std::max(step, 1) - 1;
}

// At step 1 the stem "eqstn" leads to eqstn0.txt in the data folder. The name may belong to a file
// that doesn't exist, so callers test for that themselves.
fs::path CDlgDisplacement::StepFile(const char* stem) const {
    return plat::sys::ResolveFileNoCase(DataFolder(), std::string(stem) + IntText(StepIncrement()) + ".txt");
}

// Keeps the parsed contours of one file. The pointer refers to the member, so it holds only until
// another contour file is parsed or a new model is loaded.
const CStepContours* CDlgDisplacement::StepContours() {
    const std::optional<fs::path> name = LastStepContourFile(DataFolder(), StepIncrement());
    if (!name) return nullptr;
    if (name->string() != m_stepContoursFile) {
        const std::optional<std::string> text = ReadWhole(*name);
        // The name is noted even when reading or parsing fails, so a damaged file isn't parsed
        // again on each call; it gives null until another file is due or a load clears the name.
        // Parsing needs m_modelElements, which LoadModelInfo sets.
        m_stepContours = text ? ParseStepContours(*text, m_modelElements) : std::nullopt;
        m_stepContoursFile = name->string();
    }
    return m_stepContours ? &*m_stepContours : nullptr;
}

// Returns 1 when the model and the current step are in place, and 0 when there is no document, the
// user declines or a read fails. A declined question leaves the open data sets untouched; a
// failure after LoadModelInfo leaves the new model in the document.
int CDlgDisplacement::LoadResults() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return 0;
    // Loading replaces every data set of the document: the user decides. The
    // dialog's own questions belong to it, so that one asked while it opens
    // stays above it.
    if (document->GetFileCount() > 0 &&
        MessageBox(IsEnglish() ? "Loading the step results closes the data sets now open. Continue?"
                               : "加载计算结果将关闭当前打开的数据，是否继续？",
                   {}, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return 0;
    document->GetShowProp().m_nPlayback = 1;
    const std::string folder = WorkFolder();
    m_strFolder = folder.empty() ? std::string() : (fs::path(folder) / "data").string();
    ShowTexts();
    if (!LoadModelInfo()) {
        MessageBox(kLoadFailed, {}, ui::MB_OK);
        return 0;
    }
    CFileObject* file = document->GetCurrentFile();
    const fs::path strengths = plat::sys::ResolveFileNoCase(DataFolder(), "strength.txt");
    // When strength.txt exists its values stay in force for the whole playback; otherwise
    // ReadStepStrain takes the strengths from each step's contours, and ApplyStep updates the
    // legend with them.
    m_hasStrengthFile = fs::exists(strengths);
    if (file != nullptr) file->GetElementTable()->ReadElementStrength(strengths);
    // The count must be known before any step file is read, since StepIncrement caps the step at
    // it.
    ReadStepCount();
    m_hasStrains = HasStepFiles(DataFolder(), "eqstn", ".txt");
    if (!m_hasStrains && !HasStepFiles(DataFolder(), "elem_contour", ".econ"))
        ShowStatus(LanguageMap::GetInstance()->GetValue(kNoStrains));
    // The same scale is passed as the previous one, so neither read sees a scale change. They
    // still run because LoadModelInfo has cleared the last file names, which makes the step's
    // files count as new.
    const double scale = std::atof(m_strScale.c_str());
    if (ReadStepDisplacement(scale) && ReadStepStrain(scale) && file != nullptr) {
        ReadStepBolts(*file);
        file->GetElementTable()->SetEqstnThreshold(std::atof(m_strThreshold.c_str()));
        document->OpenFileCompleted(file);
        ResetViewCamera();
        // A new load resets the export range to all steps and drops the earlier video settings,
        // which may not fit the new step count.
        m_nExportTotal = std::atoi(m_strTotal.c_str());
        m_nExportStart = 1;
        m_nExportEnd = m_nExportTotal;
        m_exportSettings = CDlgAviExportSettings::Settings{};
        m_exportSettings.path = CSystemConfig::GetInstance()->GetWorkPath();
        return 1;
    }
    return 0;
}

void CDlgDisplacement::ReadStepBolts(CFileObject& file) {
    const fs::path name = StepBoltFile(DataFolder(), StepIncrement());
    // m_lastBoltFile is optional so that "nothing read since the load" differs from "no bolt file
    // for this step", which is kept as an empty name. In the second case the table is handed an
    // empty text once, and further calls return here.
    if (m_lastBoltFile && plat::sys::EqualsNoCase(name.string(), *m_lastBoltFile)) return;
    const std::optional<std::string> text = name.empty() ? std::nullopt : ReadWhole(name);
    ReadResultBolts(text ? *text : std::string_view(), *file.GetAnchorTable());
    m_lastBoltFile = name.string();
}

// Replaces the document's data sets with the one described by modelinfo.txt. On false the document
// still has its former data sets, since each failing return comes before ClearFile.
bool CDlgDisplacement::LoadModelInfo() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || CSystemConfig::GetInstance()->GetWorkPath().empty()) return false;
    const std::optional<fs::path> name = plat::sys::FindFileNoCase(DataFolder(), "modelinfo.txt");
    if (!name) {
        MessageBox("modelinfo.txt不存在，请检查data文件夹下的数据是否正确!", {}, ui::MB_OK);
        return false;
    }
    // Checked whole first: a damaged file leaves the document's data sets alone.
    const std::optional<std::string> text = ReadWhole(*name);
    const std::optional<CModelInfo> model = text ? ParseModelInfo(*text) : std::nullopt;
    if (!model) return false;
    document->ClearFile();
    document->GetShowProp().SetShowMode(STRENGTH_MODE);
    CFileObject* file = document->AppendFileObjToList(document->BuildFile(*name));
    // Noted after clearing and appending, because a version taken earlier would no longer match
    // and PlaybackModel would reject the data set just loaded.
    m_modelVersion = document->GetFileListVersion();
    // Forgetting the file names makes the next step read count as changed. Without this, reloading
    // the same folder at the same step would leave the new, empty data set without its
    // displacements and strains.
    m_lastDisplacementFile.clear();
    m_lastStrainFile.clear();
    m_lastBoltFile.reset();
    m_stepContoursFile.clear();
    m_stepContours.reset();
    FillDataSet(*model, *file);
    // Kept for StepContours, which needs the model's elements to parse the contour files of later
    // steps.
    m_modelElements = model->elements;
    return true;
}

void CDlgDisplacement::ResetViewCamera() {
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    HIOpCameraManipulate* camera = HIOpCameraManipulate::FromView(modelView ? modelView->getTqBaseView() : nullptr);
    if (camera == nullptr) return;
    if (document->GetFileCount() < 2) camera->SetCaremaToOnitialPostion();
    else camera->ResetCamera();
}

// Takes the step count from the first line of stepno.txt. A missing file sets the total to 0,
// which also blocks the video export, while an empty file keeps the total already shown.
void CDlgDisplacement::ReadStepCount() {
    const std::optional<fs::path> name = plat::sys::FindFileNoCase(DataFolder(), "stepno.txt");
    const std::optional<std::string> text = name ? ReadWhole(*name) : std::nullopt;
    if (!text) {
        m_strTotal = "0";
        MessageBox(plat::sys::FormatC(ui::ShownText("%s 文件不存在！").c_str(), (DataFolder() / "stepno.txt").string().c_str()), {}, ui::MB_OK);
    } else if (!text->empty()) {
        std::string first = text->substr(0, text->find('\n'));
        // The file is read in binary, so a first line of "25\r\n" still ends in '\r' after the cut
        // at '\n'; removing it leaves "25".
        if (!first.empty() && first.back() == '\r') first.pop_back();
        m_strTotal = first;
    }
    ShowTexts();
}

// Returns 1 when the step file or the scale has changed and was applied, and 0 when there was
// nothing to do or no data set. ApplyStep relies on the 0 to skip the strain read and the rebuild.
int CDlgDisplacement::ReadStepDisplacement(double previousScale) {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (CSystemConfig::GetInstance()->GetWorkPath().empty() || file == nullptr) return 0;
    const fs::path name = StepFile("Disp_react");
    const double scale = std::atof(m_strScale.c_str());
    // The scales are doubles, one of them parsed from text, so they are compared with a tolerance
    // instead of for equality.
    const bool scaleChanged = std::fabs(scale - previousScale) >= 1e-10;
    const bool fileChanged = !plat::sys::EqualsNoCase(name.string(), m_lastDisplacementFile);
    if (!scaleChanged && !fileChanged) return 0;
    if (fileChanged) {
        // The step's own text file comes first. Contours are looked up only if it doesn't exist,
        // and without them the table is still given the file name.
        const CStepContours* contours = fs::exists(name) ? nullptr : StepContours();
        if (contours != nullptr) file->GetCellTable()->SetCellDisplacements(contours->displacements, scale);
        else file->GetCellTable()->ReadCellDisplacement(name, scale);
        m_lastDisplacementFile = name.string();
    } else {
        // The displacements of this step are already in the table, so a new scale needs no file
        // read.
        file->GetCellTable()->SetDispScale(scale);
    }
    return 1;
}

// Follows the same change test as ReadStepDisplacement, so a change of scale alone also returns 1
// here and lets ApplyStep rebuild the drawing. It returns 0 when nothing changed, there is no data
// set or a needed strain file is absent.
int CDlgDisplacement::ReadStepStrain(double previousScale) {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (CSystemConfig::GetInstance()->GetWorkPath().empty() || file == nullptr) return 0;
    const fs::path name = StepFile("eqstn");
    const bool scaleChanged = std::fabs(std::atof(m_strScale.c_str()) - previousScale) >= 1e-10;
    const bool fileChanged = !plat::sys::EqualsNoCase(name.string(), m_lastStrainFile);
    if (!scaleChanged && !fileChanged) return 0;
    if (fileChanged) {
        const CStepContours* contours = StepContours();
        // Comes before the strain checks, so the step's strengths are updated even in a
        // calculation that wrote no strain files.
        if (contours != nullptr && !m_hasStrengthFile) file->GetElementTable()->SetStepStrengths(contours->strengths);
        // A calculation without any strain files is a normal case, reported once in the status
        // line by LoadResults. It counts as success, or the rebuild after it would be skipped.
        if (!m_hasStrains) return 1;
        // When contours cover the step, a missing strain file is accepted silently and its name
        // noted. With neither, the user is told and the name isn't noted, so a later call tries
        // the file again.
        if (!fs::exists(name) && contours != nullptr) {
            m_lastStrainFile = name.string();
            return 1;
        }
        if (!fs::exists(name)) {
            MessageBox(plat::sys::FormatC(ui::ShownText("%s 文件不存在！").c_str(), name.string().c_str()), {}, ui::MB_OK);
            return 0;
        }
        file->GetElementTable()->ReadElementEqstn(name);
        m_lastStrainFile = name.string();
    }
    return 1;
}

// Brings the view to the step, scale and threshold now stored, and is the common end of the
// buttons, the timer and the export. It reads the member texts, not the controls, so callers must
// store the new step first. Without a playback data set it does nothing.
void CDlgDisplacement::ApplyStep() {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = PlaybackModel();
    if (document == nullptr || file == nullptr) return;
    document->GetShowProp().SetShowMode(STRENGTH_MODE);
    // The table's own scale is the one last applied. It is fetched before the displacement read,
    // which replaces it, so that both reads compare the new scale with the same old value.
    const double previous = file->GetCellTable()->GetDispScale();
    if (ReadStepDisplacement(previous) && ReadStepStrain(previous)) {
        // The legend follows the step's strengths.
        if (!m_hasStrengthFile) document->UpdateContourMap();
        file->BuildHoops();
    }
    // Bolts and threshold are handled outside the test above, so a new threshold takes effect even
    // if step and scale stayed the same. ReadStepBolts does its own check for a changed file.
    ReadStepBolts(*file);
    file->GetElementTable()->SetEqstnThreshold(std::atof(m_strThreshold.c_str()));
    CComFunction::Update();
    file->UpdateFile();
    CComFunction::Update();
}

void CDlgDisplacement::OnNext() {
    if (!TakeTexts() || !HasModelOrLoads()) return;
    const long long total = std::atoi(m_strTotal.c_str());
    const long long current = static_cast<long long>(std::atoi(m_strCurrent.c_str())) + std::atoi(m_strStepLength.c_str());
    // The sum is made in long long because both entries may be as large as INT_MAX. At step 9 of
    // 10 with length 5 it is 14 and becomes 10; a total of 0 gives step 1.
    m_strCurrent = IntText(static_cast<int>(std::max(1LL, std::min(total, current))));
    ShowTexts();
    ApplyStep();
}

void CDlgDisplacement::OnPrev() {
    if (!TakeTexts() || !HasModelOrLoads()) return;
    const long long current = static_cast<long long>(std::atoi(m_strCurrent.c_str())) - std::atoi(m_strStepLength.c_str());
    // From step 3 with length 5 the result is -2, which becomes step 1.
    m_strCurrent = IntText(current > 0 ? static_cast<int>(current) : 1);
    ShowTexts();
    ApplyStep();
}

// Only corrects the shown step; the model follows with Apply, a step button or the timer.
void CDlgDisplacement::OnCurrentStepDone() {
    m_strTotal = GetDlgItemText(kTotalEdit);
    if (!TakeField(kCurrentEdit, false)) return;
    const int total = std::atoi(m_strTotal.c_str());
    // With no steps known there is no upper end to hold to, and std::clamp needs one that isn't
    // below 1.
    if (total == 0) return;
    m_strCurrent = IntText(std::clamp(std::atoi(m_strCurrent.c_str()), 1, total));
    SetDlgItemText(kCurrentEdit, m_strCurrent);
}

// One button serves both ways: m_nPlayState is 1 while stopped and 0 while playing. The timer
// fires once a second, so the first move comes a second after the click.
void CDlgDisplacement::OnPlay() {
    if (!TakeTexts()) return;
    if (m_nPlayState == 1) {
        if (!HasModelOrLoads()) return;
        SetDlgItemText(kPlayButton, IsEnglish() ? "Pause" : "暂停播放");
        SetTimer(kPlayTimer, 1000);
        m_nPlayState = 0;
    } else {
        StopPlaying();
    }
}

// Puts caption, timer and state back together, as OnPlay picks its branch from the state alone.
// Used for a pause, for the end of the steps and for a data set that has gone.
void CDlgDisplacement::StopPlaying() {
    SetDlgItemText(kPlayButton, IsEnglish() ? "Play" : "播放动画");
    KillTimer(kPlayTimer);
    m_nPlayState = 1;
}

void CDlgDisplacement::OnTimer(unsigned id) {
    Dialog::OnTimer(id);
    // The data set played was closed or another was made current.
    if (PlaybackModel() == nullptr) {
        StopPlaying();
        return;
    }
    const long long current = std::atoi(m_strCurrent.c_str());
    const long long total = std::atoi(m_strTotal.c_str());
    const long long length = std::atoi(m_strStepLength.c_str());
    // With total 10 and length 4, playing from step 1 shows 5 and 9; then 13 isn't below 10, so
    // the last step is shown and playing stops. Reaching the total exactly also ends here. The
    // playback doesn't start over.
    if (current + length < total) {
        m_strCurrent = IntText(static_cast<int>(current + length));
        ApplyStep();
    } else {
        m_strCurrent = IntText(static_cast<int>(std::max(total, 1LL)));
        ApplyStep();
        StopPlaying();
    }
    ShowTexts();
}

// Asks for range and settings, writes the steps and reports how it went. The chosen values are
// kept in members, so the next export in this session starts from them until a new load resets
// them.
void CDlgDisplacement::OnBnClickedOutputAvi() {
    if (!TakeTexts() || !HasModelOrLoads()) return;
    if (m_nExportTotal <= 0) {
        MessageBox("总步长为0,无法输出视频!", {}, ui::MB_OK);
        return;
    }
    const CTqResourceGuard guard;
    CDlgApOutputAvi settings(this, m_nExportTotal);
    settings.SetExportSettings(m_nExportStart, m_nExportEnd, m_exportSettings);
    if (settings.DoModal() != ui::IDOK) return;
    m_nExportStart = settings.GetStartStep();
    m_nExportEnd = settings.GetEndStep();
    m_exportSettings = settings.GetSettings();
    if (settings.PrepareExport() == nullptr) return;
    bool stopped = false;
    CExportProgress progress;
    const int written =
        ExportSteps(settings.GetCapture(), m_nExportStart, m_nExportEnd, m_exportSettings.frameRate, stopped, progress);
    // Error text and frame count are taken before FinishExport closes the capture, and the file is
    // checked only after it, once it is complete or removed.
    const std::string error = settings.GetCapture().Error();
    const std::uint32_t frames = settings.GetCapture().FramesWritten();
    const bool finished = settings.FinishExport();
    // A file without a frame is removed on finishing: that is no output either.
    if (written <= 0 || !finished || !IsWrittenFile(m_exportSettings.path)) {
        MessageBox(ui::ShownText("视频输出失败：") + m_exportSettings.path.string() + "\n" +
                           (!error.empty()   ? error
                            : written == 0 ? ui::ShownText("没有输出任何帧")
                                           : ui::ShownText("文件无法写完")),
                   {}, ui::MB_OK | ui::MB_ICONERROR);
    } else if (stopped) {
        MessageBox(plat::sys::FormatC(ui::ShownText("视频输出已停止：已输出 %d 步，共 %u 帧。").c_str(), written, frames), {}, ui::MB_OK);
    } else {
        progress.Done("完成输出!");
    }
}

// Shows each step in the dialog and the view before capturing it, so the frames match what
// ApplyStep draws. The dialog stays at the last step reached. The return value counts steps, not
// frames, since frameRate goes into each step's capture.
int CDlgDisplacement::ExportSteps(CAviCapture& capture, int start, int end, int frameRate, bool& stopped,
                                  CExportProgress& progress) {
    if (capture.GetWriter() == nullptr) return 0;
    HIOUtilityAVI::bIsExport = true;
    // At least 1, or the loop below would never advance.
    const int length = std::max(1, std::atoi(m_strStepLength.c_str()));
    // Both ends count, so steps 1 to 10 span 10 and step 6 reports 5 / 10, or 50 percent. The loop
    // therefore stays below 100, which is left for the completion message.
    const float span = static_cast<float>(end - start + 1);
    int written = 0;
    bool failed = false;
    for (int step = start; step <= end; step += length) {
        std::string text = plat::sys::FormatC(ui::ShownText("正在输出视频(当前输出步数:%d)").c_str(), step);
        // Adds zero to two dots by step number, so the text changes visibly while the export runs.
        text.append(static_cast<std::size_t>(step % 3), '.');
        progress.Report(text, static_cast<int>(static_cast<float>(step - start) / span * 100));
        m_strCurrent = IntText(step);
        ShowTexts();
        ApplyStep();
        if (!capture.CaptureStepFrames(frameRate)) {
            failed = true;
            break;
        }
        ++written;
        // A stop is asked about only if another step follows. For steps 1 to 10 with length 4 the
        // last one is 9, and a request made there doesn't mark a complete video as stopped.
        if (step + length <= end && progress.StopRequested()) {
            stopped = true;
            break;
        }
    }
    // Both breaks leave the loop to this line, so the shared export flag is cleared after a
    // failure or a stop too.
    HIOUtilityAVI::bIsExport = false;
    return failed ? -1 : written;
}
