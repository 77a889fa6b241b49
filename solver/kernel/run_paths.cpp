#include "kernel/run_paths.h"

#include <climits>

#include "kernel/fatal_error.h"
#include "kernel/kernel.h"
#include "platform/system/folders.h"

namespace tirn {

namespace {

// Room for the longest file name the solver forms in its folders.
constexpr std::size_t kLongestFileName = 64;

std::filesystem::path InputFile(const CCAKernal& kernel, const char* name)
{
    return plat::sys::ResolveFileNoCase(kernel.m_inputDir, name);
}

// prefix + name + "/", with the folder found without regard to case when the
// prefix is a folder (ends in a separator).
std::filesystem::path RunFolder(const std::string& prefix, const char* name)
{
    if (prefix.empty() || prefix.back() != '/')
        return prefix + name + "/";
    return plat::sys::ResolveFileNoCase(prefix, name).string() + "/";
}

}  // namespace

void CheckPathLength(const std::filesystem::path& path)
{
    const std::string text = path.string();
    bool fits = text.size() < PATH_MAX;
    for (const auto& part : path)
        fits = fits && part.string().size() <= NAME_MAX;
    if (!fits) {
        throw FatalError("The path " + text + " is too long for this system (at most " +
                         std::to_string(PATH_MAX - 1) + " characters, " + std::to_string(NAME_MAX) +
                         " in one name)\n");
    }
}

void SetRunPaths(CCAKernal& kernel, const std::string& prefix)
{
    // Room for the longest file name, so no later path of the run can fail.
    CheckPathLength(prefix + "input/" + std::string(kLongestFileName, 'x'));
    kernel.m_inputDir = RunFolder(prefix, "input");
    kernel.m_dataDir = RunFolder(prefix, "data");
    kernel.m_nodesPath = InputFile(kernel, "Nodes.txt");
    kernel.m_elementsPath = InputFile(kernel, "elements.txt");
    kernel.m_dnPath = InputFile(kernel, "DN.txt");
    kernel.m_fnPath = InputFile(kernel, "FN.txt");
    kernel.m_loadParameterPath = InputFile(kernel, "loadparameter.txt");
    kernel.m_excaSupportPath = InputFile(kernel, "Exca_support.txt");
    kernel.m_boltPath = InputFile(kernel, "Bolt.txt");
}

std::filesystem::path DataFile(const CCAKernal& kernel, const char* name)
{
    return plat::sys::ResolveFileNoCase(kernel.m_dataDir, name);
}

}  // namespace tirn
