// Attribute setters of CComFunction: each acts on the segment (or geometry)
// the caller has opened.
#include <array>

#include "foundation/com_function.h"
#include "markup/mark_style.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace {

// NaN fails both comparisons, so it is refused like a value outside 0 to 1.
bool IsFraction(double value) { return value >= 0 && value <= 1; }

// All three channels are checked before anything is written, so one bad channel drops the whole
// call and the segment keeps the colour it had: (0.5, 1.2, 0) changes nothing. The public colour
// setters differ only in the geometry kind they pass here.
void SetColourOf(const char* kind, const float rgb[3]) {
    if (!IsFraction(rgb[0]) || !IsFraction(rgb[1]) || !IsFraction(rgb[2])) return;
    scene::Set_Color(plat::sys::FormatC("%s= (r=%f g=%f b=%f)", kind, rgb[0], rgb[1], rgb[2]));
}

// One opacity figure goes into all three channels, so the transmission is grey. Two decimals are
// written, which makes the finest step 0.01: 0.126 arrives as 0.13 and 0.004 as 0.00.
void SetTransmissionOf(const char* kind, double t) {
    if (!IsFraction(t)) return;
    scene::Set_Color(plat::sys::FormatC("%s =(transmission=(r= %.2f g=%.2f b=%.2f ))", kind, t, t, t));
}

// Any non-zero value counts as on, negative ones included.
void SetVisibilityOf(const char* kind, int visible) {
    scene::Set_Visibility(std::string(kind) + (visible ? "=on" : "=off"));
}

}  // namespace

void CComFunction::SetLineColor(const float rgb[3]) { SetColourOf("polylines", rgb); }
void CComFunction::SetVariantLineColor(const float rgb[3]) { SetColourOf("lines", rgb); }
void CComFunction::SetEdgeColor(const float rgb[3]) { SetColourOf("edges", rgb); }
void CComFunction::SetFillColor(const float rgb[3]) { SetColourOf("faces", rgb); }
void CComFunction::SetTextColor(const float rgb[3]) { SetColourOf("lines", rgb); }

void CComFunction::SetLineTransp(double t) { SetTransmissionOf("polylines", t); }
void CComFunction::SetEdgeTransp(double t) { SetTransmissionOf("edges", t); }
void CComFunction::SetFillTransp(double t) { SetTransmissionOf("faces", t); }
void CComFunction::SetTextTransp(double t) { SetTransmissionOf("text", t); }

void CComFunction::SetLineVisible(int visible) { SetVisibilityOf("polylines", visible); }
void CComFunction::SetEdgeVisible(int visible) { SetVisibilityOf("edges", visible); }
void CComFunction::SetFaceVisible(int visible) { SetVisibilityOf("faces", visible); }
void CComFunction::SetTextVisible(int visible) { SetVisibilityOf("text", visible); }
void CComFunction::SetXWJTextVisible(int visible) { SetVisibilityOf("lines", visible); }

void CComFunction::SetLineWeight(double weight) { scene::Set_Line_Weight(weight); }
void CComFunction::SetEdgeWeight(double weight) { scene::Set_Edge_Weight(weight); }
// The weight is given in points and the unit travels in the text, while SetEdgeWeight hands on a
// bare number without a unit.
void CComFunction::SetVariantEdgeWeight(double points) {
    scene::Set_Variable_Edge_Weight(plat::sys::FormatC("%f pt", points));
}

// An empty name is ignored, so the segment keeps its present pattern and is not reset.
void CComFunction::SetLinePattern(const std::string& pattern) {
    if (!pattern.empty()) scene::Set_Line_Pattern(pattern);
}

// The type is first turned into its definition name, and a type without one ends the call before
// anything is defined or set. The line types are defined ahead of the last call because that call
// refers to the pattern by name only.
void CComFunction::SetLinePattern(int lineType) {
    const std::string name = CMarkStyle::GetLineTypeDefName(lineType);
    if (name.empty()) return;
    CMarkStyle::DefineLineTypes();
    scene::Set_Line_Pattern(name);
}

void CComFunction::SetEdgePattern(const std::string& pattern) {
    if (!pattern.empty()) scene::Set_Edge_Pattern(pattern);
}

// Goes through the text overload, so a type whose property text is empty leaves the edge pattern
// unchanged.
void CComFunction::SetEdgePattern(int lineType) { SetEdgePattern(CMarkStyle::GetLineTypeProp(lineType)); }

