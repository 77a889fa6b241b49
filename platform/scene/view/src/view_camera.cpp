// The view's camera: standard directions, fitting, projection, handedness,
// render modes and the axis triad that turns with the camera.
#include <algorithm>
#include <cmath>
#include <optional>

#include "camera_frame.h"
#include "open_scope.h"
#include "platform/scene/bounds.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/numbers.h"

namespace plat::scene {
namespace {

using detail::CameraFrame;
using detail::FrameOf;
using detail::OpenScope;

// Where a standard view looks from. eye gives a direction only and need not have length 1.
struct Direction {
    Vector eye;  // from the target towards the camera
    Vector up;
};

std::optional<Direction> DirectionOf(int mode) {
    switch (mode) {
    case HViewXY:
    case HViewFront: return Direction{{0, 0, 1}, {0, 1, 0}};
    case HViewYX: return Direction{{0, 0, -1}, {1, 0, 0}};
    case HViewXZ: return Direction{{0, -1, 0}, {0, 0, 1}};
    case HViewZX: return Direction{{0, 1, 0}, {1, 0, 0}};
    case HViewYZ: return Direction{{1, 0, 0}, {0, 0, 1}};
    case HViewZY: return Direction{{-1, 0, 0}, {0, 1, 0}};
    case HViewIso: return Direction{{1, 1, 1}, {0, 1, 0}};
    case HViewIsoZUp: return Direction{{1, -1, 1}, {0, 0, 1}};
    case HViewBack: return Direction{{0, 0, -1}, {0, 1, 0}};
    case HViewRight: return Direction{{1, 0, 0}, {0, 1, 0}};
    case HViewLeft: return Direction{{-1, 0, 0}, {0, 1, 0}};
    case HViewTop: return Direction{{0, 1, 0}, {0, 0, -1}};
    case HViewBottom: return Direction{{0, -1, 0}, {0, 0, 1}};
    default: return std::nullopt;
    }
}

std::string ColourText(const Point& c) {
    return sys::FormatC("(r=%g g=%g b=%g)", static_cast<double>(c.x), static_cast<double>(c.y), static_cast<double>(c.z));
}

// Pixels per unit of the axis triad and where its origin sits.
constexpr double kAxisPixelsPerUnit = 40;
// The axes are 1 unit or 40 pixels long and their labels are placed at 1.3 units, 52 pixels, so an
// origin 55 pixels from both edges keeps those points inside the window.
constexpr double kAxisCornerPixels = 55;

}  // namespace

void HBaseView::GetCamera(HCamera& camera) const {
    const Segment* scene = database_.Tree().FindSegment(sceneKey_);
    camera = scene ? NetResolver::ForItem(*scene).GetCamera() : Camera{};
}

void HBaseView::SetCamera(const HCamera& camera) {
    OpenScope open(database_, sceneKey_);
    Set_Camera(camera);
}

// To be called after the scene camera has been set, since the triad is computed from it. The triad
// is updated even when emitMessage is false.
void HBaseView::CameraPositionChanged(bool emitMessage, bool) {
    UpdateAxisTriad();
    if (emitMessage && cameraChanged_) cameraChanged_(*this);
}

void HBaseView::SetProjMode(int mode) {
    const char* projection = mode == ProjPerspective ? "perspective" : mode == ProjStretched ? "stretched" : "orthographic";
    OpenScope open(database_, sceneKey_);
    Set_Camera_Projection(projection);
}

int HBaseView::GetProjMode() const {
    HCamera camera;
    GetCamera(camera);
    if (camera.projection == "perspective") return ProjPerspective;
    if (camera.projection == "stretched") return ProjStretched;
    return ProjOrthographic;
}

// Moves the camera to the distance frame.eye on the chosen side of its target; target, field and
// projection stay. With a frame.eye of 10, HViewIso puts it at the target plus about (5.77, 5.77,
// 5.77). A mode without a direction is stored but leaves the camera alone.
void HBaseView::SetViewMode(int mode, bool smoothTransition, bool emitMessage) {
    viewMode_ = mode;
    const auto direction = DirectionOf(mode);
    if (!direction) return;
    HCamera camera;
    GetCamera(camera);
    const CameraFrame frame = FrameOf(camera, false);
    camera.position = camera.target + detail::Normalise(direction->eye) * frame.eye;
    camera.up = direction->up;
    SetCamera(camera);
    CameraPositionChanged(emitMessage, smoothTransition);
}

void HBaseView::ZoomCamera(double factor) {
    // Written this way round to turn away NaN as well as zero and negative factors. A factor of 2
    // makes a field of 10 by 8 into 5 by 4.
    if (!(factor > 0)) return;
    HCamera camera;
    GetCamera(camera);
    camera.fieldWidth = static_cast<float>(camera.fieldWidth / factor);
    camera.fieldHeight = static_cast<float>(camera.fieldHeight / factor);
    SetCamera(camera);
}

void HBaseView::FitSelection(Key key, bool smoothTransition) {
    const Item* item = database_.Tree().Find(key);
    const auto box = item ? Circumcuboid(*item) : std::nullopt;
    if (!box) return;
    // The box is in the item's own coordinates; the modelling matrix brings it into the world,
    // where the camera is.
    FitBox(TransformBox(*box, NetResolver::ForItem(*item).ModellingMatrix()));
    CameraPositionChanged(true, smoothTransition);
}

void HBaseView::FitWorld(bool smoothTransition) { FitSelection(overwriteKey_, smoothTransition); }

// Takes window units, where -1 to 1 is the full extent. An area without width or height goes back
// to the default. The margin stops at 0.45, which leaves a share of 1 - 0.9 = 0.1; at 0.5 the
// share would be 0, and FitBox divides by it.
void HBaseView::SetFitArea(float left, float bottom, float right, float top, float margin) {
    const bool empty = !(right > left && top > bottom);
    fitArea_ = empty ? FitArea{} : FitArea{left, bottom, right, top, std::clamp(margin, 0.0f, 0.45f)};
}

// Keeps the direction of view and changes position, target and field so that the box fits the fit
// area. The corners are first measured along the camera's own axes from the middle of the box;
// perspective then solves for a distance, the other projections for a field size.
void HBaseView::FitBox(const Box& box) {
    HCamera camera;
    GetCamera(camera);
    const CameraFrame frame = FrameOf(camera, false);
    const Point centre = (box.min + box.max) * 0.5f;
    double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    std::vector<Vector> corners;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose min or max: 5 is binary 101 and takes max x, min y, max
        // z.
        const Point p{(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z};
        const Vector d = p - centre;
        corners.push_back({detail::Dot(d, frame.right), detail::Dot(d, frame.up), detail::Dot(d, frame.forward)});
        minX = std::min<double>(minX, corners.back().x), maxX = std::max<double>(maxX, corners.back().x);
        minY = std::min<double>(minY, corners.back().y), maxY = std::max<double>(maxY, corners.back().y);
        minZ = std::min<double>(minZ, corners.back().z), maxZ = std::max<double>(maxZ, corners.back().z);
    }
    const double aspect = static_cast<double>(width_) / height_;
    double fieldWidth = maxX - minX, fieldHeight = maxY - minY;
    const double largest = std::max({fieldWidth, fieldHeight, maxZ - minZ});
    if (!(largest > 0)) {
        // A point: look at it as the camera is.
        camera.position = centre - frame.forward * frame.eye;
        camera.target = centre;
        SetCamera(camera);
        return;
    }
    // A flat box seen edge-on would give a field of zero width or height; for a box 100 units
    // across the least is 0.1.
    const double least = largest * 1e-3;
    fieldWidth = std::max(fieldWidth, least), fieldHeight = std::max(fieldHeight, least);
    // The share of the window's width and height the box may fill, and
    // where the middle of the fit area lies (window units).
    const double shareX = (fitArea_.right - fitArea_.left) / 2 * (1 - 2 * fitArea_.margin);
    const double shareY = (fitArea_.top - fitArea_.bottom) / 2 * (1 - 2 * fitArea_.margin);
    const double areaX = (fitArea_.left + fitArea_.right) / 2, areaY = (fitArea_.bottom + fitArea_.top) / 2;
    // The window's right on the screen, which a right-handed world mirrors.
    const Vector screenRight = FrameOf(camera, handedness_ == HandednessRight).right;

    if (camera.projection == "perspective") {
        // Keep the angle of view; move the camera back until every corner is
        // inside the area. The box's middle is seen at the area's middle, so
        // a corner at depth d beyond it lands at the area's middle plus
        // (its offset / tan - area middle * d) / (distance + d).
        const double scale = std::min(width_ / camera.fieldWidth, height_ / camera.fieldHeight);
        // Half the visible size over the eye distance. A 200 by 100 window with a 10 by 10 field
        // has scale = min(20, 10) = 10 and so sees 20 by 10.
        const double tanX = width_ / (2 * scale) / frame.eye, tanY = height_ / (2 * scale) / frame.eye;
        const double mirror = detail::Dot(frame.right, screenRight) < 0 ? -1 : 1;
        double distance = 0;
        for (const Vector& c : corners) {
            // Solves |offset| <= share * (distance + depth) for the distance; the last term keeps
            // the corner at least that small length in front of the camera.
            distance = std::max({distance, std::abs(mirror * c.x / tanX - areaX * c.z) / shareX - c.z,
                                 std::abs(c.y / tanY - areaY * c.z) / shareY - c.z, least - c.z});
        }
        // The field grows with the distance, which is what keeps the angle: going from 10 to 20
        // away doubles the field.
        const double ratio = distance / frame.eye;
        camera.fieldWidth = static_cast<float>(camera.fieldWidth * ratio);
        camera.fieldHeight = static_cast<float>(camera.fieldHeight * ratio);
        const double seenWidth = width_ / scale * ratio, seenHeight = height_ / scale * ratio;
        // The target moves the opposite way to the area: areaX = -0.5 with 20 units seen puts it 5
        // units to the right, so the box appears on the left.
        camera.target = centre - screenRight * static_cast<float>(areaX * seenWidth / 2) -
                        frame.up * static_cast<float>(areaY * seenHeight / 2);
        camera.position = camera.target - frame.forward * static_cast<float>(distance);
    } else {
        fieldWidth /= shareX, fieldHeight /= shareY;
        // The side that is too short for the window's shape is extended: 4 by 4 at aspect 2
        // becomes 8 by 4. Stretched keeps both sizes.
        if (camera.projection != "stretched") {
            if (fieldWidth < fieldHeight * aspect) fieldWidth = fieldHeight * aspect;
            else fieldHeight = fieldWidth / aspect;
        }
        camera.fieldWidth = static_cast<float>(fieldWidth);
        camera.fieldHeight = static_cast<float>(fieldHeight);
        camera.target = centre + frame.right * static_cast<float>((minX + maxX) / 2) +
                        frame.up * static_cast<float>((minY + maxY) / 2) -
                        screenRight * static_cast<float>(areaX * fieldWidth / 2) -
                        frame.up * static_cast<float>(areaY * fieldHeight / 2);
        // Distance does not change the size here. The box reaches at most half of largest towards
        // the camera, so 2.5 times leaves the camera well in front of it.
        camera.position = camera.target - frame.forward * static_cast<float>(2.5 * largest);
    }
    camera.up = frame.up;
    SetCamera(camera);
}

// A value other than HandednessRight counts as left. Scene and triad get the same setting, or the
// axes would show a mirrored world.
void HBaseView::SetHandedness(int handedness, bool) {
    handedness_ = handedness == HandednessRight ? HandednessRight : HandednessLeft;
    const char* text = handedness_ == HandednessRight ? "right" : "left";
    for (const Key key : {sceneKey_, axisKey_}) {
        OpenScope open(database_, key);
        Set_Handedness(text);
    }
    UpdateAxisTriad();
}

void HBaseView::SetRenderMode(int mode, bool) {
    renderMode_ = mode;
    ApplyRenderMode();
}

void HBaseView::SetFakeHLRColor(const HPoint& colour) {
    fakeHlrColour_ = colour;
    // In other modes the colour waits in fakeHlrColour_ until a hidden line mode is applied.
    if (hiddenLineApplied_) ApplyRenderMode();
}

void HBaseView::ApplyRenderMode() {
    // Modes not listed below keep these values: interpolated faces without edges.
    bool faces = true, edges = false, smooth = true, hiddenLine = false;
    switch (renderMode_) {
    case HRenderWireframe: faces = false, edges = true; break;
    case HRenderHiddenLine:
    case HRenderFakeHiddenLine: edges = true, hiddenLine = true; break;
    case HRenderFlat: smooth = false; break;
    case HRenderFlatWithLines: smooth = false, edges = true; break;
    case HRenderGouraudWithLines:
    case HRenderShadedHiddenLine:
    case HRenderShadedHiddenLineFast: edges = true; break;
    default: break;
    }
    OpenScope open(database_, sceneKey_);
    Set_Visibility(std::string("faces=") + (faces ? "on" : "off") + ",edges=" + (edges ? "on" : "off"));
    Set_Rendering_Options(smooth ? "lighting interpolation = on" : "lighting interpolation = off");
    if (hiddenLine) {
        // Saved on entry only: a second pass, as from SetFakeHLRColor, would read back the hidden
        // line colour and lose the real one.
        if (!hiddenLineApplied_) savedFacesColour_ = Show_One_Color("faces");
        Set_Color("faces=" + ColourText(fakeHlrColour_));
        Set_Rendering_Options("attribute lock = (color = (faces))");
        hiddenLineApplied_ = true;
    } else if (hiddenLineApplied_) {
        UnSet_One_Rendering_Option("attribute lock = (color = (faces))");
        UnSet_One_Color("faces");
        if (!savedFacesColour_.empty()) Set_Color("faces=" + savedFacesColour_);
        hiddenLineApplied_ = false;
    }
}

void HBaseView::SetAxisMode(int mode) {
    axisMode_ = mode;
    UpdateAxisTriad();
}

// Builds the axes once, then only adjusts visibility and camera. The lines stay fixed at the
// origin; the triad turns because its camera takes the directions of the scene camera.
void HBaseView::UpdateAxisTriad() {
    OpenScope open(database_, axisKey_);
    if (!open) return;
    if (!axisBuilt_) {
        struct Axis {
            const char* name;
            Point end;
            const char* colour;
        };
        for (const Axis& axis : {Axis{"x", {1, 0, 0}, "red"}, Axis{"y", {0, 1, 0}, "green"}, Axis{"z", {0, 0, 1}, "blue"}}) {
            Open_Segment(axis.name);
            Set_Color(std::string("lines=") + axis.colour + ",text=" + axis.colour);
            Set_Line_Weight(2);
            Set_Text_Font("size = 12 px");
            Insert_Line(Point{0, 0, 0}, axis.end);
            Insert_Text(axis.end.x * 1.3, axis.end.y * 1.3, axis.end.z * 1.3, axis.name);
            Close_Segment();
        }
        axisBuilt_ = true;
    }
    UnSet_Visibility();
    Set_Visibility(axisMode_ == AxisOff ? "everything=off" : axisMode_ == AxisSimple ? "everything=on,text=off" : "everything=on");
    if (axisMode_ == AxisOff) return;

    HCamera scene;
    GetCamera(scene);
    const CameraFrame frame = FrameOf(scene, handedness_ == HandednessRight);
    const double centreX = axisMode_ == AxisCenter ? width_ / 2.0 : kAxisCornerPixels;
    const double centreY = axisMode_ == AxisCenter ? height_ / 2.0 : height_ - kAxisCornerPixels;
    // In an 800 by 600 window the corner triad has centreX = 55 and centreY = 545, so right =
    // -8.625 and up = -6.125; pixel y grows downwards, hence the turned subtraction.
    const double right = (centreX - width_ / 2.0) / kAxisPixelsPerUnit, up = (height_ / 2.0 - centreY) / kAxisPixelsPerUnit;
    Camera camera;
    camera.projection = "orthographic";
    camera.fieldWidth = static_cast<float>(width_ / kAxisPixelsPerUnit);
    camera.fieldHeight = static_cast<float>(height_ / kAxisPixelsPerUnit);
    // To show the origin 8.625 units left of the middle, the camera must look 8.625 units to the
    // right of it, hence the factor -1.
    camera.target = (frame.right * static_cast<float>(right) + frame.up * static_cast<float>(up)) * -1.0f;
    camera.position = camera.target - frame.forward * 10.0f;
    camera.up = frame.up;
    Set_Camera(camera);
}

}  // namespace plat::scene
