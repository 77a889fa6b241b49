// The solver's console: the compute command starts the solver as our child
// and the console shows what it writes, how long it runs and how it ends;
// Stop, Close, Open results. A shell script stands in for the solver.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "files/file_object.h"
#include "frame/compute_mode_command.h"
#include "frame/document.h"
#include "frame/run_results.h"
#include "frame/solver_console_dlg.h"
#include "frame/system_config.h"
#include "frame/tests/one_quad_model.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "frame/ui_manager.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/user_input.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "setup/tirn_load_ctrol_data.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// Records what the program tells its host: status texts in order, and the files it asks to open.
struct Listener : CTqCommonListener {
    bool setStatusTips(std::string text) override {
        tips.push_back(std::move(text));
        return true;
    }
    bool OpenFilePath(TIRNFileType type, const fs::path& path) override {
        opened.push_back(path);
        openedAsResult = type == TIRN_FILE_RESULT;
        return true;
    }
    std::vector<std::string> tips;
    std::vector<fs::path> opened;
    bool openedAsResult = false;
};

// Runs the real compute command on a one-element model and lets it start a real child process. The
// user interface and its clock are simulated, so the tests decide when the console's timer fires,
// while the script runs in real time.
class SolverConsole : public ::testing::Test {
protected:
    SolverConsole() {
        app_.setActiveDocument(&document_);
        app_.setListener(&listener_);
        // The space in the folder name checks that the path reaches the solver as one argument.
        workFolder_ = sandbox_.Root() / "work space";
        const std::string folder = workFolder_.string();
        // The reader holds its own copy of the path. It stays installed in CSystemConfig until the
        // sandbox removes it.
        CSystemConfig::SetWorkFolderItemReader([folder] { return folder; });
        CComputeModeCommand::SetStarter(nullptr);
        CFileObject* file = frame_test::AddOneQuadModel(document_);
        // The model comes without materials and conditions. Its element refers to material 1, so
        // that one is added here, along with a displacement condition and a load.
        file->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(1));
        (*file->GetSelectCellsUyDatas())[1] = 0.0f;
        file->GetLoadCtrolData2()->m_dSyy = -1e6;
    }
    // Puts the language back even when the English test stops halfway.
    ~SolverConsole() override { CSystemConfig::GetInstance()->SetLanguage("CHS"); }

    // The stand-in solver: a shell script given the workspace (ending in "/") as $1.
    void Solver(const std::string& script) {
        // The sandbox makes its bin folder the library folder, where the command finds the solver.
        // A later call overwrites the script, and without execute permission it could not be
        // started.
        const fs::path program = sandbox_.Bin() / "ParallelTIRN_64bit";
        services_test::WriteFile(program, "#!/bin/sh\n" + script + "\n");
        fs::permissions(program, fs::perms::owner_all);
    }

    // Returns the console this run went to, which may be one used before, so callers fetch the
    // pointer anew after each run.
    CSolverConsoleDlg* Compute() {
        EXPECT_TRUE(CComputeModeCommand().Run(0, 0));
        return app_.getUIManager()->GetSolverConsole();
    }

    // Lets the console's timer run until the solver has ended (ten seconds at most).
    void RunToEnd(CSolverConsoleDlg& console) {
        // The deadline uses the real clock, so a hanging script fails the test instead of blocking
        // it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (console.GetRun()->IsRunning() && std::chrono::steady_clock::now() < deadline) Tick();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(console.GetRun()->IsRunning());
    }
    // Waits for output from the script, which proves that it has got as far as printing it.
    void RunUntilShown(CSolverConsoleDlg& console, const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Shown(console).find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) Tick();
        ASSERT_NE(Shown(console).find(text), std::string::npos);
    }
    // Two clocks move here: the sleep gives the child real time to work, and the driver's clock
    // jumps by one pump period so that the console's timer fires and collects the output.
    void Tick() {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        driver_.AdvanceTime(CSolverConsoleDlg::kPumpMs);
    }
    static std::string Shown(CSolverConsoleDlg& console) { return console.GetDlgItemText(CSolverConsoleDlg::kOutputEdit); }
    static std::string Status(CSolverConsoleDlg& console) { return console.GetDlgItemText(CSolverConsoleDlg::kStatusLabel); }
    static bool Enabled(CSolverConsoleDlg& console, int id) { return console.GetDlgItem(id)->IsWindowEnabled(); }
    void Press(CSolverConsoleDlg& console, int id) { ui::user::Click(*console.GetDlgItem(id)); }

    // The sandbox comes first and so is destroyed last; its folder and settings remain in place
    // while the document, the application and the driver go.
    services_test::Sandbox sandbox_;
    ui::HeadlessDriver driver_;
    ui::ScopedDriver scopedDriver_{driver_};
    Listener listener_;
    CTqApplication app_;
    CTqDocument document_;
    fs::path workFolder_;
};

