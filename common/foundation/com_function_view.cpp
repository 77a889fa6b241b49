// The active view of CComFunction: its redraw, the colour bar of the
// current data set, and conversions between window, sheet and world points.
#include <algorithm>
#include <cmath>
#include <memory>

#include "display/adjust_contour_data.h"
#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/color_ratio.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/geometry.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "operators/no_carama_pt.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"
#include "setup/material_table.h"

namespace scene = plat::scene;
using scene::Point;

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// Null when application, document or model view is missing; the callers here test this one
// pointer.
CTqModelView* ActiveModelView() {
    CTqDocument* document = ActiveDocument();
    return document ? document->getModelView() : nullptr;
}

// The sheet's side that fills the window's height (S) and the other one (O).
struct SheetFit {
    // ratio is the window's width measured in units of its height, as the two sheet conversions
    // use it.
    float fill = 0, other = 0, ratio = 0;
};

// Gathers the measures both sheet conversions need. False means that fit must not be used.
bool FitOfActiveSheet(SheetFit& fit) {
    CTqModelView* modelView = ActiveModelView();
    CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    HTqBaseView* view = modelView ? modelView->getTqBaseView() : nullptr;
    if (!paper || !view) return false;
    HNoCaramaPT::GetRatio(view, fit.ratio);
    fit.fill = paper->GetPaperHeight();
    fit.other = paper->GetPaperWidth();
    // Direction 1 turns the sheet, so its width then fills the window's height.
    if (paper->GetPaperDirect() == 1) std::swap(fit.fill, fit.other);
    // Both values are divisors in the conversions, so zero is refused here.
    return fit.fill != 0 && fit.ratio != 0;
}

void ToDoubles(const Point& p, double out[3]) { out[0] = p.x, out[1] = p.y, out[2] = p.z; }

// The crossing of the line (from, to) with the plane.
int CrossPlane(const Point& from, const Point& to, const Point& planePoint, const Point& normal, Point& out) {
    // The geometry routine works in doubles while scene points hold floats, hence the copies. x
    // receives the crossing that goes to out; f1 and f2 only take further results, which are not
    // read here.
    double a[3], b[3], n[3], q[3], x[3], f1[3], f2[3];
    ToDoubles(from, a), ToDoubles(to, b), ToDoubles(normal, n), ToDoubles(planePoint, q);
    AngleOfLineToFace(a, b, n, q, x, f1, f2);
    out = {static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2])};
    return 1;
}

// False, with the bar left as it was, when the data set has no materials.
// The material numbers run from 1 to the number of materials; a data set
// without a material table (a result file) numbers them by its elements.
int MaterialCount(const CFileObject& file) {
    const int listed = static_cast<int>(file.GetMaterialTable()->GetMaterialList().size());
    if (listed > 0) return listed;
    // Starting from 0 makes a file without elements return 0, which SetMaterialLevels refuses.
    // Elements with materials 1, 4 and 2 give 4, so unused numbers in between get a level too.
    int largest = 0;
    for (const CElement* element : file.GetElementTable()->GetElements()) {
        if (element != nullptr) largest = std::max(largest, element->GetMaterialId());
    }
    return largest;
}

// The bar is touched only once at least one material is known; the result tells UpdateColorBar
// whether to draw. The text index in the system configuration is set in either case.
bool SetMaterialLevels(CColorBar& bar, const CFileObject& file) {
    CSystemConfig::GetInstance()->SetColorBarTextIndex(-1);
    const int count = MaterialCount(file);
    if (count < 1) return false;
    bar.SetMaxMinValue(count, 1);
    std::list<std::string> levels;
    for (int i = 1; i <= count; ++i) levels.push_back(plat::sys::FormatC("%d", i));
    bar.SetList(levels);
    bar.SetName("Mat");
    return true;
}

void SetStrengthLevels(CColorBar& bar, const CFileObject& file) {
    double max = 0, min = 0;
    file.GetElementTable()->GetStrengthMaxMinValue(max, min);
    std::vector<double> values;
    CAdjustContourData::GetDefualtContourData(max, min, values, 11);
    std::list<std::string> levels;
    for (double value : values) levels.push_back(CAdjustContourData::AdjustDoubleData(value));
    bar.SetList(levels);
    // The upper end is raised by a tenth of the range, while the level texts come from the
    // unraised one: strengths from 0 to 20 give a bar that runs to 22.
    bar.SetMaxMinValue(max + (max - min) / 10, min);
    bar.SetName("Strength Model");
}

