#pragma once
// The console of a solver run, a modeless window: what the solver writes,
// live and in order, the time it has run and, at the end, how it ended. Stop
// ends the solver; Close hides the window, and asks first while the solver
// runs (closing then ends it); once the run has ended, Open results opens
// the last step's result and Play back the step playback on the run's data.
#include <cstddef>
#include <memory>
#include <string>

#include "frame/solver_run.h"
#include "platform/ui/dialog.h"

class CSolverConsoleDlg : public plat::ui::Dialog {
public:
    static constexpr int kOutputEdit = 1001;
    static constexpr int kElapsedLabel = 1002;
    static constexpr int kStatusLabel = 1003;
    static constexpr int kStopButton = 1004;
    static constexpr int kOpenResultsButton = 1005;
    static constexpr int kPlayBackButton = 1006;
    static constexpr int kCloseButton = plat::ui::IDCANCEL;
    static constexpr unsigned kPumpTimer = 1;
    static constexpr unsigned kPumpMs = 200;
    // Bytes of output the box holds at most; beyond, the oldest half goes.
    static constexpr std::size_t kShownLimit = 256 * 1024;

    explicit CSolverConsoleDlg(plat::ui::Window* parent = nullptr);
    ~CSolverConsoleDlg() override;

    // Shows `run` from its start: the window's earlier text goes.
    void Attach(std::unique_ptr<CSolverRun> run);
    const CSolverRun* GetRun() const { return m_run.get(); }

    // What the window shows in words for an outcome, in the program's language.
    static std::string OutcomeText(const CSolverRun& run);

protected:
    bool OnInitDialog() override;
    void OnTimer(unsigned id) override;
    void OnCancel() override;

private:
    void Pump();
    void ShowState();
    void OnStop();
    void OnOpenResults();
    void OnPlayBack();

    std::unique_ptr<CSolverRun> m_run;
    bool m_reportedEnd = false;
};
