/*
 * Edits the excavation scheme of the active data set through one working group, m_working, whose
 * rows the boxes show and change one at a time. OnInitDialog seeds that group from the saved
 * settings, and LoadGroup then replaces it with the first stored group if the scheme has one.
 * Edits to steps and rows stay in m_working until Add, Modify or the question asked on a change of
 * group copies them into m_pScheme. m_nCurGroup remembers which stored group m_working is compared
 * with. OK checks the boxes first, then writes the scheme to disk and sends the run command.
 */
#include "setup/dlg_load_ctrol2.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/command_manager.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "platform/system/numbers.h"
#include "platform/system/text_file.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/styles.h"
#include "setup/active_data_set.h"
#include "setup/dlg_look_up_kw_data.h"
#include "setup/english_captions.h"
#include "platform/ui/desktop.h"

namespace {

constexpr int kStressFieldBox = 1054;
constexpr int kBoundaryPressureBox = 1237;
constexpr int kGravityBox = 1055;
constexpr int kSxx = 1192;
constexpr int kSyy = 1103;
constexpr int kSzz = 1105;
constexpr int kSxy = 1198;
constexpr int kSyz = 1106;
constexpr int kSzx = 1104;
constexpr int kImportButton = 1257;
constexpr int kAddButton = 1259;
constexpr int kModifyButton = 1117;
constexpr int kDeleteButton = 1194;
constexpr int kGroupList = 1109;
constexpr int kPreviewButton = 2031;
constexpr int kTotalBox = 1107;
constexpr int kRowList = 2221;
constexpr int kRowSpin = 2223;
constexpr int kStepBox = 1193;
constexpr int kStepSpin = 2040;
constexpr int kMaterialBox = 1185;
constexpr int kAxisList = 2222;
constexpr int kStartBox = 1189;
constexpr int kStepLengthBox = 1113;
// Marks the data set as loaded by the excavation scheme.
constexpr int kCommonLoadProcessCommand = 212;

constexpr const char* kSaveGroupQuestion = "当前选中开挖大步的数据发生了变更，是否需要保存?Y:保存;N:放弃;";
constexpr const char* kModifyQuestion = "正在执行修改操作，是否继续修改";
constexpr const char* kDeleteQuestion = "正在执行删除操作，是否继续删除";
constexpr const char* kClearQuestion =
    "开挖方案中已添加了数据，是否清空原有数据?是：清空；否：保留原有数据，新数据添加到原有数据末尾";
constexpr const char* kReadFailedMessage = "读取文件失败!";
constexpr const char* kWriteFailedMessage = "无法写入文件: ";
// The 1000 is written out in the text, so it has to change together with kMaxRows.
constexpr const char* kTooManyRowsMessage = "每个开挖大步最多1000行。";

// Ties boxes to their keys in the saved settings. The total box, the row list and the group list
// have no entry, because their contents come from the scheme and the working group.
std::vector<SettingField> LoadCtrol2Fields() {
    using K = SettingKind;
    using F = SettingForm;
    return {
        {kSxx, K::Text, "SXX", -1, F::Exponent, "0"},
        {kSyy, K::Text, "SYY", -1, F::Exponent, "0"},
        {kSzz, K::Text, "SZZ", -1, F::Exponent, "0"},
        {kSxy, K::Text, "SXY", -1, F::Exponent, "0"},
        {kSyz, K::Text, "SYZ_2", -1, F::Exponent, "0"},
        {kSzx, K::Text, "SYZ_1", -1, F::Exponent, "0"},
        {kStepBox, K::Text, "KWBS", -1, F::Integer, "0"},
        {kMaterialBox, K::Text, "KWFA_CLH", -1, F::Integer, "0"},
        {kAxisList, K::Text, "ZBX_KWFA", -1, F::Integer, "0"},
        {kStartBox, K::Text, "QSZB", -1, F::Fixed, "0"},
        {kStepLengthBox, K::Text, "KWFA_BC", -1, F::Fixed, "0"},
        {kStressFieldBox, K::Check, "YL", -1, F::Integer, "0"},
        {kBoundaryPressureBox, K::Check, "BJYL", -1, F::Integer, "0"},
        {kGravityBox, K::Check, "ZL", -1, F::Integer, "0"},
    };
}

// The fraction is cut off, not rounded: 3.9 is shown as 3.
std::string Whole(double value) { return plat::sys::FormatC("%d", TruncatedTowardZero(value)); }

// "%f" keeps six decimals, and AdjustStrvalue then edits the text in place. The start and step
// length boxes store their text back into the row, so a finer value is shortened once it has been
// shown.
std::string Fixed(double value) {
    std::string text = plat::sys::FormatC("%f", value);
    CComFunction::AdjustStrvalue(text);
    return text;
}

// Each count is truncated before it is added, so groups of 2.7 and 3.6 steps give 2 + 3 = 5, not
// 6. That agrees with the whole number the step box shows for each group.
long long StepSum(const CTirnLoadCtrolData& scheme) {
    long long sum = 0;
    for (int i = 0; i < scheme.GetKWDataCount(); ++i) sum += TruncatedTowardZero(scheme.GetKWDataByIndex(i)->m_dStepCount);
    return sum;
}

}  // namespace