void SetVariableLevels(CColorBar& bar, CTqDocument& document) {
    const CContourDatas& variables = *document.GetTirnContour().GetContourDataCol();
    const std::string& name = variables.GetCurrentContourDataName();
    const CContourData* variable = variables.GetContourData(name);
    // Without a current variable the bar and the configuration keep what they had, and
    // UpdateColorBar goes on to draw the bar in that state.
    if (!variable) return;
    CSystemConfig::GetInstance()->SetColorBarTextIndex(variable->GetShowDouble());
    bar.SetMaxMinValue(variable->GetMaxValue(), variable->GetMinValue());
    bar.SetList(variable->GetValueList());
    bar.SetName(name);
}

// Element mode of node results shows each element's mean, whose range is
// narrower than the nodes': the legend then spans what is drawn, with as
// many levels as the variable has.
void FitLevelsToDrawnElements(CColorBar& bar, CTqDocument& document, const CFileObject& file) {
    // Must run after SetVariableLevels, since it replaces the range and list set there while the
    // name and text index stay.
    const CContourDatas& variables = *document.GetTirnContour().GetContourDataCol();
    const CContourData* variable = variables.GetContourData(variables.GetCurrentContourDataName());
    double min = 0, max = 0;
    if (!variable || !CColorRatio(&document, file).ElementValueRange(min, max)) return;
    // With equal ranges the variable's own list already fits, so it is kept.
    if (min == variable->GetMinValue() && max == variable->GetMaxValue()) return;
    constexpr int kLeastLevels = 2;
    // A variable with one level or none still gets two, enough for both ends of the range.
    const int count = std::max(kLeastLevels, static_cast<int>(variable->GetValueList().size()));
    std::vector<double> values;
    CAdjustContourData::GetDefualtContourData(max, min, values, count);
    std::list<std::string> levels;
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        levels.push_back(CAdjustContourData::AdjustDoubleData(*value));
    }
    bar.SetMaxMinValue(max, min);
    bar.SetList(levels);
}

}  // namespace

scene::HBaseView* CComFunction::GetBaseView() {
    CTqModelView* modelView = ActiveModelView();
    return modelView ? modelView->getTqBaseView() : nullptr;
}

void CComFunction::Update() {
    if (CTqModelView* modelView = ActiveModelView()) modelView->update();
}

// Goes further than Update: after the view's own update the whole driver window is marked for
// redrawing and then displayed at once. The driver segment must be open for this, because "."
// refers to the open segment.
void CComFunction::ForceUpdate() {
    scene::HBaseView* view = GetBaseView();
    if (!view) return;
    view->Update();
    if (!scene::Open_Segment(view->GetDriverPath())) return;
    scene::Control_Update(".", "redraw everything");
    scene::Update_One_Display(".");
    scene::Close_Segment();
}

// The argument is ignored; the show mode of the document alone decides what the bar displays.
// Without a current file nothing happens. A show mode not listed in the switch changes no levels
// and draws nothing.
void CComFunction::UpdateColorBar(bool) {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (!file) return;
    CTIRN3DContourObject& contour = document->GetTirnContour();
    // The bar is made on first use and handed to the contour object, which owns it from then on;
    // later calls refill the same bar.
    if (!contour.GetColorBar()) {
        auto bar = std::make_unique<CColorBar>();
        bar->Create(0);
        contour.adoptColorBar(std::move(bar));
    }
    CColorBar& bar = *contour.GetColorBar();
    switch (document->GetShowProp().m_showMode) {
    case NODE_MODE:
        SetVariableLevels(bar, *document);
        bar.Draw();
        break;
    case ELEMENT_MODE:
        SetVariableLevels(bar, *document);
        FitLevelsToDrawnElements(bar, *document, *file);
        bar.Draw();
        break;
    case MATERIAL_MODE:
        // Without materials the bar is neither changed nor redrawn.
        if (SetMaterialLevels(bar, *file)) bar.Draw();
        break;
    case STRENGTH_MODE:
        SetStrengthLevels(bar, *file);
        bar.Draw();
        break;
    }
}

int CComFunction::GetFileCount() {
    CTqDocument* document = ActiveDocument();
    return document ? document->GetFileCount() : 0;
}

// Sheet to window coordinates, which run from -1 to 1 on both axes, with the sheet centred across
// the width. With fill 200, other 100 and ratio 2, the sheet point (50, 100) lands at (0, 0) and
// the corner (0, 0) at (-0.25, -1). Points with z above 0.1 and a missing sheet return (0, 0, 0),
// which is also the window's centre, so callers can't tell them apart.
Point CComFunction::NoCamaraPtToWindowPt(Point p) {
    SheetFit fit;
    if (p.z > 0.1f || !FitOfActiveSheet(fit)) return {0, 0, 0};
    const float y = 2 * p.y / fit.fill - 1;
    const float x = (2 * p.x / fit.fill + (fit.ratio - fit.other / fit.fill)) / fit.ratio - 1;
    return {x, y, 0};
}

