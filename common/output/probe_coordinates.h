#pragma once
// The coordinates typed for a probe, read from its page's edits in order:
// the first empty one stops with its message ("起点的x坐标不能为空…" for
// the first three, "终点的…" for the next three), the first that is no
// number within a float (a probe's point is kept in floats) with the
// number-entry message and the focus on it.
#include <optional>
#include <vector>

namespace plat::ui {
class Dialog;
}

// The values in the order of `edits` (at most six); nullopt once one is refused.
std::optional<std::vector<double>> ReadProbeCoordinates(plat::ui::Dialog& page, const std::vector<int>& edits);
