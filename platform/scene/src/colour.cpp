/*
 * Reads and writes colour texts such as "faces=(diffuse=red,gloss=5)" and keeps one material per
 * kind of geometry. ColourSetting splits the text into kinds, ParseMaterial splits a kind's value
 * into channels, and ColourValue::Parse reads a single colour as an RGB triple, a known name or a
 * texture name. New materials are laid over the stored ones channel by channel, so setting one
 * channel keeps the others. The Text methods produce the same notation again.
 */
#include "platform/scene/colour.h"

#include <algorithm>

#include "kinds.h"
#include "platform/scene/option_text.h"
#include "text.h"

namespace plat::scene {
namespace {

struct NamedRgb {
    const char* name;
    Rgb rgb;
};

// NamedColour compares these names with the result of CanonicalName, so a new entry must be
// spelled in that form. Spelling variants such as "gray" and "grey" need entries of their own.
constexpr NamedRgb kNamedColours[] = {
    {"black", {0, 0, 0}},          {"white", {1, 1, 1}},           {"red", {1, 0, 0}},
    {"green", {0, 1, 0}},          {"blue", {0, 0, 1}},            {"yellow", {1, 1, 0}},
    {"cyan", {0, 1, 1}},           {"magenta", {1, 0, 1}},         {"gray", {0.5f, 0.5f, 0.5f}},
    {"grey", {0.5f, 0.5f, 0.5f}},  {"light gray", {0.75f, 0.75f, 0.75f}},
    {"light grey", {0.75f, 0.75f, 0.75f}},                         {"dark gray", {0.25f, 0.25f, 0.25f}},
    {"dark grey", {0.25f, 0.25f, 0.25f}},                          {"orange", {1, 0.5f, 0}},
    {"purple", {0.5f, 0, 0.5f}},   {"pink", {1, 0.75f, 0.8f}},     {"brown", {0.6f, 0.3f, 0.1f}},
};

// The channels that hold a ColourValue. "gloss" is a plain number and is therefore handled apart
// wherever this list is searched.
constexpr const char* kColourChannels[] = {"diffuse", "transmission", "specular", "emission"};

// Digits, '-' and '.' may follow but not lead: "wood-2.png" can be a texture name, "2wood" cannot.
bool IsNameChar(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    return first ? letter : letter || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsTextureName(std::string_view name) {
    if (name.empty() || !IsNameChar(name.front(), true)) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return IsNameChar(c, false); });
}

// "r=1 g=0 b=0" with blanks or commas between the parts and around '='.
std::optional<Rgb> ParseRgbTriple(std::string_view text) {
    Rgb rgb;
    // The channels may come in any order, but each must occur once: "b=1 r=0 g=0" is blue, while
    // "r=1 r=0 b=0" fails at the second r.
    bool seen[3] = {false, false, false};
    std::size_t i = 0;
    const auto skipSeparators = [&] {
        while (i < text.size() && (text::IsBlank(text[i]) || text[i] == ',')) ++i;
    };
    for (int part = 0; part < 3; ++part) {
        skipSeparators();
        if (i >= text.size()) return std::nullopt;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so "R=1" works too.
        const char channel = static_cast<char>(text[i] | 0x20);
        const int index = channel == 'r' ? 0 : channel == 'g' ? 1 : channel == 'b' ? 2 : -1;
        if (index < 0 || seen[index]) return std::nullopt;
        seen[index] = true;
        ++i;
        while (i < text.size() && text::IsBlank(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') return std::nullopt;
        ++i;
        while (i < text.size() && text::IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !text::IsBlank(text[i]) && text[i] != ',') ++i;
        const auto value = text::ParseFloat(text.substr(start, i - start));
        if (!value) return std::nullopt;
        (index == 0 ? rgb.r : index == 1 ? rgb.g : rgb.b) = *value;
    }
    skipSeparators();
    // Text left over after three channels refuses the whole triple, so "r=1 g=0 b=0 x" is no
    // colour.
    if (i != text.size()) return std::nullopt;
    return rgb;
}

std::optional<MaterialColour> ParseMaterial(std::string_view value) {
    MaterialColour material;
    // Tried before the channel list because "(r=1 g=0 b=0)" is parenthesised as well. A plain
    // colour sets only the diffuse channel.
    if (const auto colour = ColourValue::Parse(value)) {
        material.diffuse = *colour;
        return material;
    }
    const auto inner = Parenthesised(value);
    if (!inner) return std::nullopt;
    std::vector<OptionItem> items;
    if (!SplitOptions(*inner, items) || items.empty()) return std::nullopt;
    for (const OptionItem& item : items) {
        const std::string channel = text::CanonicalName(item.name);
        // Without this test the parts of "(r=1,g=0)", which is no full triple, would end up as
        // free channels in `other`.
        if (channel == "r" || channel == "g" || channel == "b") return std::nullopt;  // a broken RGB triple
        // An item without a value is itself the diffuse colour, as "red" in "(red,gloss=5)".
        if (!item.value) {
            const auto colour = ColourValue::Parse(item.name);
            if (!colour) return std::nullopt;
            material.diffuse = *colour;
        } else if (channel == "gloss") {
            const auto gloss = text::ParseFloat(*item.value);
            if (!gloss) return std::nullopt;
            material.gloss = *gloss;
        } else if (std::find(std::begin(kColourChannels), std::end(kColourChannels), channel) !=
                   std::end(kColourChannels)) {
            const auto colour = ColourValue::Parse(*item.value);
            if (!colour) return std::nullopt;
            (channel == "diffuse"        ? material.diffuse
             : channel == "transmission" ? material.transmission
             : channel == "specular"     ? material.specular
                                         : material.emission) = *colour;
        } else {
            // Going through Overlay makes a repeated channel replace its earlier value instead of
            // adding a second entry of the same name.
            MaterialColour other;
            other.other.emplace_back(channel, CanonicalValue(*item.value));
            material.Overlay(other);
        }
    }
    return material;
}

// The fixed channels count even when the material does not set them; other names count only when
// the material holds them. UnsetOne relies on this to tell a channel word from a colour word.
bool IsChannel(const MaterialColour& material, const std::string& name) {
    if (name == "gloss" || std::find(std::begin(kColourChannels), std::end(kColourChannels), name) !=
                               std::end(kColourChannels)) {
        return true;
    }
    return std::any_of(material.other.begin(), material.other.end(), [&](const auto& c) { return c.first == name; });
}

// The kinds that a kind name in a colour text stands for.
std::vector<std::string> ExpandKind(std::string_view name) {
    // A name that stands for one kind still comes back as a list, so the callers loop without a
    // special case.
    const std::string kind = kinds::Canonical(name);
    if (kind == "geometry" || kind == "everything") return kinds::GeometryColourKinds();
    return {kind};
}

}  // namespace

std::optional<Rgb> NamedColour(std::string_view name) {
    const std::string canonical = text::CanonicalName(name);
    for (const NamedRgb& named : kNamedColours) {
        if (canonical == named.name) return named.rgb;
    }
    return std::nullopt;
}

// The order of the tests decides the meaning: "red" would also pass as a texture name, so known
// colours are looked up first. One pair of parentheses is dropped beforehand. A known colour keeps
// its canonical name, a texture its name as written.
std::optional<ColourValue> ColourValue::Parse(std::string_view textValue) {
    std::string_view value = text::Trim(textValue);
    if (const auto inner = Parenthesised(value)) value = text::Trim(*inner);
    if (const auto rgb = ParseRgbTriple(value)) return ColourValue{*rgb, "", false};
    if (const auto named = NamedColour(value)) return ColourValue{*named, text::CanonicalName(value), false};
    if (IsTextureName(value)) return ColourValue{{}, std::string(value), true};
    return std::nullopt;
}

std::string ColourValue::Text() const {
    // A known colour or texture is written by name; only an unnamed colour takes the triple form,
    // which ParseRgbTriple reads back.
    if (!name.empty()) return name;
    return "(r=" + text::FormatNumber(rgb.r) + " g=" + text::FormatNumber(rgb.g) +
           " b=" + text::FormatNumber(rgb.b) + ")";
}

bool MaterialColour::IsEmpty() const {
    return !diffuse && !transmission && !specular && !emission && !gloss && other.empty();
}

// Channels that `nearer` leaves unset keep their value here: red diffuse with gloss 5, overlaid by
// blue diffuse alone, gives blue with gloss 5. New free channels are appended, so the existing
// ones keep their order.
void MaterialColour::Overlay(const MaterialColour& nearer) {
    if (nearer.diffuse) diffuse = nearer.diffuse;
    if (nearer.transmission) transmission = nearer.transmission;
    if (nearer.specular) specular = nearer.specular;
    if (nearer.emission) emission = nearer.emission;
    if (nearer.gloss) gloss = nearer.gloss;
    for (const auto& entry : nearer.other) {
        const auto found = std::find_if(other.begin(), other.end(), [&](const auto& c) { return c.first == entry.first; });
        if (found != other.end()) found->second = entry.second;
        else other.push_back(entry);
    }
}

// Returns false only for a free channel that is not held; a fixed channel gives true even if it
// was unset already.
bool MaterialColour::UnsetChannel(std::string_view channelName) {
    const std::string channel = text::CanonicalName(channelName);
    if (channel == "diffuse") diffuse.reset();
    else if (channel == "transmission") transmission.reset();
    else if (channel == "specular") specular.reset();
    else if (channel == "emission") emission.reset();
    else if (channel == "gloss") gloss.reset();
    else {
        const auto found = std::find_if(other.begin(), other.end(), [&](const auto& c) { return c.first == channel; });
        if (found == other.end()) return false;
        other.erase(found);
    }
    return true;
}

std::string MaterialColour::Text() const {
    // A diffuse colour alone is written bare, as "red", which ParseMaterial reads back as diffuse.
    // With a white transmission added the text becomes "(diffuse=red,transmission=white)".
    const bool onlyDiffuse = diffuse && !transmission && !specular && !emission && !gloss && other.empty();
    if (onlyDiffuse) return diffuse->Text();
    std::vector<std::string> parts;
    if (diffuse) parts.push_back("diffuse=" + diffuse->Text());
    if (transmission) parts.push_back("transmission=" + transmission->Text());
    if (specular) parts.push_back("specular=" + specular->Text());
    if (emission) parts.push_back("emission=" + emission->Text());
    if (gloss) parts.push_back("gloss=" + text::FormatNumber(*gloss));
    for (const auto& [name, value] : other) parts.push_back(name + "=" + value);
    std::string joined = "(";
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "," : "") + parts[i];
    return joined + ")";
}

Status ColourSetting::Set(std::string_view textValue) {
    // A bare colour such as "red" goes to all the geometry colour kinds. A bare texture name is
    // not accepted this way; a texture has to be given for a kind, as in "faces=brick".
    if (const auto colour = ColourValue::Parse(textValue); colour && !colour->texture) {
        SetAll(*colour);
        return Status::Ok();
    }
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    if (items.empty()) return Status::Error("empty colour text");
    // The materials are collected first and stored after the loop, so an error in a later item
    // leaves the setting untouched.
    std::vector<std::pair<std::string, MaterialColour>> parsed;
    for (const OptionItem& item : items) {
        if (!item.value) return Status::Error("no colour given for \"" + item.name + "\"");
        const auto material = ParseMaterial(*item.value);
        if (!material) return Status::Error("malformed colour \"" + *item.value + "\" for \"" + item.name + "\"");
        for (const std::string& kind : ExpandKind(item.name)) parsed.emplace_back(kind, *material);
    }
    // Applied in the order of the text, so a later item wins: "geometry=red,edges=blue" leaves the
    // edges blue.
    for (const auto& [kind, material] : parsed) Slot(kind).Overlay(material);
    return Status::Ok();
}

// Only the diffuse channel is given, so a gloss or specular colour set earlier for a kind
// survives.
void ColourSetting::SetAll(const ColourValue& colour) {
    MaterialColour material;
    material.diffuse = colour;
    for (const std::string& kind : kinds::GeometryColourKinds()) Slot(kind).Overlay(material);
}

// Removes whole kinds or single channels of them. A kind that is not set is passed over without an
// error.
Status ColourSetting::UnsetOne(std::string_view textValue) {
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    for (const OptionItem& item : items) {
        for (const std::string& kind : ExpandKind(item.name)) {
            const auto found = std::find_if(kinds_.begin(), kinds_.end(), [&](const auto& k) { return k.first == kind; });
            if (found == kinds_.end()) continue;
            // "faces=transmission" names channels; "edges=black" names a colour, so the whole kind goes.
            bool channelsOnly = item.value.has_value();
            std::vector<std::string> channels;
            if (item.value) {
                for (const OptionItem& channel : ListItems(*item.value)) {
                    const std::string name = text::CanonicalName(channel.name);
                    // One word that has a value or is no channel of this kind is enough to drop
                    // the whole kind. With diffuse and gloss set on faces, "faces=gloss" leaves
                    // the diffuse colour, while "faces=blue" removes both.
                    if (channel.value || !IsChannel(found->second, name)) channelsOnly = false;
                    channels.push_back(name);
                }
            }
            if (channelsOnly) {
                for (const std::string& channel : channels) found->second.UnsetChannel(channel);
            }
            // A kind whose last channel has just gone is erased as well. Erasing invalidates
            // `found`, which is searched afresh for the next kind.
            if (!channelsOnly || found->second.IsEmpty()) kinds_.erase(found);
        }
    }
    return Status::Ok();
}

// The pointer leads into kinds_, so it must not be kept across a change to the setting, which may
// move or erase entries.
const MaterialColour* ColourSetting::Find(std::string_view kind) const {
    const std::string canonical = kinds::Canonical(kind);
    for (const auto& [name, material] : kinds_) {
        if (name == canonical) return &material;
    }
    return nullptr;
}

std::string ColourSetting::Text() const { return ColourText(kinds_); }

// Compares the name as given, so `kind` must already be canonical. The reference holds only until
// kinds_ changes again; the callers therefore overlay at once.
MaterialColour& ColourSetting::Slot(const std::string& kind) {
    for (auto& [name, material] : kinds_) {
        if (name == kind) return material;
    }
    return kinds_.emplace_back(kind, MaterialColour{}).second;
}

std::string ColourText(const std::vector<std::pair<std::string, MaterialColour>>& kinds) {
    std::string joined;
    for (const auto& [kind, material] : kinds) {
        // An empty material would be written as "()", which ParseMaterial refuses.
        if (material.IsEmpty()) continue;
        if (!joined.empty()) joined += ",";
        joined += kind + "=" + material.Text();
    }
    return joined;
}

}  // namespace plat::scene
