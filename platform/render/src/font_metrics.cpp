#include "platform/imaging/font.h"
#include "platform/render/renderer.h"
#include "text_font.h"

namespace plat::render {
namespace {

// Measures with the fonts the renderer draws with, so that text extents the
// scene reports match the pixels.
class RendererFontMetrics final : public scene::FontMetrics {
public:
    scene::TextSize MeasureLine(std::string_view font, std::string_view utf8Line, float sizePixels) const override
    {
        const img::Font style = detail::FontStyleOfName(font);
        const img::TextLayout layout = img::FontEngine::Shared().Layout(utf8Line, {sizePixels, style.bold, style.italic});
        return {static_cast<float>(layout.width), static_cast<float>(layout.metrics.lineHeight)};
    }
};

}  // namespace

std::shared_ptr<const scene::FontMetrics> MakeFontMetrics() { return std::make_shared<RendererFontMetrics>(); }

}  // namespace plat::render
