#pragma once
// The software renderer: a segment of the scene database (with everything
// below it and everything it includes) drawn into an RGBA picture of any
// size. The same call serves the 3D view on screen, picture export and video
// frames. README.md lists what is drawn and how attributes are read.
#include <memory>
#include <string>
#include <utility>

#include "platform/imaging/image.h"
#include "platform/render/draw_list.h"
#include "platform/render/rasterizer.h"
#include "platform/scene/item.h"
#include "platform/scene/text_extent.h"
#include "platform/scene/tree.h"

namespace plat::render {

struct RenderOptions {
    int threads = 0;   // 0: every core
    double dpi = 96;   // for sizes in points
    // "Down" or "Up": the window fades from the "windows" colour to the
    // "window contrast" colour downwards or upwards; anything else is solid.
    std::string windowPattern;
    // A light from the camera (two-sided), with ambient light; without it
    // faces show their colour unshaded.
    bool headlight = true;
};

// The primitives the segment draws, in pixels of a width x height window.
// Shells are not copied: the list is valid only while the scene is
// unchanged. The face batches of `recycle` (a list of an earlier frame) are
// reused for their memory.
DrawList BuildDrawList(const scene::SegmentTree& tree, const scene::Segment& segment, int width, int height,
                       const RenderOptions& options = {}, DrawList* recycle = nullptr);

// One picture; an empty image when the size is not acceptable.
img::Image Render(const scene::SegmentTree& tree, const scene::Segment& segment, int width, int height,
                  const RenderOptions& options = {});

// Draws frame after frame (a view on screen, the frames of a video) and
// keeps its memory between them, which matters for large shells.
class SceneRenderer {
public:
    explicit SceneRenderer(RenderOptions options = {}) : options_(std::move(options)) {}

    void SetOptions(RenderOptions options) { options_ = std::move(options); }
    const RenderOptions& Options() const { return options_; }
    // The picture stays valid until the next Draw.
    const img::Image& Draw(const scene::SegmentTree& tree, const scene::Segment& segment, int width, int height);

private:
    RenderOptions options_;
    Rasterizer rasterizer_;
    DrawList previous_;
};

// Off-screen capture as the image driver does it: renders `segment` at the
// size of the image geometry `image` and writes the pixels into it (formats
// "rgb", "rgba", "bgra"; alpha 255). False, with nothing changed, when the
// key is no such image.
bool RenderIntoImage(scene::SegmentTree& tree, const scene::Segment& segment, scene::Key image,
                     const RenderOptions& options = {});

// Text measures through the renderer's fonts, for Database::SetFontMetrics.
std::shared_ptr<const scene::FontMetrics> MakeFontMetrics();

}  // namespace plat::render
