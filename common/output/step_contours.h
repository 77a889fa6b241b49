#pragma once
// The short element-contour file the solver writes after each iteration of
// an increment (Elem_contour<n>-<i>.econ): a "variable=" heading naming the
// element columns, one row per element in the solver's order ("null" for an
// element the excavation removed), "end", then one row per node: its
// 0-based number and its displacement. A run that wrote neither the
// displacement nor the strength files still has its steps in these files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/mpoint3.h"

struct CStepContours {
    std::vector<std::optional<double>> strengths;  // element number k + 1's cohesion; none when removed
    std::vector<MPoint3> displacements;            // node number k + 1's displacement
};

// Nothing when the heading names no cohesion column ("C"), a row of an
// element is short, or "end" is missing.
std::optional<CStepContours> ParseStepContours(const std::string& text);

// The file of the increment's last iteration in the folder (names matched
// without regard to case); nothing when the increment wrote none.
std::optional<std::filesystem::path> LastStepContourFile(const std::filesystem::path& folder, int increment);
