// The walk over the segment tree: net attributes per segment, includes and
// conditions, and the dispatch of each piece of geometry.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <variant>

#include "platform/render/rasterizer.h"
#include "platform/render/renderer.h"
#include "platform/scene/maths.h"
#include "platform/system/numbers.h"
#include "walk_context.h"

namespace plat::render {
namespace detail {
namespace {

// Includes nested deeper than this are taken for a cycle and not followed.
constexpr std::size_t kMaxDepth = 256;

Rgba ToRgba(const scene::Rgb& c, float alpha = 1) { return {c.r, c.g, c.b, alpha}; }

// Used where the net attributes name no colour, or name a texture where a plain colour is needed.
// Kinds not listed, such as edges, come out black.
Rgba DefaultColour(std::string_view kind)
{
    if (kind == "faces") return {0.8f, 0.8f, 0.8f, 1};
    if (kind == "windows" || kind == "window contrast") return {1, 1, 1, 1};
    return {0, 0, 0, 1};
}

// The type held by the geometry picks the branch at compile time. There is no final `else`, so a
// type without a branch is silently not drawn; a new geometry type needs a line here.
void Dispatch(const Placed& placed, const scene::Geometry& geometry)
{
    std::visit(
        [&](const auto& data) {
            using T = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<T, scene::LineData>) AddLine(placed, {data.start, data.end});
            else if constexpr (std::is_same_v<T, scene::PolylineData>) AddLine(placed, data.points);
            else if constexpr (std::is_same_v<T, scene::PolygonData>) AddPolygon(placed, data.points);
            else if constexpr (std::is_same_v<T, scene::CircleData>) AddCircle(placed, data);
            else if constexpr (std::is_same_v<T, scene::CircularArcData>) AddArc(placed, data);
            else if constexpr (std::is_same_v<T, scene::EllipseData>) AddEllipse(placed, data);
            else if constexpr (std::is_same_v<T, scene::CylinderData>) AddCylinder(placed, data);
            else if constexpr (std::is_same_v<T, scene::SphereData>) AddSphere(placed, data);
            else if constexpr (std::is_same_v<T, scene::MarkerData>) AddMarker(placed, data);
            else if constexpr (std::is_same_v<T, scene::TextData>) AddText(placed, data);
            else if constexpr (std::is_same_v<T, scene::Shell>) AddShell(placed, data);
            else if constexpr (std::is_same_v<T, scene::MeshData>) AddMesh(placed, data);
            else if constexpr (std::is_same_v<T, scene::Image>) AddImage(placed, data);
        },
        geometry.Data());
}

// `levels` runs from the root to the segment being walked, and net attributes are resolved over
// that chain. Each push must be matched by a pop before the next item, or later items would
// inherit from the wrong place. `position` is the segment's index among its parent's contents.
void WalkSegment(Walk& walk, std::vector<const scene::Item*>& levels, int position)
{
    // Returns before anything is pushed, so the path and the open layers stay balanced. A segment
    // that includes itself ends here.
    if (levels.size() > kMaxDepth) return;
    const auto& segment = static_cast<const scene::Segment&>(*levels.back());
    const scene::NetResolver net(levels);
    const auto [rangeNear, rangeFar] = DepthRangeOf(net);
    // The step that orders the sheet's layers: the middle of the depth range, 0.4 for a range of
    // 0.2 to 0.6, and the position for ties.
    walk.sheet.path.push_back({(rangeNear + rangeFar) / 2, position});
    // No layer yet; `CurrentLayer` makes one when the segment first draws on the sheet.
    walk.sheet.openLayers.push_back(-1);
    // Shared by the geometry without attributes of its own, so that the attributes and the
    // projection are not resolved again for each piece.
    const Placed placedSegment(walk, net);
    int index = 0;
    for (const auto& item : segment.Contents()) {
        // Items of each kind are counted, styles too, so positions follow the order of the
        // contents.
        const int at = index++;
        switch (item->Kind()) {
        case scene::ItemKind::Segment:
            levels.push_back(item.get());
            WalkSegment(walk, levels, at);
            levels.pop_back();
            break;
        case scene::ItemKind::Include: {
            const auto& include = static_cast<const scene::Reference&>(*item);
            std::string_view condition = include.Condition();
            if (!condition.empty()) {
                const bool negated = condition.front() == '!';
                if (negated) condition.remove_prefix(1);
                // With "!a" the include is skipped when a holds (true == true), with "a" when it
                // does not (false == false).
                if (net.Condition(condition) == negated) break;
            }
            // The target is walked as if it stood in the including segment: it inherits from the
            // levels here, not from its own owner, and takes the position of the include.
            levels.push_back(&include.Target());
            WalkSegment(walk, levels, at);
            levels.pop_back();
            break;
        }
        case scene::ItemKind::Style:
            break;
        case scene::ItemKind::Geometry: {
            const auto& geometry = static_cast<const scene::Geometry&>(*item);
            if (!geometry.LocalAttributes()) {
                Dispatch(placedSegment, geometry);
                break;
            }
            // The geometry becomes the innermost level for a moment, so that its own attributes
            // win over the segment's.
            levels.push_back(item.get());
            const scene::NetResolver own(levels);
            Dispatch(Placed(walk, own), geometry);
            levels.pop_back();
            break;
        }
        }
    }
    // Undoes the two pushes at the start; both stacks must have one entry per open segment.
    walk.sheet.path.pop_back();
    walk.sheet.openLayers.pop_back();
}

// Sets the two colours between which the rasterizer blends from the top row to the bottom row.
// Without a pattern of "up" or "down" both are equal and the background is plain.
void Background(const scene::Segment& segment, const RenderOptions& options, DrawList& list)
{
    const scene::NetResolver net = scene::NetResolver::ForItem(segment);
    auto colourOf = [&](std::string_view kind) {
        const scene::MaterialColour material = net.Colour(kind);
        return material.diffuse && !material.diffuse->texture ? ToRgba(material.diffuse->rgb) : DefaultColour(kind);
    };
    list.backgroundTop = list.backgroundBottom = colourOf("windows");
    const std::string pattern = [&] {
        std::string p = options.windowPattern;
        // The cast to `unsigned char` is needed because `std::tolower` is undefined for negative
        // values.
        std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return p;
    }();
    if (pattern == "down") list.backgroundBottom = colourOf("window contrast");
    if (pattern == "up") list.backgroundTop = colourOf("window contrast");
}

}  // namespace

// Prefers a batch of an earlier frame, whose vectors can keep their memory. `Reset` must run
// before it is filled again, or the old faces would be drawn with the new ones.
std::shared_ptr<FaceBatch> Walk::NewFaceBatch()
{
    if (spareBatches.empty()) return std::make_shared<FaceBatch>();
    std::shared_ptr<FaceBatch> batch = std::move(spareBatches.back());
    spareBatches.pop_back();
    batch->Reset();
    return batch;
}

// A segment has one layer for its own sheet geometry, however its subsegments interrupt it. The
// layer is numbered in order of creation; its place in the stack is settled later by
// `BackToFront`.
int SheetLayers::CurrentLayer()
{
    int& layer = openLayers.back();
    if (layer < 0) {
        layer = static_cast<int>(keys.size());
        std::vector<Step> key = path;
        // The closing step has the segment's own depth and position -1. Among equal depths it
        // sorts before positions from 0 up, so a segment's own geometry lies behind that of its
        // subsegments.
        key.push_back({path.back().depth, -1});
        keys.push_back(std::move(key));
    }
    return layer;
}

// Returns for each layer number its place in the stack, 0 being the rearmost.
std::vector<int> SheetLayers::BackToFront() const
{
    // At the first step where two paths part, the deeper range lies behind,
    // and of equal ranges the earlier position.
    auto behind = [&](int a, int b) {
        const auto& x = keys[static_cast<std::size_t>(a)];
        const auto& y = keys[static_cast<std::size_t>(b)];
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
            // `std::sort` needs a consistent order, which NaN would break; `DepthRangeOf` lets
            // only finite values in here.
            if (x[i].depth != y[i].depth) return x[i].depth > y[i].depth;
            if (x[i].position != y[i].position) return x[i].position < y[i].position;
        }
        return x.size() < y.size();
    };
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), behind);
    std::vector<int> place(keys.size());
    // Turns the sorted list of layers into places by layer: an order of 2, 0, 1 becomes the places
    // 1, 2, 0.
    for (std::size_t i = 0; i < order.size(); ++i) place[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    return place;
}

