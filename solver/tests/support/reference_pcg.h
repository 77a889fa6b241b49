#pragma once
// The equation solver as it ran on one thread over the upper triangle stored
// by rows, with the stopping test absolute (the residual measure below the
// tolerance): the reference whose iterates the block solver on one thread
// reproduces bit for bit.
#include "support/map_assembly.h"

namespace tirn::testing {

PcgOutcome ReferencePcgSolve(const UpperSparseMatrix& K, const std::vector<double>& b, std::vector<double>& x,
                             double tolerance);

}  // namespace tirn::testing
