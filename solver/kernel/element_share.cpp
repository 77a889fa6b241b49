#include "kernel/element_share.h"

#include "kernel/kernel.h"

namespace tirn {

namespace {

const ElementShare* ActiveShare(const CCAKernal& kernel)
{
    return kernel.m_elementWorkDivided ? kernel.m_elementShare.get() : nullptr;
}

}  // namespace

DividedElementWork::DividedElementWork(CCAKernal& kernel) : m_kernel(kernel)
{
    m_kernel.m_elementWorkDivided = true;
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

void SumOverProcesses(const CCAKernal& kernel, double* values, std::size_t count)
{
    if (const ElementShare* share = ActiveShare(kernel))
        share->Sum(values, count);
}

void GatherElementStateForWriting(CCAKernal& kernel)
{
    if (const ElementShare* share = ActiveShare(kernel))
        share->GatherForWriting(kernel);
}

}  // namespace tirn
