#pragma once
// Helpers of the kit that operators and output call.
#include <string>
#include <string_view>

#include "platform/scene/types.h"
#include "platform/scene/utility.h"

namespace plat::scene {

struct HUtility {
    // The extension after the last '.' of the file name (not of a folder),
    // without the dot, as written; "" when there is none.
    static std::string FindFileNameExtension(std::string_view file);
    // What to put before "%p" so that a pointer reads as hexadecimal with
    // "0x": empty here, as "%p" already writes the prefix.
    static const char* extra_pointer_format() { return ""; }
    // The camera's axes as rows: x (to the right of the line of sight with
    // y up, in the left-handed sense: up x (target - position)), y (up) and
    // z (the line of sight), then `translation`. Carries camera-space
    // vectors into world space.
    static void GetMatrixFromCamera(const Point& target, const Point& position, const Vector& up,
                                    const Point& translation, Matrix& out);
    // See platform/scene/utility.h.
    static Key InsertBox(const Point& corner, const Point& oppositeCorner) { return plat::scene::InsertBox(corner, oppositeCorner); }
    static Key InsertRectangle(std::string_view segment, double x0, double y0, double x1, double y1, double z, bool fill) {
        return plat::scene::InsertRectangle(segment, x0, y0, x1, y1, z, fill);
    }
};

}  // namespace plat::scene
