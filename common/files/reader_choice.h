#pragma once
// Which reader a model or result file goes to.
#include <filesystem>
#include <optional>

enum class ReaderKind {
    AnsysCdb,        // ".cdb", and ".txt" whose first line names "ANSYS" after its first character
    TextResult,      // ".3dtirn", any other ".txt", any other extension
    ElementContour,  // ".econ"
};

// By extension (without regard to case) and, for ".txt", by the first line.
// nullopt for a ".txt" file that cannot be opened.
std::optional<ReaderKind> ChooseReader(const std::filesystem::path& path);
