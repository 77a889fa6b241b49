/*
 * Handles picking and mark dragging in the view. A press raises the click flag; the first move
 * lowers it and, with a 2D mark selected, decides between dragging a control point and the whole
 * mark. The release saves such a drag or, if the flag still stands, asks the scene what lies under
 * the cursor, lets dealSelection reduce the hits to one key and passes that to the selection set
 * or the mark list. Moves without a button use the same reduction to find line ends and label them
 * in the catch segment.
 */
#include "operators/select_aperture.h"

#include <algorithm>
#include <cmath>

#include "foundation/com_function.h"
#include "frame/tq_application.h"
#include "frame/tq_node.h"
#include "frame/tq_selection_set.h"
#include "markup/kq_mark2d_object.h"
#include "markup/kq_mark_object.h"
#include "operators/camera_drag.h"
#include "operators/select_data_obj.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/event_info.h"
#include "platform/scene/view/view_modes.h"
#include "platform/system/numbers.h"
#include "platform/ui/cursor.h"
#include "setup/active_data_set.h"
#include "frame/document.h"

namespace scene = plat::scene;

namespace {

constexpr int kSelectLevelPart = 1;
constexpr int kSelectLevelFace = 2 | 4;
constexpr int kSelectLevelLines = 0x10;
// How near a line end the cursor must come to catch it, and where its label sits.
constexpr double kCatchDistance = 0.15;
constexpr float kCatchLabelRise = 0.1f;

// Null both for no mark and for a mark that is not 2D, so callers skip either with one test.
CKqMark2DObject* As2D(CKqMarkObject* mark) {
    return mark && mark->IsKindOf(&CKqMark2DObject::ClassInfo()) ? static_cast<CKqMark2DObject*>(mark) : nullptr;
}

CTqModelView* ActiveModelViewOrNull() {
    CTqDocument* document = ActiveDocument();
    return document ? document->getModelView() : nullptr;
}

int HitPriority(const std::string& type) {
    if (type == "line" || type == "polyline" || type == "circular arc" || type == "elliptical arc") return 8;
    if (type == "marker") return 16;
    return 1;
}

}  // namespace

// A view whose selection is not an HTqSelectionSet leaves m_pSelectionSet null, which is why its
// uses are guarded. The set is only borrowed, while the companion mark list is owned.
HTqOpSelectAperture::HTqOpSelectAperture(scene::HBaseView* view, int doRepeat, int doCapture)
    : HOpSelectAperture(view, doRepeat, doCapture),
      m_pSelectionSet(view ? dynamic_cast<HTqSelectionSet*>(view->GetSelection()) : nullptr),
      m_pSelectDataObj(std::make_unique<HIOpSelectDataObj>(ActiveModelViewOrNull())) {
    initAperture();
}

HTqOpSelectAperture::~HTqOpSelectAperture() {
    if (m_catchSegment != scene::kNoKey) scene::Delete_By_Key(m_catchSegment);
}

void HTqOpSelectAperture::initAperture() {
    if (!view_) return;
    if (scene::Open_Segment_By_Key(view_->GetViewKey())) {
        scene::Set_Heuristics("visual selection=on,selection sorting=on,related selection limit=3,selection level = segment");
        scene::Close_Segment();
    }
    if (!scene::Open_Segment_By_Key(view_->GetConstructionKey())) return;
    // The attributes are set once on this segment; clearCatchPoint removes only geometry, so each
    // new marker and text takes them over.
    m_catchSegment = scene::Open_Segment("");
    scene::Set_Visibility("marker=on,text=on");
    scene::Set_Marker_Size(2);
    scene::Set_Color("marker=red,text=blue");
    scene::Set_Marker_Symbol("+");
    scene::Set_Text_Font("size=0.8");
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Close_Segment();
    scene::Close_Segment();
}

CKqMarkObject* HTqOpSelectAperture::GetSelectMarkObj() const {
    return m_pSelectDataObj ? m_pSelectDataObj->GetLastSelectDataObj() : nullptr;
}

bool HTqOpSelectAperture::getCatchPoint(HPoint& point) const {
    return m_catchMarker != scene::kNoKey && scene::Show_Marker(m_catchMarker, point);
}

void HTqOpSelectAperture::clearCatchPoint() {
    if (m_catchSegment != scene::kNoKey && scene::Open_Segment_By_Key(m_catchSegment)) {
        scene::Flush_Contents("...", "geometry");
        scene::Close_Segment();
    }
    // getCatchPoint tests this key, so it must not go on naming the flushed marker.
    m_catchMarker = scene::kNoKey;
}

