#pragma once
// Fonts through FreeType: one CJK-capable TrueType face, found among the
// Debian font files, serves every face name, so that Chinese and Latin text
// measure and draw alike on every machine. Glyphs are rendered once per size
// and style and kept; the engine may be used from several threads.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat::img {

enum class FontUnit { Points, Pixels };

// A font as callers name it. The face name is kept for callers that compare
// fonts; every name draws with the engine's face.
struct Font {
    std::string face = "Arial";
    double size = 9;
    FontUnit unit = FontUnit::Points;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// Pixels per em of a font at a resolution in dots per inch (points are 1/72
// inch).
double FontPixelSize(const Font& font, double dpi);

// A glyph's coverage: `width` x `height` bytes (0 to 255), placed `left`
// pixels right of the pen and `top` pixels above the baseline.
struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;
    double advance = 0;  // pixels
    std::vector<std::uint8_t> coverage;
};

// The size and style the engine renders glyphs in.
struct GlyphStyle {
    double pixelSize = 12;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const GlyphStyle&, const GlyphStyle&) = default;
};

struct FontMetrics {
    double ascent = 0;      // pixels above the baseline
    double descent = 0;     // pixels below it, positive
    double lineHeight = 0;  // baseline to baseline
};

// One line of laid-out text: glyphs with their pen positions from the line's
// start.
struct TextLine {
    struct Placed {
        std::shared_ptr<const Glyph> glyph;
        double x = 0;
    };
    std::vector<Placed> glyphs;
    double width = 0;
};

// A text laid out in lines (split at "\n"; "\r\n" counts as one break).
struct TextLayout {
    std::vector<TextLine> lines;
    FontMetrics metrics;
    double width = 0;   // the widest line
    double height = 0;  // lines x line height
};

class FontEngine {
public:
    // The files tried in order; the first that FreeType opens is used.
    explicit FontEngine(std::vector<std::filesystem::path> candidates = DefaultFontFiles());
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // The engine the painter and the renderer use unless given another.
    static FontEngine& Shared();
    // The Debian CJK font first, then fonts that have Latin glyphs only.
    static std::vector<std::filesystem::path> DefaultFontFiles();

    // False when no candidate could be opened: text then measures by a fixed
    // metric and draws nothing, and Error() says why.
    bool Available() const;
    const std::filesystem::path& File() const { return file_; }
    const std::string& Error() const { return error_; }

    FontMetrics Metrics(const GlyphStyle& style);
    // The glyph of a Unicode code point; the face's missing-glyph box when it
    // has none.
    std::shared_ptr<const Glyph> GlyphOf(char32_t codePoint, const GlyphStyle& style);
    // UTF-8 text laid out line by line; invalid bytes stand for U+FFFD.
    TextLayout Layout(std::string_view utf8, const GlyphStyle& style);

private:
    struct State;  // the FreeType library, face and glyph cache
    std::unique_ptr<State> state_;
    std::filesystem::path file_;
    std::string error_;
    std::mutex mutex_;  // FreeType faces are not safe to share between threads
};

// Decodes UTF-8; each invalid byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace plat::img
