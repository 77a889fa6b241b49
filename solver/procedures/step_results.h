#pragma once
// The single entry through which every solution loop writes its results.
// From the output switches of loadparameter.txt and the output interval it
// decides which files are due for step n and iteration i, names them in the
// data folder and writes them.
namespace tirn {

class CCAKernal;

// dispKind 1 writes Disp_React<n>.txt; fieldKind 1, 2, 3, -2, -3, -4 select the
// nodal field file; elementKind -1, 1, 2, 3, 4, 5, 10 the per-element file.
// n is due when n mod interval is 0, i likewise; an interval below 1 makes
// every call due.
void WriteStepResults(CCAKernal& kernel, int dispKind, int fieldKind, int elementKind, int interval, int n, int i);

}  // namespace tirn
