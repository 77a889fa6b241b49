#pragma once
// What the scene walk hands to the code that turns each kind of geometry into
// primitives: where the geometry lands on screen and with which attributes.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/projection.h"
#include "platform/render/renderer.h"
#include "platform/scene/net.h"
#include "platform/scene/window_mapping.h"

namespace plat::render::detail {

// Raw depths seen per camera, to spread them over 0 to 1 once the walk is done.
struct DepthGroups {
    std::vector<scene::Camera> cameras;
    std::vector<float> minimum, maximum;
    std::vector<int> groupOfPrimitive;  // parallel to DrawList::primitives

    int GroupOf(const scene::Camera& camera);
    void See(int group, float z);
};

// The sheet (what masked cameras draw) is stacked like paper: a segment lies
// over the siblings before it, and a depth range only ranks a segment among
// its siblings. Each segment with sheet geometry is one layer, keyed by its
// path of (depth, position) steps from the walk's first segment.
struct SheetLayers {
    struct Step {
        float depth;  // middle of the segment's depth range, 0 to 1
        int position;  // among its owner's contents; -1 for the owner's own geometry
    };
    std::vector<std::vector<Step>> keys;  // per layer
    std::vector<int> layerOfPrimitive;  // parallel to DrawList::primitives; -1 off the sheet

    // The segments being walked, and the layer of each (-1 until it adds sheet geometry).
    std::vector<Step> path;
    std::vector<int> openLayers;

    // The layer of the innermost segment walked, made when first asked.
    int CurrentLayer();
    // Per layer its place from the back (0) to the front.
    std::vector<int> BackToFront() const;
};

struct Walk {
    const scene::SegmentTree& tree;
    const RenderOptions& options;
    int width, height;
    DrawList& list;
    DepthGroups& groups;
    SheetLayers& sheet;
    std::vector<std::shared_ptr<FaceBatch>> spareBatches;  // of an earlier frame

    // An empty batch, reusing a spare one's memory when there is one.
    std::shared_ptr<FaceBatch> NewFaceBatch();
};

// One piece of geometry with its net attributes and placement.
class Placed {
public:
    Placed(Walk& walk, const scene::NetResolver& net);

    const scene::NetResolver& Net() const { return net_; }
    const Projection& GetProjection() const { return projection_; }
    Walk& GetWalk() const { return walk_; }

    // Object coordinates to world coordinates (the net modelling matrix).
    scene::Point ToWorld(const scene::Point& p) const;
    // The linear part, for normals.
    scene::Vector DirectionToWorld(const scene::Vector& v) const;
    ViewPoint ToView(const scene::Point& objectPoint) const;

    bool Visible(std::string_view kind) const;
    // The diffuse colour of a kind, alpha from its transmission (faces only).
    Rgba Colour(std::string_view kind) const;
    // The texture name when the faces colour names one.
    std::optional<std::string> FacesTexture() const;
    std::optional<std::string> RenderingOption(std::string_view name) const;
    bool RenderingSwitch(std::string_view name, bool byDefault) const;

    // Sizes in pixels. `normalPixels` is what a relative size of 1 means.
    double PixelsOf(const scene::Measure& measure, double normalPixels, double depth) const;
    double LineWeightPixels(double depth) const;
    double EdgeWeightPixels(double depth) const;

    // The depth map for what this geometry adds (depth range applied).
    DepthMap Depth(float bias = 0) const;
    // Adds a primitive in this placement's depth group, with the range of
    // its raw depths.
    void Add(Primitive primitive, float minZ, float maxZ) const;

private:
    Placed(Walk& walk, const scene::NetResolver& net, const scene::WindowMapping& mapping);

    Walk& walk_;
    const scene::NetResolver& net_;
    Projection projection_;
    scene::Matrix matrix_;
    bool identity_;
    int group_;
    bool onSheet_ = false;
    float rangeNear_ = 0, rangeFar_ = 1;
};

// The net "depth range" as given (near, far), each within 0 to 1; (0, 1)
// when none is set or it cannot be read.
std::pair<float, float> DepthRangeOf(const scene::NetResolver& net);

// What a masked camera draws (a sheet over the view) has the front part of
// the window's depths to itself, the scene's cameras the rest, with a gap
// for the lines' pull.
inline constexpr float kSheetFar = 0.2f, kSceneNear = 0.25f;

// Geometry kinds.
void AddShell(const Placed& placed, const scene::Shell& shell);
void AddMesh(const Placed& placed, const scene::MeshData& mesh);
void AddCylinder(const Placed& placed, const scene::CylinderData& cylinder);
void AddSphere(const Placed& placed, const scene::SphereData& sphere);
void AddLine(const Placed& placed, std::vector<scene::Point> points);
void AddPolygon(const Placed& placed, const std::vector<scene::Point>& points);
void AddCircle(const Placed& placed, const scene::CircleData& circle);
void AddArc(const Placed& placed, const scene::CircularArcData& arc);
void AddEllipse(const Placed& placed, const scene::EllipseData& ellipse);
void AddMarker(const Placed& placed, const scene::MarkerData& marker);
void AddText(const Placed& placed, const scene::TextData& text);
void AddImage(const Placed& placed, const scene::Image& image);

// The numbers of an option value such as "(2, 3)", read in the "C" locale;
// words among them are skipped.
std::vector<double> NumbersIn(std::string_view text);

// Depth bias that keeps lines and edges in front of the faces they lie on.
inline constexpr float kLineDepthBias = 5e-4f;

}  // namespace plat::render::detail
