/*
 * Runs the window for the input bolts: reading them from a text file, showing them by group,
 * scaling their drawn radius, and writing the bolt report and the list of crossed elements. The
 * bolts live in the active data set's CAnchorBarCollect, which the handlers fetch anew each time,
 * so the window follows a change of data set. After new bolts are read the list comes first, then
 * the group box, and ApplyRatio redraws the scene last. OnSelchangeAnchorGroup relies on the order
 * in which RefillGroups fills the box.
 */
#include "setup/dlg_anchor_bar_support.h"

#include <algorithm>

#include "display/dialog_helper.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/cursor.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "setup/active_data_set.h"
#include "setup/anchor_bar.h"
#include "setup/anchor_bar_file.h"
#include "setup/anchor_bar_report.h"

namespace ui = plat::ui;

namespace {

constexpr const char* kFilter = "文本 file (*.txt)|*.txt|";
// Hide read-only, prompt before overwriting, path must exist: a new file may be named.
constexpr unsigned kSaveFlags = 0x806;
constexpr const char* kReportName = "锚杆支护";

// The folder of a chosen path with its trailing separator, as the profile keeps it.
std::string FolderWithSeparator(const std::filesystem::path& path) {
    // Joining an empty name to the folder is what adds the trailing separator.
    return (path.parent_path() / "").string();
}

// Gives an empty path when nothing was remembered or the folder no longer exists. The error code
// overload keeps a failing check, such as an unreachable drive, from throwing.
std::filesystem::path RememberedFolder(const std::string& key) {
    const std::string folder = CComFunction::GetValueFromRegistry(key);
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error) ? std::filesystem::path(folder)
                                                                          : std::filesystem::path();
}

}  // namespace

CDlgAnchorBarSupport::CDlgAnchorBarSupport(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(1154, [this] { OnBnClickedOk(); });
    Map().OnCommand(32932, [this] { OnReadAnchorBarFile(); });
    Map().OnCommand(32933, [this] { SaveAnchorBarFile(); });
    Map().OnCommand(2036, [this] { OnShowAnchorBars(); });
    Map().OnControl(ui::CBN_SELCHANGE, 2043, [this] { OnSelchangeAnchorGroup(); });
    Map().OnNotify(ui::UDN_DELTAPOS, 2039,
                   [this](ui::NotifyHeader& header, ui::LResult& result) { OnDeltaposRatioSpin(header, result); });
    Map().OnCommand(32934, [this] { OnInputFormatHelp(); });
    Map().OnCommand(1155, [this] { OnOutputCrossedElements(); });
}

bool CDlgAnchorBarSupport::OnInitDialog() {
    Dialog::OnInitDialog();
    m_list.InitColumns();
    InitEngEdition();
    UpdateData(false);
    return true;
}

void CDlgAnchorBarSupport::DoDataExchange(ui::DataExchange& dx) {
    dx.Control(1150, m_list);
    dx.Control(2043, m_groups);
    dx.Text(2032, m_ratio);
    dx.Text(2042, m_growth);
    dx.Check(2036, m_show);
    // Both texts must be numbers: the number-entry message otherwise.
    if (dx.m_bSaveAndValidate) {
        // The number read is thrown away; m_ratio and m_growth keep the text as typed, and these
        // two exchanges only test it.
        double number = 0.0;
        dx.Text(2032, number);
        dx.Text(2042, number);
    }
}

