#pragma once
// The probes: a probe point, and a probe line divided into equal parts whose
// division points (both ends included) are where values are taken. Each
// record owns its segment in the scene and deletes it when destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/mpoint3.h"
#include "platform/scene/types.h"

// The largest division count a probe line accepts.
inline constexpr int kMaxProbeDivisions = 10000;

struct OutPutBLLineData {
    OutPutBLLineData() = default;
    OutPutBLLineData(const OutPutBLLineData&) = delete;
    OutPutBLLineData& operator=(const OutPutBLLineData&) = delete;
    ~OutPutBLLineData();

    // The unit vector from start to end.
    MPoint3 GetDirection() const;
    // start + (L / n * k) * direction for k = 0 ... n.
    std::vector<MPoint3> GetDivisionPoints() const;

    MPoint3 start;
    MPoint3 end;
    int divisionCount = 10;
    std::string name;
    plat::scene::Key key = plat::scene::kNoKey;
    // Kept so the probe can be drawn again when the scene is rebuilt.
    std::uint32_t lineColour = 0xFF0000;
    std::uint32_t pointColour = 0xFF;
};

struct OutPutBLPointData {
    OutPutBLPointData() = default;
    OutPutBLPointData(const OutPutBLPointData&) = delete;
    OutPutBLPointData& operator=(const OutPutBLPointData&) = delete;
    ~OutPutBLPointData();

    MPoint3 point;
    std::string name;
    plat::scene::Key key = plat::scene::kNoKey;
    std::uint32_t colour = 0xFF;  // kept for drawing again
};

// Typed and read coordinates pass through single precision, as the scene
// stores them.
MPoint3 ToProbePoint(double x, double y, double z);

// Empty when a probe line from start to end with `count` parts is acceptable,
// else the message that refuses it: ends that coincide within 1e-13 on every
// axis, or a count outside 1 ... kMaxProbeDivisions.
std::string CheckProbeLine(const MPoint3& start, const MPoint3& end, long long count);
