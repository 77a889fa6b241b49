#pragma once
// What the model-from-scratch journey reads back from the files the program
// and the solver write.
#include <filesystem>
#include <map>

namespace journey {

// The area of the elements of one material in a solver input folder
// (Nodes.txt and elements.txt); 0 when the files cannot be read.
double MaterialArea(const std::filesystem::path& inputFolder, int material);

// The value of a result variable at every node on the line y = `y` of a
// result file, by the node's x; empty when the file cannot be read or has
// no such variable.
std::map<double, double> NodeValuesAt(const std::filesystem::path& resultFile, double y, const char* variable);

// Its vertical displacement ("Disp-y").
inline std::map<double, double> VerticalDisplacementsAt(const std::filesystem::path& resultFile, double y) {
    return NodeValuesAt(resultFile, y, "Disp-y");
}

}  // namespace journey
