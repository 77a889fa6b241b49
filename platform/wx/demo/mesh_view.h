#pragma once
// The demonstration's 3D view: the test mesh of platform/render in a scene
// database of its own; the left button orbits the camera round its target,
// the wheel zooms.
#include "platform/render/renderer.h"
#include "platform/scene/database.h"
#include "platform/wx/view_window.h"

namespace plat::wx::demo {

class MeshView : public ViewWindow {
 public:
  explicit MeshView(int faces = 40000);
  const img::Image& RenderFrame(int width, int height) override;

  // Turns the camera round its target (radians), keeping its distance.
  void Orbit(double yaw, double pitch);
  void Zoom(double factor);
  void ResetCamera();
  void SetEdges(bool on);
  bool Edges() const { return edges_; }
  int FramesRendered() const { return frames_; }

 protected:
  void OnLButtonDown(unsigned flags, ui::Point point) override;
  void OnLButtonUp(unsigned flags, ui::Point point) override;
  void OnMouseMove(unsigned flags, ui::Point point) override;
  bool OnMouseWheel(unsigned flags, int delta, ui::Point screen) override;

 private:
  scene::Database database_;
  render::SceneRenderer renderer_;
  ui::Point last_;
  bool dragging_ = false;
  bool edges_ = false;
  int frames_ = 0;
};

}  // namespace plat::wx::demo
