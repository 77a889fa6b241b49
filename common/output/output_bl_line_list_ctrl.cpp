/*
 * Carries out the commands on probe lines: show, hide, delete and write out. Each row holds a
 * plain pointer to a record owned elsewhere, and the commands gather the records behind the
 * selected rows before acting on them. Deleting goes through the owner page and is followed by a
 * rebuild of the rows, because the old ones would still point at the deleted records. Output asks
 * for a path first, then hands the document and the records to the probe value functions and
 * reports their result.
 */
#include "output/output_bl_line_list_ctrl.h"

#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_status_manager.h"
#include "output/dlg_output_bl_line.h"
#include "output/probe_drawing.h"
#include "output/probe_output_dialog.h"
#include "output/probe_values.h"
#include "platform/scene/kit.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "setup/active_data_set.h"

namespace scene = plat::scene;
namespace ui = plat::ui;

namespace {

// These ids have to match the items of the context menu; the point list uses the same numbers for
// the commands it shares.
enum Command { kShowPointOnly = 32939, kShowLineOnly = 32940, kShow = 32942, kHide = 32944, kDelete = 32936,
               kOutPut = 32946 };
constexpr const char* kTitle = "云图等分变量";

void ShowStatus(const char* text, int progress) {
    if (CTqApplication* app = CTqApplication::getApp()) app->getStatusManager()->SetStatusBarTipAndProgress(text, progress);
}

}  // namespace

COutPutBLLineListCtrl::COutPutBLLineListCtrl() {
    // The flags are line first, then marker, so "point only" is false, true.
    Map().OnCommand(kShowPointOnly, [this] { ShowSelected(false, true); });
    Map().OnCommand(kShowLineOnly, [this] { ShowSelected(true, false); });
    Map().OnCommand(kShow, [this] { ShowSelected(true, true); });
    Map().OnCommand(kHide, [this] { ShowSelected(false, false); });
    Map().OnCommand(kDelete, [this] { OnDelete(); });
    Map().OnCommand(kOutPut, [this] { OnOutPut(); });
}

void COutPutBLLineListCtrl::UpdateList(const std::vector<const OutPutBLLineData*>& lines) {
    DeleteAllItems();
    // Storing the pointer as an integer drops its const, which is how RecordOf can hand out a
    // record that may be changed.
    for (const OutPutBLLineData* line : lines) AppendRow(reinterpret_cast<ui::ItemData>(line), line->name);
}

// The leading :: picks the free function; without it the method would call itself.
bool COutPutBLLineListCtrl::IsLineShow(scene::Key key) { return ::IsLineShow(key); }

void COutPutBLLineListCtrl::SetLineShow(scene::Key key, bool line, bool marker) { ::SetLineShow(key, line, marker); }

OutPutBLLineData* COutPutBLLineListCtrl::RecordOf(int row) const {
    return reinterpret_cast<OutPutBLLineData*>(GetItemData(row));
}

std::vector<OutPutBLLineData*> COutPutBLLineListCtrl::SelectedRecords() const {
    std::vector<OutPutBLLineData*> records;
    for (int row : SelectedRows()) {
        if (OutPutBLLineData* line = RecordOf(row)) records.push_back(line);
    }
    return records;
}

bool COutPutBLLineListCtrl::HasDrawnProbe(int row) const {
    const OutPutBLLineData* line = RecordOf(row);
    return line != nullptr && line->key != scene::kNoKey;
}

// Needs a row that passed HasDrawnProbe, as the record is used without a null check. The same
// holds for ToggleProbe.
bool COutPutBLLineListCtrl::IsProbeShown(int row) const { return IsLineShow(RecordOf(row)->key); }

void COutPutBLLineListCtrl::ToggleProbe(int row) {
    const scene::Key key = RecordOf(row)->key;
    const bool shown = IsLineShow(key);
    // Both parts get the same state. A line with only its points visible counts as shown, so one
    // click hides everything and the next shows segment and points together.
    SetLineShow(key, !shown, !shown);
}

void COutPutBLLineListCtrl::ShowSelected(bool line, bool marker) {
    if (ActiveDataSet() == nullptr) return;
    const std::vector<OutPutBLLineData*> records = SelectedRecords();
    if (records.empty()) return;
    for (const OutPutBLLineData* record : records) {
        if (record->key != scene::kNoKey) SetLineShow(record->key, line, marker);
    }
    // The bulbs reflect the visibility in the scene, so the rows must be painted again after it
    // changes.
    Invalidate();
    CComFunction::Update();
}

void COutPutBLLineListCtrl::OnDelete() {
    // The records are collected before the first deletion, because afterwards the rows can no
    // longer be followed to their records.
    const std::vector<OutPutBLLineData*> records = SelectedRecords();
    if (records.empty() || m_pOwner == nullptr) return;
    for (OutPutBLLineData* record : records) m_pOwner->DeleteLine(record);
    UpdateList(m_pOwner->GetLines());
    CComFunction::Update();
}

void COutPutBLLineListCtrl::OutPutFile(int multiple) {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr || m_pOwner == nullptr) return;
    const std::filesystem::path path = AskProbeOutputPath(this, kTitle);
    if (path.empty()) return;
    const ui::WaitCursor wait;
    const std::vector<const OutPutBLLineData*> lines = m_pOwner->GetLines();
    ReportProbeOutputFailure(multiple != 0 ? OutPutBLLineValuesByFile(*document, lines, path)
                                           : OutPutBLLineValues(*document, lines, path));
}

void COutPutBLLineListCtrl::OnOutPut() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    const std::filesystem::path path = AskProbeOutputPath(this, kTitle);
    if (path.empty()) return;
    const std::vector<OutPutBLLineData*> records = SelectedRecords();
    if (records.empty()) return;
    ShowStatus("正在计算该直线上等份点的变量...", 0);
    // A vector of plain pointers does not convert to a vector of const pointers, hence the copy by
    // range.
    const ProbeOutputResult result =
        OutPutBLSelectedLineValues(*document, std::vector<const OutPutBLLineData*>(records.begin(), records.end()), path);
    // True means that nothing failed. The run may still have produced no blocks, which gets its
    // own message.
    if (ReportProbeOutputFailure(result)) {
        ui::MessageBox(result.blocks > 0 ? "生成成功!" : "没有可输出的数据,未生成文件!", ui::MB_OK);
    }
    // Reached after success and failure alike. The early returns above all come before the
    // progress text is set, so it is not left standing.
    ShowStatus("欢迎使用TIRN3D系统!", 100);
}
