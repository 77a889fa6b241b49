/*
 * Keeps a scene with a test mesh, draws it on request and lets the mouse and the ribbon change how
 * it is seen. Each change of camera or edges puts this view's database in use, opens its "/model"
 * segment, sets the new value, closes the segment and invalidates the window. Dragging passes
 * pointer steps to Orbit, and the wheel passes factors to Zoom.
 */
#include "mesh_view.h"

#include <cmath>

#include "platform/render/test_scene.h"
#include "platform/scene/kit.h"
#include "platform/ui/keys.h"

namespace plat::wx::demo {

namespace {

scene::Point Minus(const scene::Point& a, const scene::Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
scene::Point Plus(const scene::Point& a, const scene::Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
scene::Point Times(const scene::Point& a, double s) {
  return {static_cast<float>(a.x * s), static_cast<float>(a.y * s), static_cast<float>(a.z * s)};
}
double Dot(const scene::Point& a, const scene::Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
scene::Point Cross(const scene::Point& a, const scene::Point& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector comes back unchanged instead of being divided by its length.
scene::Point Unit(const scene::Point& a) {
  const double length = std::sqrt(Dot(a, a));
  return length > 0 ? Times(a, 1.0 / length) : a;
}
// Rodrigues' rotation of `v` round the unit axis `k`.
scene::Point Rotate(const scene::Point& v, const scene::Point& k, double angle) {
  // Example: (1, 0, 0) turned by 90 degrees round (0, 1, 0) gives (0, 0, -1).
  const double c = std::cos(angle), s = std::sin(angle);
  return Plus(Plus(Times(v, c), Times(Cross(k, v), s)), Times(k, Dot(k, v) * (1 - c)));
}

const scene::Camera& StartCamera() {
  static const scene::Camera camera = [] {
    scene::Camera c;
    c.position = {1.2f, 2.4f, -2.2f};
    c.target = {0, 0, 0};
    c.up = {0, 1, 0};
    c.fieldWidth = c.fieldHeight = 2.6f;
    c.projection = "orthographic";
    return c;
  }();
  return camera;
}

}  // namespace

MeshView::MeshView(int faces) {
  // InsertTestScene is given no database and fills the one in use, so this has to come first.
  scene::UseDatabase use(database_);
  database_.SetFontMetrics(render::MakeFontMetrics());
  render::TestSceneOptions options;
  options.faces = faces;
  render::InsertTestScene(options);
}

const img::Image& MeshView::RenderFrame(int width, int height) {
  ++frames_;
  return renderer_.Draw(database_.Tree(), database_.Tree().Root(), width, height);
}

// Turns the eye round the target by angles in radians, yaw first, then pitch about the axis square
// to both up and the yawed eye. A positive pitch moves the eye away from up.
void MeshView::Orbit(double yaw, double pitch) {
  scene::UseDatabase use(database_);
  scene::Open_Segment("/model");
  scene::Camera camera;
  scene::Show_Camera(camera);
  scene::Point eye = Minus(camera.position, camera.target);
  const scene::Point up = Unit(camera.up);
  eye = Rotate(eye, up, yaw);
  const scene::Point right = Unit(Cross(up, eye));
  // Kept apart from eye, so that a pitch ending within about 11 degrees of the up axis is dropped
  // while the yaw still counts.
  const scene::Point turned = Rotate(eye, right, pitch);
  // Not over the pole: the view would flip.
  if (std::abs(Dot(Unit(turned), up)) < 0.98) eye = turned;
  camera.position = Plus(camera.target, eye);
  scene::Set_Camera(camera);
  scene::Close_Segment();
  Invalidate();
}

void MeshView::Zoom(double factor) {
  scene::UseDatabase use(database_);
  scene::Open_Segment("/model");
  scene::Camera camera;
  scene::Show_Camera(camera);
  // In an orthographic view the eye's distance does not change the size, so the field is scaled:
  // 2.6 * 0.9 = 2.34 shows less, larger.
  camera.fieldWidth = static_cast<float>(camera.fieldWidth * factor);
  camera.fieldHeight = static_cast<float>(camera.fieldHeight * factor);
  scene::Set_Camera(camera);
  scene::Close_Segment();
  Invalidate();
}

void MeshView::ResetCamera() {
  scene::UseDatabase use(database_);
  scene::Open_Segment("/model");
  scene::Set_Camera(StartCamera());
  scene::Close_Segment();
  Invalidate();
}

void MeshView::SetEdges(bool on) {
  edges_ = on;
  scene::UseDatabase use(database_);
  scene::Open_Segment("/model");
  scene::Set_Visibility(on ? "edges=on" : "edges=off");
  scene::Close_Segment();
  Invalidate();
}

void MeshView::OnLButtonDown(unsigned, ui::Point point) {
  // Capture keeps the moves and the release coming when the pointer leaves the window.
  SetCapture();
  dragging_ = true;
  last_ = point;
}

void MeshView::OnLButtonUp(unsigned, ui::Point) {
  if (dragging_) ReleaseCapture();
  dragging_ = false;
}

void MeshView::OnMouseMove(unsigned flags, ui::Point point) {
  if (!dragging_ || (flags & ui::MK_LBUTTON) == 0) return;
  const ui::Point delta = point - last_;
  // Orbit takes steps, not totals, so each move is measured from the one before.
  last_ = point;
  Orbit(-delta.x * 0.01, delta.y * 0.01);
}

bool MeshView::OnMouseWheel(unsigned, int delta, ui::Point) {
  // The factors are reciprocal, so a step in and a step out cancel.
  Zoom(delta > 0 ? 0.9 : 1.0 / 0.9);
  return true;
}

}  // namespace plat::wx::demo