HTqOpSelectAperture::HPoint HTqOpSelectAperture::SheetPoint(const HEventInfo& event) const {
    HPoint window = event.GetMouseWindowPos();
    window.z = 0;
    return CComFunction::WindowPtToNoCamaraPt(window);
}

int HTqOpSelectAperture::OnLButtonDown(HEventInfo& event) {
    // Stays 1 only until a move with the button down; OnLButtonUp picks only while it is set.
    m_clickFlag = 1;
    m_bMoveMark = m_bMoveContralPoint = false;
    m_contralPointName.clear();
    m_pressWorldPoint = event.GetMouseWorldPos();
    if (GetSelectMarkObj()) {
        m_pressWindowPoint = event.GetMouseWindowPos();
        m_pressWindowPoint.z = 0;
        m_lastSheetPoint = CComFunction::WindowPtToNoCamaraPt(m_pressWindowPoint);
    }
    return 0;
}

int HTqOpSelectAperture::OnRButtonDown(HEventInfo& event) {
    if (!view_ || !scene::Open_Segment_By_Key(view_->GetViewKey())) return 0;
    const HPoint& at = event.GetMouseWindowPos();
    const int hits = scene::Compute_Selection(
        ".", "./scene/overwrite",
        "visual selection = on, selection sorting = on, related selection limit = 1, selection level = segment", at.x, at.y);
    scene::Close_Segment();
    if (hits <= 0) return 0;
    Key picked = scene::kNoKey, part = scene::kNoKey;
    dealSelection(event, picked, part);
    CKqMarkObject* mark = m_pSelectDataObj->IsSelectDataObj(picked, part);
    // A mark already picked is left alone, so a right press on one of several picked marks keeps
    // the others picked.
    if (mark == nullptr || m_pSelectDataObj->IsSelectThisMarkObj(mark) == 1) return 0;
    m_pSelectDataObj->DeSignalSelectedAll();
    m_pSelectDataObj->SelectDataObj(mark);
    view_->Update();
    return 0;
}

int HTqOpSelectAperture::OnLButtonDownAndMove(HEventInfo& event) {
    // Cleared even without a selected mark, so a drag meant for another tool does not end in a
    // pick.
    m_clickFlag = 0;
    CKqMark2DObject* mark = As2D(GetSelectMarkObj());
    if (!mark) return 0;
    const HPoint point = SheetPoint(event);
    if (m_bMoveMark) {
        SetStandardCursor(plat::ui::IDC_SIZEALL);
        HPoint step = point - m_lastSheetPoint;
        mark->MoveDataObj(step);
        m_lastSheetPoint = point;
        if (view_) view_->Update();
        return 0;
    }
    if (m_bMoveContralPoint) {
        mark->MoveContralPoint(m_contralPointName, point.x, point.y, point.z);
        m_lastSheetPoint = point;
        CComFunction::ForceUpdate();
        return 0;
    }
    // Handles are looked for where they are drawn: a mark moved as a whole
    // may carry the move in its segment's matrix.
    m_contralPointName = mark->FindMarkPoint(mark, m_lastSheetPoint.x, m_lastSheetPoint.y, m_lastSheetPoint.z);
    // The search used the press position, as m_lastSheetPoint has not moved yet. This move only
    // decides, and leaving that point alone keeps its travel: press at x = 1.0, deciding move to
    // 1.2, next move to 1.5 gives a step of 0.5. A handle goes before the body; if neither is hit,
    // the next move tries the same spot again.
    if (!m_contralPointName.empty()) {
        m_bMoveContralPoint = true;
    } else if (mark->IsInCircle(m_lastSheetPoint)) {
        m_bMoveMark = true;
    }
    return 0;
}

void HTqOpSelectAperture::AdjustLButtonUp() {
    CKqMarkObject* selected = GetSelectMarkObj();
    if (!selected) return;
    // A move sets at most one of the two flags, so clearing one ends the drag. Saving waits for
    // this point and happens once for the whole drag.
    if (As2D(selected) && (m_bMoveMark || m_bMoveContralPoint)) {
        if (m_bMoveMark) {
            m_bMoveMark = false;
        } else {
            m_bMoveContralPoint = false;
        }
        selected->Save();
        SetStandardCursor(plat::ui::IDC_ARROW);
    }
    m_contralPointName.clear();
}

