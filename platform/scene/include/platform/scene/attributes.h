#pragma once
// The attributes one segment (or one piece of geometry) sets locally. Every
// member is unset until a call sets it; net values come from NetResolver.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/colour.h"
#include "platform/scene/measure.h"
#include "platform/scene/option_setting.h"
#include "platform/scene/switch_setting.h"
#include "platform/scene/types.h"

namespace plat::scene {

enum class AttributeId {
    Color,
    ColorMap,
    Visibility,
    Selectability,
    RenderingOptions,
    Heuristics,
    TextFont,
    TextAlignment,
    TextSpacing,
    LineWeight,
    EdgeWeight,
    MarkerSize,
    LinePattern,
    EdgePattern,
    FacePattern,
    MarkerSymbol,
    ModellingMatrix,
    UserOptions,
    UserIndex,
    UserValue,
    Conditions,
    Camera,
    LineStyles,
    Glyphs,
    Handedness,
    DriverOptions,
    WindowPattern,
    WindowFrame,
};
inline constexpr int kAttributeCount = static_cast<int>(AttributeId::WindowFrame) + 1;

// "color", "visibility", "rendering options", "user options", ...
std::string_view AttributeName(AttributeId id);
// Accepts the canonical names and their variants ("colour", "user option",
// "modeling matrix", "heuristic", ...).
std::optional<AttributeId> FindAttribute(std::string_view name);
// The canonical name of a known attribute, else the name made canonical.
std::string CanonicalAttributeName(std::string_view name);

struct Attributes {
    std::optional<ColourSetting> color;
    std::optional<std::vector<Rgb>> colorMap;
    std::optional<SwitchSetting> visibility;
    std::optional<SwitchSetting> selectability;
    std::optional<RenderingOptions> renderingOptions;
    std::optional<OptionSetting> heuristics;
    std::optional<OptionSetting> textFont;
    std::optional<std::string> textAlignment;
    std::optional<float> textSpacing;
    std::optional<Measure> lineWeight;
    std::optional<Measure> edgeWeight;
    std::optional<Measure> markerSize;
    std::optional<std::string> linePattern;
    std::optional<std::string> edgePattern;
    std::optional<std::string> facePattern;
    std::optional<std::string> markerSymbol;
    std::optional<Matrix> modellingMatrix;
    std::optional<OptionSetting> userOptions;  // 8-bit and Unicode options alike, as UTF-8
    std::map<long, std::intptr_t> userIndices;
    std::optional<std::intptr_t> userValue;
    std::optional<OptionSetting> conditions;
    std::optional<Camera> camera;
    std::map<std::string, std::string> lineStyles;           // by canonical name
    std::map<std::string, std::vector<signed char>> glyphs;  // by canonical name
    std::optional<std::string> handedness;     // "left" or "right"
    std::optional<OptionSetting> driverOptions;
    std::optional<std::string> windowPattern;  // "solid", "Down", "Up", ... as given
    std::optional<bool> windowFrame;

    bool Has(AttributeId id) const;
    void Unset(AttributeId id);
    bool IsEmpty() const;
};

}  // namespace plat::scene
