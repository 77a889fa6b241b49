/*
 * Holds one constant style per look, which CKqRegionMark applies as plain option strings. Marks
 * keep a reference to their style, and these inline constants last as long as the program, so the
 * reference stays good. The initialisers are positional, so a field added to RegionMarkStyle
 * anywhere but at the end shifts the values here.
 */
#pragma once
// The looks of each kind of region shape: magenta outlines drawn in front of
// the mesh, yellow while selected; the plane a green see-through face.
#include "shapes/region_mark.h"

namespace region_styles {

// The restored colour repeats the drawing colour, so that deselecting brings the line back to
// magenta; change both together.
inline constexpr RegionMarkStyle kLine{"lines=on",          "lines=(r= 1.0 g=0 b=1.0)", "depth range=(0,0)", 2,
                                       "lines=yellow",      "lines=(r= 1.0 g=0 b=1.0)", true};
inline constexpr RegionMarkStyle kCircle{"edges=on,faces=off", "edges=(r= 1.0 g=0 b=1.0)", "depth range=(0,0)", 2,
                                         "edges=yellow",       "edges=(r= 1.0 g=0 b=1.0)", true};
// The one kind with a second visibility. SetVisibility sends it right after the first, and the two
// disagree about faces, so their order matters.
inline constexpr RegionMarkStyle kCylinder{"edges=on,faces=off",
                                           "edges=(r= 1.0 g=0 b=1.0),faces=(r=0 g=1.0 b=1.0)",
                                           "depth range=(0,0)",
                                           2,
                                           "edges=yellow,faces=yellow",
                                           "edges=(r= 1.0 g=0 b=1.0),faces=(r=0 g=1.0 b=1.0)",
                                           true,
                                           "everything=off,edges=on,faces=on"};
// The horseshoe's, also the reinforced rectangle's.
inline constexpr RegionMarkStyle kOutline{"lines=on,edges=on",
                                          "lines=(r= 1.0 g=0 b=1.0),edges=(r= 1.0 g=0 b=1.0)",
                                          "depth range=(0,0)",
                                          2,
                                          "lines=yellow",
                                          "lines=(r= 1.0 g=0 b=1.0)",
                                          true};
// Weight 0 makes OpenNewStyledSegment skip the line weight, and the last false keeps highlighting
// from setting a colour lock. The highlight repeats the transmission so that the yellow face stays
// see-through.
inline constexpr RegionMarkStyle kPlane{"everything=on",
                                        "edges = black,faces=green,faces=(transmission=(r= 0.5 g=0.5 b=0.5))",
                                        "depth range = (0, 0)",
                                        0,
                                        "edges = red,faces=yellow,faces=(transmission=(r= 0.5 g=0.5 b=0.5))",
                                        "edges = black,faces=green,faces=(transmission=(r= 0.5 g=0.5 b=0.5))",
                                        false};

}  // namespace region_styles
