#pragma once
// The tunnel-day model set up without the program, through the library's own
// calls in the order the engineer gives it: the square meshed, cut along the
// circle whose elements take material 2, the sandstone's values and its
// heterogeneity, the bottom held and the sides held horizontally, the
// in-situ stresses and the two excavation stages, the radial bolts read from
// their file.
#include <filesystem>

namespace journey {

// Writes the model's solver input folder as the compute command writes it;
// false when the model could not be built or a file not written.
bool WriteTunnelReferenceInput(const std::filesystem::path& inputFolder);

}  // namespace journey