// The net depth range within 0 to 1, nearest first. Anything but two finite numbers gives the
// whole range.
std::pair<float, float> DepthRangeOf(const scene::NetResolver& net)
{
    if (auto range = net.Option(scene::AttributeId::RenderingOptions, "depth range")) {
        const std::vector<double> pair = NumbersIn(*range);
        if (pair.size() == 2 && std::isfinite(pair[0]) && std::isfinite(pair[1])) {
            // The far end is clamped to the near one, so the range is never reversed: "0.8,0.3"
            // becomes 0.8 to 0.8.
            const double nearest = std::clamp(pair[0], 0.0, 1.0);
            return {static_cast<float>(nearest), static_cast<float>(std::clamp(pair[1], nearest, 1.0))};
        }
    }
    return {0.0f, 1.0f};
}

// Pieces between separators that do not parse as numbers are dropped without notice: "(0.2, 0.5)"
// gives 0.2 and 0.5, "near=0.2" gives 0.2 alone.
std::vector<double> NumbersIn(std::string_view text)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    auto separator = [](char c) { return c == '(' || c == ')' || c == ',' || c == '=' || c == ' ' || c == '\t'; };
    while (start < text.size()) {
        while (start < text.size() && separator(text[start])) ++start;
        std::size_t end = start;
        while (end < text.size() && !separator(text[end])) ++end;
        if (end > start)
            if (auto value = sys::ParseDouble(text.substr(start, end - start))) numbers.push_back(*value);
        start = end;
    }
    return numbers;
}

