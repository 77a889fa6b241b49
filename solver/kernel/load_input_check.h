#pragma once
// The load files a run reads during its steps (FN.txt, DN.txt, SFELI.lis,
// SFELID.lis), read once before the earlier results of the data folder go,
// so that a run refusing one of them leaves the earlier run's results.
namespace tirn {

class CCAKernal;

// Reads each load file that the analysis mode reads, with the reader of its
// steps, and throws that reader's FatalError for a file it would refuse.
// FN.txt is read in every mode and DN.txt in every mode but -1. The face
// lists are read where present in the modes that apply them (SFELI.lis: 0
// and the static modes, 2, 60, 70 and 9; SFELID.lis: 6 and 60): a mode may
// run without one, and then stops at the step that needs it.
void CheckLoadInputs(const CCAKernal& kernel);

}  // namespace tirn