CDlgLoadCtrol2::CDlgLoadCtrol2(plat::ui::Window* parent)
    : Dialog(IDD, parent), m_fields("DlgLoadCtrol2", LoadCtrol2Fields()) {
    using namespace plat::ui;
    // Without an active data set the pointer stays null. The handlers below use it unchecked and
    // rely on OnInitDialog closing the dialog in that case.
    if (CFileObject* file = ActiveDataSet()) m_pScheme = file->GetLoadCtrolData2();
    Map().OnCommand(kStressFieldBox, [this] { OnModeClicked(1); });
    Map().OnCommand(kBoundaryPressureBox, [this] { OnModeClicked(2); });
    Map().OnCommand(kGravityBox, [this] { OnModeClicked(3); });
    Map().OnControl(EN_CHANGE, kTotalBox, [this] {
        m_pScheme->m_dTotalSteps = CComFunction::atod_Tool(GetDlgItemText(kTotalBox));
    });
    Map().OnControl(EN_CHANGE, kStepBox, [this] {
        m_working.m_dStepCount = CComFunction::atod_Tool(GetDlgItemText(kStepBox));
    });
    Map().OnControl(EN_CHANGE, kMaterialBox, [this] { StoreRowField(kMaterialBox, &CtrolDataKW::m_vecMaterial); });
    Map().OnControl(EN_CHANGE, kStartBox, [this] { StoreRowField(kStartBox, &CtrolDataKW::m_vecStart); });
    Map().OnControl(EN_CHANGE, kStepLengthBox, [this] {
        StoreRowField(kStepLengthBox, &CtrolDataKW::m_vecStepLength);
    });
    // The axis is read from the chosen list entry and not from the window text, so it doesn't go
    // through StoreRowField. Both a valid row and a chosen entry are needed before anything is
    // stored.
    Map().OnControl(CBN_SELCHANGE, kAxisList, [this] {
        const int row = RowList().GetCurSel();
        auto* axis = static_cast<ComboBox*>(GetDlgItem(kAxisList));
        if (row >= 0 && row < m_working.GetRowCount() && axis->GetCurSel() >= 0)
            m_working.m_vecAxis[static_cast<std::size_t>(row)] = CComFunction::atod_Tool(axis->GetLBText(axis->GetCurSel()));
    });
    // Typing only rebuilds the list; the rows follow on a selection change or when the focus
    // leaves. With 5 rows, typing 12 passes through 1, and matching the rows at that moment would
    // drop rows 2 to 5 and their values.
    Map().OnControl(CBN_EDITCHANGE, kRowList, [this] { OnRowListEdited(); });
    Map().OnControl(CBN_SELCHANGE, kRowList, [this] { MatchRowsToList(); });
    Map().OnControl(CBN_KILLFOCUS, kRowList, [this] { MatchRowsToList(); });
    // Zero as the result lets the up-down control go on with its own position change. The handler
    // uses only the sign of the step.
    Map().OnNotify(UDN_DELTAPOS, kRowSpin, [this](NotifyHeader& header, LResult& result) {
        OnRowSpin(static_cast<UpDownNotify&>(header));
        result = 0;
    });
    Map().OnNotify(UDN_DELTAPOS, kStepSpin, [this](NotifyHeader& header, LResult& result) {
        OnStepSpin(static_cast<UpDownNotify&>(header));
        result = 0;
    });
    Map().OnControl(CBN_SELCHANGE, kGroupList, [this] { OnGroupSelected(); });
    Map().OnCommand(kAddButton, [this] { OnAdd(); });
    Map().OnCommand(kModifyButton, [this] { OnModify(); });
    Map().OnCommand(kDeleteButton, [this] { OnDelete(); });
    Map().OnCommand(kImportButton, [this] { OnImport(); });
    Map().OnCommand(kPreviewButton, [this] { OnPreview(); });
}

