#pragma once
// How the solver is started: run mode 1 starts the serial solver program,
// any other value the MPI build through a batch file with the process
// count (-1: not chosen yet). Lives as long as the application; never saved.
struct CFEAComputePara {
    int m_nRunMode = 1;
    int m_nProcessCount = -1;
};
