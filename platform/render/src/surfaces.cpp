// Shells, meshes, cylinders and spheres: faces over shared points, with
// colours per face, per vertex or from a colour map, flat or Gouraud light,
// and their edges.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "parallel.h"
#include "platform/render/rasterizer.h"
#include "platform/scene/geometry.h"
#include "walk_context.h"

namespace plat::render::detail {
namespace {

// Share of light that reaches every face whatever its direction.
constexpr float kAmbient = 0.25f;

// A surface to draw: points, and faces in the kit's face-list form (the
// batch's offsets into a shell's own list, or into the batch's list), with
// what the geometry holds per face and per vertex.
struct Surface {
    // The batch may be a recycled one, so a surface should be made only once the geometry is known
    // to be drawable.
    explicit Surface(const Placed& placed) : batch(placed.GetWalk().NewFaceBatch()) {}

    std::shared_ptr<FaceBatch> batch;
    std::vector<scene::Point> ownPoints;  // for generated surfaces
    // Refers to the geometry's points or to `ownPoints`. In the second case the surface must not
    // be copied or moved, as the pointer would still refer to the old object.
    const std::vector<scene::Point>* points = nullptr;
    // These sources stay null when the geometry has none. Face colours go by the face number in
    // the geometry, the other three by point number.
    const scene::PerElement<scene::Rgb>* faceColours = nullptr;
    const scene::PerElement<scene::Rgb>* vertexColours = nullptr;
    const scene::PerElement<std::array<float, 3>>* parameters = nullptr;
    const scene::PerElement<scene::Vector>* normals = nullptr;