plat::ui::ComboBox& CDlgLoadCtrol2::RowList() const {
    return *static_cast<plat::ui::ComboBox*>(GetDlgItem(kRowList));
}

plat::ui::ComboBox& CDlgLoadCtrol2::GroupList() const {
    return *static_cast<plat::ui::ComboBox*>(GetDlgItem(kGroupList));
}

// The null test has to come before the controls are filled, since setting the total box already
// writes to the scheme through its change handler.
bool CDlgLoadCtrol2::OnInitDialog() {
    if (m_pScheme == nullptr) {
        EndDialog(plat::ui::IDCANCEL);
        return false;
    }
    Dialog::OnInitDialog();
    // The boxes show the scheme's own mode, the one the solver gets.
    SetModeChecks();
    m_fields.LoadSettings();
    // A single row made from the saved settings. It is what the user sees when the scheme has no
    // groups; otherwise LoadGroup(0) below overwrites it.
    m_working = CtrolDataKW{};
    m_working.m_dStepCount = CComFunction::atod_Tool(m_fields.GetText(kStepBox));
    m_working.AppendRow(CComFunction::atod_Tool(m_fields.GetText(kMaterialBox)),
                        CComFunction::atod_Tool(m_fields.GetText(kAxisList)),
                        CComFunction::atod_Tool(m_fields.GetText(kStartBox)),
                        CComFunction::atod_Tool(m_fields.GetText(kStepLengthBox)));
    // The stress boxes have no change handler, so edits to them reach the scheme only in OnOK and
    // are dropped on Cancel.
    const std::pair<int, double> stresses[] = {{kSxx, m_pScheme->m_dSxx}, {kSyy, m_pScheme->m_dSyy},
                                               {kSzz, m_pScheme->m_dSzz}, {kSxy, m_pScheme->m_dSxy},
                                               {kSyz, m_pScheme->m_dSyz}, {kSzx, m_pScheme->m_dSzx}};
    for (const auto& [box, value] : stresses) SetDlgItemText(box, CComFunction::ToEFormatString(value));
    SetDlgItemText(kTotalBox, Whole(m_pScheme->m_dTotalSteps));
    FillGroupList(m_pScheme->GetKWDataCount() > 0 ? 0 : -1);
    LoadGroup(0);
    InitEngEdition();
    return true;
}

// Makes the three check boxes act as one choice. Modes other than 1 and 2 are shown as gravity, so
// 0 and 3 look the same here.
void CDlgLoadCtrol2::SetModeChecks() {
    const int mode = m_pScheme->m_nStressMode;
    CheckDlgButton(kStressFieldBox, mode == 1 ? plat::ui::BST_CHECKED : plat::ui::BST_UNCHECKED);
    CheckDlgButton(kBoundaryPressureBox, mode == 2 ? plat::ui::BST_CHECKED : plat::ui::BST_UNCHECKED);
    CheckDlgButton(kGravityBox, mode != 1 && mode != 2 ? plat::ui::BST_CHECKED : plat::ui::BST_UNCHECKED);
}

// Setting the boxes again after the click clears the other two, and keeps a box ticked when it is
// clicked a second time.
void CDlgLoadCtrol2::OnModeClicked(int mode) {
    m_pScheme->m_nStressMode = mode;
    SetModeChecks();
}

// The list must be filled and its last entry selected before ShowSelectedRow, which takes the row
// index from the list. Setting the step box also stores the truncated count back into m_working.
void CDlgLoadCtrol2::ShowWorkingGroup() {
    plat::ui::ComboBox& rows = RowList();
    rows.ResetContent();
    for (int i = 1; i <= m_working.GetRowCount(); ++i) rows.AddString(std::to_string(i));
    rows.SetCurSel(m_working.GetRowCount() - 1);
    SetDlgItemText(kStepBox, Whole(m_working.m_dStepCount));
    ShowSelectedRow();
}

