#pragma once
// Net (inherited) attribute values along a path of segments, outermost
// first, optionally ending with a piece of geometry.
//
// Rules, for every attribute but the modelling matrix:
// - the nearest setting wins: geometry over its segment, a segment over its
//   owner; within one segment its own attributes over those of its styles;
// - a style applies when it has no condition or when its condition is on in
//   the net conditions of its segment ("selected", or "!selected" for off);
// - an "attribute lock" in the rendering options of a segment makes the value
//   in force there hold for everything below it.
// The modelling matrix composes: the net matrix carries object coordinates
// of the innermost level to world coordinates.
// Every query costs O(depth of the path).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/attributes.h"
#include "platform/scene/item.h"
#include "platform/scene/status.h"

namespace plat::scene {

class SegmentTree;

class NetResolver {
public:
    // `levels` from the outermost segment to the innermost item; each a
    // segment or (last only) a geometry. A renderer walking through an
    // include passes the includer's levels followed by the included ones.
    explicit NetResolver(std::vector<const Item*> levels);

    // The item and its owners up to the root.
    static NetResolver ForItem(const Item& item);
    // A key path, innermost first, as selections report it: the item, then
    // optionally segments and include keys; at each include the path leaves
    // the included segment for the includer. nullopt with the reason in
    // `status` when the keys do not form such a path.
    static std::optional<NetResolver> ForKeyPath(const SegmentTree& tree, std::span<const Key> keys, Status& status);

    const std::vector<const Item*>& Levels() const { return levels_; }

    std::optional<std::string> Visibility(std::string_view kind) const;
    std::optional<std::string> Selectability(std::string_view kind) const;
    // Every kind named on the path, with its net value; "everything" first when set.
    std::vector<std::pair<std::string, std::string>> Visibilities() const;
    std::vector<std::pair<std::string, std::string>> Selectabilities() const;

    // The channels set for the kind, each from the nearest level that sets it.
    MaterialColour Colour(std::string_view kind) const;
    std::vector<std::pair<std::string, MaterialColour>> Colours() const;

    // An option of rendering options, heuristics, text font, user options,
    // conditions or driver options.
    std::optional<std::string> Option(AttributeId family, std::string_view name) const;
    std::vector<OptionEntry> Options(AttributeId family) const;
    // Whether the attribute (for a kind, or "" for the whole attribute) is
    // locked at the innermost level.
    bool IsLocked(AttributeId id, std::string_view kind = "") const;
    bool Condition(std::string_view name) const;

    std::optional<std::string> TextAlignment() const;
    std::optional<float> TextSpacing() const;
    std::optional<Measure> LineWeight() const;
    std::optional<Measure> EdgeWeight() const;
    std::optional<Measure> MarkerSize() const;
    std::optional<std::string> LinePattern() const;
    std::optional<std::string> EdgePattern() const;
    std::optional<std::string> FacePattern() const;
    std::optional<std::string> MarkerSymbol() const;
    std::optional<std::vector<Rgb>> ColorMap() const;
    std::optional<std::intptr_t> UserIndex(long index) const;
    std::optional<std::intptr_t> UserValue() const;
    std::optional<std::string> LineStyle(std::string_view name) const;
    std::optional<std::vector<signed char>> Glyph(std::string_view name) const;
    // "left" or "right"; unset means left.
    std::optional<std::string> Handedness() const;
    std::optional<std::string> WindowPattern() const;
    std::optional<bool> WindowFrame() const;
    // The nearest camera, or the default camera when the path sets none.
    Camera GetCamera() const;
    Matrix ModellingMatrix() const;

private:
    struct Level {
        const Item* item;
        std::vector<const Attributes*> layers;  // styles first, own attributes last
    };

    // Calls visit(layer) for every layer from the outermost on, stopping
    // below the level where the attribute (for the kind) becomes locked.
    template <class Visit>
    void Walk(AttributeId id, std::string_view kind, Visit visit) const;
    // The nearest value that `get` finds in a layer.
    template <class Get>
    auto Nearest(AttributeId id, std::string_view kind, Get get) const -> decltype(get(std::declval<const Attributes&>()));
    std::optional<OptionEntry> NearestOption(AttributeId family, std::string_view name) const;
    std::optional<std::string> SwitchValue(AttributeId id, std::string_view kind) const;
    std::vector<std::pair<std::string, std::string>> SwitchValues(AttributeId id) const;

    std::vector<const Item*> levels_;
    std::vector<Level> resolved_;
};

}  // namespace plat::scene