    // A face is stored as its corner count and then the corners; the offset refers to the count.
    // The corners 0, 1, 5, 4 put into an empty list store 4, 0, 1, 5, 4 at offset 0, and the next
    // face starts at 5.
    void AddFace(std::initializer_list<std::uint32_t> corners)
    {
        batch->faceOffsets.push_back(static_cast<std::uint32_t>(batch->ownList.size()));
        batch->ownList.push_back(static_cast<std::int32_t>(corners.size()));
        for (std::uint32_t c : corners) batch->ownList.push_back(static_cast<std::int32_t>(c));
    }
};

// Calls `fn(begin, end)` for ranges that together cover 0 to `count` without overlap. The calls
// run on several threads, so `fn` may write only to elements of its range or under a lock. 50000
// elements make 50000 / 16384 + 1 = 4 chunks.
template <class Fn>
void ForChunks(std::size_t count, int threads, Fn fn)
{
    const int chunks = static_cast<int>(std::clamp<std::size_t>(count / 16384 + 1, 1, static_cast<std::size_t>(threads) * 4));
    ParallelFor(chunks, threads, [&](int chunk) {
        const std::size_t begin = count * static_cast<std::size_t>(chunk) / static_cast<std::size_t>(chunks);
        const std::size_t end = count * static_cast<std::size_t>(chunk + 1) / static_cast<std::size_t>(chunks);
        fn(begin, end);
    });
}

// The colours of the named image's first row, or the net colour map.
std::vector<Rgb> ColourMapOf(const Placed& placed, const std::string& texture)
{
    std::vector<Rgb> colours;
    const scene::Key key = placed.GetWalk().tree.FindNamedImage(texture);
    if (const scene::Geometry* g = key == scene::kNoKey ? nullptr : placed.GetWalk().tree.FindGeometry(key)) {
        if (const auto* image = std::get_if<scene::Image>(&g->Data())) {
            const int bytes = image->BytesPerPixel();
            // The image's width is the number of colours.
            for (int x = 0; x < image->Width(); ++x) {
                const std::uint8_t* p = image->Pixels().data() + static_cast<std::ptrdiff_t>(x) * bytes;
                switch (image->Format()) {
                case scene::PixelFormat::Rgb:
                case scene::PixelFormat::Rgba: colours.push_back({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}); break;
                case scene::PixelFormat::Bgra: colours.push_back({p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f}); break;
                case scene::PixelFormat::Mapped8:
                // One byte serves all three channels: 51 gives 0.2 in each.
                case scene::PixelFormat::Grayscale: colours.push_back({p[0] / 255.0f, p[0] / 255.0f, p[0] / 255.0f}); break;
                }
            }
        }
    }
    // Also reached when the name finds no image. If there is no net colour map either, the result
    // is empty and `AddSurface` keeps the constant colour.
    if (colours.empty()) {
        if (auto map = placed.Net().ColorMap())
            for (const scene::Rgb& c : *map) colours.push_back({c.r, c.g, c.b});
    }
    return colours;
}

scene::Vector FaceNormal(const std::vector<scene::Point>& points, const std::int32_t* corners, std::size_t n)
{
    // Newell's method: exact for planar faces, a fair average for others.
    // Unit length, worked out in double precision: the sums of far-out
    // faces exceed the range of float.
    double nx = 0, ny = 0, nz = 0;
    // The index wraps, so that the side from the last corner to the first counts too.
    for (std::size_t i = 0; i < n; ++i) {
        const scene::Point& a = points[static_cast<std::size_t>(corners[i])];
        const scene::Point& b = points[static_cast<std::size_t>(corners[(i + 1) % n])];
        nx += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
        ny += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
        nz += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
    }
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Faces without area, or with sums that overflow, get a zero normal, which `LightOf` answers
    // with the ambient share.
    if (!(length > 0) || !std::isfinite(length)) return {0, 0, 0};
    return {static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length)};
}

// Light shining along the view direction. The absolute value lights both sides of a face alike, so
// orientation does not matter. For a normal at 60 degrees to a forward direction of unit length,
// the result is 0.25 + 0.75 * 0.5 = 0.625.
float LightOf(const Placed& placed, scene::Vector normal)
{
    const scene::Vector n = placed.DirectionToWorld(normal);
    const double length = std::sqrt(static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y + static_cast<double>(n.z) * n.z);
    if (!(length > 0)) return kAmbient;
    const double* f = placed.GetProjection().Forward();
    const double facing = std::abs(n.x * f[0] + n.y * f[1] + n.z * f[2]) / length;
    return static_cast<float>(kAmbient + (1 - kAmbient) * facing);
}

// Faces that cross the eye plane of a perspective view, cut there: what
// lies in front is drawn as a batch of its own with the same colouring,
// the values at the cut interpolated along the face's sides.
void AddFacesCutAtEye(const Placed& placed, const Surface& surface, const FaceBatch& whole, const std::int32_t* list,
                      const std::vector<std::pair<std::uint32_t, std::uint32_t>>& crossing)
{
    // What may vary from corner to corner. Values that the whole batch does not hold keep their
    // defaults and are not copied out.
    struct Corner {
        ViewPoint view;
        float parameter = 0;
        Rgb colour;
        float light = 1;
    };
    auto cut = std::make_shared<FaceBatch>();
    cut->base = whole.base;
    cut->constant = whole.constant;
    cut->colourMap = whole.colourMap;
    cut->interpolateColours = whole.interpolateColours;
    cut->interpolateParameters = whole.interpolateParameters;
    cut->alpha = whole.alpha;
    cut->depth = whole.depth;
    // Flat light if the whole batch has it. The second half covers a batch whose light arrays are
    // both empty, as when it has no faces left.
    const bool flat = !whole.faceLight.empty() || (whole.vertexLight.empty() && placed.GetWalk().options.headlight);
    const double near = placed.GetProjection().NearDepth();
    float minZ = INFINITY, maxZ = -INFINITY;
    for (const auto& [faceNumber, offset] : crossing) {
        const std::int32_t* face = list + offset;
        std::vector<Corner> corners;
        for (std::int32_t i = 1; i <= face[0]; ++i) {
            const auto p = static_cast<std::size_t>(face[i]);
            Corner c;
            // Projected to view space again, since `AddSurface` stores no screen point for corners
            // behind the eye.
            c.view = placed.ToView((*surface.points)[p]);
            if (!whole.parameters.empty()) c.parameter = whole.parameters[p];
            if (!whole.vertexColours.empty()) c.colour = whole.vertexColours[p];
            if (!whole.vertexLight.empty()) c.light = whole.vertexLight[p];
            corners.push_back(c);
        }
        // Goes round the face, keeping the corners in front and adding a point wherever a side
        // crosses the plane. A triangle with one corner behind becomes a quad: two corners kept,
        // two cut points.
        std::vector<Corner> front;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Corner& a = corners[i];
            const Corner& b = corners[(i + 1) % corners.size()];
            // The opposite of the `<=` test in `AddSurface`, so that both agree on which corners
            // lie behind.
            const bool inA = a.view.depth > near, inB = b.view.depth > near;
            if (inA) front.push_back(a);
            if (inA == inB) continue;
            // One end lies beyond `near` and the other does not, so the divisor cannot be zero.
            // From depth 3 to 0 with `near` at 1, t is -2 / -3, two thirds of the way.
            const double t = (near - a.view.depth) / (b.view.depth - a.view.depth);
            const auto mix = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
            Corner c;
            // The depth is set to `near` itself, not interpolated, so rounding cannot put the
            // point behind the plane.
            c.view = {a.view.x + (b.view.x - a.view.x) * t, a.view.y + (b.view.y - a.view.y) * t, near};
            c.parameter = mix(a.parameter, b.parameter);
            c.colour = {mix(a.colour.r, b.colour.r), mix(a.colour.g, b.colour.g), mix(a.colour.b, b.colour.b)};
            c.light = mix(a.light, b.light);
            front.push_back(c);
        }
        if (front.size() < 3) continue;
        cut->faceOffsets.push_back(static_cast<std::uint32_t>(cut->ownList.size()));
        cut->ownList.push_back(static_cast<std::int32_t>(front.size()));
        for (const Corner& c : front) {
            // Each corner gets a point of its own, even where faces met, and the arrays below grow
            // in step with `points`.
            cut->ownList.push_back(static_cast<std::int32_t>(cut->points.size()));
            const ScreenPoint s = placed.GetProjection().ToScreen(c.view);
            minZ = std::min(minZ, s.z), maxZ = std::max(maxZ, s.z);
            cut->points.push_back(s);
            if (!whole.parameters.empty()) cut->parameters.push_back(c.parameter);
            if (!whole.vertexColours.empty()) cut->vertexColours.push_back(c.colour);
            if (!whole.vertexLight.empty()) cut->vertexLight.push_back(c.light);
        }
        if (whole.base == FaceBatch::Base::PerFace) {
            // Looked up by the geometry's face number: the whole batch holds colours only for the
            // faces it kept, and this one is not among them.
            const scene::Rgb* c = surface.faceColours->Get(faceNumber);
            cut->faceColours.push_back(c ? Rgb{c->r, c->g, c->b} : whole.constant);
        }
        // Taken from the uncut face, so the cut does not change its light.
        if (flat && placed.GetWalk().options.headlight)
            cut->faceLight.push_back(LightOf(placed, FaceNormal(*surface.points, face + 1, static_cast<std::size_t>(face[0]))));
    }
    if (cut->FaceCount() > 0) placed.Add(std::move(cut), minZ, maxZ);
}

