#pragma once
// Who updates which elements. The serial program updates every element. The
// MPI program gives each rank its own elements: while a loop divides the
// element work (DividedElementWork), a rank updates only those, its sums over
// elements are completed by the other ranks' (SumOverProcesses), and before
// results are written rank 0 receives every element's state from its owner.
// Loops that do not divide the work keep every element up to date on every rank.
#include <cstddef>
#include <vector>

#include "kernel/node.h"

namespace tirn {

class CCAKernal;

class ElementShare {
public:
    virtual ~ElementShare() = default;

    // This process's elements, ascending.
    virtual const std::vector<int>& Owned() const = 0;
    // Every process receives the sum of all processes' `values`.
    virtual void Sum(double* values, std::size_t count) const = 0;
    // Every process receives the smallest of all processes' `values`.
    virtual void Smallest(double* values, std::size_t count) const = 0;
    // The state of every element (Gauss-point stresses, strains and plastic
    // state, element values) from its owner into the writing process's kernel.
    virtual void GatherForWriting(CCAKernal& kernel) const = 0;
    // As the element work is divided: the state of the elements whose state
    // this process neither updates nor writes may go (the state before is
    // computed alike on every process).
    virtual void LetGoOfUnreadState(CCAKernal& kernel) const = 0;
};

// While it lives, the kernel's element share (if any) divides the element work.
class DividedElementWork {
public:
    explicit DividedElementWork(CCAKernal& kernel);
    ~DividedElementWork();
    DividedElementWork(const DividedElementWork&) = delete;
    DividedElementWork& operator=(const DividedElementWork&) = delete;

private:
    CCAKernal& m_kernel;
};

// Whether the kernel's share divides the element work now.
bool ElementWorkDivided(const CCAKernal& kernel);

// The elements this process updates: its own while the work is divided, else all.
std::size_t UpdatedElementCount(const CCAKernal& kernel);
int UpdatedElement(const CCAKernal& kernel, std::size_t index);

// Whether this process updates element e.
bool UpdatesElement(const CCAKernal& kernel, int e);

// Completes sums over the updated elements by those of the other processes.
void SumOverProcesses(const CCAKernal& kernel, double* values, std::size_t count);
void SumOverProcesses(CCAKernal& kernel, DofVector Node::*field);
void SumOverProcesses(CCAKernal& kernel, std::vector<DofVector>& field);
void SumOverProcesses(CCAKernal& kernel, double Node::*field);
// The smallest of every process's `value`.
double SmallestOverProcesses(const CCAKernal& kernel, double value);

// Value `index` of element e as its owner holds it, on every process.
double ElementValueFromOwner(const CCAKernal& kernel, int e, int index);

// After the updated elements may have been removed: every process learns
// which of the others' elements were.
void ShareRemovals(CCAKernal& kernel);

// Before the element state of every element is read: brings it to the
// process that writes the results.
void GatherElementStateForWriting(CCAKernal& kernel);

}  // namespace tirn