// With no valid row selected the four row boxes are disabled, which also makes CheckNumbers pass
// over them.
void CDlgLoadCtrol2::ShowSelectedRow() {
    const int row = RowList().GetCurSel();
    const bool selected = row >= 0 && row < m_working.GetRowCount();
    for (int box : {kMaterialBox, kAxisList, kStartBox, kStepLengthBox}) GetDlgItem(box)->EnableWindow(selected);
    if (!selected) return;
    const auto i = static_cast<std::size_t>(row);
    // All four values are copied before any box is set, because setting a box runs its change
    // handler, which writes to the same row.
    const double material = m_working.m_vecMaterial[i];
    const double axis = m_working.m_vecAxis[i];
    const double start = m_working.m_vecStart[i];
    const double length = m_working.m_vecStepLength[i];
    SetDlgItemText(kMaterialBox, Whole(material));
    auto* axes = static_cast<plat::ui::ComboBox*>(GetDlgItem(kAxisList));
    axes->SetCurSel(axes->FindStringExact(-1, Whole(axis)));
    // The text boxes store their shown value through their change handlers. The axis is set by
    // selection, so its truncated value is stored here directly.
    m_working.m_vecAxis[i] = TruncatedTowardZero(axis);
    SetDlgItemText(kStartBox, Fixed(start));
    SetDlgItemText(kStepLengthBox, Fixed(length));
}

// The column is passed as a member pointer, so one function serves material, start and step
// length. Changes made while no row is selected are ignored.
void CDlgLoadCtrol2::StoreRowField(int box, std::vector<double> CtrolDataKW::*column) {
    const int row = RowList().GetCurSel();
    if (row < 0 || row >= m_working.GetRowCount()) return;
    (m_working.*column)[static_cast<std::size_t>(row)] = CComFunction::atod_Tool(GetDlgItemText(box));
}

// The working group is shown before the lookup, so it still appears when the scheme has no group
// at this index; m_working and m_nCurGroup then stay as they are. Otherwise it becomes a copy, and
// edits don't touch the stored group.
void CDlgLoadCtrol2::LoadGroup(int index) {
    ShowWorkingGroup();
    const CtrolDataKW* group = m_pScheme->GetKWDataByIndex(index);
    if (group == nullptr) return;
    m_working.Copy(group);
    m_nCurGroup = index;
    ShowWorkingGroup();
    const long long total = TruncatedTowardZero(m_pScheme->m_dTotalSteps);
    // A positive stored total is kept. A total of 0 is replaced by the sum, so groups of 10 and 20
    // steps show 30, and the box's change handler stores that 30 in the scheme.
    SetDlgItemText(kTotalBox, std::to_string(total > 0 ? total : total + StepSum(*m_pScheme)));
}

void CDlgLoadCtrol2::FillGroupList(int select) {
    plat::ui::ComboBox& groups = GroupList();
    groups.ResetContent();
    for (int i = 1; i <= m_pScheme->GetKWDataCount(); ++i) groups.AddString(std::to_string(i));
    groups.SetCurSel(select);
}

// Replaces whatever total was there, a typed one included: the change handler of the box passes
// the sum on to the scheme.
void CDlgLoadCtrol2::ShowStepSum() { SetDlgItemText(kTotalBox, std::to_string(StepSum(*m_pScheme))); }

// Treats the typed text as the wanted number of rows. Only the list entries change here; m_working
// is brought into line later by MatchRowsToList.
void CDlgLoadCtrol2::OnRowListEdited() {
    plat::ui::ComboBox& rows = RowList();
    const std::string typed = rows.GetWindowText();
    const int count = rows.GetCount();
    const int wanted = TruncatedTowardZero(CComFunction::atod_Tool(typed));
    // Empty or unfinished text that reads as zero leaves the list alone, and so does a number
    // equal to the present count.
    if (wanted == count || wanted <= 0) return;
    if (wanted > kMaxRows) {
        MessageBox(kTooManyRowsMessage, {}, plat::ui::MB_OK | plat::ui::MB_ICONEXCLAMATION);
        rows.SetCurSel(count - 1);
        return;
    }
    rows.ResetContent();
    for (int i = 1; i <= wanted; ++i) rows.AddString(std::to_string(i));
    rows.SetCurSel(rows.FindStringExact(-1, typed));
}