// `withEdges` is false for round solids, whose facets are no edges of theirs.
void AddSurface(const Placed& placed, Surface& surface, bool withEdges)
{
    // Faces and edges use the same projected points, so the work below is done if either is shown.
    const bool showFaces = placed.Visible("faces"), showEdges = withEdges && placed.Visible("edges");
    if (!showFaces && !showEdges) return;
    const std::vector<scene::Point>& points = *surface.points;
    const int threads = ThreadCount(placed.GetWalk().options.threads);
    const Projection& projection = placed.GetProjection();

    const std::shared_ptr<FaceBatch> batch = surface.batch;
    batch->points.resize(points.size());
    // Empty for a parallel view, which has no eye plane to cross. Bytes, not `std::vector<bool>`:
    // that packs flags into shared words, and chunks writing neighbouring flags would race.
    std::vector<std::uint8_t> behind(projection.IsPerspective() ? points.size() : 0);
    float minZ = INFINITY, maxZ = -INFINITY;
    std::mutex depthRange;
    ForChunks(points.size(), threads, [&](std::size_t begin, std::size_t end) {
        // Each chunk gathers its own range and takes the lock once at the end, not for each point.
        float low = INFINITY, high = -INFINITY;
        for (std::size_t i = begin; i < end; ++i) {
            const ViewPoint v = placed.ToView(points[i]);
            if (!behind.empty() && v.depth <= projection.NearDepth()) {
                // The screen point stays unset; faces that use it are taken out of the batch
                // below.
                behind[i] = 1;
                continue;
            }
            const ScreenPoint s = projection.ToScreen(v);
            batch->points[i] = s;
            low = std::min(low, s.z), high = std::max(high, s.z);
        }
        std::lock_guard lock(depthRange);
        minZ = std::min(minZ, low), maxZ = std::max(maxZ, high);
    });
    // No point lies in front of the eye, or there are no points at all.
    if (!(minZ <= maxZ)) return;

    const std::int32_t* list = batch->List();
    // Faces that reach behind the eye are left out; `kept` maps the faces
    // drawn to the shell's face numbers, which per-face colours follow.
    std::vector<std::uint32_t> kept;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> crossing;  // face number and offset
    if (std::find(behind.begin(), behind.end(), 1) != behind.end()) {
        std::vector<std::uint32_t> offsets;
        for (std::size_t f = 0; f < batch->faceOffsets.size(); ++f) {
            const std::int32_t* face = list + batch->faceOffsets[f];
            const auto isBehind = [&](std::int32_t p) { return behind[static_cast<std::size_t>(p)] != 0; };
            if (std::any_of(face + 1, face + 1 + face[0], isBehind)) {
                // Faces with corners on both sides go to `AddFacesCutAtEye`; those entirely behind
                // are dropped.
                if (!std::all_of(face + 1, face + 1 + face[0], isBehind))
                    crossing.emplace_back(static_cast<std::uint32_t>(f), batch->faceOffsets[f]);
                continue;
            }
            offsets.push_back(batch->faceOffsets[f]);
            kept.push_back(static_cast<std::uint32_t>(f));
        }
        batch->faceOffsets = std::move(offsets);
    }
    const std::size_t faces = batch->faceOffsets.size();
    batch->depth = placed.Depth();

    if (showFaces) {
        const Rgba faceColour = placed.Colour("faces");
        batch->constant = {faceColour.r, faceColour.g, faceColour.b};
        batch->alpha = faceColour.a;
        const auto texture = placed.FacesTexture();
        // A texture with parameters comes before vertex colours, and these before face colours. If
        // the colour map turns out empty, the constant colour is used and the others are not
        // tried.
        if (texture && surface.parameters && !surface.parameters->IsEmpty()) {
            batch->colourMap = ColourMapOf(placed, *texture);
            if (!batch->colourMap.empty()) {
                batch->base = FaceBatch::Base::ColourMap;
                batch->parameters.resize(points.size());
                ForChunks(points.size(), threads, [&](std::size_t begin, std::size_t end) {
                    for (std::size_t i = begin; i < end; ++i) {
                        const auto* p = surface.parameters->Get(i);
                        // The first parameter alone drives the colour map; a point without one
                        // counts as 0.
                        batch->parameters[i] = p ? (*p)[0] : 0.0f;
                    }
                });
                batch->interpolateParameters = placed.RenderingSwitch("texture interpolation", true);
            }
        } else if (surface.vertexColours && !surface.vertexColours->IsEmpty()) {
            batch->base = FaceBatch::Base::PerVertex;
            // Points without a colour of their own keep the constant one, as faces do in the
            // branch below.
            batch->vertexColours.resize(points.size(), batch->constant);
            for (std::size_t i = 0; i < points.size(); ++i)
                if (const scene::Rgb* c = surface.vertexColours->Get(i)) batch->vertexColours[i] = {c->r, c->g, c->b};
            batch->interpolateColours = placed.RenderingSwitch("color interpolation", true);
        } else if (surface.faceColours && !surface.faceColours->IsEmpty()) {
            batch->base = FaceBatch::Base::PerFace;
            batch->faceColours.resize(faces, batch->constant);
            // `kept` is empty if no point lies behind the eye, when the numbers agree, or if no
            // face is left, when this loop does not run.
            for (std::size_t f = 0; f < faces; ++f)
                if (const scene::Rgb* c = surface.faceColours->Get(kept.empty() ? f : kept[f]))
                    batch->faceColours[f] = {c->r, c->g, c->b};
        }

        if (placed.GetWalk().options.headlight) {
            const std::int32_t* faceList = batch->List();
            auto normalOf = [&](std::size_t f) {
                const std::int32_t* face = faceList + batch->faceOffsets[f];
                return FaceNormal(points, face + 1, static_cast<std::size_t>(face[0]));
            };
            if (!placed.RenderingSwitch("lighting interpolation", true)) {
                // One value per face, from its own normal; each chunk writes only its own faces.
                batch->faceLight.resize(faces);
                ForChunks(faces, threads, [&](std::size_t begin, std::size_t end) {
                    for (std::size_t f = begin; f < end; ++f) batch->faceLight[f] = LightOf(placed, normalOf(f));
                });
            } else {
                // Memory kept in the batch, so a recycled one need not allocate it again.
                auto& vertexNormals = batch->scratch;
                vertexNormals.assign(points.size(), {0, 0, 0});
                // Not split into chunks: neighbouring faces add to the same points, and threads
                // would race. The normals added have unit length, so large and small faces weigh
                // alike.
                for (std::size_t f = 0; f < faces; ++f) {
                    const scene::Vector add = normalOf(f);
                    const std::int32_t* face = faceList + batch->faceOffsets[f];
                    for (std::int32_t i = 1; i <= face[0]; ++i) {
                        auto& n = vertexNormals[static_cast<std::size_t>(face[i])];
                        // Normals of faces that meet at a point are averaged
                        // as seen from one side, so a shell's inconsistent
                        // orientation does not cancel them.
                        const float sign = n[0] * add.x + n[1] * add.y + n[2] * add.z < 0 ? -1.0f : 1.0f;
                        n[0] += sign * add.x, n[1] += sign * add.y, n[2] += sign * add.z;
                    }
                }
                batch->vertexLight.resize(points.size());
                ForChunks(points.size(), threads, [&](std::size_t begin, std::size_t end) {
                    for (std::size_t i = begin; i < end; ++i) {
                        // A normal given by the geometry wins over the average.
                        const scene::Vector* given = surface.normals ? surface.normals->Get(i) : nullptr;
                        const auto& n = vertexNormals[i];
                        batch->vertexLight[i] = LightOf(placed, given ? *given : scene::Vector{n[0], n[1], n[2]});
                    }
                });
            }
        }
        // Passes a copy of the pointer, since the edges below refer to the same batch.
        placed.Add(batch, minZ, maxZ);
        if (!crossing.empty()) AddFacesCutAtEye(placed, surface, *batch, list, crossing);
    }
    if (showEdges) {
        auto edges = std::make_shared<EdgeBatch>();
        // Shares the faces' points and offsets, even if the faces themselves are hidden.
        edges->faces = batch;
        edges->colour = placed.Colour("edges");
        // The bias pulls the edges in front of the faces they border, which lie at the same depth.
        edges->depth = placed.Depth(kLineDepthBias);
        placed.Add(std::move(edges), minZ, maxZ);
    }
}

}  // namespace

