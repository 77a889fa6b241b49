#pragma once
// The element-contour file the solver writes after each iteration of an
// increment (Elem_contour<n>-<i>.econ). Its short form: a "variable="
// heading naming the element columns, one row per element in the solver's order ("null" for an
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

// The full file the solver writes by default has a "ZONE N=, E=" line
// after the heading and rows only for the elements left (material, node
// ids, values): they are matched in order to `elements`, the model's
// elements' node ids, and its node rows hold no displacements.
//
// Nothing when the heading names no cohesion column ("C", "Cohesion"), a
// row of an element is short, "end" is missing from a short file, or a
// full file's row names no element of `elements` that is left.
std::optional<CStepContours> ParseStepContours(const std::string& text,
                                               const std::vector<std::vector<int>>& elements = {});

// The file <stem><increment>-<iteration><extension> of the increment's last
// iteration in the folder (names matched without regard to case); nothing
// when the increment wrote none.
std::optional<std::filesystem::path> LastIterationFile(const std::filesystem::path& folder, const std::string& stem,
                                                       const std::string& extension, int increment);
// Its element-contour file.
std::optional<std::filesystem::path> LastStepContourFile(const std::filesystem::path& folder, int increment);