// Exact inverse of NoCamaraPtToWindowPt, so the two formulas must be changed together. With fill
// 200, other 100 and ratio 2, the window point (-0.25, -1) returns to the sheet corner (0, 0). The
// limit on z is tighter here.
Point CComFunction::WindowPtToNoCamaraPt(Point p) {
    SheetFit fit;
    if (p.z > 0.001f || !FitOfActiveSheet(fit)) return {0, 0, 0};
    const float y = (p.y + 1) * fit.fill / 2;
    const float x = ((p.x + 1) * fit.ratio - (fit.ratio - fit.other / fit.fill)) * fit.fill / 2;
    return {x, y, 0};
}

// Gives the picked point on a part if something lies under the window point, and otherwise the
// window point converted to world coordinates. hits tells the cases apart: -1 means there was no
// view, and above 0 the result comes from a selection.
Point CComFunction::TranslateWindowsPointToPartsPoint(CTqModelView* modelView, Point w, int& hits) {
    hits = -1;
    Point result{0, 0, 0};
    HTqBaseView* view = modelView ? modelView->getTqBaseView() : nullptr;
    if (!view) return result;
    scene::Open_Segment_By_Key(view->GetViewKey());
    hits = scene::Compute_Selection(".", "./scene/overwrite/selectionconditionincluder", "v", w.x, w.y);
    scene::Close_Segment();
    if (hits > 0) {
        float wx = 0, wy = 0, wz = 0;
        // Reads the outcome of the selection computed just above, so no other selection may come
        // between. The window coordinates are received only because the call demands them.
        scene::Show_Selection_Position(wx, wy, wz, result.x, result.y, result.z);
    } else {
        scene::Open_Segment_By_Key(view->GetSceneKey());
        scene::Compute_Coordinates(".", "local window", w, "world", result);
        scene::Close_Segment();
    }
    return result;
}

void CComFunction::GetCamaraPositionAndTarget(scene::HBaseView* view, Point& position, Point& target) {
    // Zeroing first gives callers defined points when the view is missing or its segment can't be
    // opened.
    position = target = {0, 0, 0};
    if (!view || !scene::Open_Segment_By_Key(view->GetOverwriteKey())) return;
    scene::HCamera camera;
    scene::PShow_Net_Camera(camera);
    position = camera.position;
    target = camera.target;
    scene::Close_Segment();
}

// Points from the target towards the camera and keeps its length; callers who need a unit vector
// must normalise it. It is the zero vector when the camera could not be read.
void CComFunction::GetCamaraVector(scene::HBaseView* view, Point& direction) {
    Point position, target;
    GetCamaraPositionAndTarget(view, position, target);
    direction = position - target;
}

// In perspective all sight lines meet at the camera, so the line runs from the point to the camera
// position. Without a view the result is 0 and out stays untouched.
int CComFunction::TanslatePoint_PerspectiveView(Point point, Point planePoint, Point normal, HTqBaseView* view,
                                                Point& out) {
    if (!view) return 0;
    scene::HCamera camera;
    view->GetCamera(camera);
    return CrossPlane(point, camera.position, planePoint, normal, out);
}

int CComFunction::TanslatePoint_IsometryView(Point point, Point planePoint, Point normal, HTqBaseView* view,
                                             Point& out) {
    if (!view) return 0;
    scene::HCamera camera;
    view->GetCamera(camera);
    // In a parallel view the sight lines share one direction, so the line's second point is the
    // first one moved along target to camera. The factor 10 changes only how far away it lies, not
    // the direction.
    return CrossPlane(point, point + 10.0f * (camera.position - camera.target), planePoint, normal, out);
}

int CComFunction::TranslateWorldPointToPlane(Point, Point, Point, Point&) { return 0; }

float CComFunction::ComPuteTwoPointDistance(Point a, Point b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Turns four corners given in any order into an upright rectangle, starting at the smallest x and
// y and running by way of the largest x. The z values are dropped. The input is read completely
// before the first write, so in and out may be the same array.
void CComFunction::RegularBox(const Point in[4], Point out[4]) {
    // The bounds start at opposite extremes so that the first point replaces all four.
    float minX = 2147483648.0f, minY = 2147483648.0f, maxX = -2147483648.0f, maxY = -2147483648.0f;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, in[i].x), minY = std::min(minY, in[i].y);
        maxX = std::max(maxX, in[i].x), maxY = std::max(maxY, in[i].y);
    }
    out[0] = {minX, minY, 0};
    out[1] = {maxX, minY, 0};
    out[2] = {maxX, maxY, 0};
    out[3] = {minX, maxY, 0};
}
