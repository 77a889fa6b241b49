/*
 * Advances nodal temperature and pore pressure through fixed time steps and couples them to a
 * mechanical solve. The nodes carry the shared state: current values, the previous values that the
 * element matrices are built from, and the last change. Both scalar solves build element matrices,
 * gather a nodal load over the processes, and then borrow the first unknown of the node and the
 * element's stiffness matrix for the linear solver. Because of that borrowing, each solve sets
 * flags, prescribed values and loads afresh and clears its result from the solution slot. Previous
 * values move on only after both scalar solves, so within a step both start from the same state.
 */
#include "procedures/thm_driver.h"

#include <cmath>
#include <memory>
#include <string>

#include "kernel/boundary_conditions.h"
#include "kernel/element_share.h"
#include "kernel/fatal_error.h"
#include "kernel/input_file.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/sparse_system.h"
#include "kernel/thermal_coupling.h"
#include "kernel/water_laws.h"
#include "platform/system/numbers.h"
#include "procedures/load_displacement_record.h"
#include "procedures/result_text.h"
#include "procedures/thm_element_matrices.h"
#include "procedures/thm_head_file.h"
#include "procedures/thm_mechanical_step.h"

namespace tirn {

namespace {

constexpr double kTimeStep = 0.25;  // days
constexpr double kStartTemperature = 25.0;
// Used only to turn the start state into a pressure; later steps compute the unit weight from the
// water density at each Gauss point.
constexpr double kStartUnitWeight = 9800.0;
// Relative porosity change per unit of pore pressure, applied to material 0 only.
constexpr double kPorosityCompressibility = 8.66e-10;

// The solves that the coupling selector runs in every time step.
struct CouplingSelection {
    bool hydraulic = false;
    bool heat = false;
    bool mechanical = false;
};

// The braces follow the field order hydraulic, heat, mechanical, so selector 4 gives {false, true,
// true}. With an unlisted selector no solve runs, but the time loop still writes its files.
CouplingSelection SelectSolves(int selector)
{
    switch (selector) {
    case 0: return {false, true, false};
    case 1: return {true, false, false};
    case 2: return {false, false, true};
    case 3: return {true, true, false};
    case 4: return {false, true, true};
    case 5: return {true, false, true};
    case 6: return {true, true, true};
    default: return {};
    }
}

// Material indices count from 0 in the code and from 1 in the message, so index 0 is reported as
// material 1.
[[noreturn]] void FailMaterial(int material, const std::string& problem)
{
    throw FatalError(plat::sys::Format("THM_Material.txt, material %d: ", material + 1) + problem + "\n");
}

// The values that the initial pore pressure and the retention law need.
void CheckThmValues(const CCAKernal& kernel, const CouplingSelection& solves)
{
    // The conditions are written as negated requirements so that a NaN, for which every comparison
    // is false, is rejected too.
    for (int m = 0; m < kernel.m_materialCount; ++m) {
        const auto& thm = kernel.m_materials[m].m_thmValues;
        if (!(thm[15] > 0.0 && thm[15] <= 1.0))
            FailMaterial(m, "the porosity (THM value 15) must lie in (0, 1]");
        // SetInitialState passes the ratio of value 9 to value 15 to the inverse retention law as
        // the saturation. These bounds keep it in (0, 1]: 0.2 over 0.4 gives 0.5.
        if (!(thm[9] > 0.0 && thm[9] <= thm[15]))
            FailMaterial(m, "the initial water content (THM value 9) must be positive and at most the porosity");
        if (!(thm[14] > 1.0))
            FailMaterial(m, "the van Genuchten exponent (THM value 14) must be above 1");
        if (!(thm[13] > 0.0))
            FailMaterial(m, "the van Genuchten pressure scale (THM value 13) must be positive");
    }
    // Only the hydraulic capacity matrix divides by this modulus, so runs without that solve may
    // leave it unset.
    if (solves.hydraulic && !(kernel.m_waterBulkModulus > 0.0))
        throw FatalError("The water bulk modulus (load parameter 13) must be positive in the coupled mode\n");
}

void SetInitialState(CCAKernal& kernel)
{
    // Taken before the start values below overwrite the nodes. The first hydraulic step reads this
    // temperature change, since the loop computes a new one only after the scalar solves.
    for (Node& node : kernel.m_nodes) {
        node.m_temperatureChange = node.m_temperature - node.m_prevTemperature;
        node.m_porePressureChange = node.m_porePressure - node.m_prevPorePressure;
    }
    PrintToConsole(plat::sys::Format("Heater points:%5d\n", 0));
    for (Node& node : kernel.m_nodes) {
        node.m_temperature = kStartTemperature;
        node.m_prevTemperature = kStartTemperature;
        // Every node belongs to an element (the model reader ensures it).
        const auto& thm = kernel.m_materials[kernel.m_elements[node.m_elementIds.front()].m_materialIndex].m_thmValues;
        // The retention law works in heads: a scale value of 0.98 becomes 980000 / 9800 = 100, and
        // the resulting head is multiplied back into a pressure. A node shared by several
        // materials takes the values of the first element in its list.
        double p = InverseVanGenuchten(thm[9] / thm[15], thm[13] * 1000000.0 / kStartUnitWeight, thm[14]) *
                   kStartUnitWeight;
        // The drained boundary.
        if (std::fabs(node.m_coord[1] + 0.01) < 1e-5) {
            p = 0.0;
            // The flag stays set for the whole run. SolveFlowStep copies it into m_fixed[0] and
            // prescribes the previous pore pressure, which starts at the zero set here.
            node.m_flowFixed = 1;
        }
        node.m_porePressureBefore = p;
        node.m_porePressure = p;
        node.m_prevPorePressure = p;
        // The fixed reference from which UpdatePorosity measures the pressure change.
        node.m_initialPorePressure = p;
    }
    // Only elements of material 0 receive the initial stress, the same six components at each
    // Gauss point; the others keep the stress they have.
    for (CElement& element : kernel.m_elements) {
        if (element.m_materialIndex != 0)
            continue;
        for (int g = 0; g < kernel.m_gaussPointCount; ++g)
            for (int c = 0; c < 6; ++c)
                element.m_state->m_stress[c][g] = kernel.m_initialStress[c];
    }
}

// Every element this process updates, with its matrices of the coupled solves.
template <class Work>
void ForUpdatedElements(CCAKernal& kernel, Work work)
{
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
        CElement& element = kernel.m_elements[e];
        // Allocated on first use and then kept from step to step, so old entries remain until a
        // solve clears them.
        if (!element.m_thm)
            element.m_thm = std::make_unique<ThmElementMatrices>();
        work(e, element, *element.m_thm);
    }
}

// The scalar solves read DN.txt only to release every node it lists.
void ReleaseListedNodes(CCAKernal& kernel)
{
    // The file is read again at each scalar solve. Label and value are read only to reach the next
    // entry.
    auto in = OpenBoundaryConditions(kernel);
    kernel.m_boundaryCount = in.ReadCount("the entry count", 3);
    for (int k = 0; k < kernel.m_boundaryCount; ++k) {
        Node& node = kernel.m_nodes[in.ReadIntInRange("a node id", 1, kernel.m_nodeCount) - 1];
        in.ReadWord("a label");
        in.ReadAnyReal("a value");
        // Clears all components, so callers must set their own flags and prescribed values after
        // this function, not before it.
        node.m_fixed = {};
        node.m_prescribed = {};
    }
}

// Solves the scalar field whose element matrices are in m_thmMatrix and whose
// loads, fixed flags and prescribed values are in the first unknown of the
// nodes; returns the solution in m_solution[0].
void SolveScalarField(CCAKernal& kernel)
{
    const int n = kernel.m_nodesPerElement;
    ForUpdatedElements(kernel, [n](int, CElement& element, const ThmElementMatrices& m) {
        // A matrix left with another order is replaced. One of the right order needs no clearing,
        // because the loops overwrite all its entries.
        if (element.m_stiffness.Order() != n)
            element.m_stiffness = SquareMatrix(n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                element.m_stiffness[i][j] = m.m_thmMatrix[i][j];
    });
    AssembleAndSolve(kernel.m_nodes, kernel.m_elements, n, 1, 0, kernel.m_sstFile);
}

void ClearMatrix(SmallMatrix8& matrix)
{
    matrix = {};
}

// Implicit step: (C / dt + K) T = (C / dt) T_prev, with C the capacity and K the conduction
// matrix. K is per day and dt is in days; with dt = 0.25 the capacity enters at four times its
// value.
void SolveHeatStep(CCAKernal& kernel, double dt)
{
    const int n = kernel.m_nodesPerElement;
    ForUpdatedElements(kernel, [&kernel, n, dt](int e, CElement&, ThmElementMatrices& m) {
        // The builders add to what they find, so without clearing, the matrices of earlier steps
        // would pile up.
        ClearMatrix(m.m_heatCapacity);
        BuildCapacityMatrix(kernel, e, m.m_heatCapacity, kHeatVariant);
        ClearMatrix(m.m_thmMatrix);
        BuildConductionMatrices(kernel, e, kHeatVariant);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                m.m_thmMatrix[i][j] += m.m_heatCapacity[i][j] / dt;
    });
    ForUpdatedElements(kernel, [&kernel, n, dt](int, const CElement& element, const ThmElementMatrices& m) {
        for (int i = 0; i < n; ++i) {
            double load = 0.0;
            for (int j = 0; j < n; ++j)
                load += m.m_heatCapacity[i][j] * kernel.m_nodes[element.m_nodeIds[j]].m_prevTemperature;
            kernel.m_nodes[element.m_nodeIds[i]].m_heatLoad += load / dt;
        }
    });
    // Each process has added only its own elements' shares, so the sum must be complete before the
    // loads are copied into m_load.
    SumOverProcesses(kernel, &Node::m_heatLoad);
    ReleaseListedNodes(kernel);
    for (Node& node : kernel.m_nodes) {
        node.m_fixed[0] = 0;  // no temperature is prescribed
        node.m_prescribed[0] = node.m_prevTemperature;
        node.m_load[0] = node.m_heatLoad;
    }
    SolveScalarField(kernel);
    for (Node& node : kernel.m_nodes) {
        node.m_temperature = node.m_solution[0];
        // AddFlowLoads reads m_solution as the last mechanical result; a temperature left here
        // would count as a displacement when no mechanical solve overwrites it.
        node.m_solution[0] = 0.0;
    }
}

// The right-hand side of the hydraulic solve, element by element.
void AddFlowLoads(CCAKernal& kernel, double dt)
{
    const int n = kernel.m_nodesPerElement;
    const int U = kernel.m_dofPerNode;
    ForUpdatedElements(kernel, [&kernel, n, U, dt](int e, const CElement& element, const ThmElementMatrices& m) {
        SmallMatrix8 Q{};
        BuildThermalCouplingMatrix(kernel, e, Q, kHydraulicVariant);
        for (int i = 0; i < n; ++i) {
            double storage = 0.0, thermal = 0.0, mechanical = 0.0;
            for (int j = 0; j < n; ++j) {
                const Node& nodeJ = kernel.m_nodes[element.m_nodeIds[j]];
                // Storage of the old pressure is a positive load. The thermal and mechanical terms
                // come from the left side of the balance and are therefore subtracted below.
                storage += m.m_storageMatrix[i][j] * nodeJ.m_prevPorePressure / dt;
                // The temperature change is that of the preceding step, as the heat solve runs
                // after this one. The vapour term is a flux driven by the temperature itself and
                // so is not divided by dt.
                thermal += Q[i][j] * nodeJ.m_temperatureChange / dt +
                           (nodeJ.m_prevTemperature + kZeroCelsius) * m.m_thermalVapourMatrix[i][j];
                for (int c = 0; c < U; ++c)
                    mechanical += m.m_couplingMatrix[i][j * U + c] * nodeJ.m_solution[c] / dt;
            }
            Node& nodeI = kernel.m_nodes[element.m_nodeIds[i]];
            nodeI.m_flowLoad += storage;
            nodeI.m_flowLoad -= thermal;
            nodeI.m_flowLoad -= mechanical;
        }
    });
    SumOverProcesses(kernel, &Node::m_flowLoad);
}

void UpdatePorosity(CCAKernal& kernel)
{
    for (CElement& element : kernel.m_elements) {
        if (element.m_materialIndex != 0)
            continue;
        // The change is measured from the start, so the porosity does not compound over steps. A
        // mean rise of 1e6 turns a porosity of 0.4 into 0.4 * 1.000866 = 0.4003464, which the next
        // step's hydraulic matrices use.
        const double change = ElementNodeMean(kernel, element, &Node::m_porePressure) -
                              ElementNodeMean(kernel, element, &Node::m_initialPorePressure);
        element.m_thmValue15 =
            (1.0 + kPorosityCompressibility * change) * kernel.m_materials[0].m_thmValues[15];
    }
}

}  // namespace

// The caller must zero m_flowLoad first, because AddFlowLoads only adds to it. All coefficients
// come from the state at the start of the step, so one linear solve suffices without iteration.
void SolveFlowStep(CCAKernal& kernel, double dt)
{
    const int n = kernel.m_nodesPerElement;
    for (Node& node : kernel.m_nodes)
        node.m_porePressureBefore = node.m_porePressure;
    ForUpdatedElements(kernel, [&kernel, n, dt](int e, CElement&, ThmElementMatrices& m) {
        ClearMatrix(m.m_storageMatrix);
        BuildCapacityMatrix(kernel, e, m.m_storageMatrix, kHydraulicVariant);
        ClearMatrix(m.m_thmMatrix);
        ClearMatrix(m.m_thermalVapourMatrix);
        ClearMatrix(m.m_isothermalVapourMatrix);
        m.m_couplingMatrix = {};
        BuildConductionMatrices(kernel, e, kHydraulicVariant);
        // Isothermal vapour diffusion acts on the unknown pressure and joins the matrix; the
        // thermal part acts on a known temperature and goes into the load.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                m.m_thmMatrix[i][j] += m.m_storageMatrix[i][j] / dt + m.m_isothermalVapourMatrix[i][j];
    });
    // Must follow the build, whose storage, coupling and vapour matrices it reads, and precede the
    // solve, which overwrites m_solution.
    AddFlowLoads(kernel, dt);
    ReleaseListedNodes(kernel);
    for (Node& node : kernel.m_nodes) {
        // Set after ReleaseListedNodes, which would otherwise wipe the drained flag of a node
        // listed in the file.
        node.m_fixed[0] = node.m_flowFixed;
        node.m_prescribed[0] = node.m_prevPorePressure;
        node.m_load[0] = node.m_flowLoad;
    }
    SolveScalarField(kernel);
    for (Node& node : kernel.m_nodes) {
        node.m_porePressure = node.m_solution[0];
        node.m_solution[0] = 0.0;
    }
}

AnalysisOutcome RunThmcSteps(CCAKernal& kernel)
{
    const CouplingSelection solves = SelectSolves(kernel.m_secondFactorStep);
    // Must come before SetInitialState, which divides by the porosity and inverts the retention
    // law.
    CheckThmValues(kernel, solves);
    SetInitialState(kernel);
    // From here each process updates its own elements (element_share.h).
    const DividedElementWork divided(kernel);
    // One record of every mechanical step of the run.
    if (solves.mechanical)
        WriteDispLoadHeader(kernel);
    const auto timeList = kernel.m_dataDir / "timestep.txt";
    // Written empty first, so that the rows appended in the loop start a new list.
    WriteResultFile(timeList, "");

    AnalysisOutcome outcome = AnalysisOutcome::Finished;
    double time = 0.0;
    for (int step = 0;; ++step) {
        const double dt = kTimeStep;
        kernel.m_thmcTimeStep = dt;
        for (Node& node : kernel.m_nodes) {
            node.m_heatLoad = 0.0;
            node.m_flowLoad = 0.0;
        }
        const double next = time + dt;
        if (solves.hydraulic)
            SolveFlowStep(kernel, dt);
        if (solves.heat)
            SolveHeatStep(kernel, dt);
        // The change has to be taken before the previous values are overwritten. It serves the
        // next hydraulic solve.
        for (Node& node : kernel.m_nodes) {
            node.m_temperatureChange = node.m_temperature - node.m_prevTemperature;
            node.m_porePressureChange = node.m_porePressure - node.m_prevPorePressure;
            node.m_prevTemperature = node.m_temperature;
            node.m_prevPorePressure = node.m_porePressure;
        }
        if (solves.mechanical) {
            // The scalar solves leave the drained flag and a pressure or temperature in these
            // slots; uncleared, they would act as displacement conditions.
            for (Node& node : kernel.m_nodes) {
                node.m_fixed[0] = node.m_fixed[1] = 0;
                node.m_prescribed[0] = node.m_prescribed[1] = 0.0;
            }
            // The outcome is never set back, so one unconverged step marks the whole run even if
            // later steps converge.
            if (!RunThmcMechanicalStep(kernel, step))
                outcome = AnalysisOutcome::NotConverged;
        }
        // Runs before the head file is written, so that its porosity column belongs to this step.
        UpdatePorosity(kernel);
        WriteHeadFile(kernel, step, next);
        PrintToConsole(
            plat::sys::Format("time:%15e hour, total time: %15e hour\n", next * 24.0, kernel.m_thmcEndTime * 24.0));
        std::string row;
        AppendExp(row, next);
        WriteResultFile(timeList, row + "\n", FileMode::Append);
        time = next;
        // Tested after the step, so at least one step runs and the last may pass the end time: an
        // end of 1.1 days stops at 1.25, after five steps.
        if (!(kernel.m_thmcEndTime > next))
            break;
    }
    kernel.m_sstFile.Close();
    return outcome;
}

}  // namespace tirn
