#pragma once
// What every long export shares: status-bar text and percentage, pending
// input handled between steps so that the program stays responsive, and
// Escape asking the export to stop after the current step.
#include <string>

class CExportProgress {
public:
    CExportProgress();
    // Unless Done told the outcome (a stop, a failure), the status bar goes
    // back to rest: no progress and the idle text, not the last step's.
    ~CExportProgress();
    CExportProgress(const CExportProgress&) = delete;
    CExportProgress& operator=(const CExportProgress&) = delete;

    void Report(const std::string& text, int percent);
    // The closing text at 100 percent, left standing.
    void Done(const std::string& text);
    // Handles pending input; true once Escape was pressed during the export.
    bool StopRequested();

private:
    bool m_stopped = false;
    bool m_done = false;
};