// Draws straight from the shell's own arrays; only the offsets of its faces are built here. The
// shell must outlive the drawing of the list.
void AddShell(const Placed& placed, const scene::Shell& shell)
{
    Surface surface(placed);
    surface.points = &shell.Points();
    // A list of 3, 0, 1, 2, -3, 3, 4, 5 gives one face at offset 0: the entry at 4 is negative, so
    // its three corners are stepped over. A zero count moves on by one, so the loop ends.
    const std::vector<int>& list = shell.FaceList();
    // Borrowed, not copied. `SceneRenderer::Draw` clears the pointer after drawing.
    surface.batch->list = list.data();
    surface.batch->faceOffsets.reserve(static_cast<std::size_t>(shell.FaceCount()));
    // Holes (negative counts) are skipped: their faces are drawn whole.
    for (std::size_t i = 0; i < list.size(); i += static_cast<std::size_t>(std::abs(list[i])) + 1)
        if (list[i] > 0) surface.batch->faceOffsets.push_back(static_cast<std::uint32_t>(i));
    surface.faceColours = &shell.FaceColours();
    surface.vertexColours = &shell.VertexColours(scene::VertexColourKind::Faces);
    surface.parameters = &shell.VertexParameters();
    surface.normals = &shell.VertexNormals();
    AddSurface(placed, surface, true);
}

