/*
 * Holds a polygon mesh as a point array and a flat face list, with optional colours, normals and
 * parameters kept per vertex or per face. Data enters through Create, EditPoints and EditFaces,
 * and face lists from callers go through ScanFaces before anything is stored. The setters check
 * their range first, so a refused call changes nothing. The two edit methods keep points, face
 * list, face count and per-element data in step and drop the caches they make stale. Bounds and
 * Faces rebuild those caches on the next request.
 */
#include "platform/scene/shell.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace plat::scene {
namespace {

// Checks a face list and returns the offsets at which its faces start
// (holes belong to the face before them). Shells of millions of faces pass
// through here, so the index test is one unsigned comparison per entry.
Status ScanFaces(std::span<const int> list, std::size_t pointCount, std::vector<std::size_t>* starts,
                 int& faceCount) {
    faceCount = 0;
    const int* entries = list.data();
    const std::size_t size = list.size();
    // A negative index turns into a large unsigned value, so one comparison covers both ends of
    // the range. With 8 points, 7 passes, while 8 and -1 (4294967295) both fail.
    const std::size_t points = std::min<std::size_t>(pointCount, std::numeric_limits<unsigned>::max());
    std::size_t i = 0;
    while (i < size) {
        const int count = entries[i];
        if (count == 0) return Status::Error("face of no vertices at face list index " + std::to_string(i));
        // A hole needs a face before it. EditFaces depends on this too, since an inserted list
        // that began with a hole would attach it to the face ahead of the insertion.
        if (count < 0 && faceCount == 0) return Status::Error("face list starts with a hole");
        // A negative count marks a hole of that many vertices. Subtracting in size_t turns -3 into
        // 3 without negating an int, which would overflow for the lowest value.
        const std::size_t length = count > 0 ? static_cast<std::size_t>(count) : 0 - static_cast<std::size_t>(count);
        // Comparing with what remains avoids a sum that could wrap. Since i is below size, the
        // subtraction cannot go under zero.
        if (length > size - i - 1) return Status::Error("face list ends inside a face");
        const int* loop = entries + i + 1;
        bool outside = false;
        // The loop gathers the result without leaving early, to keep the work per entry small.
        // Only a failed loop is searched again, to name the bad index.
        for (std::size_t k = 0; k < length; ++k) outside |= static_cast<unsigned>(loop[k]) >= points;
        if (outside) {
            const int* bad = std::find_if(loop, loop + length, [&](int p) { return static_cast<unsigned>(p) >= points; });
            return Status::Error("point index " + std::to_string(*bad) + " out of range");
        }
        if (count > 0) {
            if (starts) starts->push_back(i);
            ++faceCount;
        }
        i += length + 1;
    }
    return Status::Ok();
}

}  // namespace

// The list is scanned before anything is copied, and status carries the outcome either way. An
// empty face list is accepted and gives a shell of no faces.
std::optional<Shell> Shell::Create(std::span<const Point> points, std::span<const int> faceList, Status& status) {
    int faceCount = 0;
    status = ScanFaces(faceList, points.size(), nullptr, faceCount);
    if (!status) return std::nullopt;
    Shell shell;
    shell.points_.assign(points.begin(), points.end());
    shell.faceList_.assign(faceList.begin(), faceList.end());
    shell.faceCount_ = faceCount;
    return shell;
}

Status Shell::CheckRange(int offset, int count, std::size_t size, const char* what) const {
    // The order of tests matters: size minus offset is only worked out once offset is known to be
    // within size. An empty range at the very end passes, so offset 5 with count 0 is valid for
    // size 5.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) > size ||
        static_cast<std::size_t>(count) > size - static_cast<std::size_t>(offset)) {
        // The end is summed as long long because offset and count may be any ints here, and their
        // int sum could overflow.
        return Status::Error(std::string(what) + " " + std::to_string(offset) + " to " +
                             std::to_string(static_cast<long long>(offset) + count) + " out of 0 to " +
                             std::to_string(size));
    }
    return Status::Ok();
}

// Colours are indexed by face, not by loop, so a hole has no entry of its own and doesn't advance
// the index.
Status Shell::SetFaceColours(int offset, int count, const Rgb* colours) {
    if (Status status = CheckRange(offset, count, faceCount_, "faces"); !status) return status;
    faceColours_.Set(offset, count, colours, faceCount_);
    return Status::Ok();
}

