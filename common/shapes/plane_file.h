#pragma once
// The plane file of structural-element planes: a count line, then per plane
// a header (point-line count, type) and its point lines (index and three
// values: coordinates for type 0, node ids for type 1). Nothing in the
// system writes one; the user makes it with a text editor.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shapes/plane_param.h"

// The sample the help dialog shows, lines joined by CR LF, none after the last.
extern const char* const kPlaneFileHelpText;

// Blanks trimmed from both ends, then split at the first blank of the rest
// or, with no blank left, its first tab; blanks after a separator are
// dropped. A run of tabs, or a tab before the next blank, stays inside a token.
std::vector<std::string> SplitPlaneLine(const std::string& line);

// Appends the planes of a plane file's text to the list and answers how
// many it appended. Reading stops once as many planes as the count line
// declares have been appended and completed, or at a line after a header
// with no count read before.
int AppendPlanesFromText(std::string_view text, PlaneParamList& planes);

// Appends the planes of the file to the current data set of the active
// document; nothing without a file, a data set or its drawn segment.
void LoadJGPlaneFile(const std::filesystem::path& path);

// The open-file dialog of plane files; nothing when cancelled.
std::optional<std::filesystem::path> ChoosePlaneFile();
