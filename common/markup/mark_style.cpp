/*
 * Turns small type numbers into the texts the scene database takes for dashes, arrowheads and
 * frame weights, and registers the glyphs and line styles those texts name. The lookups read
 * tables by a number counted from 1 and answer any other number with an empty text, which
 * GetLineStyleDef relies on to leave out an arrow or the dashes. Glyphs are defined before the
 * line styles that refer to them. The control-point style is a library segment of its own, and its
 * key is cached in a static member until it is reset.
 */
#include "markup/mark_style.h"

#include <array>
#include <vector>

#include "platform/scene/kit.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace {

struct LineType {
    const char* prop;
    const char* def;
    const char* name;
};

// The row order is the numbering: type 1 is the first row and type 6 the last, so a row inserted
// in between would change the pattern of the higher types.
constexpr std::array<LineType, 6> kLineTypes = {{
    {"---", "dash", "Kq_dash"},
    {"- -", "10 dash, 6 blank", "Kq_dashed"},
    {"...", "1 dash, 3 blank", "Kq_dot"},
    {"-.", "18 dash, 5 blank, 4 dash, 5 blank", "Kq_dahsdot"},
    {"-..", "86 dash, 8 blank, 15 dash, 8 blank, 15 dash, 8 blank", "Kq_doubledotdash"},
    {"center", "100 dash, 10 blank, 20 dash, 10 blank", "Kq_center"},
}};

// Indexed by arrow type minus 1. Each name must also occur in Glyphs(), or a line style would
// refer to a glyph that is not defined here.
constexpr std::array<const char*, 6> kArrowNames = {"Kqg_FilledArrow",   "Kqg_FilledRect",    "Kqg_FilledRound",
                                                    "Kqg_FilledTriangle", "Kqg_FilledRhombus", "Kqg_NormalArrowDef"};

struct Glyph {
    const char* name;
    std::vector<signed char> bytes;
};

const std::vector<Glyph>& Glyphs() {
    static const std::vector<Glyph> glyphs = {
        {"Kqg_FilledArrow", {10, 0, 0, -1, 5, 5, -12, 0, 0, -5, -12, 0, -5, 5, -12, -3, 0}},
        {"Kqg_Arrow", {10, 0, 0, 5, 0, 0, 5, -12, 0, 0, -5, -12, 5, -12, 0}},
        {"Kqg_FilledRect", {10, 0, 0, -1, 5, 4, 4, -4, 4, -4, -4, 4, -4, 4, 4, -3, 0}},
        {"Kqg_Rect", {10, 0, 0, 5, 4, 4, -4, 4, -4, -4, 4, -4, 4, 4, 0}},
        {"Kqg_FilledRhombus", {10, 0, 0, -1, 5, 4, 0, 0, 4, -4, 0, 0, -4, 4, 0, -3, 0}},
        {"Kqg_Rhombus", {10, 0, 0, 5, 4, 0, 4, 0, -4, 0, 0, -4, 4, 0, 0}},
        {"Kqg_Round", {100, 0, 0, -9, -4, -57, -57, 57, 57, 0}},
        {"Kqg_FilledRound", {100, 0, 0, -1, -9, -4, -57, -57, 57, 57, -3, 0}},
        {"Kqg_Triangle", {10, 0, 0, 4, 4, 0, 0, 10, -4, 0, 0, 4, 0}},
        {"Kqg_FilledTriangle", {10, 0, 0, -1, 4, 4, -10, 0, 0, -4, -10, 4, -10, -3, 0}},
        {"Kqg_cross", {10, 0, 0, 2, 10, 0, -10, 0, 2, 0, 10, 0, -10, 0}},
        {"Kqg_NormalArrowDef", {10, 0, 0, 3, 4, -10, 0, 0, -4, -10, 0}},
    };
    return glyphs;
}

// Type 1 gives row 0 and type 6 gives row 5; -1, 0 and 7 give null, which the callers turn into an
// empty text.
const LineType* FindLineType(int type) {
    return type >= 1 && type <= static_cast<int>(kLineTypes.size()) ? &kLineTypes[static_cast<std::size_t>(type - 1)]
                                                                       : nullptr;
}

void DefineGlyphsInOpenSegment() {
    for (const Glyph& glyph : Glyphs()) {
        scene::Define_Glyph(glyph.name, static_cast<int>(glyph.bytes.size()), glyph.bytes.data());
    }
}