// The script mixes standard output, standard error and an empty line, and the box must show them
// in the order they were written.
TEST_F(SolverConsole, ShowsTheOutputLiveInOrderAndTheEnd) {
    Solver("echo \"solving $1\"; echo 'a warning' >&2; echo 'step 2'; echo; echo 'finished!!!'");
    CSolverConsoleDlg* console = Compute();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->IsWindowVisible());
    // Checked before the first Tick: the driver's clock has not moved, so the console still
    // reports a running solver however fast the script is.
    EXPECT_EQ(Status(*console), "计算中…");
    EXPECT_EQ(listener_.tips.back(), "计算中…");
    EXPECT_TRUE(Enabled(*console, CSolverConsoleDlg::kStopButton));
    EXPECT_FALSE(Enabled(*console, CSolverConsoleDlg::kOpenResultsButton));
    EXPECT_FALSE(Enabled(*console, CSolverConsoleDlg::kPlayBackButton));

    RunToEnd(*console);
    // The edit box needs \r\n for the script's \n, and the empty line is kept as a bare \r\n. The
    // slash after the folder comes from the argument, not from the script.
    EXPECT_EQ(Shown(*console),
              "solving " + workFolder_.string() + "/\r\na warning\r\nstep 2\r\n\r\nfinished!!!\r\n");
    EXPECT_EQ(Status(*console), "计算完成");
    EXPECT_EQ(console->GetWindowText(), "求解器控制台 - 计算完成");
    EXPECT_EQ(listener_.tips.back(), "计算完成");
    EXPECT_EQ(console->GetDlgItemText(CSolverConsoleDlg::kElapsedLabel), "已用时间 00:00:00");
    EXPECT_FALSE(Enabled(*console, CSolverConsoleDlg::kStopButton));
    EXPECT_TRUE(Enabled(*console, CSolverConsoleDlg::kOpenResultsButton));
    EXPECT_TRUE(Enabled(*console, CSolverConsoleDlg::kPlayBackButton));
    EXPECT_EQ(LastRunWorkspace(), workFolder_.string());
}

TEST_F(SolverConsole, ALongLogKeepsItsNewestPartInTheBox) {
    // 400 KB of numbered lines, then the last one.
    Solver("i=0; while [ $i -lt 20000 ]; do echo \"line $i of a long log\"; i=$((i+1)); done; echo 'the last line'");
    CSolverConsoleDlg* console = Compute();
    RunToEnd(*console);
    const std::string shown = Shown(*console);
    // The text is cut in steps and not at each new line, so it may exceed the limit by up to 64
    // KB, yet a cut must leave at least half the limit.
    EXPECT_LE(shown.size(), CSolverConsoleDlg::kShownLimit + 64 * 1024);
    EXPECT_GE(shown.size(), CSolverConsoleDlg::kShownLimit / 2);
    EXPECT_EQ(shown.rfind("line ", 0), 0u) << "cut at a line start";
    EXPECT_NE(shown.find("line 19999 of a long log\r\nthe last line\r\n"), std::string::npos);
    // The run's own copy is not cut and keeps the plain \n line ends.
    EXPECT_EQ(console->GetRun()->Output().rfind("line 0 of a long log\n", 0), 0u) << "the run keeps the whole log";
}

