/*
 * Reads the load files ahead of the steps purely for the errors their readers raise.
 * CheckLoadInputs picks the files by the analysis mode, and the kernel is passed as const
 * throughout.
 */
#include "kernel/load_input_check.h"

#include <filesystem>

#include "kernel/boundary_conditions.h"
#include "kernel/face_list.h"
#include "kernel/kernel.h"
#include "platform/system/folders.h"

namespace tirn {

namespace {

bool AppliesSurfaceLoads(int mode)
{
    // A mode not listed here counts as applying surface loads, so a new mode needs a case only if
    // it does not.
    switch (mode) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case -1:
        return false;
    default:
        return true;
    }
}

void CheckFaceList(const CCAKernal& kernel, const char* name)
{
    const auto file = plat::sys::ResolveFileNoCase(kernel.m_inputDir, name);
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    ReadFaceList(file, kernel.m_dofPerNode != 2 ? 3 : 2, kernel.m_elementCount, kernel.m_nodeCount);
}

}  // namespace

void CheckLoadInputs(const CCAKernal& kernel)
{
    const int mode = kernel.m_analysisMode;
    CheckNodalForces(kernel);
    if (mode != -1)
        CheckBoundaryConditions(kernel);
    if (AppliesSurfaceLoads(mode))
        CheckFaceList(kernel, "SFELI.lis");
    if (mode == 6 || mode == 60)
        CheckFaceList(kernel, "SFELID.lis");
}

}  // namespace tirn
