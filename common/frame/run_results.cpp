/*
 * Remembers the workspace of the last run and finds the newest step result in its data folder. The
 * newest file is decided by the step and iteration numbers in its name, not by its date.
 */
#include "frame/run_results.h"

#include <charconv>
#include <string>
#include <system_error>
#include <tuple>

#include "platform/system/encoding.h"

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& LastWorkspace() {
    static std::optional<fs::path> workspace;
    return workspace;
}

// The step and iteration of "stress_strain<n>-<i>.3dtirn" (any case), or nullopt.
std::optional<std::pair<long, long>> StepOf(const std::string& name) {
    const std::string lower = plat::sys::ToLowerAscii(name);
    constexpr std::string_view stem = "stress_strain";
    constexpr std::string_view extension = ".3dtirn";
    // Needs at least one character between the 13 of the stem and the 7 of the extension, so the
    // two cannot overlap.
    if (lower.size() <= stem.size() + extension.size() || lower.compare(0, stem.size(), stem) != 0 ||
        lower.compare(lower.size() - extension.size(), extension.size(), extension) != 0)
        return std::nullopt;
    const char* first = lower.data() + stem.size();
    const char* last = lower.data() + lower.size() - extension.size();
    long step = 0, iteration = 0;
    auto [dash, stepError] = std::from_chars(first, last, step);
    // The end is tested before the dash is read, as from_chars may have used up all the
    // characters.
    if (stepError != std::errc() || dash == last || *dash != '-') return std::nullopt;
    auto [end, iterationError] = std::from_chars(dash + 1, last, iteration);
    // Nothing may follow the iteration: "stress_strain12-3.3dtirn" gives {12, 3},
    // "stress_strain12-3b.3dtirn" gives nullopt.
    if (iterationError != std::errc() || end != last) return std::nullopt;
    return std::pair{step, iteration};
}

}  // namespace

void SetLastRunWorkspace(std::optional<fs::path> workspace) { LastWorkspace() = std::move(workspace); }

std::optional<fs::path> LastRunWorkspace() { return LastWorkspace(); }

std::optional<fs::path> LastStepResultFile(const fs::path& dataFolder) {
    std::optional<fs::path> best;
    std::pair<long, long> bestStep{-1, -1};
    std::error_code error;
    // A folder that cannot be opened sets the error and skips the loop, so the answer is nullopt.
    for (fs::directory_iterator it(dataFolder, error), end; !error && it != end; it.increment(error)) {
        const std::optional<std::pair<long, long>> step = StepOf(it->path().filename().string());
        std::error_code sizeError;
        // Empty files are passed over. A failed file_size returns a huge value, not 0, so the
        // error is tested too.
        if (!step || !it->is_regular_file(sizeError) || it->file_size(sizeError) == 0 || sizeError) continue;
        // Pairs compare by step first and then iteration, as numbers: {10, 1} beats {9, 7}.
        if (*step > bestStep) {
            bestStep = *step;
            best = it->path();
        }
    }
    return best;
}

std::optional<fs::path> LastRunResultFile() {
    const std::optional<fs::path> workspace = LastRunWorkspace();
    return workspace ? LastStepResultFile(*workspace / "data") : std::nullopt;
}
