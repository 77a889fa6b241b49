#pragma once
// Small segment steps the parts of a curve chart share.
#include "platform/scene/kit.h"
#include "platform/scene/types.h"

namespace curve_chart {

inline plat::scene::Matrix Translation(float x, float y) {
    plat::scene::Matrix matrix = plat::scene::kIdentityMatrix;
    matrix[12] = x, matrix[13] = y;
    return matrix;
}

// Opens the mark segment and its part `name` below it; false, with nothing
// open, without a mark segment.
inline bool OpenPart(plat::scene::Key mark, const char* name, plat::scene::Key& part) {
    if (mark == plat::scene::kNoKey || !plat::scene::Open_Segment_By_Key(mark)) return false;
    part = plat::scene::Open_Segment(name);
    return true;
}

// Closes a part and the segment it was opened in.
inline void CloseTwo() {
    plat::scene::Close_Segment();
    plat::scene::Close_Segment();
}

}  // namespace curve_chart
