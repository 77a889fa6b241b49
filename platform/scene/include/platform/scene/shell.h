#pragma once
// A shell: points, a face list, and optional per-face colours and per-vertex
// colours, normals and texture parameters. The face list holds, per face,
// its vertex count followed by its point indices; a negative count starts a
// hole of the face before it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/scene/face_index.h"
#include "platform/scene/status.h"
#include "platform/scene/types.h"

namespace plat::scene {

// Values for some of the elements of an array (faces or vertices).
template <class T>
class PerElement {
public:
    // Null when the element has no value.
    const T* Get(std::size_t index) const {
        return index < set_.size() && set_[index] ? &values_[index] : nullptr;
    }
    bool IsEmpty() const { return set_.empty(); }

    // Sets elements [offset, offset + count) of an array of `size` elements.
    void Set(std::size_t offset, std::size_t count, const T* values, std::size_t size) {
        if (offset == 0 && count == size) {
            values_.assign(values, values + count);
            set_.assign(size, 1);
            return;
        }
        if (set_.empty()) {
            values_.resize(size);
            set_.resize(size, 0);
        }
        std::copy(values, values + count, values_.begin() + static_cast<std::ptrdiff_t>(offset));
        std::fill_n(set_.begin() + static_cast<std::ptrdiff_t>(offset), count, 1);
    }
    void Unset(std::size_t offset, std::size_t count) {
        if (set_.empty()) return;
        std::fill_n(set_.begin() + static_cast<std::ptrdiff_t>(offset), count, 0);
        if (std::find(set_.begin(), set_.end(), 1) == set_.end()) Clear();
    }
    void Clear() {
        values_.clear();
        set_.clear();
    }
    // Keeps the values in step with edits of the array they belong to.
    void Erase(std::size_t offset, std::size_t count) {
        if (set_.empty()) return;
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(offset),
                      values_.begin() + static_cast<std::ptrdiff_t>(offset + count));
        set_.erase(set_.begin() + static_cast<std::ptrdiff_t>(offset),
                   set_.begin() + static_cast<std::ptrdiff_t>(offset + count));
    }
    void InsertUnset(std::size_t offset, std::size_t count) {
        if (set_.empty()) return;
        values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(offset), count, T{});
        set_.insert(set_.begin() + static_cast<std::ptrdiff_t>(offset), count, 0);
    }

private:
    std::vector<T> values_;
    std::vector<std::uint8_t> set_;
};

// Which geometry a vertex colour applies to.
enum class VertexColourKind { Faces, Edges, Markers };

class Shell {
public:
    // Checks the face list against the point count; nullopt with the reason
    // in `status` when it is malformed.
    static std::optional<Shell> Create(std::span<const Point> points, std::span<const int> faceList, Status& status);

    const std::vector<Point>& Points() const { return points_; }
    const std::vector<int>& FaceList() const { return faceList_; }
    int FaceCount() const { return faceCount_; }

    Status SetFaceColours(int offset, int count, const Rgb* colours);
    Status UnsetFaceColours(int offset, int count);
    const PerElement<Rgb>& FaceColours() const { return faceColours_; }

    Status SetVertexColours(VertexColourKind kind, int offset, int count, const Rgb* colours);
    Status UnsetVertexColours(VertexColourKind kind, int offset, int count);
    const PerElement<Rgb>& VertexColours(VertexColourKind kind) const;

    Status SetVertexNormals(int offset, int count, const Vector* normals);
    Status UnsetVertexNormals(int offset, int count);
    const PerElement<Vector>& VertexNormals() const { return vertexNormals_; }

    // Texture parameters, `width` (1 to 3) values per vertex. A new width
    // drops the parameters set with another width.
    Status SetVertexParameters(int offset, int count, int width, const float* parameters);
    Status UnsetVertexParameters(int offset, int count);
    int ParameterWidth() const { return parameterWidth_; }
    const PerElement<std::array<float, 3>>& VertexParameters() const { return vertexParameters_; }

    // Replaces points [offset, offset + deleteCount) by `inserted`. Faces and
    // holes that use a deleted point are removed; later indices follow.
    Status EditPoints(int offset, int deleteCount, std::span<const Point> inserted);
    // Replaces faces [offset, offset + deleteCount) by the faces of `list`.
    Status EditFaces(int offset, int deleteCount, std::span<const int> list);

    Box Bounds() const;
    // The faces' bounding-volume hierarchy, built on first use and kept
    // until the points or faces change.
    const FaceIndex& Faces() const;

private:
    Shell() = default;
    Status CheckRange(int offset, int count, std::size_t size, const char* what) const;
    PerElement<Rgb>& VertexColourSlot(VertexColourKind kind);

    std::vector<Point> points_;
    std::vector<int> faceList_;
    int faceCount_ = 0;
    PerElement<Rgb> faceColours_;
    std::array<PerElement<Rgb>, 3> vertexColours_;
    PerElement<Vector> vertexNormals_;
    PerElement<std::array<float, 3>> vertexParameters_;
    int parameterWidth_ = 0;
    mutable std::optional<Box> bounds_;
    mutable std::shared_ptr<const FaceIndex> faceIndex_;
};

}  // namespace plat::scene
