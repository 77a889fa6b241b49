#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shapes/kq_mark3d_plane.h"
#include "shapes/plane_file.h"

// The text of a plane file as LoadJGPlaneFile reads it, then the corner
// ordering every load applies to the planes read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlaneParamList planes;
    AppendPlanesFromText(std::string_view(reinterpret_cast<const char*>(data), size), planes);
    for (const auto& plane : planes) CKqMark3DPlane::ReOrderVectorPts(plane->m_Points);
    return 0;
}