// Makes the working rows as many as the list entries. Surplus rows go from the end, and missing
// ones are added by CopyLastGroup: 2 rows against 4 entries take two calls. A group without rows
// stays empty, as there is no last row to copy.
void CDlgLoadCtrol2::MatchRowsToList() {
    const int entries = RowList().GetCount();
    while (m_working.GetRowCount() > entries) m_working.Delete(m_working.GetRowCount() - 1);
    while (m_working.GetRowCount() > 0 && m_working.GetRowCount() < entries) m_working.CopyLastGroup();
    ShowSelectedRow();
}

// A step below 1 removes the selected row, any other adds one at the end. The last remaining row
// can't be removed.
void CDlgLoadCtrol2::OnRowSpin(const plat::ui::UpDownNotify& notify) {
    plat::ui::ComboBox& rows = RowList();
    const int count = rows.GetCount();
    if (notify.iDelta < 1) {
        if (count <= 1) return;
        const int selected = rows.GetCurSel();
        rows.ResetContent();
        for (int i = 1; i < count; ++i) rows.AddString(std::to_string(i));
        // The row before the removed one; none when the first row went.
        rows.SetCurSel(selected - 1);
        // The row is deleted by its old index, read before the list was rebuilt. With 5 rows and
        // index 2 selected, the list shrinks to 4, index 1 is selected and row 2 goes, so
        // MatchRowsToList finds equal counts and cuts nothing more.
        if (selected >= 0) m_working.Delete(selected);
    } else {
        if (count >= kMaxRows) {
            MessageBox(kTooManyRowsMessage, {}, plat::ui::MB_OK | plat::ui::MB_ICONEXCLAMATION);
            return;
        }
        // Only the entry is added here; MatchRowsToList below supplies the row behind it.
        rows.SetCurSel(rows.AddString(std::to_string(count + 1)));
    }
    MatchRowsToList();
}

// Only the box text is set, and its change handler stores the count in m_working. Counting down
// stops at 1.
void CDlgLoadCtrol2::OnStepSpin(const plat::ui::UpDownNotify& notify) {
    const long long steps = TruncatedTowardZero(CComFunction::atod_Tool(GetDlgItemText(kStepBox)));
    if (notify.iDelta < 1) {
        if (steps > 1) SetDlgItemText(kStepBox, std::to_string(steps - 1));
    } else {
        SetDlgItemText(kStepBox, std::to_string(steps + 1));
    }
}

// The comparison uses m_nCurGroup, the group being left, because the list already points to the
// new one. Saving must come before LoadGroup, which overwrites m_working; answering No drops the
// edits.
void CDlgLoadCtrol2::OnGroupSelected() {
    const int selected = GroupList().GetCurSel();
    if (m_pScheme->GetKWDataCount() == 0 || selected < 0) return;
    const CtrolDataKW* current = m_pScheme->GetKWDataByIndex(m_nCurGroup);
    if (current != nullptr && !m_working.Compare(current) &&
        MessageBox(kSaveGroupQuestion, {}, plat::ui::MB_YESNO) == plat::ui::IDYES) {
        m_pScheme->ModifyKWDataByIndex(m_nCurGroup, &m_working);
    }
    LoadGroup(selected);
}

// The working group stays on show after it is appended, so it needs no reload; m_nCurGroup moves
// to the new last group, which it now equals.
void CDlgLoadCtrol2::OnAdd() {
    if (!CheckRowNumbers()) return;
    m_pScheme->AppendKWData(&m_working);
    m_nCurGroup = m_pScheme->GetKWDataCount() - 1;
    FillGroupList(m_nCurGroup);
    ShowStepSum();
}