Status Shell::UnsetFaceColours(int offset, int count) {
    if (Status status = CheckRange(offset, count, faceCount_, "faces"); !status) return status;
    faceColours_.Unset(offset, count);
    return Status::Ok();
}

// The enumerator's value is the array index. EditPoints lists slots 0 to 2 by hand, so a new kind
// needs a change there as well.
PerElement<Rgb>& Shell::VertexColourSlot(VertexColourKind kind) { return vertexColours_[static_cast<int>(kind)]; }

const PerElement<Rgb>& Shell::VertexColours(VertexColourKind kind) const {
    return vertexColours_[static_cast<int>(kind)];
}

Status Shell::SetVertexColours(VertexColourKind kind, int offset, int count, const Rgb* colours) {
    if (Status status = CheckRange(offset, count, points_.size(), "vertices"); !status) return status;
    VertexColourSlot(kind).Set(offset, count, colours, points_.size());
    return Status::Ok();
}

Status Shell::UnsetVertexColours(VertexColourKind kind, int offset, int count) {
    if (Status status = CheckRange(offset, count, points_.size(), "vertices"); !status) return status;
    VertexColourSlot(kind).Unset(offset, count);
    return Status::Ok();
}

Status Shell::SetVertexNormals(int offset, int count, const Vector* normals) {
    if (Status status = CheckRange(offset, count, points_.size(), "vertices"); !status) return status;
    vertexNormals_.Set(offset, count, normals, points_.size());
    return Status::Ok();
}

Status Shell::UnsetVertexNormals(int offset, int count) {
    if (Status status = CheckRange(offset, count, points_.size(), "vertices"); !status) return status;
    vertexNormals_.Unset(offset, count);
    return Status::Ok();
}

// The input is tightly packed, width floats per vertex, but is stored as three floats with the
// rest zero. With width 2, the input 1, 2, 3, 4 for two vertices becomes (1, 2, 0) and (3, 4, 0).
Status Shell::SetVertexParameters(int offset, int count, int width, const float* parameters) {
    if (width < 1 || width > 3) return Status::Error("parameter width " + std::to_string(width) + " is not 1 to 3");
    if (Status status = CheckRange(offset, count, points_.size(), "vertices"); !status) return status;
    // One width applies to the whole shell, so a new width discards the parameters of all
    // vertices, also those outside the given range. This comes after both checks so that a refused
    // call keeps them.
    if (width != parameterWidth_) vertexParameters_.Clear();
    parameterWidth_ = width;
    std::vector<std::array<float, 3>> values(static_cast<std::size_t>(count), {0, 0, 0});
    for (std::size_t v = 0; v < values.size(); ++v) {
        std::copy_n(parameters + v * width, width, values[v].begin());
    }
    vertexParameters_.Set(offset, count, values.data(), points_.size());
    return Status::Ok();
}

Status Shell::UnsetVertexParameters(int offset, int count) {
    if (Status status = CheckRange(offset, count, points_.size(), "vertices"); !status) return status;
    vertexParameters_.Unset(offset, count);
    // Width 0 stands for no parameters, so it returns once the last one is unset.
    if (vertexParameters_.IsEmpty()) parameterWidth_ = 0;
    return Status::Ok();
}