// Primitives seen by equal cameras share a group, and so one scaling of depth; their depths remain
// comparable. The search is linear over the distinct cameras.
int DepthGroups::GroupOf(const scene::Camera& camera)
{
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i] == camera) return static_cast<int>(i);
    cameras.push_back(camera);
    // An inverted range, so that the first depth passed to `See` sets both ends.
    minimum.push_back(INFINITY);
    maximum.push_back(-INFINITY);
    return static_cast<int>(cameras.size() - 1);
}

void DepthGroups::See(int group, float z)
{
    const auto g = static_cast<std::size_t>(group);
    minimum[g] = std::min(minimum[g], z);
    maximum[g] = std::max(maximum[g], z);
}

Placed::Placed(Walk& walk, const scene::NetResolver& net)
    : Placed(walk, net, scene::WindowMapping(net, {walk.width, walk.height}))
{
}

Placed::Placed(Walk& walk, const scene::NetResolver& net, const scene::WindowMapping& mapping)
    : walk_(walk), net_(net), projection_(mapping), matrix_(net.ModellingMatrix()),
      identity_(matrix_ == scene::kIdentityMatrix), group_(walk.groups.GroupOf(mapping.UsedCamera()))
{
    std::tie(rangeNear_, rangeFar_) = DepthRangeOf(net);
    // The sheet's marks, legends and charts lie over the model whatever
    // their own depth ranges; among themselves they stack by layer (below).
    const auto mask = RenderingOption("mask transform");
    onSheet_ = mask && scene::MasksCamera(*mask);
    // The range is moved into the part of the depths meant for the sheet or for the model. For the
    // model, 0 to 0.5 becomes the nearer half of `kSceneNear` to 1.
    const float low = onSheet_ ? 0.0f : kSceneNear, high = onSheet_ ? kSheetFar : 1.0f;
    rangeNear_ = low + rangeNear_ * (high - low);
    rangeFar_ = low + rangeFar_ * (high - low);
}

