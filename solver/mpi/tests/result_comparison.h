#pragma once
// Two data folders compared as a user of the results would: the same files,
// the same lines and words, and numbers that agree within a fraction of their
// field's largest value. A field is the group of columns of one quantity
// (the components of displacement, of stress, of strain, of force), named by
// the file's header; files without one hold a single field after their first
// column. Components that are zero up to rounding are then judged at the
// scale of the quantity, not at their own, and a folder's files at the
// quantity's largest value in any of them (a step that does not move is
// judged at the scale of the steps that do).
#include <filesystem>
#include <string>
#include <vector>

namespace tirn::testing {

struct FolderDifference {
    std::vector<std::string> problems;  // empty when the folders agree
};

// `relative`: the allowed difference as a fraction of the field's largest value.
// Lines that start with one of `skippedPrefixes` (the solver's own figures,
// which differ between solvers) are left out.
FolderDifference CompareDataFolders(const std::filesystem::path& expected, const std::filesystem::path& actual,
                                    double relative, const std::vector<std::string>& skippedPrefixes = {});

// One file, as above, at the scale of its own values.
void CompareResultFile(const std::filesystem::path& expected, const std::filesystem::path& actual, double relative,
                       const std::vector<std::string>& skippedPrefixes, std::vector<std::string>& problems);

// The console text with every number replaced by "#": the messages without their figures.
std::string WithoutNumbers(const std::string& text);

// The numbers of the lines of `text` that start with `prefix`, in their order.
std::vector<double> LineFigures(const std::string& text, const std::string& prefix);

}  // namespace tirn::testing