void CDlgLoadCtrol2::OnModify() {
    if (m_pScheme->GetKWDataCount() == 0 || !CheckRowNumbers()) return;
    if (MessageBox(kModifyQuestion, {}, plat::ui::MB_YESNO) != plat::ui::IDYES) return;
    const int selected = GroupList().GetCurSel();
    if (selected < 0) return;
    m_pScheme->ModifyKWDataByIndex(selected, &m_working);
    ShowStepSum();
}

// Deleting a group selects the one before it, or the new first one when index 0 went. Deleting
// index 2 of 4 shows index 1.
void CDlgLoadCtrol2::OnDelete() {
    if (m_pScheme->GetKWDataCount() == 0) return;
    if (MessageBox(kDeleteQuestion, {}, plat::ui::MB_YESNO) != plat::ui::IDYES) return;
    const int selected = GroupList().GetCurSel();
    if (selected < 0) return;
    m_pScheme->DeleteKWDataByIndex(selected);
    const int shown = selected > 0 ? selected - 1 : 0;
    FillGroupList(shown);
    LoadGroup(shown);
    // This has to follow LoadGroup, which puts a positive old total back into the box, a total
    // that still counts the deleted group.
    ShowStepSum();
}

void CDlgLoadCtrol2::OnImport() {
    plat::ui::FileDialog dialog(true, ".txt", {}, plat::ui::OFN_HIDEREADONLY, "文本 file (*.txt)|*.txt|", this);
    dialog.SetTitle(plat::ui::ShownText("读取开挖方案"));
    if (dialog.DoModal() != plat::ui::IDOK) return;
    const std::filesystem::path file = dialog.GetPathName();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    // Yes empties the scheme first, No keeps it and adds the imported groups at the end. The
    // question is asked only when there is something to lose.
    if (m_pScheme->GetKWDataCount() > 0 && MessageBox(kClearQuestion, {}, plat::ui::MB_YESNO) == plat::ui::IDYES) {
        m_pScheme->Clear();
    }
    const std::optional<std::string> text = plat::sys::ReadWholeFile(file);
    if (!text) {
        MessageBox(kReadFailedMessage, {}, plat::ui::MB_OK);
        return;
    }
    m_pScheme->AppendKWText(ParseKWText(*text));
    m_nCurGroup = m_pScheme->GetKWDataCount() - 1;
    FillGroupList(m_nCurGroup);
    LoadGroup(m_nCurGroup);
}

// Shows the scheme as text and rebuilds it from the edited text after OK. Without groups, the
// working group is previewed through a temporary scheme, so nothing is added to the real one.
void CDlgLoadCtrol2::OnPreview() {
    const bool noGroups = m_pScheme->GetKWDataCount() == 0;
    std::string text;
    if (noGroups) {
        // The working group alone, under the header 1, without the empty
        // line that closes a group in the file.
        CTirnLoadCtrolData alone;
        alone.m_dTotalSteps = 1;
        alone.AppendKWData(&m_working);
        text = alone.GetKWBufferToEdit();
        // Cuts one of the two closing line breaks, two characters, so the last row keeps its own
        // line end.
        if (text.ends_with("\r\n\r\n")) text.resize(text.size() - 2);
    } else {
        text = m_pScheme->GetKWBufferToEdit();
    }
    CDlgLookUpKWData preview(text, this);
    if (preview.DoModal() != plat::ui::IDOK) return;
    KWTextContent content = ParseKWText(preview.GetText());
    // The edited text goes back to the working group, not into the scheme's groups; if it holds
    // several groups, the last one is taken. A missing total leaves the scheme's total unchanged.
    if (noGroups) {
        if (content.totalSteps) m_pScheme->m_dTotalSteps = *content.totalSteps;
        if (!content.groups.empty()) m_working = content.groups.back();
        ShowWorkingGroup();
        return;
    }
    // The text holds the whole scheme, so the old groups must go first or each one would appear
    // twice.
    m_pScheme->Clear();
    m_pScheme->AppendKWText(content);
    m_nCurGroup = m_pScheme->GetKWDataCount() - 1;
    FillGroupList(m_nCurGroup);
    LoadGroup(m_nCurGroup);
}

