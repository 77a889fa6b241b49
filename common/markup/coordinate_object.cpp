/*
 * Draws two axes on the active view's sheet and labels them with the world coordinates that lie
 * under them. ShowCoordinate builds the axis lines in their own segment, then calls
 * UpdateCoordinate, which unites the boxes of the active files and has DrawScale redraw each
 * scale. DrawScale converts both ways: the axis ends go to world to choose a step, and each tick
 * value comes back to the sheet to be placed. The segment keys and m_bShow are the shared state;
 * without an axes key, or while hidden, an update does nothing.
 */
#include "markup/coordinate_object.h"

#include <cmath>
#include <deque>
#include <string>

#include "display/adjust_contour_data.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"

namespace scene = plat::scene;

namespace {

// A scale has about five steps; a walk that has not left the axis after
// this many cannot be making progress (a step below the float resolution).
constexpr int kMaxTicks = 1000;
// Axis letters and tick labels at a fixed reading size, whatever the zoom.
constexpr const char* kLetterSize = "size=10 pt";
constexpr const char* kLabelSize = "size=8 pt";

CTqModelView* ActiveModelView() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    return document != nullptr ? document->getModelView() : nullptr;
}

// The sheet, its corners in window coordinates and the overwrite segment
// the conversions go through.
struct SheetWindow {
    CKqPaper* paper = nullptr;
    CCoordinateObject::HPoint lb;
    CCoordinateObject::HPoint rt;
    std::string overwrite;
};

// Fills `out` only when the model view has both a sheet and a base view. On false nothing in it
// has been set and `paper` is still null, so callers must return before using it.
bool ActiveSheet(SheetWindow& out) {
    CTqModelView* modelView = ActiveModelView();
    if (modelView == nullptr || modelView->GetPaper() == nullptr || modelView->getTqBaseView() == nullptr) return false;
    out.paper = modelView->GetPaper();
    // Taken for the window as it is now: the corners the sheet keeps date
    // from when it was placed, before the window may have been resized.
    out.lb = CComFunction::NoCamaraPtToWindowPt({0, 0, 0});
    out.rt = CComFunction::NoCamaraPtToWindowPt({out.paper->GetPaperWidth(), out.paper->GetPaperHeight(), 0});
    out.overwrite = scene::Show_Segment(modelView->getTqBaseView()->GetOverwriteKey());
    return true;
}

}  // namespace

CCoordinateObject::~CCoordinateObject() { Clear(); }

// The scale segments are made inside the axes' segment, so one delete takes them along. Their keys
// are still reset, since DrawScale would otherwise try to delete segments that are gone.
void CCoordinateObject::Clear() {
    if (m_aixsKey != scene::kNoKey) scene::Delete_By_Key(m_aixsKey);
    m_aixsKey = scene::kNoKey;
    m_xScaleKey = scene::kNoKey;
    m_yScaleKey = scene::kNoKey;
}

void CCoordinateObject::ShowCoordinate(bool show) {
    // Set before anything is drawn because UpdateCoordinate tests it. It records the request, so
    // it stays true even when there is no sheet to draw on.
    m_bShow = show;
    if (!show) {
        if (m_aixsKey != scene::kNoKey) Clear();
        return;
    }
    Clear();
    CTqModelView* modelView = ActiveModelView();
    if (modelView == nullptr || modelView->GetPaper() == nullptr ||
        !scene::Open_Segment_By_Key(modelView->GetPaper()->GetCoordinateKey())) {
        return;
    }
    // The first close ends the new segment, the second the sheet's coordinate segment. The axes
    // are then filled by reopening the segment through its key alone.
    m_aixsKey = scene::Open_Segment("aixs");
    scene::Close_Segment();
    scene::Close_Segment();

    const float ox = m_origin.x;
    const float oy = m_origin.y;
    scene::Open_Segment_By_Key(m_aixsKey);
    scene::Set_Visibility("lines = on");
    const auto axis = [](const char* name, HPoint end, HPoint letterAt, const char* letter, HPoint from) {
        scene::Open_Segment(name);
        scene::Insert_Line(from, end);
        scene::Insert_Text(letterAt.x, letterAt.y, 0, letter);
        scene::Set_Color("lines=black,text = black");
        scene::Set_Text_Font(kLetterSize);
        scene::Set_Line_Weight(2.0);
        scene::Close_Segment();
    };
    // Each letter stands at the middle of its axis, 15 outside it. With origin (30, 20) and
    // lengths 210 and 170, X is at (135, 5) and Y at (15, 105).
    axis("xAix", {ox + m_xLength, oy, 0}, {ox + m_xLength / 2.0f, oy - 15, 0}, "X", {ox, oy, 0});
    axis("yAix", {ox, oy + m_yLength, 0}, {ox - 15, oy + m_yLength / 2.0f, 0}, "Y", {ox, oy, 0});
    scene::Close_Segment();
    // Called with the axes' segment closed, as DrawScale opens it again by key.
    UpdateCoordinate();
    CComFunction::Update();
}

