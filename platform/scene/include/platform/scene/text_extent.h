#pragma once
// Text measuring. The renderer supplies real font metrics (FreeType) through
// FontMetrics; until then FixedFontMetrics stands in: every character
// advances 0.6 of the text height, a wide (CJK) character the full height,
// and a line is as high as the text height.
#include <memory>
#include <string_view>

#include "platform/scene/net.h"

namespace plat::scene {

struct TextSize {
    float width = 0;
    float height = 0;
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // The advance width and the height, in pixels, of one line of UTF-8 text
    // in the named font ("" for the default font) at `sizePixels` high.
    virtual TextSize MeasureLine(std::string_view font, std::string_view utf8Line, float sizePixels) const = 0;
};

class FixedFontMetrics final : public FontMetrics {
public:
    TextSize MeasureLine(std::string_view font, std::string_view utf8Line, float sizePixels) const override;
};

// The window that texts are measured for until views give real windows.
struct MeasureWindow {
    int widthPixels = 1000;
    int heightPixels = 1000;
};

// Text height when no text font size is set anywhere on the path.
inline constexpr float kDefaultTextSizeSru = 0.03f;

// The extent of `utf8` (lines separated by '\n') drawn with the net text
// font ("name", "size", "line spacing") and text spacing of `net`, as
// fractions of the window width and height. Sizes in "sru" are fractions
// of the window height, "pt" are at 96 dots per inch, "px" are pixels,
// "wru" and "oru" follow the net camera's field height.
TextSize TextExtent(const NetResolver& net, std::string_view utf8, const FontMetrics& metrics, MeasureWindow window);

}  // namespace plat::scene