void AddMesh(const Placed& placed, const scene::MeshData& mesh)
{
    // Fewer than two rows or columns make no face, and too few points would let corner numbers run
    // past the end.
    if (mesh.rows < 2 || mesh.columns < 2 ||
        mesh.points.size() < static_cast<std::size_t>(mesh.rows) * static_cast<std::size_t>(mesh.columns))
        return;
    Surface surface(placed);
    surface.points = &mesh.points;
    // Points lie row by row: with 3 columns, row 1 and column 2 is point 5.
    const auto at = [&](int r, int c) { return static_cast<std::uint32_t>(r * mesh.columns + c); };
    for (int r = 0; r + 1 < mesh.rows; ++r)
        for (int c = 0; c + 1 < mesh.columns; ++c) surface.AddFace({at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)});
    AddSurface(placed, surface, true);
}

// A ring of points round each end, joined by flat sides. The averaged normals make the sides look
// round.
void AddCylinder(const Placed& placed, const scene::CylinderData& cylinder)
{
    const scene::Vector axis = cylinder.second - cylinder.first;
    const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Negated tests refuse NaN as well as zero and negative sizes.
    if (!(length > 0) || !(cylinder.radius > 0)) return;
    // Two unit vectors across the axis.
    scene::Vector across = std::abs(axis.x) < 0.9 * length ? scene::Vector{1, 0, 0} : scene::Vector{0, 1, 0};
    auto cross = [](scene::Vector a, scene::Vector b) {
        return scene::Vector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto unit = [](scene::Vector v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return v * (1.0f / l);
    };
    // The helper direction is x, or y if the axis is within about 26 degrees of x, so that the
    // cross product does not come near zero. An axis along z gives u = (0, 1, 0) and w = (-1, 0,
    // 0).
    const scene::Vector u = unit(cross(axis, across)), w = unit(cross(axis, u));
    constexpr int kSides = 48;
    Surface surface(placed);
    auto& pts = surface.ownPoints;
    // Points 0 to 47 form the ring at the first end, 48 to 95 the ring at the second.
    for (int end = 0; end < 2; ++end) {
        const scene::Point base = end == 0 ? cylinder.first : cylinder.second;
        for (int i = 0; i < kSides; ++i) {
            const float a = static_cast<float>(2 * std::numbers::pi * i / kSides);
            pts.push_back(base + (u * std::cos(a) + w * std::sin(a)) * cylinder.radius);
        }
    }
    for (std::uint32_t i = 0; i < kSides; ++i) {
        // Wraps at the last side, whose corners are 47, 0, 48 and 95.
        const std::uint32_t j = (i + 1) % kSides;
        surface.AddFace({i, j, kSides + j, kSides + i});
    }
    // Caps use their own points, so that their light is flat.
    auto addCap = [&](int end) {
        // The first cap added starts at point 96, the second at 144. With shared points, the
        // averaged normals would blend the light of cap and side at the rim. `push_back` may be
        // given an element of the same vector.
        const auto first = static_cast<std::int32_t>(pts.size());
        for (int i = 0; i < kSides; ++i) pts.push_back(pts[static_cast<std::size_t>(end * kSides + i)]);
        surface.batch->faceOffsets.push_back(static_cast<std::uint32_t>(surface.batch->ownList.size()));
        // The whole cap is one face with 48 corners.
        surface.batch->ownList.push_back(kSides);
        for (std::int32_t i = 0; i < kSides; ++i) surface.batch->ownList.push_back(first + i);
    };
    // Any other value leaves the cylinder open at both ends.
    if (cylinder.caps == "both" || cylinder.caps == "first") addCap(0);
    if (cylinder.caps == "both" || cylinder.caps == "second") addCap(1);
    surface.points = &surface.ownPoints;
    AddSurface(placed, surface, false);
}

// Built from rings between the two poles along `axis`, with `ortho` as the direction where each
// ring starts.
void AddSphere(const Placed& placed, const scene::SphereData& sphere)
{
    if (!(sphere.radius > 0)) return;
    constexpr int kRings = 24, kSegments = 48;
    Surface surface(placed);
    const scene::Vector axis = sphere.axis, ortho = sphere.ortho;
    // Perpendicular to both. The points lie on a true sphere only if `axis` and `ortho` are at
    // right angles themselves.
    const scene::Vector third{axis.y * ortho.z - axis.z * ortho.y, axis.z * ortho.x - axis.x * ortho.z,
                              axis.x * ortho.y - axis.y * ortho.x};
    auto unit = [](scene::Vector v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A zero vector is returned as it is, to avoid a division by zero.
        return l > 0 ? v * (1.0f / l) : v;
    };
    const scene::Vector a = unit(axis), o = unit(ortho), t = unit(third);
    // Rings 0 and 24 fall together at the poles, so the faces next to them narrow to triangles. 25
    // rings of 48 make 1200 points.
    for (int r = 0; r <= kRings; ++r) {
        const double polar = std::numbers::pi * r / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const double azimuth = 2 * std::numbers::pi * s / kSegments;
            const scene::Vector d = a * static_cast<float>(std::cos(polar)) +
                                    o * static_cast<float>(std::sin(polar) * std::cos(azimuth)) +
                                    t * static_cast<float>(std::sin(polar) * std::sin(azimuth));
            surface.ownPoints.push_back(sphere.centre + d * sphere.radius);
        }
    }
    // The segment wraps, so that the last face of a ring closes on segment 0.
    const auto at = [](int r, int s) { return static_cast<std::uint32_t>(r * kSegments + s % kSegments); };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) surface.AddFace({at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
    surface.points = &surface.ownPoints;
    AddSurface(placed, surface, false);
}

}  // namespace plat::render::detail