// Points pass through here one by one, so the identity matrix is recognised once and the product
// skipped.
scene::Point Placed::ToWorld(const scene::Point& p) const { return identity_ ? p : scene::TransformPoint(p, matrix_); }

// Leaves out the translation in the last row, which must not move a direction. The result keeps
// any scaling of the matrix, so callers that need a unit vector must normalise it.
scene::Vector Placed::DirectionToWorld(const scene::Vector& v) const
{
    if (identity_) return v;
    const scene::Matrix& m = matrix_;
    return {v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9], v.x * m[2] + v.y * m[6] + v.z * m[10]};
}

ViewPoint Placed::ToView(const scene::Point& objectPoint) const
{
    const scene::Point w = ToWorld(objectPoint);
    return projection_.ToView(w.x, w.y, w.z);
}

// Only the value "off" hides; a kind without a visibility is shown.
bool Placed::Visible(std::string_view kind) const
{
    const auto value = net_.Visibility(kind);
    return !value || *value != "off";
}

// Transparency applies to faces alone: alpha is 1 minus the mean transmission, so a transmission
// of 0.5, 0.5, 0.2 gives 1 - 0.4 = 0.6. A texture has no single colour and falls back to the
// default; its name comes from `FacesTexture`.
Rgba Placed::Colour(std::string_view kind) const
{
    const scene::MaterialColour material = net_.Colour(kind);
    Rgba colour = material.diffuse && !material.diffuse->texture ? ToRgba(material.diffuse->rgb) : DefaultColour(kind);
    if (kind == "faces" && material.transmission && !material.transmission->texture) {
        const scene::Rgb& t = material.transmission->rgb;
        colour.a = std::clamp(1.0f - (t.r + t.g + t.b) / 3.0f, 0.0f, 1.0f);
    }
    return colour;
}

std::optional<std::string> Placed::FacesTexture() const
{
    const scene::MaterialColour material = net_.Colour("faces");
    if (material.diffuse && material.diffuse->texture) return material.diffuse->name;
    return std::nullopt;
}

std::optional<std::string> Placed::RenderingOption(std::string_view name) const
{
    return net_.Option(scene::AttributeId::RenderingOptions, name);
}

bool Placed::RenderingSwitch(std::string_view name, bool byDefault) const
{
    const auto value = RenderingOption(name);
    return value ? scene::IsOnValue(*value) : byDefault;
}

// `normalPixels` is the size that a relative value of 1 stands for; `depth` matters for object and
// world units, whose size in pixels may change with distance. At 96 dpi, 36 points are 48 pixels;
// 2 percent of a height of 600 is 12.
double Placed::PixelsOf(const scene::Measure& measure, double normalPixels, double depth) const
{
    const double value = measure.value;
    switch (measure.unit) {
    case scene::Unit::Relative: return value * normalPixels;
    case scene::Unit::Points: return value * walk_.options.dpi / 72.0;
    case scene::Unit::Pixels: return value;
    case scene::Unit::Sru: return value * walk_.height;
    case scene::Unit::Percent: return value / 100.0 * walk_.height;
    case scene::Unit::Oru:
    case scene::Unit::Wru: return value * projection_.PixelsPerUnit(depth);
    }
    // Reached only for a unit value outside the cases above.
    return value * normalPixels;
}

// Without a net weight a line is one pixel wide, and a relative weight counts in pixels.
double Placed::LineWeightPixels(double depth) const
{
    const auto weight = net_.LineWeight();
    return weight ? PixelsOf(*weight, 1, depth) : 1;
}

