#pragma once
// The 3D view's set-up from the display settings (CHoopsSettings): the
// option texts, built in the "C" locale so decimal points are always
// points, and the set-up of the program's view with what the view layer
// offers. Updates stay suppressed until the set-up ends.
#include <string>
#include <utility>
#include <vector>

namespace plat::scene {
class HBaseModel;
struct Point;
}  // namespace plat::scene
class HTqBaseView;

// "debug = 16448" (plus 2^24 when software drawing is forced), then the
// anti-alias, statistics, stereo, quick-moves, ambient-occlusion and
// silhouette options in that order.
std::string DriverOptionsText();
std::string BloomOptionsText();
// The dash patterns of the line styles the "opengl" driver defines; none
// for any other driver type.
std::vector<std::pair<std::string, std::string>> DriverLineStyles(const std::string& driverType);
// The scene's ambient colour: each channel divided by 4 before the /255.
std::string AmbientColorText();
// A setting colour (red in the low byte) as a point of 0..1 channels.
plat::scene::Point ColorPoint(unsigned colour);

void SetupHoopsView(HTqBaseView& view);
