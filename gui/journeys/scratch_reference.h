#pragma once
// The journey's model set up without the program, through the library's own
// calls in the order the user gives it: the square meshed, cut along the
// circle whose elements take material 2, both materials' values, the bottom
// edge held, the top edge under pressure code 111, plane strain and the load
// ramped over the model's steps.
#include <filesystem>

#include "scratch_model.h"

namespace journey {

// Writes the model's solver input folder as the compute command writes it;
// false when the model could not be built or a file not written.
bool WriteScratchReferenceInput(const ScratchModel& model, const std::filesystem::path& inputFolder);

}  // namespace journey