void CCoordinateObject::UpdateCoordinate() {
    if (m_aixsKey == scene::kNoKey || !m_bShow) return;
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    if (document == nullptr) return;
    std::vector<CFileObject*> files;
    document->GetActiveFiles(files);
    // The box only decides whether there is data at all and where the tick walk starts; the range
    // of the scale comes from the axis itself.
    Box3 box;
    for (CFileObject* file : files) {
        if (file != nullptr && file->GetElementTable() != nullptr) box.expand(file->GetElementTable()->GetBox());
    }
    DrawXAixScale(box);
    DrawYAixScale(box);
}

// Goes from world to window, then places the window point proportionally between the sheet's
// corners. With corners at window x 100 and 700 and a sheet 300 wide, window x 400 becomes sheet x
// 150. Without an active sheet the answer is (0, 0, 0), which looks like a real point.
CCoordinateObject::HPoint CCoordinateObject::WorldptToPaperPt(HPoint world) const {
    SheetWindow sheet;
    if (!ActiveSheet(sheet)) return {0, 0, 0};
    HPoint window;
    scene::Compute_Coordinates(sheet.overwrite, "world", world, "local window", window);
    const HPoint lb = sheet.lb;
    const HPoint rt = sheet.rt;
    const double x = sheet.paper->GetPaperWidth() * static_cast<double>(window.x - lb.x) / static_cast<double>(rt.x - lb.x);
    const double y = sheet.paper->GetPaperHeight() * static_cast<double>(window.y - lb.y) / static_cast<double>(rt.y - lb.y);
    return {static_cast<float>(x), static_cast<float>(y), 0};
}

// The inverse of WorldptToPaperPt: the proportion is applied first, then the camera's conversion.
// It also answers (0, 0, 0) without a sheet, so both axis ends coincide in DrawScale and no step
// is found.
CCoordinateObject::HPoint CCoordinateObject::PaperToWorldPt(HPoint q) const {
    SheetWindow sheet;
    if (!ActiveSheet(sheet)) return {0, 0, 0};
    const HPoint lb = sheet.lb;
    const HPoint rt = sheet.rt;
    const HPoint window{lb.x + (rt.x - lb.x) * q.x / sheet.paper->GetPaperWidth(),
                        lb.y + (rt.y - lb.y) * q.y / sheet.paper->GetPaperHeight(), 0};
    HPoint world;
    scene::Compute_Coordinates(sheet.overwrite, "local window", window, "world", world);
    return world;
}

double CCoordinateObject::GetGap(double a, double b) {
    std::vector<double> levels;
    CAdjustContourData::GetDefualtContourData(a, b, levels, 5);
    if (levels.size() < 2) return 0;
    // Positive only when the levels run from high to low, which is why the upper end of the
    // interval is passed first.
    return levels[0] - levels[1];
}

// With gap 5, a minimum of 7 gives ceil(1.4) - 1 = 1 step, so 5; a minimum of 10 also gives 5,
// strictly below it; -7 gives ceil(-1.4) = -1, so -5. The gap must not be 0, which DrawScale
// checks beforehand.
double CCoordinateObject::StartValue(double minimum, double gap) {
    const double steps = std::ceil(minimum / gap);
    return (minimum > 0 ? steps - 1 : steps) * gap;
}

void CCoordinateObject::DrawXAixScale(Box3 box) { DrawScale(0, box); }

void CCoordinateObject::DrawYAixScale(Box3 box) { DrawScale(1, box); }