// "start arrow = 10 pixel Kqg_FilledArrow, "
std::string ArrowPart(const char* end, int size, const std::string& glyph) {
    return std::string(end) + " arrow =" + plat::sys::FormatC(" %d pixel ", size) + glyph + ", ";
}

// Opens and closes the style segment with its marker settings.
plat::scene::Key BuildControlPointStyle(const char* symbol) {
    const scene::Key key = scene::Open_Segment("?Style Library/Contral_Point_visible");
    scene::Set_Marker_Size(0.4);
    scene::Set_Marker_Symbol(symbol);
    scene::Set_Visibility("markers=on");
    scene::Close_Segment();
    return key;
}

}  // namespace

std::string CMarkStyle::GetArrowDefName(int type) {
    return type >= 1 && type <= static_cast<int>(kArrowNames.size()) ? kArrowNames[static_cast<std::size_t>(type - 1)]
                                                                       : "";
}

std::string CMarkStyle::GetLineTypeDef(int type) {
    const LineType* line = FindLineType(type);
    return line ? line->def : "";
}

std::string CMarkStyle::GetLineTypeDefName(int type) {
    const LineType* line = FindLineType(type);
    return line ? line->name : "";
}

std::string CMarkStyle::GetLineTypeProp(int type) {
    const LineType* line = FindLineType(type);
    return line ? line->prop : "";
}

std::string CMarkStyle::FrameWeightText(double twentieths) {
    // 30 twentieths become "1.500000 pt".
    return plat::sys::FormatC("%f pt", twentieths > 0 ? twentieths / 20.0 : 0.0);
}

void CMarkStyle::DefineGlyph() {
    scene::Open_Segment("/");
    DefineGlyphsInOpenSegment();
    scene::Close_Segment();
}

void CMarkStyle::DefineLineTypes() {
    scene::Open_Segment("/");
    // Patterns name these styles wherever they are set, so the root keeps
    // them once for the database's life.
    if (scene::Show_Line_Style(kLineTypes.front().name).empty()) {
        // The root is already open here, so the glyphs go straight into it. The one name probed
        // above stands for the whole set, since glyphs and styles are defined together.
        DefineGlyphsInOpenSegment();
        for (const LineType& line : kLineTypes) scene::Define_Line_Style(line.name, line.def);
    }
    scene::Close_Segment();
}

std::string CMarkStyle::GetLineStyleDef(int startArrow, int endArrow, int startSize, int endSize, int lineType,
                                        int pixels) {
    // Start arrow 1 of size 2, no end arrow (-1), line type 2 and 5 pixels give "start arrow = 10
    // pixel Kqg_FilledArrow, 10 dash, 6 blank". Each arrow part brings its own trailing comma, so
    // the dash text can follow directly.
    if (startArrow == -1 && endArrow == -1) return GetLineTypeDef(lineType);
    std::string definition;
    const std::string startGlyph = GetArrowDefName(startArrow);
    if (!startGlyph.empty()) definition += ArrowPart("start", startSize * pixels, startGlyph);
    const std::string endGlyph = GetArrowDefName(endArrow);
    if (endArrow != -1 && !endGlyph.empty()) definition += ArrowPart("end", endSize * pixels, endGlyph);
    return definition + GetLineTypeDef(lineType);
}

std::string CMarkStyle::GetLineStyleDefName(int startArrow, int endArrow, int startSize, int endSize, int lineType,
                                            int pixels) {
    // All six inputs are in the name, so two different lines do not overwrite each other's style.
    // The order is not that of the parameters: the arguments 1, 2, 3, 4, 5, 6 give
    // kql_1_5_3_4_2_6.
    const std::string name =
        plat::sys::FormatC("kql_%d_%d_%d_%d_%d_%d", startArrow, lineType, startSize, endSize, endArrow, pixels);
    DefineGlyph();
    scene::Open_Segment("/");
    scene::Define_Line_Style(name, GetLineStyleDef(startArrow, endArrow, startSize, endSize, lineType, pixels));
    scene::Close_Segment();
    return name;
}

plat::scene::Key CMarkStyle::GetContralPointStyleKey() {
    // A key left by CreateContralPointStyle is returned as it is, so the symbol set there stays
    // until MarkStytleInitial resets the key.
    if (m_kContralPointStyle == scene::kNoKey) m_kContralPointStyle = BuildControlPointStyle("()");
    return m_kContralPointStyle;
}

void CMarkStyle::CreateContralPointStyle() { m_kContralPointStyle = BuildControlPointStyle("(*)"); }

void CMarkStyle::MarkStytleInitial() { m_kContralPointStyle = scene::kNoKey; }