double Placed::EdgeWeightPixels(double depth) const
{
    const auto weight = net_.EdgeWeight();
    return weight ? PixelsOf(*weight, 1, depth) : 1;
}

// Scale 1 and offset 0 stand in until `BuildDrawList` knows the full depth range of the camera's
// group.
DepthMap Placed::Depth(float bias) const { return {1, 0, rangeNear_, rangeFar_, bias}; }

// The list of primitives, the groups and the layers are parallel arrays, matched by index in
// `BuildDrawList`. A primitive pushed past this method would shift them against each other.
void Placed::Add(Primitive primitive, float minZ, float maxZ) const
{
    walk_.groups.See(group_, minZ);
    walk_.groups.See(group_, maxZ);
    walk_.list.primitives.push_back(std::move(primitive));
    walk_.groups.groupOfPrimitive.push_back(group_);
    // A layer is asked for only on the sheet, so segments that draw just model geometry create
    // none.
    walk_.sheet.layerOfPrimitive.push_back(onSheet_ ? walk_.sheet.CurrentLayer() : -1);
}

}  // namespace detail

// Walks the scene first and fixes the depths afterwards, since neither the depth range of a camera
// nor the order of the sheet's layers is known before the last primitive is added. `recycle` may
// be null; otherwise it is emptied and its face batches are used again.
DrawList BuildDrawList(const scene::SegmentTree& tree, const scene::Segment& segment, int width, int height,
                       const RenderOptions& options, DrawList* recycle)
{
    DrawList list;
    if (width <= 0 || height <= 0) return list;
    detail::DepthGroups groups;
    detail::SheetLayers sheet;
    detail::Walk walk{tree, options, width, height, list, groups, sheet, {}};
    if (recycle) {
        for (Primitive& primitive : recycle->primitives) {
            if (auto faces = std::get_if<std::shared_ptr<FaceBatch>>(&primitive)) walk.spareBatches.push_back(std::move(*faces));
        }
        // Must come before the count of owners below: an edge batch shares its faces, which would
        // otherwise look still in use.
        recycle->primitives.clear();  // edge batches let go of their faces too
        // A batch with another owner is left alone, as refilling it would change what that owner
        // sees.
        std::erase_if(walk.spareBatches, [](const auto& batch) { return !batch || batch.use_count() != 1; });
    }
    std::vector<const scene::Item*> levels;
    // Starts the chain at the root, so that the segment inherits from its ancestors though only it
    // is drawn.
    for (const scene::Item* item = &segment; item; item = item->Owner()) levels.insert(levels.begin(), item);
    detail::Background(segment, options, list);
    detail::WalkSegment(walk, levels, 0);
    const std::vector<int> place = sheet.BackToFront();
    // Each layer of the sheet gets its own slice of the sheet's depths, the
    // front one nearest; a little of each is left free for the lines' pull.
    const float slice = detail::kSheetFar / static_cast<float>(std::max<std::size_t>(place.size(), 1));
    // Sheet ranges already lie within 0 to `kSheetFar`, so this factor shrinks them to nine tenths
    // of a slice. With two layers the front one covers 0 to 0.45 of `kSheetFar` and the back one
    // 0.5 to 0.95.
    const float share = 0.9f * slice / detail::kSheetFar;

    // Spread each camera's depths over 0 to 1, a margin left at both ends so
    // that biased lines at the front still pass.
    for (std::size_t i = 0; i < list.primitives.size(); ++i) {
        const auto g = static_cast<std::size_t>(groups.groupOfPrimitive[i]);
        const float low = groups.minimum[g], high = groups.maximum[g];
        // Depths of 10 to 20 get a span of 10.2 and land at about 0.01 and 0.99. When all depths
        // of the group are equal, the span is 1 and they land at 0.5, which avoids a division by
        // zero.
        const float span = high > low ? (high - low) * 1.02f : 1.0f;
        const float scale = 1.0f / span, offset = -(low - (high > low ? (high - low) * 0.01f : 0.5f)) * scale;
        std::visit(
            [&](auto& p) {
                using T = std::decay_t<decltype(p)>;
                DepthMap* map;
                if constexpr (std::is_same_v<T, std::shared_ptr<FaceBatch>> || std::is_same_v<T, std::shared_ptr<EdgeBatch>>)
                    map = &p->depth;
                else
                    map = &p.depth;
                map->scale = scale;
                map->offset = offset;
                if (const int layer = sheet.layerOfPrimitive[i]; layer >= 0) {
                    // Counts layers from the front, the reverse of the places from `BackToFront`.
                    const auto fromFront = place.size() - 1 - static_cast<std::size_t>(place[static_cast<std::size_t>(layer)]);
                    const float back = slice * static_cast<float>(fromFront);
                    map->rangeNear = back + map->rangeNear * share;
                    map->rangeFar = back + map->rangeFar * share;
                    // Shrunk like the range, or the pull of a line could lift it into the layer in
                    // front.
                    map->bias *= share;
                }
            },
            list.primitives[i]);
    }
    return list;
}

