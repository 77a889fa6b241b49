#pragma once
// The colour attribute: per kind of geometry ("faces", "edges", "lines",
// "markers", "text", "windows", ...) a material with channels (diffuse,
// transmission, specular, emission, gloss). Texts accepted are listed in
// the README; read-back is canonical ("faces=red",
// "faces=(diffuse=(r=0.5 g=0 b=1),transmission=(r=0.6 g=0.6 b=0.6))").
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/status.h"
#include "platform/scene/types.h"

namespace plat::scene {

// The RGB value of a named colour ("red", "light gray", ...), if the name is known.
std::optional<Rgb> NamedColour(std::string_view name);

// One colour: RGB values, a named colour, or the name of an image used as
// texture ("colormap").
struct ColourValue {
    Rgb rgb;
    std::string name;  // colour or texture name, empty for plain RGB
    bool texture = false;

    // "red", "(r=1 g=0 b=0)", "r= 1.0 g=0 b=1.0", "(R=1, G=0, B=0)", or a
    // single word that is no colour name (a texture name).
    static std::optional<ColourValue> Parse(std::string_view text);
    std::string Text() const;
    friend bool operator==(const ColourValue&, const ColourValue&) = default;
};

// The colour of one kind: each channel set or not.
struct MaterialColour {
    std::optional<ColourValue> diffuse;
    std::optional<ColourValue> transmission;
    std::optional<ColourValue> specular;
    std::optional<ColourValue> emission;
    std::optional<float> gloss;
    std::vector<std::pair<std::string, std::string>> other;  // channels kept as canonical text

    bool IsEmpty() const;
    // Channels set in `nearer` replace those here.
    void Overlay(const MaterialColour& nearer);
    // Removes the named channel; false when it is no channel name.
    bool UnsetChannel(std::string_view channel);
    std::string Text() const;
};

class ColourSetting {
public:
    // Merges the text into the setting; nothing changes when it is refused.
    Status Set(std::string_view text);
    // "faces" removes the faces colour, "faces=transmission" or
    // "faces=(transmission,gloss)" those channels; "edges=black" the edges colour.
    Status UnsetOne(std::string_view text);
    // Sets the diffuse colour of the geometry kinds (a colour with no kind).
    void SetAll(const ColourValue& colour);

    bool IsEmpty() const { return kinds_.empty(); }
    const MaterialColour* Find(std::string_view kind) const;
    const std::vector<std::pair<std::string, MaterialColour>>& Kinds() const { return kinds_; }
    std::string Text() const;

private:
    MaterialColour& Slot(const std::string& kind);
    std::vector<std::pair<std::string, MaterialColour>> kinds_;
};

// Canonical text of a list of kinds and their materials (Show_Color form).
std::string ColourText(const std::vector<std::pair<std::string, MaterialColour>>& kinds);

}  // namespace plat::scene