void CComFunction::SetFacePattern(const std::string& pattern) { scene::Set_Face_Pattern(pattern); }

void CComFunction::SetFacePattern(int pattern) {
    // The position in this table is the code callers pass, so new patterns belong at the end;
    // inserting one would renumber those behind it. Code 0 is "solid" and 4 is "//". The entry for
    // code 5 is a single backslash, escaped here.
    static constexpr std::array<const char*, 9> kPatterns = {"solid", "##", "||", "==", "//", "\\", "::", "<><>", "[] []"};
    if (pattern >= 0 && pattern < static_cast<int>(kPatterns.size())) {
        scene::Set_Face_Pattern(kPatterns[static_cast<std::size_t>(pattern)]);
    }
}

void CComFunction::SetImageColor(int tint) {
    static constexpr std::array<const char*, 7> kTints = {"white", "green", "blue", "yellow", "black", "red", "gray"};
    // Codes 0 to 6 pick a tint from the table. The code just past its end, 7 with the present
    // table, removes the tint option again, so adding a colour also moves that code. Other values
    // do nothing.
    if (tint >= 0 && tint < static_cast<int>(kTints.size())) {
        scene::Set_Rendering_Options(std::string("image tint=") + kTints[static_cast<std::size_t>(tint)]);
    } else if (tint == static_cast<int>(kTints.size())) {
        scene::UnSet_One_Rendering_Option("image tint");
    }
}

void CComFunction::SetTextFont(const std::string& face) {
    if (face.empty()) return;
    // The search starts at the second character, so an opening quote alone does not count. 'Arial'
    // with its closing quote is passed as it stands, while plain Arial gets quotes put round it.
    const bool quotedInside = face.find('\'', 1) != std::string::npos;
    scene::Set_Text_Font("name=" + (quotedInside ? face : "'" + face + "'"));
}

// Zero, negative and NaN sizes fail the test and leave the font size as it was.
void CComFunction::SetTextFontSize(double points) {
    if (points > 0) scene::Set_Text_Font(plat::sys::FormatC("size=%f pt", points));
}

void CComFunction::SetTextFontLineSpacing(double spacing) {
    if (spacing > 0) scene::Set_Text_Font(plat::sys::FormatC("line spacing=%f", spacing));
}

void CComFunction::SetTextAlignMent(int horizontal, int vertical) {
    static constexpr std::array<const char*, 3> kAcross = {"<", "*", ">"};
    static constexpr std::array<const char*, 3> kUpDown = {"^", "*", "v"};
    // The old alignment is removed before the new one is built, so a call with both codes out of
    // range ends with no alignment set on the segment.
    scene::UnSet_Text_Alignment();
    std::string alignment;
    // Each valid code adds one character, horizontal first: (0, 2) gives "<v". A code outside 0 to
    // 2 adds nothing, and the text then holds only the other direction.
    if (horizontal >= 0 && horizontal < 3) alignment += kAcross[static_cast<std::size_t>(horizontal)];
    if (vertical >= 0 && vertical < 3) alignment += kUpDown[static_cast<std::size_t>(vertical)];
    if (!alignment.empty()) scene::Set_Text_Alignment(alignment);
}

// Suffixes are added in a fixed order that differs from the parameter order, because the result
// serves as a name and must come out the same each time. Italic with weight 700 turns "Arial" into
// "Arial-GDI-VECTOR-ITALIC-BOLD". Only exactly 700 counts as bold; 600 or 800 adds nothing.
std::string CComFunction::GetTextFontName(const std::string& face, int underline, int strikeOut, int italic,
                                          long weight) {
    std::string name = face + "-GDI-VECTOR";
    if (italic) name += "-ITALIC";
    if (underline) name += "-UNDERLINE";
    if (strikeOut) name += "-STRIKEOUT";
    if (weight == 700) name += "-BOLD";
    return name;
}

// The option's text comes with one enclosing character at each end, which is cut off: "[abc]"
// becomes "abc". A text of one character or none returns 0 and stays in value as read. Two
// characters give an empty value with result 1.
int CComFunction::Readstr(const std::string& name, std::string& value) {
    value = scene::PShow_One_Net_User_Option(name);
    if (value.size() <= 1) return 0;
    value = value.substr(1, value.size() - 2);
    return 1;
}
