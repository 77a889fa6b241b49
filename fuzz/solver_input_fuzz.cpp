// One input file of a solver workspace replaced by the fuzzer's bytes, the
// others taken from a valid fixture workspace; the whole input folder is then
// read as the program reads it. A bad file must end in a FatalError, never in
// a crash. FUZZED_FILE names the file (compile definition).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "kernel/boundary_conditions.h"
#include "kernel/excavation_scheme.h"
#include "kernel/fatal_error.h"
#include "kernel/heterogeneity.h"
#include "kernel/kernel.h"
#include "kernel/model_input.h"
#include "kernel/surface_loads.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Workspace()
{
    static const fs::path folder = [] {
        const fs::path copy = fs::temp_directory_path() / ("morvane-fuzz-ws-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(SOLVER_FIXTURE, copy, fs::copy_options::recursive);
        return copy;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(Workspace() / "input" / FUZZED_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        auto kernel = std::make_unique<tirn::CCAKernal>();
        tirn::ReadModelInput(*kernel, Workspace().string() + "/");
        tirn::ApplyMaterialsToElements(*kernel);
        tirn::ReadBoundaryConditions(*kernel, 1, 0.001);
        tirn::ReadNodalForces(*kernel);
        // Files the analysis loops read once the model is in memory.
        const fs::path fuzzed = Workspace() / "input" / FUZZED_FILE;
        if (std::string_view(FUZZED_FILE) == "SFELI.lis")
            tirn::ReadSurfaceLoads(*kernel, fuzzed, {1.0, 2.0, 3.0, 4.0}, true);
        if (std::string_view(FUZZED_FILE) == "Exca_support.txt") {
            tirn::ExpandExcavationScheme(Workspace() / "data", fuzzed);
            tirn::ReadExcavationSchemeFile(Workspace() / "data" / "exca_scheme.txt");
        }
    } catch (const tirn::FatalError&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