void CCoordinateObject::DrawScale(int axis, const Box3& box) {
    Key& scaleKey = axis == 0 ? m_xScaleKey : m_yScaleKey;
    // The old scale goes before any early return below, so a view that can't be scaled shows no
    // ticks rather than outdated ones.
    if (scaleKey != scene::kNoKey) {
        scene::Delete_By_Key(scaleKey);
        scaleKey = scene::kNoKey;
    }
    // An empty box (no shown data set) leaves nothing to find a start from.
    if (box.m_min.x > box.m_max.x || box.m_min.y > box.m_max.y) return;

    const float ox = m_origin.x;
    const float oy = m_origin.y;
    const float origin = axis == 0 ? ox : oy;
    const float length = static_cast<float>(axis == 0 ? m_xLength : m_yLength);
    const HPoint w0 = PaperToWorldPt(m_origin);
    const HPoint w1 = PaperToWorldPt(axis == 0 ? HPoint{ox + length, oy, 0} : HPoint{ox, oy + length, 0});
    const double gap = axis == 0 ? GetGap(w1.x, w0.x) : GetGap(w1.y, w0.y);
    // Written as a negation so that a NaN step is refused as well as zero and negative ones.
    if (!(gap > 0)) return;

    // The other world coordinate is taken as 0, so the result relies on a view in which the
    // position along this axis does not depend on it.
    const auto sheetAt = [&](double value) {
        const float v = static_cast<float>(value);
        const HPoint p = WorldptToPaperPt(axis == 0 ? HPoint{v, 0, 0} : HPoint{0, v, 0});
        return Tick{value, p.x, p.y};
    };
    const auto along = [axis](const Tick& t) { return axis == 0 ? t.x : t.y; };

    std::deque<Tick> ticks;
    const double start = StartValue(axis == 0 ? box.m_min.x : box.m_min.y, gap);
    Tick t = sheetAt(start);
    // Walks down from the start. Ticks beyond the far end are skipped but the walk goes on, as the
    // data may begin past the axis; push_front keeps the values ascending.
    for (int i = 0; along(t) > origin && i < kMaxTicks; ++i) {
        if (along(t) <= origin + length) ticks.push_front(t);
        t = sheetAt(t.value - gap);
    }
    // Walks up from the step after the start, so the start itself is not added twice. Ticks still
    // before the origin are passed over until the axis is reached.
    t = sheetAt(start + gap);
    for (int i = 0; along(t) < origin + length && i < kMaxTicks; ++i) {
        if (along(t) >= origin) ticks.push_back(t);
        t = sheetAt(t.value + gap);
    }
    if (ticks.size() < 2) return;
    // The sheet distance between neighbouring major ticks; it needs two of them, hence the return
    // above.
    const double d = std::fabs(along(ticks[1]) - along(ticks[0]));

    scene::Open_Segment_By_Key(m_aixsKey);
    scaleKey = scene::Open_Segment(axis == 0 ? "xAixScale" : "yAixScale");
    for (const Tick& tick : ticks) {
        const std::string label = CAdjustContourData::AdjustDoubleData(tick.value);
        if (axis == 0) {
            scene::Insert_Line(tick.x, oy, 0, tick.x, oy + 5, 0);
            scene::Insert_Text(tick.x, oy - 8, 0, label);
        } else {
            scene::Insert_Line(ox, tick.y, 0, ox + 5, tick.y, 0);
            scene::Insert_Text(ox - 8, tick.y - 1, 0, label);
        }
    }
    scene::Set_Color("lines=black,text = black");
    scene::Set_Text_Font(kLabelSize);
    scene::Set_Line_Weight(2.0);
    scene::Close_Segment();
    scene::Close_Segment();

    // Minor ticks run also through the step before the first major tick.
    ticks.push_front(sheetAt(ticks.front().value - gap));
    // The minor ticks lie in a sub-segment of the scale, so they have their own line weight and
    // vanish when the scale is deleted.
    scene::Open_Segment_By_Key(scaleKey);
    scene::Open_Segment(axis == 0 ? "xAixScaleMini" : "yAixScaleMini");
    for (const Tick& tick : ticks) {
        for (int j = 1; j <= 4; ++j) {
            // With the origin at 30 and major ticks at 60 and 100, d is 40 and the minor step 8.
            // The extra tick at 20 gives 28, which is dropped, then 36, 44 and 52; the tick at 60
            // gives 68, 76, 84 and 92.
            const double p = along(tick) + d / 5 * j;
            if (p < origin || p > origin + length) continue;
            if (axis == 0) scene::Insert_Line(p, oy, 0, p, oy + 3, 0);
            else scene::Insert_Line(ox, p, 0, ox + 3, p, 0);
        }
    }
    scene::Set_Line_Weight(1.5);
    scene::Close_Segment();
    scene::Close_Segment();
}