// The reason shown is the last line that says something. An empty line, "finished!!!" and the
// prompt for a key are passed over, so the third case reports step 1. Without output the exit code
// stands in, and a signal takes precedence over whatever was printed.
TEST_F(SolverConsole, SaysHowAFailedRunEnded) {
    // One script and the status text it must lead to.
    struct Case {
        std::string script;
        std::string status;
    };
    const Case cases[] = {
        {"echo banner; echo 'Materials.txt, line 1: the model needs at least one material'; exit 1",
         "计算出错停止: Materials.txt, line 1: the model needs at least one material"},
        {"echo 'the workspace is locked by process 42' >&2; exit 3", "计算出错停止: the workspace is locked by process 42"},
        {"echo 'step 1 did not converge'; echo; echo 'finished!!!'; exit 2", "计算出错停止: step 1 did not converge"},
        // Killed from outside: the signal, not the last progress line.
        {"kill -9 $$", "已被信号终止: 9 (killed)"},
        {"echo 'UNBALANCE RATIO : 1.000000e+002'; kill -9 $$", "已被信号终止: 9 (killed)"},
        {"kill -TERM $$", "已被信号终止: 15 (terminated)"},
        {"exit 4", "计算出错停止: exit code 4"},
        // The message of a model too large, as the solver prints it before it waits for a key.
        {"printf '元胞单元数超过10000000，请联系开发者解决！\\n\\n\\n按任意键退出......'; exit 1",
         "计算出错停止: 元胞单元数超过10000000，请联系开发者解决！"},
    };
    for (const Case& c : cases) {
        // Names the script in a failure message, as the cases share the checks below.
        SCOPED_TRACE(c.script);
        Solver(c.script);
        CSolverConsoleDlg* console = Compute();
        RunToEnd(*console);
        EXPECT_EQ(Status(*console), c.status);
        EXPECT_EQ(listener_.tips.back(), c.status);
    }
}

TEST_F(SolverConsole, StopEndsTheSolverAndCloseAsksFirst) {
    // With exec the sleep takes over the shell's process, so the pid is the sleeper's own and
    // stopping it leaves no child behind.
    Solver("echo started; exec sleep 30");
    CSolverConsoleDlg* console = Compute();
    RunUntilShown(*console, "started");
    // Noted while the solver runs, to ask the system about this process after the stop.
    const pid_t pid = console->GetRun()->Pid();

    // Closing asks; "no" keeps the window and the run.
    driver_.QueueMessageBoxAnswer(ui::IDNO);
    Press(*console, CSolverConsoleDlg::kCloseButton);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "求解器仍在运行。停止计算并关闭窗口吗？");
    EXPECT_TRUE(console->IsWindowVisible());
    // One more timer step after the "no" shows that the run really goes on.
    Tick();
    EXPECT_TRUE(console->GetRun()->IsRunning());

    Press(*console, CSolverConsoleDlg::kStopButton);
    RunToEnd(*console);
    EXPECT_EQ(Status(*console), "已被用户停止");
    EXPECT_EQ(listener_.tips.back(), "已被用户停止");
    // Signal 0 sends nothing and merely asks whether the process exists. ESRCH means that it is
    // gone and has also been waited for, as an unreaped child would still be found.
    EXPECT_EQ(kill(pid, 0), -1) << "no solver is left";
    EXPECT_EQ(errno, ESRCH);

    // An ended run closes without a question.
    driver_.ClearMessageBoxes();
    Press(*console, CSolverConsoleDlg::kCloseButton);
    EXPECT_TRUE(driver_.MessageBoxes().empty());
    EXPECT_FALSE(console->IsWindowVisible());
}

// A run on another workspace gets a console of its own; the one going on
// keeps its console and its solver.
TEST_F(SolverConsole, ARunElsewhereKeepsItsOwnConsole) {
    Solver("echo started; exec sleep 30");
    CSolverConsoleDlg* first = Compute();
    RunUntilShown(*first, "started");
    const std::string other = (sandbox_.Root() / "other workspace").string();
    CSystemConfig::SetWorkFolderItemReader([other] { return other; });
    // Overwriting the script does not disturb the first run, whose shell has already been replaced
    // by sleep.
    Solver("echo quick");
    CSolverConsoleDlg* second = Compute();
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_TRUE(first->GetRun()->IsRunning());
    // Tick moves the clock for both consoles, so the first one is pumped here too and must still
    // be running afterwards.
    RunToEnd(*second);
    EXPECT_TRUE(first->GetRun()->IsRunning());

    // The next run goes to the console whose run has ended.
    EXPECT_EQ(Compute(), second);
    // Ends the sleeper, which would otherwise outlast the test.
    Press(*first, CSolverConsoleDlg::kStopButton);
    RunToEnd(*first);
}

// A solver deaf to the polite request is killed a few seconds later.
TEST_F(SolverConsole, StopKillsASolverThatIgnoresIt) {
    // The short sleeps keep the loop from spinning, and one left over when the shell is killed
    // ends by itself within a tenth of a second.
    Solver("trap '' TERM; echo started; while :; do sleep 0.1; done");
    CSolverConsoleDlg* console = Compute();
    // The script prints this after setting its trap. A stop sent earlier could still end it
    // politely and test nothing.
    RunUntilShown(*console, "started");
    Press(*console, CSolverConsoleDlg::kStopButton);
    RunToEnd(*console);
    // The status names the user's stop, not the signal that finally ended the process.
    EXPECT_EQ(Status(*console), "已被用户停止");
}