bool CDlgLoadCtrol2::CheckNumbers(std::initializer_list<int> boxes) {
    for (int box : boxes) {
        plat::ui::Window* control = GetDlgItem(box);
        double value = 0;
        // The number itself is not used, only whether the text can be read as one. Disabled boxes
        // are skipped because they belong to no selected row.
        if (!control->IsWindowEnabled() || ReadSettingNumber(control->GetWindowText(), value)) continue;
        MessageBox(plat::ui::NumberEntryMessage(), {}, plat::ui::MB_ICONEXCLAMATION);
        control->SetFocus();
        return false;
    }
    return true;
}

// The axis is left out because it is picked from a list and not typed.
bool CDlgLoadCtrol2::CheckRowNumbers() { return CheckNumbers({kStepBox, kMaterialBox, kStartBox, kStepLengthBox}); }

// All checks come before the first assignment, so a bad entry leaves the stored stresses
// untouched. If the file can't be written, the dialog stays open and no command is sent, but the
// scheme keeps the new values.
void CDlgLoadCtrol2::OnOK() {
    if (!CheckNumbers({kSxx, kSyy, kSzz, kSxy, kSyz, kSzx, kTotalBox}) || !CheckRowNumbers()) return;
    const auto number = [this](int box) { return CComFunction::atod_Tool(GetDlgItemText(box)); };
    m_pScheme->m_dSxx = number(kSxx);
    m_pScheme->m_dSyy = number(kSyy);
    m_pScheme->m_dSzz = number(kSzz);
    m_pScheme->m_dSxy = number(kSxy);
    m_pScheme->m_dSyz = number(kSyz);
    m_pScheme->m_dSzx = number(kSzx);
    m_pScheme->m_dTotalSteps = number(kTotalBox);
    if (!m_pScheme->WriteKWTxt()) {
        const std::filesystem::path file =
            std::filesystem::path(CSystemConfig::GetInstance()->GetInputPath()) / "Exca_support.txt";
        MessageBox(plat::ui::ShownText(kWriteFailedMessage) + file.string(), {}, plat::ui::MB_OK | plat::ui::MB_ICONEXCLAMATION);
        return;
    }
    if (CTqDocument* document = ActiveDocument()) document->getCmdManager()->SendRunCommand(kCommonLoadProcessCommand, 0, 0);
    EndDialog(plat::ui::IDOK);
    // SaveSettings still reads the controls, so it relies on EndDialog leaving them in place until
    // this method returns.
    SaveSettings();
}

// Of the rows, only the selected one is saved, as the boxes show no other. OnInitDialog builds its
// starting row from these values.
void CDlgLoadCtrol2::SaveSettings() {
    for (int box : {kSxx, kSyy, kSzz, kSxy, kSyz, kSzx, kStepBox, kMaterialBox, kStartBox, kStepLengthBox})
        m_fields.SetText(box, GetDlgItemText(box));
    const auto* axes = static_cast<plat::ui::ComboBox*>(GetDlgItem(kAxisList));
    m_fields.SetText(kAxisList, axes->GetLBText(axes->GetCurSel()));
    for (int box : {kStressFieldBox, kBoundaryPressureBox, kGravityBox})
        m_fields.SetCheck(box, IsDlgButtonChecked(box) == plat::ui::BST_CHECKED ? 1 : 0);
    m_fields.SaveSettings();
}

// Ids given as bare numbers appear only in this table, so renumbering such a control in the dialog
// means changing its entry here.
void CDlgLoadCtrol2::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "Parameter setting in excavation"},
                               {kStressFieldBox, "Stress field"},
                               {kBoundaryPressureBox, "Boundary pressure"},
                               {kGravityBox, "Gravity"},
                               {2120, "Initial earth stress field(Unit:Pa,Negative pressure)"},
                               {2124, "Excavation coordinates(Step length unit:m)"},
                               {kImportButton, "Load"},
                               {kAddButton, "Add"},
                               {kModifyButton, "Modify"},
                               {kDeleteButton, "Delete"},
                               {kPreviewButton, "Preview"},
                               {2125, "Data parameter"},
                               {2089, "Total number"},
                               {2126, "Group number"},
                               {2127, "Excavation steps"},
                               {2128, "Material number"},
                               {2129, "Coordinate system"},
                               {2130, "Initial coordinates"},
                               {2092, "Step length"},
                               {plat::ui::IDOK, "OK"},
                               {plat::ui::IDCANCEL, "Cancel"}});
}
