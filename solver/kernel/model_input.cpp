/*
 * Runs the whole input stage in a fixed order: paths and constants, load parameters, materials,
 * mesh rows, bolts, then the load file check. Later steps rely on fields set by earlier ones: the
 * mode decides the material layout, and the first material decides how many nodes an element row
 * has. Only when the load files have passed are earlier results removed, after which modelinfo.txt
 * is written and the node element lists are built.
 */
#include "kernel/model_input.h"

#include <cmath>

#include "kernel/earlier_results.h"
#include "kernel/kernel.h"
#include "kernel/load_input_check.h"
#include "kernel/model_input_steps.h"
#include "kernel/result_file.h"
#include "kernel/run_paths.h"
#include "platform/system/folders.h"
#include "platform/system/numbers.h"

namespace tirn {

namespace {

void ClearSplitOutputTables(CCAKernal& kernel)
{
    std::array<int, 8> noNodes;
    // Node indexes start at 0, so -1 marks an entry that holds no node.
    noNodes.fill(-1);
    kernel.m_splitElementNodes.assign(kSplitTableRows, noNodes);
    kernel.m_splitNodeCoord.assign(kSplitTableRows, {});
    kernel.m_splitNodeDisp.assign(kSplitTableRows, {});
}

void OpenRunLog(CCAKernal& kernel)
{
    std::error_code error;
    // The error code is not tested: opening the log below is what reports a folder that could not
    // be made.
    if (WritesDataFolder())
        std::filesystem::create_directories(kernel.m_dataDir, error);
    const auto file = DataFile(kernel, "SSt.txt");
    if (const plat::sys::WriteResult opened = kernel.m_sstFile.Open(file); !opened)
        FailToWrite("the run log", file, opened);
}

void WriteLogHeader(CCAKernal& kernel)
{
    kernel.m_sstFile.Write("    ***** Morvane V1.0*****  \n\n");
    kernel.m_sstFile.Write("----Model Information----\n");
    kernel.m_sstFile.Write(plat::sys::Format("TOTAL NODES: %d    TOTAL ELEMENTS: %d\n\n", kernel.m_nodeCount,
                                             kernel.m_elementCount));
}

void WriteModelInfo(const CCAKernal& kernel)
{
    WriteResultFile(DataFile(kernel, "modelinfo.txt"),
                    plat::sys::Format("%d %d %d %d\n", kernel.m_nodeCount, kernel.m_elementCount, 50, 100));
}

void SetCoupledModePorosity(CCAKernal& kernel)
{
    if (kernel.m_analysisMode != 9)
        return;
    // Each element gets its own copy of its material's entry 15, which exists because mode 9
    // materials hold 24 values.
    for (auto& element : kernel.m_elements)
        element.m_thmValue15 = kernel.m_materials[element.m_materialIndex].m_thmValues[15];
}

}  // namespace

void SetKernelConstants(CCAKernal& kernel)
{
    kernel.m_pi = 4.0 * std::atan(1.0);
    kernel.m_degToRad = kernel.m_pi * 0.005555555555555556;
    kernel.m_gaussAbscissa = 0.577350269189626;
    kernel.m_rampIncrements[3] = 0.0;
    kernel.m_rampTargets[3] = 0.0;
    kernel.m_boltMaterialValueCount = 2;
}

void SetModelDimensions(CCAKernal& k, int problemType, int gaussOrder)
{
    k.m_problemType = problemType;
    k.m_gaussOrder = gaussOrder;
    const bool threeDimensional = problemType == 4;
    k.m_dimension = threeDimensional ? 3 : 2;
    k.m_nodesPerElement = threeDimensional ? 8 : 4;
    k.m_dofPerNode = threeDimensional ? 3 : 2;
    k.m_stressComponentCount = threeDimensional ? 6 : 3;
    k.m_storedStressCount = threeDimensional ? 6 : 4;
    k.m_elementDofCount = k.m_dofPerNode * k.m_nodesPerElement;
    // The order is raised to the number of directions: order 2 gives 8 points in three dimensions
    // and 4 in two.
    k.m_gaussPointCount = static_cast<int>(std::pow(gaussOrder, k.m_dofPerNode));
}

void ReadModelInput(CCAKernal& kernel, const std::string& prefix)
{
    SetRunPaths(kernel, prefix);
    SetKernelConstants(kernel);
    ReadLoadParameters(kernel);
    ClearSplitOutputTables(kernel);

    auto elements = InputFile::Open(kernel.m_elementsPath);
    auto nodes = InputFile::Open(kernel.m_nodesPath);
    auto materials = InputFile::Open(plat::sys::ResolveFileNoCase(kernel.m_inputDir, "Materials.txt"));
    const auto thmPath = plat::sys::ResolveFileNoCase(kernel.m_inputDir, "THM_Material.txt");
    auto thmMaterials = InputFile::TryOpen(thmPath);
    if (!thmMaterials && kernel.m_analysisMode == 9)
        FailToOpen(thmPath);

    ReadMaterials(kernel, materials, thmMaterials ? &*thmMaterials : nullptr);
    // Opened only once the materials are accepted, so a bad material ends the run before the log
    // file is touched.
    OpenRunLog(kernel);
    ReadMeshCounts(kernel, elements, nodes);
    const MeshRowLines lines = ReadMeshRows(kernel, elements, nodes);
    WriteLogHeader(kernel);
    SetCoupledModePorosity(kernel);
    ReadBolts(kernel);
    CheckLoadInputs(kernel);
    // The model and its loads are read and checked: from here on the data
    // folder is this run's.
    if (WritesDataFolder())
        RemoveEarlierResults(kernel.m_dataDir, DataFile(kernel, "SSt.txt"));
    // Written after the removal, so that the new file cannot be among the results removed.
    WriteModelInfo(kernel);
    BuildNodeElementLists(kernel, lines);
}

}  // namespace tirn
