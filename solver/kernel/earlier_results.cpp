/*
 * Deletes the files of a folder whose names match the solver's result names. A name counts either
 * directly or as the name wrapped inside a temporary file's name. The name tests come before the
 * file-type query, and a failed listing or deletion ends in a FatalError.
 */
#include "kernel/earlier_results.h"

#include <regex>
#include <string>
#include <system_error>

#include "kernel/fatal_error.h"

namespace tirn {

namespace {

namespace fs = std::filesystem;

// Every name of the data folder: the files of the run and the per-step files
// (step and iteration numbers may be negative).
const std::regex& ResultNamePattern()
{
    // The dash between two numbers may be followed by a minus sign, so both ele_fai3-2.txt and
    // ele_fai3--2.txt match.
    static const std::regex pattern(
        R"(()"
        R"(sst|modelinfo|stepno|disp_load|exca_scheme|modelsave|timestep|disp_profile|time_disp[123]?)"
        R"(|disponnode|velocity|acce|stress)"
        R"(|(disp_react|eqstn|ele_stress|head)-?\d+)"
        R"(|(stress_strain_ep|ele_fai)-?\d+--?\d+)"
        R"()\.txt)"
        R"(|stress_strain-?\d+--?\d+\.3dtirn)"
        R"(|elem_contour-?\d+--?\d+(--?\d+)?\.econ)",
        std::regex::icase | std::regex::optimize);
    return pattern;
}

// The temporary file of a replacement cut short: ".<name>.<number>.tmp".
const std::regex& TemporaryNamePattern()
{
    static const std::regex pattern(R"(\.(.+)\.\d+\.tmp)");
    return pattern;
}

}  // namespace

bool IsResultFileName(const std::string& name)
{
    std::smatch temporary;
    // The captured part is judged like a plain name: .stress.txt.12.tmp yields stress.txt and is
    // accepted.
    if (std::regex_match(name, temporary, TemporaryNamePattern()))
        return std::regex_match(temporary[1].str(), ResultNamePattern());
    return std::regex_match(name, ResultNamePattern());
}

void RemoveEarlierResults(const fs::path& dataDir, const fs::path& keep)
{
    std::error_code listing;
    for (const auto& entry : fs::directory_iterator(dataDir, listing)) {
        const fs::path& file = entry.path();
        std::error_code error;
        if (file.filename() == keep.filename() || !IsResultFileName(file.filename().string()) ||
            !entry.is_regular_file(error))
            continue;
        // remove returns false without an error when the file is already gone, which is accepted.
        if (!fs::remove(file, error) && error)
            throw FatalError("Cannot remove the result file " + file.string() + " of an earlier run: " +
                             error.message() + "\n");
    }
    // An unreadable folder yields an end iterator, so the loop is skipped and the error is
    // reported here.
    if (listing)
        throw FatalError("Cannot read the data folder " + dataDir.string() + ": " + listing.message() + "\n");
}

}  // namespace tirn
