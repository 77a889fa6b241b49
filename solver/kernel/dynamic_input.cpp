/*
 * Prepares the files of a dynamic run: it opens the history files for output and loads the control
 * values and monitoring lists into the kernel. The control files carry no names for their values,
 * so meaning comes from position alone and the reading order is the format. timestep.txt has to be
 * read first, because it supplies the lengths of both index lists.
 */
#include "kernel/dynamic_input.h"

#include <memory>
#include <string>
#include <vector>

#include "kernel/fatal_error.h"
#include "kernel/input_file.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "platform/system/folders.h"

namespace tirn {

namespace {

std::unique_ptr<GrowingFile> CreateHistoryFile(const CCAKernal& kernel, const char* name)
{
    const char* what = "the history file";
    // The kernel keeps the returned pointer, so the file object outlives this set-up.
    auto file = std::make_unique<GrowingFile>(what);
    const auto path = kernel.m_dataDir / name;
    if (const plat::sys::WriteResult opened = file->Open(path); !opened)
        FailToWrite(what, path, opened);
    return file;
}

InputFile OpenControlFile(const std::filesystem::path& inputDir, const char* name)
{
    const auto path = plat::sys::ResolveFileNoCase(inputDir, name);
    auto file = InputFile::TryOpen(path);
    if (!file) {
        throw FatalError("Cannot open the input file " + path.string() +
                         ": the dynamic modes need timestep.txt, requestDD.txt and requestDS.txt in the input "
                         "folder, prepared by hand\n");
    }
    return std::move(*file);
}

int ReadPositiveInt(InputFile& in, const char* what)
{
    const int value = in.ReadInt(what);
    if (value < 1)
        in.Fail(std::string(what) + " must be at least 1");
    return value;
}

int ReadNonNegativeInt(InputFile& in, const char* what)
{
    const int value = in.ReadInt(what);
    if (value < 0)
        in.Fail(std::string(what) + " must not be negative");
    return value;
}

double ReadPositiveReal(InputFile& in, const char* what)
{
    const double value = in.ReadReal(what);
    // Written as a negated comparison so that a NaN is rejected as well.
    if (!(value > 0.0))
        in.Fail(std::string(what) + " must be positive");
    return value;
}

void ReadTimeStepFile(CCAKernal& k, InputFile& in)
{
    k.m_historyInterval = ReadPositiveInt(in, "the history interval (value 1)");
    // The element count precedes the node count here, whereas the node list is read before the
    // element list later on; swapping these two lines would exchange the list lengths.
    k.m_monitoredElementCount = ReadNonNegativeInt(in, "the monitored element count (value 2)");
    k.m_monitoredNodeCount = ReadNonNegativeInt(in, "the monitored node count (value 3)");
    k.m_predictorMode = in.ReadInt("the predictor mode (value 4)");
    k.m_dynamicTimeStep = ReadPositiveReal(in, "the time step (value 5)");
    k.m_rayleighAlpha = in.ReadReal("the Rayleigh alpha (value 6)");
    k.m_rayleighBeta = in.ReadReal("the Rayleigh beta (value 7)");
    k.m_newmarkBeta = ReadPositiveReal(in, "the Newmark beta (value 8)");
    k.m_newmarkGamma = in.ReadReal("the Newmark gamma (value 9)");
    k.m_dynamicFailureCheck = in.ReadInt("the failure check switch (value 10)");
    // Values 11 to 13 are read and dropped. The calls must stay, or the step count and the load
    // values after it would be taken from the wrong positions.
    in.ReadInt("value 11");
    in.ReadReal("value 12");
    in.ReadInt("value 13");
    k.m_dynamicStepCount = in.ReadInt("the dynamic step count (value 14)");
    // Takes one value per array entry, so the array's length decides where the increments begin;
    // the numbers in the messages fit nine entries each.
    for (double& target : k.m_loadTargets)
        target = in.ReadReal("a load target (values 15 to 23)");
    for (double& increment : k.m_loadIncrements)
        increment = in.ReadReal("a load increment (values 24 to 32)");
}

void ReadIndexList(InputFile& in, std::vector<int>& list, int count, const char* countName, const char* what)
{
    // The count comes from timestep.txt and not from the list's own file, so it is checked before
    // it sizes the list.
    in.CheckCount(countName, count, 1);
    list.assign(count, 0);
    for (int& index : list)
        index = in.ReadInt(what);
}

}  // namespace

void SetUpDynamicIo(CCAKernal& kernel, const std::filesystem::path& inputDir)
{
    // The history files are created before any control file is opened, so a run that stops on a
    // bad control file has already replaced the earlier histories.
    kernel.m_dispHistoryFile = CreateHistoryFile(kernel, "DispOnNode.txt");
    kernel.m_velocityHistoryFile = CreateHistoryFile(kernel, "Velocity.txt");
    kernel.m_accelerationHistoryFile = CreateHistoryFile(kernel, "Acce.txt");
    kernel.m_stressHistoryFile = CreateHistoryFile(kernel, "Stress.txt");

    auto timeStep = OpenControlFile(inputDir, "timestep.txt");
    ReadTimeStepFile(kernel, timeStep);
    // The list files are opened even when their count is 0, so both must exist in any case.
    auto nodes = OpenControlFile(inputDir, "requestDD.txt");
    ReadIndexList(nodes, kernel.m_monitoredNodes, kernel.m_monitoredNodeCount,
                  "the monitored node count of timestep.txt", "a monitored node index");
    auto elements = OpenControlFile(inputDir, "requestDS.txt");
    ReadIndexList(elements, kernel.m_monitoredElements, kernel.m_monitoredElementCount,
                  "the monitored element count of timestep.txt", "a monitored element index");
}

}  // namespace tirn
