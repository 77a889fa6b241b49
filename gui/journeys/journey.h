#pragma once
// A journey: the built Morvane started as a program of its own on a display
// of the test's own with a window manager, driven only by X input, watched
// only through what the display shows and the files the program writes.
// The test's name is the journey's name; `Shot` keeps a picture per step in
// build/screenshots/journey_<name>_<step>.png. Every wait has an upper bound
// and returns as soon as the screen shows what it waits for.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "control_list.h"
#include "test_display.h"
#include "x_client.h"

namespace journey {

// The longest any single wait may take: far above what a step needs, so
// that a loaded machine slows a journey down without failing it.
constexpr std::chrono::milliseconds kTimeout{20000};

// The whole content of a file; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

// The last result file the solver wrote into `data` (the newest
// `.3dtirn`); empty when there is none.
std::filesystem::path LastResult(const std::filesystem::path& data);

// Polls `condition` until it holds or `timeout` has passed.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kTimeout);

class Journey : public ::testing::Test {
protected:
    void SetUp() override;
    // A journey on a screen without a window manager says false.
    virtual bool WithWindowManager() const { return true; }
    // The program StartMorvane starts: the journey's installation's, unless a
    // journey brings its own.
    virtual std::filesystem::path MorvaneProgram() const;
    // Where the program, its libraries and the solver are taken from: the
    // build's bin/, unless a journey drives another build of them.
    virtual std::filesystem::path ProgramFolder() const;
    void TearDown() override;

    // Starts the program with these command-line files and waits for its
    // main window to be painted; its profile, configuration and settings
    // files belong to this journey and survive a restart within it.
    void StartMorvane(const std::vector<std::filesystem::path>& files = {});
    // The same, returning as soon as the main window is on the screen,
    // whether or not it has painted.
    void LaunchMorvane(const std::vector<std::filesystem::path>& files = {});
    // Waits for the program to end by itself; false when it did not.
    bool WaitForMorvaneToEnd();
    // Ends the program from outside, as a session's end does.
    void StopMorvane() { morvane_.Stop(); }

    WindowId MainWindow() const { return main_; }
    bool IsMorvaneRunning() { return morvane_.Running(); }
    // What the program wrote to its standard output and error so far.
    std::string MorvaneOutput() const;
    // The program's windows on the screen, bottom to top.
    std::vector<WindowId> Windows();
    // The program's topmost window (a dialog when one is shown).
    WindowId TopWindow();
    // The program's window whose title contains `text`, once it is there; 0
    // when none came.
    WindowId WaitForWindow(const std::string& text, std::chrono::milliseconds timeout = kTimeout);
    // The program's topmost window other than the main window, once there is
    // one (a dialog); 0 when none came.
    WindowId WaitForDialog();
    bool WaitForTitle(WindowId window, const std::string& text);
    bool WaitForWindowToClose(WindowId window);
    // The window is one of the program's windows on the screen.
    bool IsShown(WindowId window);
    // Waits until the window's picture has stopped changing and differs from
    // `before` (when given); the picture it shows then.
    plat::img::Image WaitForPicture(WindowId window, const plat::img::Image& before = {});

    XClient& X() { return *x_; }

    // Controls are found through the program's own listing of what it
    // shows, by number or label; the input stays the user's (X events at
    // the control's place). A control that does not come within kTimeout
    // ends the journey (an exception naming it; the last listing is kept in
    // the journey's folder, query/controls).
    // The program's windows and their controls now; empty when it did not answer.
    std::vector<ListedWindow> Controls();
    // The control of `window` (0: of any of the program's windows) once it
    // is shown and enabled.
    ListedControl WaitForControl(WindowId window, const ControlKey& key, std::chrono::milliseconds timeout = kTimeout);
    // Whether the control is shown now.
    bool HasControl(WindowId window, const ControlKey& key);
    void Click(WindowId window, const ControlKey& key, int button = 1);
    void DoubleClick(WindowId window, const ControlKey& key);
    // Clicks into the edit, selects its text and types `text` over it.
    void TypeInto(WindowId window, const ControlKey& key, const std::string& text);
    // Opens a tree item's branch from the keyboard: the item clicked, then Right.
    void Expand(WindowId window, const ControlKey& item);
    // Where the window's 3D view stands on the screen.
    Place ViewPlace(WindowId window);

    // Keeps the picture of `window` (the topmost one when 0) for this step.
    void Shot(const std::string& step, WindowId window = 0);

    // A folder for the journey's own files, kept apart from the installation.
    const std::filesystem::path& Work() const { return work_; }
    std::filesystem::path ProfileFile() const;
    // A copy of the example solved by the solver; its folder (data/ holds
    // the results).
    std::filesystem::path SolveExample(const std::string& example);
    // Runs the solver on the workspace (its input/ folder) to its end.
    void Solve(const std::filesystem::path& workspace);
    // The installation's configuration speaks this language ("CHS", "ENG")
    // from the program's next start.
    void SetLanguage(const std::string& language);
    // The program's profile names this work folder from its next start.
    void UseWorkspace(const std::filesystem::path& workspace);
    // Opens a model's input folder through the workflow item "导入已有模型"
    // and its folder dialog, typed as a user types it; waits for the model
    // to be drawn.
    void OpenInputFolder(const std::filesystem::path& input);

    // What a control shows, enabled or not (a disabled field's text); empty
    // when it is not shown within kTimeout.
    std::string ShownValue(WindowId window, const ControlKey& key);

private:
    void PrepareInstallation();

    std::string name_;
    std::vector<ListedWindow> WindowsOf(WindowId window, const std::vector<ListedWindow>& all);

    std::filesystem::path folder_, installation_, home_, work_, query_;
    std::unique_ptr<TestDisplay> display_;
    std::unique_ptr<XClient> x_;
    ChildProcess morvane_;
    WindowId main_ = 0;
};

}  // namespace journey
