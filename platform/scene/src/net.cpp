/*
 * Works out the net attributes of an item, meaning the values in force after those of its owners,
 * their styles and the item itself are combined. The constructor turns a list of items, outermost
 * first, into levels with ordered layers of attributes. Walk passes through these layers, later
 * ones override earlier ones, and a lock ends the walk. Most getters are built on it through
 * Nearest. The resolver keeps plain pointers into the tree, so it must not be used after those
 * items or attributes are gone.
 */
#include "platform/scene/net.h"

#include <algorithm>

#include "kinds.h"
#include "platform/scene/maths.h"
#include "platform/scene/tree.h"
#include "text.h"

namespace plat::scene {
namespace {

// Gives access to the option list of a family. The result is null if this layer doesn't set the
// family, or if the attribute isn't held as a list of options.
const OptionSetting* Family(const Attributes& attributes, AttributeId family) {
    switch (family) {
    case AttributeId::RenderingOptions:
        return attributes.renderingOptions ? &attributes.renderingOptions->Options() : nullptr;
    case AttributeId::Heuristics: return attributes.heuristics ? &*attributes.heuristics : nullptr;
    case AttributeId::TextFont: return attributes.textFont ? &*attributes.textFont : nullptr;
    case AttributeId::UserOptions: return attributes.userOptions ? &*attributes.userOptions : nullptr;
    case AttributeId::Conditions: return attributes.conditions ? &*attributes.conditions : nullptr;
    case AttributeId::DriverOptions: return attributes.driverOptions ? &*attributes.driverOptions : nullptr;
    default: return nullptr;
    }
}

const SwitchSetting* Switches(const Attributes& attributes, AttributeId id) {
    // Any id other than Visibility is taken as selectability, so callers must pass one of these
    // two.
    const auto& setting = id == AttributeId::Visibility ? attributes.visibility : attributes.selectability;
    return setting ? &*setting : nullptr;
}

// Skips duplicates and keeps the order in which names first appear, which becomes the order of the
// lists returned to callers.
void AddName(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// "selected" holds when the condition is on, "!selected" when it is not.
bool Holds(std::string_view condition, const OptionSetting& conditions) {
    std::string name = text::CanonicalName(condition);
    const bool negated = !name.empty() && name.front() == '!';
    if (negated) name = text::CanonicalName(name.substr(1));
    const auto value = conditions.Find(name);
    // A condition that nobody has set counts as off. For "!selected" the left side is then false
    // and negated is true, so the condition holds.
    return (value && IsOnValue(*value)) != negated;
}

}  // namespace

// Expects the levels from outermost to innermost. Conditions are collected on the way down, so a
// style is judged by those set at its own level and further out, and not by those of segments
// below it.
NetResolver::NetResolver(std::vector<const Item*> levels) : levels_(std::move(levels)) {
    OptionSetting conditions(OptionSetting::Style::Switches);
    for (const Item* item : levels_) {
        Level level{item, {}};
        const Attributes* own = item->LocalAttributes();
        // Done before the styles of this level are looked at, so a condition set on a segment
        // already decides about the styles in that same segment.
        if (own && own->conditions) {
            for (const OptionEntry& entry : own->conditions->Entries()) conditions.Put(entry);
        }
        if (item->Kind() == ItemKind::Segment) {
            for (const auto& content : static_cast<const Segment*>(item)->Contents()) {
                if (content->Kind() != ItemKind::Style) continue;
                const auto& style = static_cast<const Reference&>(*content);
                // A style contributes the attributes set directly on its target. The target's
                // owners and the styles inside it play no part.
                const Attributes* styled = style.Target().LocalAttributes();
                if (styled && (style.Condition().empty() || Holds(style.Condition(), conditions))) {
                    level.layers.push_back(styled);
                }
            }
        }
        // Added after the styles, so that what is set on the item itself overrides them.
        if (own) level.layers.push_back(own);
        resolved_.push_back(std::move(level));
    }
}

// Climbs the owners from the item to the root and then reverses the list, because the constructor
// wants the root first.
NetResolver NetResolver::ForItem(const Item& item) {
    std::vector<const Item*> levels;
    for (const Item* level = &item; level; level = level->Owner()) levels.push_back(level);
    std::reverse(levels.begin(), levels.end());
    return NetResolver(std::move(levels));
}

// Builds the levels for one particular use of an included segment. The keys run from the innermost
// item outwards. For a geometry in segment S, shown by an include in segment A, the path is the
// geometry and the include, and the levels become the owners of A, A, S and the geometry.
std::optional<NetResolver> NetResolver::ForKeyPath(const SegmentTree& tree, std::span<const Key> keys, Status& status) {
    if (keys.empty()) {
        status = Status::Error("empty key path");
        return std::nullopt;
    }
    const Item* current = tree.Find(keys.front());
    // Includes and styles are references without a place to start climbing from, so the path can't
    // begin with one.
    if (!current || current->Kind() == ItemKind::Include || current->Kind() == ItemKind::Style) {
        status = Status::Error("key path does not start with a segment or geometry");
        return std::nullopt;
    }
    std::vector<const Item*> innermostFirst;
    // Runs one step past the last key. That extra step has no include and climbs from the last
    // position to the root.
    for (std::size_t i = 1; i <= keys.size(); ++i) {
        const Reference* include = nullptr;
        if (i < keys.size()) {
            const Item* item = tree.Find(keys[i]);
            if (!item) {
                status = Status::Error("unknown key " + std::to_string(keys[i]) + " in key path");
                return std::nullopt;
            }
            if (item->Kind() != ItemKind::Include) continue;  // segments on the way only confirm it
            include = static_cast<const Reference*>(item);
        }
        // Climb to the included segment (or to the root when no include follows).
        const Segment* stop = include ? &include->Target() : nullptr;
        // If the included segment is found, the break leaves current set. A null current after the
        // loop means the root was passed. Without an include stop is null, so the climb ends at
        // the root, as intended.
        for (; current; current = current->Owner()) {
            innermostFirst.push_back(current);
            if (current == stop) break;
        }
        if (include && !current) {
            status = Status::Error("key path does not pass through the segment that include " +
                                   std::to_string(include->GetKey()) + " includes");
            return std::nullopt;
        }
        // Continues from the segment that holds the include, so attributes are inherited from the
        // place of use and not from the owners of the included segment.
        if (include) current = include->Owner();
        else break;
    }
    std::reverse(innermostFirst.begin(), innermostFirst.end());
    status = Status::Ok();
    return NetResolver(std::move(innermostFirst));
}

// Calls visit for each layer from the outermost inwards, until a lock for this attribute and kind
// takes effect. The lock is examined after all layers of a level, so the level that sets a lock
// can still set the value, and a later layer of that level can lift the lock again. Levels further
// in can do neither.
template <class Visit>
void NetResolver::Walk(AttributeId id, std::string_view kind, Visit visit) const {
    const std::string_view attribute = AttributeName(id);
    std::optional<bool> lock;
    for (const Level& level : resolved_) {
        for (const Attributes* layer : level.layers) {
            visit(*layer);
            if (layer->renderingOptions) {
                // A layer that says nothing about this attribute leaves the earlier setting in
                // force.
                if (const auto setting = layer->renderingOptions->Locks().Lookup(attribute, kind)) lock = setting;
            }
        }
        if (lock.value_or(false)) return;  // a lock holds for everything below
    }
}

// Keeps the last value found, which is the innermost one not cut off by a lock. The getter must
// return an optional, and the result is empty if no visited layer has a value.
template <class Get>
auto NetResolver::Nearest(AttributeId id, std::string_view kind, Get get) const
    -> decltype(get(std::declval<const Attributes&>())) {
    decltype(get(std::declval<const Attributes&>())) value{};
    Walk(id, kind, [&](const Attributes& layer) {
        if (auto found = get(layer)) value = std::move(found);
    });
    return value;
}

// Follows the same lock rule as Walk and has to change together with it. It is also true if the
// lock is set at the innermost level itself.
bool NetResolver::IsLocked(AttributeId id, std::string_view kind) const {
    const std::string_view attribute = AttributeName(id);
    std::optional<bool> lock;
    for (const Level& level : resolved_) {
        for (const Attributes* layer : level.layers) {
            if (!layer->renderingOptions) continue;
            if (const auto setting = layer->renderingOptions->Locks().Lookup(attribute, kind)) lock = setting;
        }
        if (lock.value_or(false)) return true;
    }
    return false;
}

std::optional<std::string> NetResolver::SwitchValue(AttributeId id, std::string_view kind) const {
    return Nearest(id, kind, [&](const Attributes& a) -> std::optional<std::string> {
        const SwitchSetting* setting = Switches(a, id);
        return setting ? setting->Find(kind) : std::nullopt;
    });
}

// Collects the kinds named in any layer first and then resolves each through SwitchValue, so locks
// act on each kind separately. "everything" comes first in the result, if some layer sets it.
std::vector<std::pair<std::string, std::string>> NetResolver::SwitchValues(AttributeId id) const {
    bool anyEverything = false;
    std::vector<std::string> kinds;
    for (const Level& level : resolved_) {
        for (const Attributes* layer : level.layers) {
            const SwitchSetting* setting = Switches(*layer, id);
            if (!setting) continue;
            anyEverything = anyEverything || setting->Everything().has_value();
            for (const auto& [kind, value] : setting->Kinds()) AddName(kinds, kind);
        }
    }
    std::vector<std::pair<std::string, std::string>> values;
    if (anyEverything) {
        if (auto everything = SwitchValue(id, "everything")) values.emplace_back("everything", *everything);
    }
    for (const std::string& kind : kinds) {
        // The name may come from a layer behind a lock. It then has no net value and is left out.
        if (auto value = SwitchValue(id, kind)) values.emplace_back(kind, *value);
    }
    return values;
}

std::optional<std::string> NetResolver::Visibility(std::string_view kind) const {
    return SwitchValue(AttributeId::Visibility, kind);
}
std::optional<std::string> NetResolver::Selectability(std::string_view kind) const {
    return SwitchValue(AttributeId::Selectability, kind);
}
std::vector<std::pair<std::string, std::string>> NetResolver::Visibilities() const {
    return SwitchValues(AttributeId::Visibility);
}
std::vector<std::pair<std::string, std::string>> NetResolver::Selectabilities() const {
    return SwitchValues(AttributeId::Selectability);
}

// Merges instead of replacing: each layer's material is laid over what the outer layers gave, so
// an inner level can change one part of a colour and keep the rest.
MaterialColour NetResolver::Colour(std::string_view kind) const {
    MaterialColour colour;
    Walk(AttributeId::Color, kind, [&](const Attributes& layer) {
        if (!layer.color) return;
        if (const MaterialColour* set = layer.color->Find(kind)) colour.Overlay(*set);
    });
    return colour;
}

std::vector<std::pair<std::string, MaterialColour>> NetResolver::Colours() const {
    std::vector<std::string> kinds;
    for (const Level& level : resolved_) {
        for (const Attributes* layer : level.layers) {
            if (!layer->color) continue;
            for (const auto& [kind, material] : layer->color->Kinds()) AddName(kinds, kind);
        }
    }
    std::vector<std::pair<std::string, MaterialColour>> colours;
    for (const std::string& kind : kinds) {
        MaterialColour colour = Colour(kind);
        // Empty if the layers that set this kind all lie behind a lock.
        if (!colour.IsEmpty()) colours.emplace_back(kind, std::move(colour));
    }
    return colours;
}

std::optional<OptionEntry> NetResolver::NearestOption(AttributeId family, std::string_view name) const {
    // Locks are stored apart from the ordinary rendering options, so this name would not be found
    // among them. Its entry is made from the lock text of the nearest layer that has any locks.
    if (family == AttributeId::RenderingOptions && text::CanonicalName(name) == "attribute lock") {
        return Nearest(family, "", [](const Attributes& a) -> std::optional<OptionEntry> {
            if (!a.renderingOptions || a.renderingOptions->Locks().IsEmpty()) return std::nullopt;
            return OptionEntry{"attribute lock", a.renderingOptions->Locks().Text()};
        });
    }
    return Nearest(family, "", [&](const Attributes& a) -> std::optional<OptionEntry> {
        const OptionSetting* options = Family(a, family);
        const OptionEntry* entry = options ? options->FindEntry(name) : nullptr;
        return entry ? std::optional<OptionEntry>(*entry) : std::nullopt;
    });
}

// An option that is set without a value gives an empty text, which callers can tell from nullopt
// for an option that isn't set.
std::optional<std::string> NetResolver::Option(AttributeId family, std::string_view name) const {
    const auto entry = NearestOption(family, name);
    if (!entry) return std::nullopt;
    return entry->value.value_or("");
}

// Gathers the names from all layers, then asks NearestOption for each, so the list agrees with
// asking for the options one by one.
std::vector<OptionEntry> NetResolver::Options(AttributeId family) const {
    std::vector<std::string> names;
    for (const Level& level : resolved_) {
        for (const Attributes* layer : level.layers) {
            if (family == AttributeId::RenderingOptions && layer->renderingOptions &&
                !layer->renderingOptions->Locks().IsEmpty()) {
                // Added by hand because the locks are not among the entries read below.
                AddName(names, "attribute lock");
            }
            if (const OptionSetting* options = Family(*layer, family)) {
                for (const OptionEntry& entry : options->Entries()) AddName(names, entry.name);
            }
        }
    }
    std::vector<OptionEntry> entries;
    for (const std::string& name : names) {
        if (auto entry = NearestOption(family, name)) entries.push_back(std::move(*entry));
    }
    return entries;
}

// A condition that isn't set anywhere is off, the same rule that Holds applies to styles.
bool NetResolver::Condition(std::string_view name) const {
    const auto value = Option(AttributeId::Conditions, name);
    return value && IsOnValue(*value);
}

// This and the similar getters below take the whole value from the nearest layer that sets it. The
// kind is empty because these attributes are not split by kind.
std::optional<std::string> NetResolver::TextAlignment() const {
    return Nearest(AttributeId::TextAlignment, "", [](const Attributes& a) { return a.textAlignment; });
}
std::optional<float> NetResolver::TextSpacing() const {
    return Nearest(AttributeId::TextSpacing, "", [](const Attributes& a) { return a.textSpacing; });
}
std::optional<Measure> NetResolver::LineWeight() const {
    return Nearest(AttributeId::LineWeight, "", [](const Attributes& a) { return a.lineWeight; });
}
std::optional<Measure> NetResolver::EdgeWeight() const {
    return Nearest(AttributeId::EdgeWeight, "", [](const Attributes& a) { return a.edgeWeight; });
}
std::optional<Measure> NetResolver::MarkerSize() const {
    return Nearest(AttributeId::MarkerSize, "", [](const Attributes& a) { return a.markerSize; });
}
std::optional<std::string> NetResolver::LinePattern() const {
    return Nearest(AttributeId::LinePattern, "", [](const Attributes& a) { return a.linePattern; });
}
std::optional<std::string> NetResolver::EdgePattern() const {
    return Nearest(AttributeId::EdgePattern, "", [](const Attributes& a) { return a.edgePattern; });
}
std::optional<std::string> NetResolver::FacePattern() const {
    return Nearest(AttributeId::FacePattern, "", [](const Attributes& a) { return a.facePattern; });
}
std::optional<std::string> NetResolver::MarkerSymbol() const {
    return Nearest(AttributeId::MarkerSymbol, "", [](const Attributes& a) { return a.markerSymbol; });
}
// The map is replaced as a whole, so a shorter map further in hides all entries of the outer one.
std::optional<std::vector<Rgb>> NetResolver::ColorMap() const {
    return Nearest(AttributeId::ColorMap, "", [](const Attributes& a) { return a.colorMap; });
}
std::optional<std::intptr_t> NetResolver::UserValue() const {
    return Nearest(AttributeId::UserValue, "", [](const Attributes& a) { return a.userValue; });
}

// Each index is resolved by itself: a level that sets index 2 leaves an outer value for index 1
// visible. A stored 0 counts as a value and differs from an empty result.
std::optional<std::intptr_t> NetResolver::UserIndex(long index) const {
    return Nearest(AttributeId::UserIndex, "", [&](const Attributes& a) -> std::optional<std::intptr_t> {
        const auto found = a.userIndices.find(index);
        return found == a.userIndices.end() ? std::nullopt : std::optional<std::intptr_t>(found->second);
    });
}

std::optional<std::string> NetResolver::LineStyle(std::string_view name) const {
    // The map is searched by the canonical form of the name, so its keys must have been stored in
    // that form.
    const std::string canonical = text::CanonicalName(name);
    return Nearest(AttributeId::LineStyles, "", [&](const Attributes& a) -> std::optional<std::string> {
        const auto found = a.lineStyles.find(canonical);
        return found == a.lineStyles.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
}

std::optional<std::vector<signed char>> NetResolver::Glyph(std::string_view name) const {
    const std::string canonical = text::CanonicalName(name);
    // Returns a copy of the glyph data, which stays valid after the layer it came from has
    // changed.
    return Nearest(AttributeId::Glyphs, "", [&](const Attributes& a) -> std::optional<std::vector<signed char>> {
        const auto found = a.glyphs.find(canonical);
        return found == a.glyphs.end() ? std::nullopt : std::optional<std::vector<signed char>>(found->second);
    });
}

std::optional<std::string> NetResolver::Handedness() const {
    return Nearest(AttributeId::Handedness, "", [](const Attributes& a) { return a.handedness; });
}
std::optional<std::string> NetResolver::WindowPattern() const {
    return Nearest(AttributeId::WindowPattern, "", [](const Attributes& a) { return a.windowPattern; });
}
std::optional<bool> NetResolver::WindowFrame() const {
    return Nearest(AttributeId::WindowFrame, "", [](const Attributes& a) { return a.windowFrame; });
}

// The camera is taken as one piece from the nearest layer. If no layer sets one, the default
// Camera is returned, so callers need no empty case.
Camera NetResolver::GetCamera() const {
    return Nearest(AttributeId::Camera, "", [](const Attributes& a) { return a.camera; }).value_or(Camera{});
}

// Multiplies the matrices of all levels, so each adds to the outer ones instead of replacing them.
// It reads the item's own attributes directly, so styles and locks have no effect here.
Matrix NetResolver::ModellingMatrix() const {
    Matrix net = kIdentityMatrix;
    for (const Level& level : resolved_) {
        const Attributes* own = level.item->LocalAttributes();
        // The inner matrix is on the left and acts first. If the outer level moves x by 10 and the
        // inner one doubles it, x = 1 becomes 2 and then 12.
        if (own && own->modellingMatrix) Compute_Matrix_Product(*own->modellingMatrix, net, net);
    }
    return net;
}

}  // namespace plat::scene
