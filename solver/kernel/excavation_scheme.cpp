/*
 * Expands groups of advancing boxes into numbered step blocks, and writes and reads those blocks
 * as text. ExpandExcavationScheme runs the whole chain: read the groups, expand them, format the
 * blocks, write the file and parse the same text again. ReadExcavationSchemeFile enters at the
 * last stage with a file that already exists. A row count of -1 marks support in both formats. The
 * checks rely on InputFile::Fail not returning, since the code after them carries on with the
 * value just tested.
 */
#include "kernel/excavation_scheme.h"

#include <algorithm>
#include <utility>

#include "kernel/input_file.h"
#include "kernel/result_file.h"
#include "platform/system/numbers.h"

namespace tirn {

namespace {

constexpr int kSupportRowCount = -1;

// The axes (0 x, 1 y, 2 z) that a code's first and second interval apply to;
// -1 where it has none.
std::pair<int, int> CodeAxes(int code)
{
    switch (code) {
    case 1:
        return {0, -1};
    case 2:
        return {1, -1};
    case 3:
        return {2, -1};
    case 12:
        return {0, 1};
    case 13:
        return {0, 2};
    case 23:
        return {1, 2};
    default:
        return {-1, -1};
    }
}

// A negative length describes a face advancing towards lower coordinates; the bounds are still
// stored in order, so start 10 and length -4 give 6 to 10.
void SetRange(ExcavationBox& box, int axis, double start, double length)
{
    box[2 * axis] = std::min(start, start + length);
    box[2 * axis + 1] = std::max(start, start + length);
}

ExcavationRow ReadRow(InputFile& in)
{
    ExcavationRow row;
    row.material = in.ReadInt("a material number");
    row.code = in.ReadInt("a direction code");
    if (!IsExcavationDirectionCode(row.code))
        in.Fail(plat::sys::Format("the direction code %d is not 0, 1, 2, 3, 12, 13 or 23", row.code));
    // The first pair is read for every code, even 0, where the expansion does not use it. The
    // second pair is read for two-axis codes alone; reading it for others would swallow the
    // numbers of the next row.
    row.start1 = in.ReadReal("a start coordinate");
    row.length1 = in.ReadReal("a step length");
    if (IsTwoAxisDirectionCode(row.code)) {
        row.start2 = in.ReadReal("a second start coordinate");
        row.length2 = in.ReadReal("a second step length");
    }
    return row;
}

ExcavationGroup ReadGroup(InputFile& in)
{
    ExcavationGroup group;
    const int rowCount = in.ReadInt("the row count of a group");
    if (rowCount > kMaxExcavationRows)
        in.Fail("Excavation group larger than 1000!");
    group.stepCount = in.ReadInt("the step count of a group");
    // Only the upper bound is tested here. A negative count passes and later stands for no steps.
    if (group.stepCount > kMaxExcavationSteps)
        in.Fail(plat::sys::Format("the step count %d of a group is more than %d", group.stepCount,
                                  kMaxExcavationSteps));
    if (rowCount == kSupportRowCount) {
        group.support = true;
        group.rows.push_back(ReadRow(in));
        for (double& value : group.supportValues)
            value = in.ReadReal("a support value");
        return group;
    }
    // A row count of 0 or below -1 is a group without rows.
    for (int r = 0; r < rowCount; ++r)
        group.rows.push_back(ReadRow(in));
    return group;
}

void AppendBlock(std::string& text, const ExcavationBlock& block)
{
    // The count written for support is the marker -1, not the number of rows. The readers then
    // expect exactly one row, so a support block must hold just one.
    const int count = block.support ? kSupportRowCount : static_cast<int>(block.rows.size());
    text += plat::sys::Format("%5d%5d\n", block.stepNumber, count);
    for (const SchemeRow& row : block.rows) {
        text += plat::sys::Format("%5d", row.material);
        // A finite number in this format takes at most 14 characters, as in -1.234567e-100, so a
        // width of 15 keeps a space between neighbours and the text can be split again.
        for (double bound : row.box)
            text += plat::sys::Format("%15e", bound);
        if (block.support) {
            for (double value : block.supportValues)
                text += plat::sys::Format("%15e", value);
        }
        text += "\n";
    }
    text += "\n";
}

SchemeRow ReadSchemeRow(InputFile& in)
{
    SchemeRow row;
    row.material = in.ReadInt("a material number");
    for (double& bound : row.box)
        bound = in.ReadReal("a box bound");
    return row;
}

}  // namespace

int ExpandedStepCount(const ExcavationGroup& group)
{
    return group.rows.empty() ? 0 : std::max(group.stepCount, 0);
}

bool IsExcavationDirectionCode(int code)
{
    return code == 0 || code == 1 || code == 2 || code == 3 || IsTwoAxisDirectionCode(code);
}

bool IsTwoAxisDirectionCode(int code)
{
    return code == 12 || code == 13 || code == 23;
}

std::vector<ExcavationGroup> ReadExcavationSupport(const std::filesystem::path& path)
{
    auto in = InputFile::Open(path);
    // The writer puts the total step count here (the group count when it is
    // 0), so the groups are read up to the end of the file instead.
    in.ReadInt("the step count of the scheme");
    std::vector<ExcavationGroup> groups;
    // The totals are checked after each group, before anything is expanded. Both limits are
    // needed: 20000 steps of 600 rows pass the step limit but make 12000000 rows, which is over
    // the row limit.
    long long steps = 0;
    long long expandedRows = 0;
    while (!in.AtEnd()) {
        groups.push_back(ReadGroup(in));
        const long long groupSteps = ExpandedStepCount(groups.back());
        steps += groupSteps;
        expandedRows += groupSteps * static_cast<long long>(groups.back().rows.size());
        if (steps > kMaxExcavationSteps || expandedRows > kMaxExpandedExcavationRows)
            in.Fail(plat::sys::Format("the scheme expands into more than %d steps or %lld rows", kMaxExcavationSteps,
                                      kMaxExpandedExcavationRows));
    }
    return groups;
}

std::vector<ExcavationBlock> ExpandExcavationGroups(const std::vector<ExcavationGroup>& groups)
{
    std::vector<ExcavationBlock> blocks;
    for (const ExcavationGroup& group : groups) {
        // The starts move from step to step, so this works on a copy and leaves the caller's
        // groups as they were.
        std::vector<ExcavationRow> rows = group.rows;
        const int steps = ExpandedStepCount(group);
        for (int step = 0; step < steps; ++step) {
            ExcavationBlock block;
            // The number comes from the blocks made so far, so it runs on across groups: after a
            // group of 3 steps the next one begins at 4, and a group without steps uses up no
            // number.
            block.stepNumber = static_cast<int>(blocks.size()) + 1;
            block.support = group.support;
            block.supportValues = group.supportValues;
            for (ExcavationRow& row : rows) {
                SchemeRow out;
                out.material = row.material;
                // Every axis starts out open, and the code's axes are then narrowed. A row with
                // code 0 therefore keeps the whole range in all three directions.
                out.box = {-kWholeRange, kWholeRange, -kWholeRange, kWholeRange, -kWholeRange, kWholeRange};
                const auto [first, second] = CodeAxes(row.code);
                if (first >= 0) {
                    // The box is set before the start moves on, so the first step begins at the
                    // given start: start 0 and length 2 give 0 to 2, then 2 to 4, then 4 to 6.
                    SetRange(out.box, first, row.start1, row.length1);
                    row.start1 += row.length1;
                }
                if (second >= 0) {
                    SetRange(out.box, second, row.start2, row.length2);
                    row.start2 += row.length2;
                }
                block.rows.push_back(out);
            }
            blocks.push_back(std::move(block));
        }
    }
    return blocks;
}

std::string FormatExcavationScheme(const std::vector<ExcavationBlock>& blocks)
{
    std::string text;
    for (const ExcavationBlock& block : blocks)
        AppendBlock(text, block);
    return text;
}

namespace {

std::vector<ExcavationBlock> ReadExcavationScheme(InputFile in)
{
    std::vector<ExcavationBlock> blocks;
    while (!in.AtEnd()) {
        ExcavationBlock block;
        block.stepNumber = in.ReadInt("a step number");
        const int rowCount = in.ReadInt("the row count of a step");
        if (rowCount > kMaxExcavationRows)
            in.Fail("Mat_num is larger than 1000 in Excavation_scheme().");
        // Stricter than the group reader, which takes counts below -1 as groups without rows. A
        // count of 0 is accepted and gives a block with no rows, which keeps its step number.
        if (rowCount < kSupportRowCount)
            in.Fail(plat::sys::Format("the row count %d of a step is neither -1 (support) nor 0 to %d", rowCount,
                                      kMaxExcavationRows));
        if (rowCount == kSupportRowCount) {
            block.support = true;
            block.rows.push_back(ReadSchemeRow(in));
            // The support values stand on the row's own line after its six bounds, so the row has
            // to be read first.
            for (double& value : block.supportValues)
                value = in.ReadReal("a support value");
        } else {
            for (int r = 0; r < rowCount; ++r)
                block.rows.push_back(ReadSchemeRow(in));
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace

std::vector<ExcavationBlock> ReadExcavationSchemeFile(const std::filesystem::path& path)
{
    return ReadExcavationScheme(InputFile::Open(path));
}

std::vector<ExcavationBlock> ExpandExcavationScheme(const std::filesystem::path& dataDir,
                                                    const std::filesystem::path& excaSupportPath)
{
    const auto path = dataDir / "exca_scheme.txt";
    // Formatting keeps six decimals of the mantissa, so a bound of 1234.56789 comes back as
    // 1234.568. The text is written to the file before it is moved into the reader, because it
    // cannot be relied on after the move.
    std::string text = FormatExcavationScheme(ExpandExcavationGroups(ReadExcavationSupport(excaSupportPath)));
    WriteResultFile(path, text);
    // Read back from the text, not the disk: a process that writes no data
    // folder gets the same rounded figures.
    return ReadExcavationScheme(InputFile::FromText(path, std::move(text)));
}

}  // namespace tirn
