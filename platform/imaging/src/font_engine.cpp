/*
 * Measures text and renders its glyphs through FreeType, keeping finished glyphs in a cache.
 * Layout decodes a string, asks GlyphOf for each character and places the results along lines,
 * with line heights from Metrics. The font face and the cache are shared state, so Metrics and
 * GlyphOf take the mutex before touching them. The face is set only during construction, which is
 * why Available reads it without the lock. Without a face, fixed proportions stand in, so layout
 * still gives usable sizes.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/imaging/font.h"

namespace plat::img {
namespace {

// A glyph style in FreeType's 26.6 fixed point, the form the cache keys on.
std::int64_t ToFixed26_6(double pixels)
{
    // Rounding to 1/64 pixel lets nearly equal sizes share a cache entry: 12.3 becomes 787.
    return std::llround((pixels >= 1 ? std::min(pixels, 4096.0) : 1.0) * 64.0);  // NaN too becomes 1 pixel
}

// Text measures when no font file could be opened: half an em for ASCII,
// a whole em for other characters, as CJK glyphs are square.
std::shared_ptr<const Glyph> FixedMetricGlyph(char32_t codePoint, double pixelSize)
{
    // Only the advance is set here; no coverage is filled in.
    auto glyph = std::make_shared<Glyph>();
    glyph->advance = codePoint < 0x80 ? pixelSize * 0.5 : pixelSize;
    return glyph;
}

}  // namespace

double FontPixelSize(const Font& font, double dpi)
{
    // 12 points at 96 dpi are 16 pixels.
    return font.unit == FontUnit::Points ? font.size * dpi / 72.0 : font.size;
}

struct FontEngine::State {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    using Key = std::tuple<std::int64_t, char32_t, bool, bool>;
    // Entries are not evicted. Shared ownership keeps a glyph valid for whoever holds it.
    std::map<Key, std::shared_ptr<const Glyph>> glyphs;

    ~State()
    {
        // The face belongs to the library, so it must go first.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::vector<std::filesystem::path> FontEngine::DefaultFontFiles()
{
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
            "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

// Does not throw when FreeType or the fonts fail: it leaves the face null and the reason in
// error_. Candidates are tried in order and the first that opens wins.
FontEngine::FontEngine(std::vector<std::filesystem::path> candidates) : state_(std::make_unique<State>())
{
    if (FT_Init_FreeType(&state_->library) != 0) {
        state_->library = nullptr;
        error_ = "FreeType could not be started";
        return;
    }
    for (const auto& file : candidates) {
        // Index 0 picks the first face of a .ttc collection.
        if (FT_New_Face(state_->library, file.c_str(), 0, &state_->face) == 0) {
            file_ = file;
            return;
        }
        state_->face = nullptr;
    }
    error_ = "no font file could be opened (install the package fonts-wqy-microhei)";
}

FontEngine::~FontEngine() = default;

FontEngine& FontEngine::Shared()
{
    static FontEngine engine;
    return engine;
}

bool FontEngine::Available() const { return state_->face != nullptr; }

FontMetrics FontEngine::Metrics(const GlyphStyle& style)
{
    const std::int64_t size = ToFixed26_6(style.pixelSize);
    if (!Available()) return {size * 0.8 / 64.0, size * 0.2 / 64.0, size * 1.2 / 64.0};
    std::lock_guard lock(mutex_);
    // Set on every call, as GlyphOf may have left the face at another size. At 72 dpi a point
    // equals a pixel.
    FT_Set_Char_Size(state_->face, 0, size, 72, 72);
    const FT_Size_Metrics& m = state_->face->size->metrics;
    // FreeType gives the descender as negative below the baseline; here it becomes a positive
    // distance.
    return {m.ascender / 64.0, -m.descender / 64.0, m.height / 64.0};
}

std::shared_ptr<const Glyph> FontEngine::GlyphOf(char32_t codePoint, const GlyphStyle& style)
{
    if (!Available()) return FixedMetricGlyph(codePoint, ToFixed26_6(style.pixelSize) / 64.0);
    std::lock_guard lock(mutex_);
    const State::Key key{ToFixed26_6(style.pixelSize), codePoint, style.bold, style.italic};
    auto found = state_->glyphs.find(key);
    if (found != state_->glyphs.end()) return found->second;
    auto glyph = std::make_shared<Glyph>();
    FT_Face face = state_->face;
    FT_Set_Char_Size(face, 0, std::get<0>(key), 72, 72);
    // A character the font lacks maps to index 0, its missing-glyph shape. If loading fails, the
    // empty glyph is cached as well.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = face->glyph;
        glyph->advance = slot->advance.x / 64.0;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (style.bold) {
                // Synthetic bold thickens strokes by a 24th of the em, as
                // typesetters do for faces without a bold member.
                const FT_Pos strength = std::get<0>(key) / 24;
                // Only widens, leaving heights alone. At 16 pixels the strength is 1024 / 24 = 42,
                // or 0.66 pixel, added to the advance too.
                FT_Outline_EmboldenXY(&slot->outline, strength, 0);
                glyph->advance += strength / 64.0;
            }
            if (style.italic) {
                // In 16.16 fixed point 0x3333 is 0.2, so x moves by a fifth of the height above
                // the baseline.
                FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};  // 11 degrees slant
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        // Must follow the bold and italic changes, which work on the outline that this turns into
        // a bitmap.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph->width = static_cast<int>(bitmap.width);
            glyph->height = static_cast<int>(bitmap.rows);
            glyph->left = slot->bitmap_left;
            glyph->top = slot->bitmap_top;
            glyph->coverage.resize(static_cast<std::size_t>(glyph->width) * static_cast<std::size_t>(glyph->height));
            for (int row = 0; row < glyph->height; ++row) {
                // FreeType's rows may be padded, so the step is the pitch, while the copy is
                // packed to the glyph's width. Copying is needed because the next load reuses the
                // slot.
                const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                std::copy(source, source + glyph->width,
                          glyph->coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph->width);
            }
        }
    }
    state_->glyphs.emplace(key, glyph);
    return glyph;
}

TextLayout FontEngine::Layout(std::string_view utf8, const GlyphStyle& style)
{
    TextLayout layout;
    layout.metrics = Metrics(style);
    // There is at least one line, so empty text still has the height of one.
    layout.lines.emplace_back();
    const std::u32string text = DecodeUtf8(utf8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Skips the first half of a CR LF pair, which then counts as one break; a lone CR breaks
        // the line below.
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
        if (c == U'\n' || c == U'\r') {
            layout.lines.emplace_back();
            continue;
        }
        TextLine& line = layout.lines.back();
        auto glyph = GlyphOf(c, style);
        // The width so far is the glyph's x position, so it must be stored before the advance is
        // added.
        line.glyphs.push_back({glyph, line.width});
        line.width += glyph->advance;
    }
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.metrics.lineHeight * static_cast<double>(layout.lines.size());
    return layout;
}

}  // namespace plat::img
