/*
 * Holds the geometry of the probes, the check of a line's input and the removal of scene segments
 * when records die.
 */
#include "output/probe_records.h"

#include <cmath>

#include "platform/scene/kit.h"

namespace scene = plat::scene;

OutPutBLLineData::~OutPutBLLineData() {
    // A key reset to kNoKey, as after a change of root, leaves nothing to delete.
    if (key != scene::kNoKey) scene::Delete_By_Key(key);
}

MPoint3 OutPutBLLineData::GetDirection() const {
    MPoint3 direction = end - start;
    direction.normalize();
    return direction;
}

std::vector<MPoint3> OutPutBLLineData::GetDivisionPoints() const {
    const MPoint3 direction = GetDirection();
    // Needs a count of at least 1, which CheckProbeLine demands. From (0,0,0) to (10,0,0) with 5
    // parts the step is 2, giving six points at x = 0, 2, 4, 6, 8 and 10.
    const double step = start.toLength(end) / divisionCount;
    std::vector<MPoint3> points;
    points.reserve(static_cast<std::size_t>(divisionCount) + 1);
    for (int k = 0; k <= divisionCount; ++k) {
        const double along = step * k;
        points.emplace_back(start.x + along * direction.x, start.y + along * direction.y,
                            start.z + along * direction.z);
    }
    return points;
}

OutPutBLPointData::~OutPutBLPointData() {
    if (key != scene::kNoKey) scene::Delete_By_Key(key);
}

MPoint3 ToProbePoint(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

std::string CheckProbeLine(const MPoint3& start, const MPoint3& end, long long count) {
    // Ends that differ on a single axis are enough to pass.
    if (std::fabs(start.x - end.x) <= 1e-13 && std::fabs(start.y - end.y) <= 1e-13 &&
        std::fabs(start.z - end.z) <= 1e-13) {
        return "起点-终点坐标相同，请输入正确的参数!";
    }
    // The count is still a long long here, so a value too large for an int is refused, not cut.
    if (count < 1 || count > kMaxProbeDivisions) return "等分间距数据不正确!";
    return {};
}