void CDlgAnchorBarSupport::InitEngEdition() {
    if (CSystemConfig::GetInstance()->GetLanguage() == "CHS") return;
    SetWindowText("Anchor Bolt");
    const std::pair<int, const char*> captions[] = {{2036, "Visible"},       {2060, "Ratio:"}, {2061, "Grow Rate:"},
                                                    {2062, "Anchor Group:"}, {1155, "Output"}, {1154, "OK"},
                                                    {2, "Cancel"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
    SetMenu(ui::Menu::Load(2038));
    UpdateData(true);
}

// An empty ratio text leaves the collection's ratio as it was, but the bolts are still rebuilt and
// the view updated.
void CDlgAnchorBarSupport::ApplyRatio() {
    CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    CAnchorBarCollect& bolts = *file->GetAnchorBarCol();
    if (!m_ratio.empty()) bolts.SetRadiusRatio(CComFunction::atod_Tool(m_ratio));
    bolts.Build(*file);
    CComFunction::Update();
}

void CDlgAnchorBarSupport::OnBnClickedOk() {
    // The ratio typed last is the one applied.
    if (!UpdateData(true)) return;
    ApplyRatio();
    // Hidden, not ended, so the window keeps its list and texts for the next time it is shown.
    ShowWindow(ui::SW_HIDE);
}

void CDlgAnchorBarSupport::OnReadAnchorBarFile() {
    ui::FileDialog dialog(true, "txt", "", kSaveFlags, kFilter, this);
    dialog.SetTitle(ui::ShownText("读取锚杆文件"));
    dialog.SetInitialFolder(RememberedFolder("boltPath"));
    if (dialog.DoModal() != ui::IDOK) return;
    const std::filesystem::path path = dialog.GetPathName();
    // The folder is remembered before the file is read, so it is kept even when the file turns out
    // to be malformed.
    CComFunction::SaveValueToRegistry("boltPath", FolderWithSeparator(path));
    ReadAnchorBarFile(path);
}

void CDlgAnchorBarSupport::ReadAnchorBarFile(const std::filesystem::path& path) {
    CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    // Only a successful read goes on to refresh the window. A missing file ends quietly, a
    // malformed one with the format message.
    switch (ReadAnchorBarFileInto(path, *file)) {
        case AnchorBarFileRead::Missing:
            return;
        case AnchorBarFileRead::Malformed:
            MessageBox(kFormatMessage, "", ui::MB_OK);
            return;
        case AnchorBarFileRead::Read:
            break;
    }
    m_list.ShowAllBars();
    RefillGroups();
    UpdateData(false);
    ApplyRatio();
}

void CDlgAnchorBarSupport::ShowDataSetBolts() {
    CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    // The result bolts are handed to the collection first, since the list and the group box are
    // filled from it.
    file->GetAnchorBarCol()->AdoptResultBolts(*file->GetAnchorTable());
    m_list.ShowAllBars();
    RefillGroups();
}

void CDlgAnchorBarSupport::RefillGroups() {
    m_groups.ResetContent();
    const CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    // Sorts a copy, so the collection keeps its own order.
    std::vector<int> groups = file->GetAnchorBarCol()->getGroupNumbers();
    std::sort(groups.begin(), groups.end());
    for (int group : groups) m_groups.AddString(std::to_string(group));
    m_groups.AddString("All");
    // "All" is added last, so its position equals the number of groups, and it becomes the
    // selection. Groups 3 and 1 give the rows "1", "3" and "All", with "All" at position 2.
    m_groups.SetCurSel(static_cast<int>(groups.size()));
}

void CDlgAnchorBarSupport::OnShowAnchorBars() {
    // Takes the state straight from the check box, so the two number texts are not validated just
    // to show or hide the bolts.
    m_show = IsDlgButtonChecked(2036);
    if (CFileObject* file = ActiveDataSet()) {
        file->GetAnchorBarCol()->Show(m_show != 0);
    }
}

void CDlgAnchorBarSupport::OnSelchangeAnchorGroup() {
    CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    const CAnchorBarCollect& bolts = *file->GetAnchorBarCol();
    const int position = m_groups.GetCurSel();
    // Position equal to the group count means "All". Any other row is read back from its text,
    // because the box is sorted and its positions do not match the collection's order. The box
    // must have been refilled since the groups last changed.
    if (position == static_cast<int>(bolts.getGroupNumbers().size())) {
        for (CAnchorBar* bolt : bolts.GetAnchorBars()) bolt->Show(1);
        m_list.ShowAllBars();
    } else {
        const int group = static_cast<int>(CComFunction::atod_Tool(m_groups.GetLBText(position)));
        // Bolts outside the group are switched off in the scene as well, so that the view and the
        // list show the same ones.
        for (CAnchorBar* bolt : bolts.GetAnchorBars()) bolt->Show(bolt->GetGroupNumber() == group ? 1 : 0);
        m_list.ShowGroupBars(group);
    }
    CComFunction::Update();
}

void CDlgAnchorBarSupport::OnDeltaposRatioSpin(ui::NotifyHeader& header, ui::LResult& result) {
    // Set before anything can return early, so the spin control gets an answer of 0 in every case.
    result = 0;
    if (!UpdateData(true)) return;
    const auto& spin = static_cast<ui::UpDownNotify&>(header);
    // The step is the negated delta times the growth text: with ratio 10, growth 0.5 and a delta
    // of -1 the new ratio is 10.5, with a delta of 1 it is 9.5.
    const double ratio = CComFunction::atod_Tool(m_ratio) +
                         -spin.iDelta * static_cast<double>(static_cast<float>(CComFunction::atod_Tool(m_growth)));
    // A step below zero is dropped whole, not cut to 0: from 0.3 with a growth of 0.5 the ratio
    // stays 0.3. Exactly 0 is accepted.
    if (ratio < 0) return;
    m_ratio = plat::sys::Format("%f", ratio);
    // The new text goes to the control before the redraw, so the next UpdateData(true) reads the
    // stepped ratio and not the old one.
    UpdateData(false);
    ApplyRatio();
}

// Yes writes under the fixed report name in the input folder; no asks for a path. Cancelling that
// dialog leaves the destination empty, and then nothing is written or remembered.
void CDlgAnchorBarSupport::SaveAnchorBarFile() {
    CFileObject* file = ActiveDataSet();
    if (file == nullptr || file->GetAnchorBarCol()->GetAnchorBars().empty()) return;
    std::filesystem::path destination;
    if (MessageBox("是否保存到工作目录?YES:保存到工作目录;NO:自定义路径;", "", ui::MB_YESNO) == ui::IDYES) {
        destination = std::filesystem::path(CSystemConfig::GetInstance()->GetInputPath()) / (std::string(kReportName) + ".txt");
    } else {
        ui::FileDialog dialog(false, "txt", kReportName, kSaveFlags, kFilter, this);
        dialog.SetTitle("锚杆支护.txt文件");
        dialog.SetInitialFolder(RememberedFolder("boltSavePath"));
        if (dialog.DoModal() == ui::IDOK) {
            destination = dialog.GetPathName();
            CComFunction::SaveValueToRegistry("boltSavePath", FolderWithSeparator(destination));
        }
    }
    if (!destination.empty()) WriteAnchorBarReport(destination, *file->GetAnchorBarCol(), *file);
}

void CDlgAnchorBarSupport::OnOutputCrossedElements() {
    CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    ui::FileDialog dialog(false, "txt", "", kSaveFlags, kFilter, nullptr);
    if (dialog.DoModal() != ui::IDOK) return;
    // Made after the dialog closes and held to the end of the function, so the wait cursor covers
    // the computing and writing of the list.
    const ui::WaitCursor wait;
    WriteCrossedElementList(dialog.GetPathName(), *file->GetAnchorBarCol(), *file);
}

void CDlgAnchorBarSupport::OnInputFormatHelp() {
    // Must be declared before the helper dialog, so that it is in force while the dialog is built
    // and run and ends after it.
    const CTqResourceGuard guard;
    CDialogHelper(this).DoModal();
}