// The old list is handed in for recycling and replaced only when the new one is complete. The
// image belongs to `rasterizer_` and is overwritten by the next call.
const img::Image& SceneRenderer::Draw(const scene::SegmentTree& tree, const scene::Segment& segment, int width, int height)
{
    previous_ = BuildDrawList(tree, segment, width, height, options_, &previous_);
    const img::Image& image = rasterizer_.Draw(previous_, width, height, options_.threads);
    // The list borrows the scene's shells; only its memory is kept.
    for (Primitive& primitive : previous_.primitives) {
        // The scene may change or drop a shell before the next frame, which would leave this
        // pointer dangling.
        if (auto faces = std::get_if<std::shared_ptr<FaceBatch>>(&primitive)) (*faces)->list = nullptr;
    }
    return image;
}

// Returns false, with the target unchanged, if the key names no image, the format is not a colour
// one, or the size does not fit. The picture is finished before the target is written, so a scene
// that shows the target draws its old contents.
bool RenderIntoImage(scene::SegmentTree& tree, const scene::Segment& segment, scene::Key image, const RenderOptions& options)
{
    scene::Geometry* geometry = tree.FindGeometry(image);
    auto* target = geometry ? std::get_if<scene::Image>(&geometry->Data()) : nullptr;
    if (!target) return false;
    const scene::PixelFormat format = target->Format();
    if (format != scene::PixelFormat::Rgb && format != scene::PixelFormat::Rgba && format != scene::PixelFormat::Bgra)
        return false;
    const img::Image picture = Render(tree, segment, target->Width(), target->Height(), options);
    const std::size_t pixels = static_cast<std::size_t>(target->Width()) * static_cast<std::size_t>(target->Height());
    const auto bytes = static_cast<std::size_t>(target->BytesPerPixel());
    std::vector<std::uint8_t>& out = target->Pixels();
    // Checked before copying: the loop takes pixel `i` at `bytes * i`, with no padding between
    // rows.
    if (picture.empty() || out.size() < pixels * bytes) return false;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* s = picture.rgba.data() + 4 * i;
        std::uint8_t* d = out.data() + bytes * i;
        if (format == scene::PixelFormat::Bgra) d[0] = s[2], d[1] = s[1], d[2] = s[0];
        else d[0] = s[0], d[1] = s[1], d[2] = s[2];
        // The rendered picture is opaque, its background included.
        if (bytes == 4) d[3] = 255;
    }
    return true;
}

// Tests the size before the scene is walked, as the walk would be wasted on an image that is
// refused.
img::Image Render(const scene::SegmentTree& tree, const scene::Segment& segment, int width, int height,
                  const RenderOptions& options)
{
    if (!img::IsAcceptableSize(width, height)) return {};
    return Rasterize(BuildDrawList(tree, segment, width, height, options), width, height, options.threads);
}

}  // namespace plat::render