int HTqOpSelectAperture::OnLButtonUp(HEventInfo& event) {
    // Has to come before the click test below, which returns early after a drag.
    AdjustLButtonUp();
    const std::uint32_t level = m_pSelectionSet ? m_pSelectionSet->getSelectLevel() : kSelectLevelPart;
    m_selWorldPoint = event.GetMouseWorldPos();
    if (!m_clickFlag || !view_) return 0;
    if (!scene::Open_Segment_By_Key(view_->GetViewKey())) return 0;
    const HPoint& at = event.GetMouseWindowPos();
    const int hits = scene::Compute_Selection(
        ".", "./scene/overwrite",
        "visual selection = on, selection sorting = on, related selection limit = 1, selection level = segment", at.x, at.y);
    if (hits <= 0) {
        scene::Close_Segment();
        // A click on nothing is reported to the selection set and to the mark list, since either
        // may hold a selection.
        if (m_pSelectionSet) m_pSelectionSet->Select(scene::kNoKey, 0, nullptr, false);
        m_pSelectDataObj->OnLButtonUp(scene::kNoKey, scene::kNoKey);
        view_->Update();
        return 0;
    }
    float wx = 0, wy = 0, wz = 0, x = 0, y = 0, z = 0;
    if (scene::Show_Selection_Position(wx, wy, wz, x, y, z)) m_selWorldPoint = {x, y, z};
    scene::Close_Segment();
    // Reset first, because dealSelection writes the part only when it has collected an include. A
    // click with both keys is treated as a model hit; a picked key without a part goes to the mark
    // list.
    m_pickedKey = m_partKey = scene::kNoKey;
    dealSelection(event, m_pickedKey, m_partKey);
    if (m_pickedKey != scene::kNoKey && m_partKey != scene::kNoKey) {
        if (m_pSelectionSet) {
            // Part is tested before face, so a level of 3 selects the part. A level with only the
            // lines bit selects no part or face on a click.
            if (level & kSelectLevelPart) {
                m_pSelectionSet->SetSelectionLevel(scene::HSelectionLevelSegment);
                m_pSelectionSet->Select(m_partKey, 0, nullptr, true);
                m_pSelectionSet->setSegmentKey(m_partKey);
            } else if (level & kSelectLevelFace) {
                SelectModelFace(event);
            }
        }
    } else if (m_pickedKey != scene::kNoKey) {
        m_pSelectDataObj->OnLButtonUp(m_pickedKey, scene::kNoKey);
    }
    view_->Update();
    return 3;
}

// The face (entity) under the click, with the part it belongs to.
void HTqOpSelectAperture::SelectModelFace(HEventInfo& event) {
    // Relies on OnLButtonUp having tested view_ and m_pSelectionSet. The selection made there was
    // at segment level and cannot name a face, so the scene is asked again at entity level.
    if (!scene::Open_Segment_By_Key(view_->GetOverwriteKey())) return;
    const HPoint& at = event.GetMouseWindowPos();
    const int hits = scene::Compute_Selection(
        view_->GetDriverPath(), ".",
        "visual selection = on ,no related selection limit,selection sorting=on,selection level = entity", at.x, at.y);
    scene::Close_Segment();
    if (hits <= 0) return;
    dealSelection(event, m_pickedKey, m_partKey);
    m_pSelectionSet->SetSelectionLevel(scene::HSelectionLevelEntity);
    m_pSelectionSet->setSegmentKey(m_partKey);
    // The include keys go along because the entity's key alone does not tell through which
    // includes it was reached.
    m_pSelectionSet->Select(m_pickedKey, static_cast<int>(m_includeKeys.size()), m_includeKeys.data(), true);
}

// Reads the scene's current selection, so a Compute_Selection with a hit must come just before.
// `picked` is always written, `part` only when an include was collected, so callers set it to
// kNoKey first.
void HTqOpSelectAperture::dealSelection(HEventInfo&, Key& picked, Key& part) {
    m_includeKeys.clear();
    int bestPriority = 0;
    Key bestKey = scene::kNoKey;
    do {
        Key key = scene::kNoKey;
        if (!scene::Show_Selection_Original_Key(key)) break;
        const std::string type = scene::Show_Key_Type(key);
        int priority = 1;
        if (type == "segment") {
            if (CKqMarkObject::FindRoot(key) != scene::kNoKey) {
                // A mark met as the first hit leaves m_includeKeys empty, so `part` stays
                // untouched and OnLButtonUp takes the mark route.
                bestKey = key;
                break;
            }
            // At the segment level every model hit is a segment: the first
            // one must still count, or a click could never pick a part.
            priority = std::max(bestPriority, 1);
        } else {
            priority = HitPriority(type);
        }
        // Strictly greater keeps the earlier of equal hits. Segment, line, marker rate 1, 8, 16
        // and end on the marker; a model segment met after a line takes over its 8 and so loses.
        if (priority > bestPriority) {
            int count = 0;
            std::vector<Key> path;
            if (scene::Show_Selection_Keys(count, path)) {
                std::vector<Key> includes;
                for (auto it = path.rbegin(); it != path.rend(); ++it) {
                    if (scene::Show_Key_Type(*it).find("include") != std::string::npos) includes.push_back(*it);
                }
                m_includeKeys = std::move(includes);
            }
            bestKey = key;
            bestPriority = priority;
        }
    } while (view_ && view_->GetVisibilitySelectionMode() && scene::Find_Related_Selection());
    picked = bestKey;
    if (!m_includeKeys.empty()) part = scene::Show_Owner_By_Key(m_includeKeys.front());
}

