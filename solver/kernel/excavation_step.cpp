/*
 * Loads the excavation scheme into the kernel and then applies one block of it per step to the
 * mesh. The call with step -1 has to come first, because later calls only index the blocks it
 * stored. Changes go straight into the kernel's elements and add up from step to step, so an
 * element keeps its state until a later block matches it.
 */
#include "kernel/excavation_step.h"

#include "kernel/kernel.h"
#include "platform/system/numbers.h"

namespace tirn {

namespace {

Point3 ElementCentre(const CCAKernal& kernel, const CElement& element)
{
    Point3 centre{};
    for (int k = 0; k < kernel.m_nodesPerElement; ++k)
        for (int d = 0; d < 3; ++d)
            centre[d] += kernel.m_nodes[element.m_nodeIds[k]].m_coord[d];
    for (double& c : centre)
        c /= kernel.m_nodesPerElement;
    return centre;
}

bool StrictlyInside(const ExcavationBox& box, const Point3& point)
{
    // The box holds a lower and an upper bound per axis in turn, so axis 1 uses entries 2 and 3. A
    // centre exactly on a bound is outside.
    for (int d = 0; d < 3; ++d)
        if (!(box[2 * d] < point[d] && point[d] < box[2 * d + 1]))
            return false;
    return true;
}

}  // namespace

void ApplyExcavationBlock(CCAKernal& kernel, const ExcavationBlock& block)
{
    for (CElement& element : kernel.m_elements) {
        const Point3 centre = ElementCentre(kernel, element);
        for (const SchemeRow& row : block.rows) {
            // Rows number materials from 1 and elements from 0, so a row for material 3 matches
            // index 2.
            if (row.material != element.m_materialIndex + 1 || !StrictlyInside(row.box, centre))
                continue;
            if (block.support) {
                element.m_removed = 0;
                element.m_values[0] = block.supportValues[0];
                element.m_values[4] = block.supportValues[1];
                element.m_values[8] = block.supportValues[2];
            } else {
                element.m_removed = 1;
                element.m_values[0] = kExcavatedModulus;
            }
        }
    }
}

void ReadExcavationStep(CCAKernal& kernel, int step, int stepLimit)
{
    if (step == -1) {
        kernel.m_excavationScheme = ExpandExcavationScheme(kernel.m_dataDir, kernel.m_excaSupportPath);
        const int steps = static_cast<int>(kernel.m_excavationScheme.size());
        if (steps < stepLimit) {
            kernel.m_sstFile.WriteAndPrint(plat::sys::Format(
                "Warning: the excavation scheme holds %d steps, fewer than the %d excavation steps of the run; "
                "the later steps excavate nothing\n",
                steps, stepLimit));
        }
        return;
    }
    const auto& blocks = kernel.m_excavationScheme;
    if (step >= 0 && step < static_cast<int>(blocks.size()))
        ApplyExcavationBlock(kernel, blocks[step]);
}

}  // namespace tirn
