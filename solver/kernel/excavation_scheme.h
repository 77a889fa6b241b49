#pragma once
// Excavation and support sequences given as groups of advancing boxes.
// Exca_support.txt (input folder, written by the graphical side) holds the
// groups; each group stands for a number of consecutive excavation steps, and
// each further step moves its boxes on by a fixed length, the way a tunnel
// face advances. exca_scheme.txt (data folder) holds the expansion: one block
// of explicit boxes per excavation step.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace tirn {

// A group, and a step block, holds at most this many rows; the expansion and
// the reading of the blocks apply the same limit.
inline constexpr int kMaxExcavationRows = 1000;
// Bounds of the expanded scheme, so a corrupt step count cannot exhaust memory.
inline constexpr int kMaxExcavationSteps = 100000;
inline constexpr long long kMaxExpandedExcavationRows = 10000000;

// The ends of the whole range of an axis that a row leaves open.
inline constexpr double kWholeRange = 1e8;

// Direction codes: 0 no axis, 1 x, 2 y, 3 z, 12 x and y, 13 x and z, 23 y and z.
bool IsExcavationDirectionCode(int code);
bool IsTwoAxisDirectionCode(int code);

// One row of a group: the elements of `material` (1-based) whose centre lies
// inside the row's box. The box spans [start, start + length] along the
// code's axes and the whole range along the others.
struct ExcavationRow {
    int material = 0;
    int code = 0;
    double start1 = 0.0;
    double length1 = 0.0;
    double start2 = 0.0;  // two-axis codes only
    double length2 = 0.0;
};

// Young's modulus, cohesion and tensile strength a support gives its elements.
using SupportValues = std::array<double, 3>;

struct ExcavationGroup {
    int stepCount = 0;
    // A support group has exactly one row; its elements take supportValues
    // instead of being excavated.
    bool support = false;
    SupportValues supportValues{};
    std::vector<ExcavationRow> rows;
};

// x lower, x upper, y lower, y upper, z lower, z upper.
using ExcavationBox = std::array<double, 6>;

struct SchemeRow {
    int material = 0;
    ExcavationBox box{};
};

struct ExcavationBlock {
    int stepNumber = 0;  // 1-based, counted across all groups
    bool support = false;
    SupportValues supportValues{};
    std::vector<SchemeRow> rows;
};

// Exca_support.txt as the graphical side writes it: a first number (the
// total step count, or the group count; not used here), then groups until the
// end of the file. A group: its row count R and step count N, then R rows
// "material code start length" (two-axis codes: "start1 length1 start2
// length2"). R = -1 is the support form: one row followed by the three
// support values; R = 0 or below -1 is a group without rows. A malformed file
// ends the run naming its line.
std::vector<ExcavationGroup> ReadExcavationSupport(const std::filesystem::path& path);

// The number of steps a group stands for: its step count, but none for a
// negative count or a group without rows, so that such a group does not
// shift the numbers of the steps after it.
int ExpandedStepCount(const ExcavationGroup& group);

// One block per step: a group of N steps gives N blocks whose boxes start at
// the rows' starts and move on by their lengths from block to block.
std::vector<ExcavationBlock> ExpandExcavationGroups(const std::vector<ExcavationGroup>& groups);

// The text of exca_scheme.txt ("\n" line ends): per block "%5d%5d" (step
// number, row count or -1 for support), its rows "%5d" material and six
// "%15e" bounds (a support row also the three values), an empty line.
std::string FormatExcavationScheme(const std::vector<ExcavationBlock>& blocks);

// Reads exca_scheme.txt back; a malformed file ends the run naming its line.
std::vector<ExcavationBlock> ReadExcavationSchemeFile(const std::filesystem::path& path);

// Expands Exca_support.txt into dataDir/exca_scheme.txt; returns its blocks
// as the file holds them (its figures rounded as written), one per step. A
// missing or malformed input, or a scheme file that cannot be written, ends
// the run.
std::vector<ExcavationBlock> ExpandExcavationScheme(const std::filesystem::path& dataDir,
                                                    const std::filesystem::path& excaSupportPath);

}  // namespace tirn