int HTqOpSelectAperture::OnLButtonDblClk(HEventInfo&) {
    if (CKqMark2DObject* mark = As2D(GetSelectMarkObj())) mark->OnLButtonDblClk();
    return 0;
}

int HTqOpSelectAperture::OnNoButtonDownAndMove(HEventInfo& event) {
    m_selWorldPoint = event.GetMouseWorldPos();
    if (m_pSelectionSet && (m_pSelectionSet->getSelectLevel() & kSelectLevelLines)) dynamicHighlightPoint(event);
    return 3;
}

void HTqOpSelectAperture::dynamicHighlightPoint(HEventInfo& event) {
    if (!view_ || !scene::Open_Segment_By_Key(view_->GetViewKey())) return;
    const HPoint mouse{event.GetMouseWindowPos().x, event.GetMouseWindowPos().y, 0};
    const int hits = scene::Compute_Selection(
        ".", "./scene/overwrite",
        "visual selection=on,selection sorting=on,related selection limit=1,selection level = entity", mouse.x, mouse.y);
    scene::Close_Segment();
    if (hits <= 0) return;
    Key picked = scene::kNoKey, part = scene::kNoKey;
    dealSelection(event, picked, part);
    CTqNode* node = part == scene::kNoKey ? nullptr : CTqNode::findNodeByKey(part);
    if (!node || picked == scene::kNoKey) return;
    std::vector<HPoint> candidates;
    const std::string type = scene::Show_Key_Type(picked);
    // Only the two ends become candidates, not the inner points of a polyline; arcs and markers
    // yield none and return below.
    if (type == "polyline") {
        std::vector<HPoint> points;
        if (scene::Show_Polyline(picked, points) && !points.empty()) candidates = {points.front(), points.back()};
    } else if (type == "line") {
        HPoint start, end;
        if (scene::Show_Line(picked, start, end)) candidates = {start, end};
    }
    if (candidates.empty()) return;
    scene::Matrix matrix;
    // Brings the ends from the part's own coordinates into the world; without a matrix they are
    // used as they are.
    if (scene::Open_Segment_By_Key(node->getKey())) {
        const bool haveMatrix = scene::PShow_Net_Modelling_Matrix(matrix);
        scene::Close_Segment();
        if (haveMatrix) {
            for (HPoint& point : candidates) point = scene::TransformPoint(point, matrix);
        }
    }
    if (!scene::Open_Segment_By_Key(view_->GetOverwriteKey())) return;
    const HPoint* caught = nullptr;
    for (HPoint& point : candidates) {
        HPoint window;
        scene::Compute_Coordinates(".", "world", point, "local window", window);
        // From here the candidates hold window positions, and `caught` points at one of them; the
        // vector is not resized afterwards, so the pointer stays valid.
        point = window;
        const double dx = window.x - mouse.x, dy = window.y - mouse.y;
        // The first end within reach is kept, so the start is preferred to the end. Offsets of
        // 0.06 and 0.08 give 0.10 and catch; 0.12 and 0.16 give 0.20 and do not.
        if (!caught && std::sqrt(dx * dx + dy * dy) < kCatchDistance) caught = &point;
    }
    HPoint world, label;
    if (caught) {
        scene::Compute_Coordinates(".", "local window", *caught, "world", world);
        // The rise is added in window units, before going back to the world, so it does not depend
        // on the zoom: an end at (0.2, 0.3) gets its label at (0.2, 0.4).
        const HPoint labelWindow{caught->x, caught->y + kCatchLabelRise, caught->z};
        scene::Compute_Coordinates(".", "local window", labelWindow, "world", label);
    }
    scene::Close_Segment();
    // Cleared only now, so the returns above leave the last catch point standing, while a line
    // whose ends are out of reach removes it.
    clearCatchPoint();
    if (caught && scene::Open_Segment_By_Key(m_catchSegment)) {
        m_catchMarker = scene::Insert_Marker(world.x, world.y, world.z);
        scene::Insert_Text(label.x, label.y, label.z, plat::sys::FormatC("%.3f %.3f %.3f", world.x, world.y, world.z));
        scene::Close_Segment();
    }
    view_->Update();
}
