#pragma once
// Line patterns, arrow glyphs, arrow-ended line styles and the control-point
// style of marks and mesh drawings. Glyphs and line styles live in the scene
// database's root segment; defining them again replaces them.
#include <string>

#include "platform/scene/types.h"

class CMarkStyle {
public:
    // Key of the control-point style segment; -1 until it is made.
    static inline plat::scene::Key m_kContralPointStyle = plat::scene::kNoKey;

    // Glyph name of an arrow type 1..6; "" for -1 and any other number.
    static std::string GetArrowDefName(int type);
    // Of a line type 1..6: the dash definition, the name of the line style
    // with that definition, and the pattern text; "" for any other number.
    static std::string GetLineTypeDef(int type);
    static std::string GetLineTypeDefName(int type);
    static std::string GetLineTypeProp(int type);
    // The scene's weight text ("%f pt") of a frame width kept in twentieths
    // of a point; a width below zero (-1) is no frame line, weight 0.
    static std::string FrameWeightText(double twentieths);

    // Defines the twelve glyphs in the root segment.
    static void DefineGlyph();
    // Defines the glyphs and the six named line styles of GetLineTypeDefName
    // in the root segment, unless this database has them already.
    static void DefineLineTypes();

    // The definition of a line with optional arrows at its ends, sizes in
    // multiples of `pixels`.
    static std::string GetLineStyleDef(int startArrow, int endArrow, int startSize, int endSize, int lineType,
                                       int pixels);
    // Defines that line style ("kql_..." after the six numbers) and returns its name.
    static std::string GetLineStyleDefName(int startArrow, int endArrow, int startSize, int endSize, int lineType,
                                           int pixels);

    // The style segment that shows control points while their mark is
    // selected; made on first use.
    static plat::scene::Key GetContralPointStyleKey();
    // The same segment with the filled marker symbol, made anew.
    static void CreateContralPointStyle();
    // Forgets the style segment, so that the next use makes it again.
    static void MarkStytleInitial();
};
