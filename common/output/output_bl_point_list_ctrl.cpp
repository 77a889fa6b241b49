/*
 * Keeps the probe points, their rows and their scene segments in step. m_points owns the records,
 * while the rows hold plain pointers to them, so the rows are rebuilt after records are erased.
 * m_documentRoot remembers the root the points were last drawn under; PointRoot compares it with
 * the active document's root and drops all stored keys when they differ. RedrawWhenRootChanged
 * then draws the points again, and AddPoint goes through it before drawing a new one.
 */
#include "output/output_bl_point_list_ctrl.h"

#include <algorithm>

#include "foundation/com_function.h"
#include "frame/document.h"
#include "output/probe_drawing.h"
#include "platform/scene/kit.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"
#include "setup/active_data_set.h"

namespace scene = plat::scene;
namespace ui = plat::ui;

namespace {
// The first two have no handler here; PrepareMenu needs them to remove their items from the shared
// menu.
enum Command { kShowPointOnly = 32939, kShowLineOnly = 32940, kShow = 32942, kHide = 32944, kDelete = 32936 };
}  // namespace

COutPutBLPointListCtrl::COutPutBLPointListCtrl() {
    Map().OnCommand(kDelete, [this] { OnDelete(); });
    Map().OnCommand(kShow, [this] { ShowSelected(true); });
    Map().OnCommand(kHide, [this] { ShowSelected(false); });
}

scene::Key COutPutBLPointListCtrl::PointRoot() {
    const CTqDocument* document = ActiveDocument();
    const scene::Key root = document != nullptr ? document->GetRootKey() : scene::kNoKey;
    // Without a document both sides can be kNoKey, and the stored kNoKey is returned.
    if (root == m_documentRoot) return m_pointRoot;
    // The old segments went with the old root.
    m_documentRoot = root;
    m_pointRoot = scene::kNoKey;
    // The keys are forgotten, not deleted: a stale one would make the next drawing or the record's
    // destructor delete by a key that went with the old root.
    for (const auto& point : m_points) point->key = scene::kNoKey;
    if (root != scene::kNoKey && scene::Open_Segment_By_Key(root)) {
        m_pointRoot = scene::Open_Segment("OutPutBLPoint");
        // One close for "OutPutBLPoint" and one for the root; only the key is kept for later
        // drawing.
        scene::Close_Segment();
        scene::Close_Segment();
    }
    return m_pointRoot;
}

void COutPutBLPointListCtrl::AddPoint(std::unique_ptr<OutPutBLPointData> point, std::uint32_t colour) {
    if (!point) return;
    // Comes before the new record joins m_points, so that the point is drawn once, and brings
    // m_pointRoot up to date for the drawing below.
    RedrawWhenRootChanged();
    AppendRow(reinterpret_cast<ui::ItemData>(point.get()), point->name);
    point->colour = colour;
    DrawProbePoint(m_pointRoot, *point, CurrentProbeDisplay());
    // The move hands over ownership but leaves the record at its address, so the pointer stored in
    // the row stays valid.
    m_points.push_back(std::move(point));
}

void COutPutBLPointListCtrl::UpdateList() {
    DeleteAllItems();
    for (const auto& point : m_points) AppendRow(reinterpret_cast<ui::ItemData>(point.get()), point->name);
}

std::vector<const OutPutBLPointData*> COutPutBLPointListCtrl::GetPoints() const {
    std::vector<const OutPutBLPointData*> points;
    for (const auto& point : m_points) points.push_back(point.get());
    return points;
}

void COutPutBLPointListCtrl::RedrawWhenRootChanged() {
    // Read first because PointRoot overwrites m_documentRoot, and the comparison below would
    // otherwise never see a change.
    const scene::Key before = m_documentRoot;
    const scene::Key root = PointRoot();
    if (root == scene::kNoKey || m_documentRoot == before) return;
    const ProbeDisplay display = CurrentProbeDisplay();
    for (const auto& point : m_points) DrawProbePoint(root, *point, display);
    Invalidate();
}

OutPutBLPointData* COutPutBLPointListCtrl::RecordOf(int row) const {
    return reinterpret_cast<OutPutBLPointData*>(GetItemData(row));
}

bool COutPutBLPointListCtrl::HasDrawnProbe(int row) const {
    const OutPutBLPointData* point = RecordOf(row);
    return point != nullptr && point->key != scene::kNoKey;
}

bool COutPutBLPointListCtrl::IsProbeShown(int row) const { return IsPointShow(RecordOf(row)->key); }

void COutPutBLPointListCtrl::ToggleProbe(int row) {
    const scene::Key key = RecordOf(row)->key;
    SetPointShow(key, !IsPointShow(key));
}

void COutPutBLPointListCtrl::PrepareMenu(ui::Menu& popup) const {
    popup.RemoveMenu(kShowPointOnly, ui::MF_BYCOMMAND);
    popup.RemoveMenu(kShowLineOnly, ui::MF_BYCOMMAND);
}

void COutPutBLPointListCtrl::OnDelete() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    for (int row : rows) {
        // The rows stay untouched during the loop, so the collected row numbers remain right while
        // records disappear. Erasing a record destroys it, and its destructor removes its segment
        // from the scene.
        const OutPutBLPointData* record = RecordOf(row);
        std::erase_if(m_points, [record](const auto& point) { return point.get() == record; });
    }
    UpdateList();
    CComFunction::Update();
}

void COutPutBLPointListCtrl::ShowSelected(bool show) {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    for (int row : rows) {
        // A point without a segment has kNoKey, which SetPointShow ignores.
        if (const OutPutBLPointData* point = RecordOf(row)) SetPointShow(point->key, show);
    }
    Invalidate();
    CComFunction::Update();
}