// Closing hides the window at once, but the console object stays and its timer still sees the run
// to its end, so the pointer remains usable below.
TEST_F(SolverConsole, ClosingARunningSolverWithYesStopsIt) {
    Solver("exec sleep 30");
    CSolverConsoleDlg* console = Compute();
    driver_.QueueMessageBoxAnswer(ui::IDYES);
    Press(*console, CSolverConsoleDlg::kCloseButton);
    EXPECT_FALSE(console->IsWindowVisible());
    RunToEnd(*console);
    EXPECT_EQ(listener_.tips.back(), "已被用户停止");
}

TEST_F(SolverConsole, OpenResultsOpensTheLastStepsResult) {
    // Step numbers compare as numbers: 10-1 beats 9-99 and 2-10, though as text 9-99 would come
    // last. Step 11-1 is empty and is passed over, and the two remaining files carry higher or
    // equal steps but not the name of a result.
    Solver("cd \"$1data\" && for name in stress_strain2-10 stress_strain10-1 stress_strain9-99; do echo x > $name.3dtirn; done;"
           " : > stress_strain11-1.3dtirn; echo x > stress_strain_ep12-1.txt; echo x > STRESS_STRAIN10-2.3dtirn.bak");
    CSolverConsoleDlg* console = Compute();
    RunToEnd(*console);
    Press(*console, CSolverConsoleDlg::kOpenResultsButton);
    EXPECT_EQ(listener_.opened, (std::vector<fs::path>{workFolder_ / "data" / "stress_strain10-1.3dtirn"}));
    EXPECT_TRUE(listener_.openedAsResult);
    EXPECT_TRUE(driver_.MessageBoxes().empty());
    EXPECT_EQ(LastRunResultFile(), workFolder_ / "data" / "stress_strain10-1.3dtirn");

    // A run that wrote no result says so and opens nothing.
    Solver("rm -f \"$1data\"/stress_strain*");
    // The files of the first run are still in the workspace, so the script removes them to leave
    // this run without a result.
    console = Compute();
    RunToEnd(*console);
    Press(*console, CSolverConsoleDlg::kOpenResultsButton);
    // The count is still the one from the first run: nothing further was opened. The message names
    // the data folder that was searched.
    EXPECT_EQ(listener_.opened.size(), 1u);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_NE(driver_.MessageBoxes()[0].text.find((workFolder_ / "data").string()), std::string::npos);
    EXPECT_EQ(LastRunResultFile(), std::nullopt);
}

// Captions, states and the solver's own known messages follow the program's language. The first
// script's message is English already and is shown unchanged.
TEST_F(SolverConsole, SpeaksEnglishWhenTheProgramDoes) {
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    Solver("echo 'Cannot open the input file Nodes.txt'; exit 1");
    CSolverConsoleDlg* console = Compute();
    EXPECT_EQ(console->GetWindowText(), "Solver Console - Computing…");
    EXPECT_EQ(Status(*console), "Computing…");
    EXPECT_EQ(console->GetDlgItemText(CSolverConsoleDlg::kPlayBackButton), "Play back");
    EXPECT_EQ(console->GetDlgItemText(CSolverConsoleDlg::kStopButton), "Stop");
    EXPECT_EQ(console->GetDlgItemText(CSolverConsoleDlg::kOpenResultsButton), "Open results");
    RunToEnd(*console);
    EXPECT_EQ(Status(*console), "stopped with an error: Cannot open the input file Nodes.txt");

    Solver("echo 'UNBALANCE RATIO : 1.000000e+002'; kill -9 $$");
    console = Compute();
    RunToEnd(*console);
    EXPECT_EQ(Status(*console), "stopped by signal 9 (killed)");

    // The solver prints this text in Chinese whatever the language is; the console recognises it
    // and shows its English wording, again without the prompt for a key.
    Solver("printf '元胞单元数超过10000000，请联系开发者解决！\\n\\n\\n按任意键退出......'; exit 1");
    console = Compute();
    RunToEnd(*console);
    EXPECT_EQ(Status(*console), "stopped with an error: The model has more than 10000000 elements, more than the "
                                "solver takes; please contact the developers!");
    // Just the caption's seven letters are compared, so the time that follows does not matter.
    EXPECT_EQ(console->GetDlgItemText(CSolverConsoleDlg::kElapsedLabel).substr(0, 7), "Elapsed");
}

}  // namespace