// Replaces a run of points and renumbers the face list to match. A face whose outer loop uses a
// deleted point goes together with its holes; a hole that uses one goes alone and its face stays.
Status Shell::EditPoints(int offset, int deleteCount, std::span<const Point> inserted) {
    if (Status status = CheckRange(offset, deleteCount, points_.size(), "points"); !status) return status;
    const int firstKept = offset + deleteCount;
    // Deleting 1 point at offset 2 and inserting 3 gives firstKept 3 and shift 2: index 1 stays,
    // index 5 becomes 7, and a loop using index 2 is dropped. With nothing deleted, no loop
    // matches and indexes from offset on just move up.
    const int shift = static_cast<int>(inserted.size()) - deleteCount;

    // Rebuild the face list without the loops that use deleted points.
    std::vector<int> faces;
    faces.reserve(faceList_.size());
    std::vector<int> droppedFaces;
    int face = -1;
    // Lives outside the loop because the holes that follow a face must share its fate.
    bool faceDropped = false;
    for (std::size_t i = 0; i < faceList_.size();) {
        const int count = faceList_[i];
        const std::size_t length = static_cast<std::size_t>(std::abs(count));
        const auto loop = std::span<const int>(faceList_).subspan(i + 1, length);
        const bool usesDeleted = std::any_of(loop.begin(), loop.end(), [&](int p) { return p >= offset && p < firstKept; });
        if (count > 0) {
            ++face;
            faceDropped = usesDeleted;
            if (faceDropped) droppedFaces.push_back(face);
        }
        if (!faceDropped && !usesDeleted) {
            faces.push_back(count);
            for (const int p : loop) faces.push_back(p >= firstKept ? p + shift : p);
        }
        i += length + 1;
    }

    // Points and per-vertex data get the same erase and insert at the same offset, so that entry n
    // still describes point n afterwards.
    points_.erase(points_.begin() + offset, points_.begin() + firstKept);
    points_.insert(points_.begin() + offset, inserted.begin(), inserted.end());
    for (auto* perVertex : {&vertexColours_[0], &vertexColours_[1], &vertexColours_[2]}) {
        perVertex->Erase(offset, deleteCount);
        perVertex->InsertUnset(offset, inserted.size());
    }
    vertexNormals_.Erase(offset, deleteCount);
    vertexNormals_.InsertUnset(offset, inserted.size());
    vertexParameters_.Erase(offset, deleteCount);
    vertexParameters_.InsertUnset(offset, inserted.size());
    // The numbers in droppedFaces are from before the edit, so they are erased from the back. If
    // faces 1 and 3 went in ascending order, old face 3 would already have moved to 2.
    for (auto dropped = droppedFaces.rbegin(); dropped != droppedFaces.rend(); ++dropped) faceColours_.Erase(*dropped, 1);

    faceList_ = std::move(faces);
    faceCount_ -= static_cast<int>(droppedFaces.size());
    bounds_.reset();
    faceIndex_.reset();
    return Status::Ok();
}

Status Shell::EditFaces(int offset, int deleteCount, std::span<const int> list) {
    if (Status status = CheckRange(offset, deleteCount, faceCount_, "faces"); !status) return status;
    int insertedFaces = 0;
    // Both the range and the new list are checked before the first change, so an error leaves the
    // shell as it was.
    if (Status status = ScanFaces(list, points_.size(), nullptr, insertedFaces); !status) return status;
    std::vector<std::size_t> starts;
    int faceCount = 0;
    ScanFaces(faceList_, points_.size(), &starts, faceCount);
    // Turns a face number into its offset in the list, with the end of the list for the number
    // just past the last face. In 3,0,1,2,-3,3,4,5,3,6,7,8 the faces start at 0 and 8, so deleting
    // face 0 removes entries 0 to 7, its hole included.
    const auto at = [&](int faceIndex) { return faceIndex < faceCount_ ? starts[faceIndex] : faceList_.size(); };
    const std::size_t begin = at(offset);
    const std::size_t end = at(offset + deleteCount);
    faceList_.erase(faceList_.begin() + static_cast<std::ptrdiff_t>(begin), faceList_.begin() + static_cast<std::ptrdiff_t>(end));
    faceList_.insert(faceList_.begin() + static_cast<std::ptrdiff_t>(begin), list.begin(), list.end());
    faceColours_.Erase(offset, deleteCount);
    faceColours_.InsertUnset(offset, insertedFaces);
    faceCount_ += insertedFaces - deleteCount;
    // The box is computed from points alone, so bounds_ stays valid here.
    faceIndex_.reset();
    return Status::Ok();
}

// Computed on the first call after an edit of the points and then kept. It covers all points, also
// those no face uses.
Box Shell::Bounds() const {
    if (!bounds_) {
        Box box;
        for (const Point& p : points_) box.Add(p);
        bounds_ = box;
    }
    return *bounds_;
}

// Built on first use from the current points and faces. Both edit methods release it, so don't
// hold the reference across an edit.
const FaceIndex& Shell::Faces() const {
    if (!faceIndex_) faceIndex_ = std::make_shared<const FaceIndex>(points_, faceList_);
    return *faceIndex_;
}

}  // namespace plat::scene
