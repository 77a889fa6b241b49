/*
 * Decides which elements this process updates and combines values between processes. The queries
 * and exchanges ask ActiveShare first, so without a share, or while no DividedElementWork lives,
 * the queries cover all elements and the exchanges return at once. While the work is divided the
 * exchanges are collective: every process has to make the same calls in the same order with the
 * same counts.
 */
#include "kernel/element_share.h"

#include <algorithm>

#include "kernel/kernel.h"

namespace tirn {

namespace {

const ElementShare* ActiveShare(const CCAKernal& kernel)
{
    return kernel.m_elementWorkDivided ? kernel.m_elementShare.get() : nullptr;
}

}  // namespace

// The flag is a bool and not a count, so guards do not nest: the end of an inner one would end the
// division for the outer one too.
DividedElementWork::DividedElementWork(CCAKernal& kernel) : m_kernel(kernel)
{
    m_kernel.m_elementWorkDivided = true;
    if (m_kernel.m_elementShare)
        m_kernel.m_elementShare->LetGoOfUnreadState(m_kernel);
}

DividedElementWork::~DividedElementWork()
{
    m_kernel.m_elementWorkDivided = false;
}

bool ElementWorkDivided(const CCAKernal& kernel)
{
    return ActiveShare(kernel) != nullptr;
}

std::size_t UpdatedElementCount(const CCAKernal& kernel)
{
    const ElementShare* share = ActiveShare(kernel);
    return share ? share->Owned().size() : static_cast<std::size_t>(kernel.m_elementCount);
}

int UpdatedElement(const CCAKernal& kernel, std::size_t index)
{
    const ElementShare* share = ActiveShare(kernel);
    return share ? share->Owned()[index] : static_cast<int>(index);
}

bool UpdatesElement(const CCAKernal& kernel, int e)
{
    const ElementShare* share = ActiveShare(kernel);
    // The binary search depends on Owned() being in ascending order.
    return !share || std::binary_search(share->Owned().begin(), share->Owned().end(), e);
}

void SumOverProcesses(const CCAKernal& kernel, double* values, std::size_t count)
{
    if (const ElementShare* share = ActiveShare(kernel))
        share->Sum(values, count);
}

namespace {

// One message for the whole field: the `width` values at valuesOf(n) of every node.
template <class ValuesOf>
void SumNodeField(CCAKernal& kernel, int width, ValuesOf valuesOf)
{
    const ElementShare* share = ActiveShare(kernel);
    if (!share)
        return;
    // Node n takes the entries from n * width on, so with width 3 node 4 fills 12 to 14. The cast
    // comes before the multiplication so that the size is not computed in int.
    std::vector<double> values(static_cast<std::size_t>(kernel.m_nodeCount) * width);
    for (int n = 0; n < kernel.m_nodeCount; ++n)
        std::copy_n(valuesOf(n), width, values.begin() + static_cast<std::ptrdiff_t>(n) * width);
    share->Sum(values.data(), values.size());
    for (int n = 0; n < kernel.m_nodeCount; ++n)
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(n) * width, width, valuesOf(n));
}

}  // namespace

void SumOverProcesses(CCAKernal& kernel, DofVector Node::*field)
{
    SumNodeField(kernel, kernel.m_dofPerNode, [&kernel, field](int n) { return (kernel.m_nodes[n].*field).data(); });
}

void SumOverProcesses(CCAKernal& kernel, std::vector<DofVector>& field)
{
    SumNodeField(kernel, kernel.m_dofPerNode, [&field](int n) { return field[n].data(); });
}

void SumOverProcesses(CCAKernal& kernel, double Node::*field)
{
    SumNodeField(kernel, 1, [&kernel, field](int n) { return &(kernel.m_nodes[n].*field); });
}

double SmallestOverProcesses(const CCAKernal& kernel, double value)
{
    // `value` is this function's own copy, so the share can overwrite it in place.
    if (const ElementShare* share = ActiveShare(kernel))
        share->Smallest(&value, 1);
    return value;
}

double ElementValueFromOwner(const CCAKernal& kernel, int e, int index)
{
    const double own = kernel.m_elements[e].m_values[index];
    if (!ActiveShare(kernel))
        return own;
    // Processes that do not update e contribute 0, so the sum is the owner's value: 0 + 2.5 + 0 =
    // 2.5 on all three of three processes. This needs exactly one owner per element.
    double value = UpdatesElement(kernel, e) ? own : 0.0;
    SumOverProcesses(kernel, &value, 1);
    return value;
}

void ShareRemovals(CCAKernal& kernel)
{
    if (!ActiveShare(kernel))
        return;
    // The flags are doubles because Sum takes doubles; elements of other processes stay 0 here and
    // are filled in by their owners' flags.
    std::vector<double> removed(kernel.m_elements.size(), 0.0);
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
        removed[e] = kernel.m_elements[e].m_removed == 1 ? 1.0 : 0.0;
    }
    SumOverProcesses(kernel, removed.data(), removed.size());
    // Flags are only set, never cleared, so an element already marked as removed on this process
    // stays removed.
    for (std::size_t e = 0; e < removed.size(); ++e)
        if (removed[e] > 0.0)
            kernel.m_elements[e].m_removed = 1;
}

void GatherElementStateForWriting(CCAKernal& kernel)
{
    if (const ElementShare* share = ActiveShare(kernel))
        share->GatherForWriting(kernel);
}

}  // namespace tirn
