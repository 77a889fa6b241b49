/*
 * Sets up a private installation, home and display for each test, starts the program there and
 * drives it through X. SetUp must have built the folders and the display before LaunchMorvane can
 * start the program and fill main_, the window the other steps work from. A step on a control goes
 * through WaitForControl, which asks for a fresh listing through the query folder, narrows it with
 * WindowsOf and searches it with FindIn; the input then goes to the centre of the place found.
 * Nearly all waiting runs through WaitUntil.
 */
#include "journey.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/imaging/image_file.h"
#include "testsupport/screenshot.h"

namespace fs = std::filesystem;

namespace journey {

namespace {

const fs::path kBuild = fs::path(MORVANE_BIN_DIR).parent_path();

// The program and its libraries are linked, not copied: the installation
// folder is where the running program finds itself.
void LinkOrCopy(const fs::path& from, const fs::path& to) {
    // A hard link cannot cross file systems; a copy takes its place when linking fails.
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

bool SamePicture(const plat::img::Image& a, const plat::img::Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

}  // namespace

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path LastResult(const fs::path& data) {
    std::vector<fs::path> results;
    // Throws when `data` does not exist; an existing folder without results gives an empty path.
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().extension() == ".3dtirn") results.push_back(entry.path());
    }
    // The time of writing decides, not the name, so the newest file ends up last.
    std::sort(results.begin(), results.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a) < fs::last_write_time(b);
    });
    return results.empty() ? fs::path() : results.back();
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is tried before the clock is read, so it runs at least once even with a
    // timeout of zero. The clock is read only between tries: a condition that waits itself can
    // carry the whole wait past its bound.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}

void Journey::SetUp() {
    // The test's name alone picks the folder, which is emptied first, so journeys that run side by
    // side need different names. Emptying it also matters for the logs, which are opened for
    // appending.
    name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::path(JOURNEY_WORK_DIR) / name_;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    installation_ = folder_ / "installation";
    home_ = folder_ / "home";
    work_ = folder_ / "work";
    query_ = folder_ / "query";
    for (const fs::path& folder : {installation_ / "bin", home_ / ".config", work_}) fs::create_directories(folder);
    PrepareInstallation();
    fs::create_directory(query_);
    fs::permissions(query_, fs::perms::owner_all);
    display_ = std::make_unique<TestDisplay>(folder_, WithWindowManager());
    // A failed assertion here leaves x_ null and the test body does not run. TearDown still does,
    // and copes with a program that was not started and with null pointers.
    ASSERT_EQ(display_->Problem(), "");
    x_ = std::make_unique<XClient>(display_->Name());
    ASSERT_TRUE(x_->Connected()) << display_->Name();
}

void Journey::TearDown() {
    // The reverse of the order of starting: the program ends while its display is still there, and
    // the X connection closes before the display goes.
    morvane_.Stop();
    x_.reset();
    display_.reset();
    // A failed journey keeps its folder, with the logs, the profile and the last listing, until
    // the same test runs again.
    if (HasFailure()) {
        std::cerr << "Morvane's output:\n" << ReadText(folder_ / "morvane.log") << "\nkept in " << folder_ << "\n";
    } else {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

void Journey::PrepareInstallation() {
    // The solver ships beside the program: the compute command starts it from there.
    for (const char* file : {"Morvane", "libTIRN3DCommon.so", "libHueband.so", "ParallelTIRN_64bit"}) {
        // Only these four files follow ProgramFolder; the distributed solver, the resources and
        // the configuration below come from kBuild even when a journey overrides it.
        LinkOrCopy(ProgramFolder() / file, installation_ / "bin" / file);
    }
    // The distributed solver, where the build has it.
    if (fs::exists(kBuild / "bin" / "ParallelTIRN_MPI"))
        LinkOrCopy(kBuild / "bin" / "ParallelTIRN_MPI", installation_ / "bin" / "ParallelTIRN_MPI");
    fs::create_directory_symlink(kBuild / "res", installation_ / "res");
    // Copied and not linked, because SetLanguage rewrites a file in it; through a link the change
    // would reach the build's own configuration and every other journey.
    fs::copy(kBuild / "config", installation_ / "config", fs::copy_options::recursive);
}

fs::path Journey::ProfileFile() const { return home_ / ".config" / "Morvane" / "profile.ini"; }

fs::path Journey::MorvaneProgram() const { return installation_ / "bin" / "Morvane"; }

fs::path Journey::ProgramFolder() const { return kBuild / "bin"; }

void Journey::StartMorvane(const std::vector<fs::path>& files) {
    LaunchMorvane(files);
    // An assertion that fails in LaunchMorvane leaves only that function, so main_ still being 0
    // is how a failed start shows here.
    if (main_ == 0) return;
    // Ready once it has painted: its picture holds still.
    WaitForPicture(main_);
}

void Journey::LaunchMorvane(const std::vector<fs::path>& files) {
    // Cleared so that a restart does not go on with the window of the run before.
    main_ = 0;
    std::vector<std::string> argv{MorvaneProgram().string()};
    for (const fs::path& file : files) argv.push_back(file.string());
    // The home and XDG folders lie inside the journey's folder, which keeps the user's own
    // settings out of the test and lets the profile survive a restart. The two empty values remove
    // their variables, so the session bus and runtime folder of whoever runs the test are not
    // passed on.
    ASSERT_TRUE(morvane_.Start(argv,
                               {{"DISPLAY", display_->Name()},
                                {"HOME", home_.string()},
                                {"XDG_CONFIG_HOME", (home_ / ".config").string()},
                                {"XDG_DATA_HOME", (home_ / ".local" / "share").string()},
                                {"XDG_CACHE_HOME", (home_ / ".cache").string()},
                                {"GDK_BACKEND", "x11"},
                                {"NO_AT_BRIDGE", "1"},
                                {"GSETTINGS_BACKEND", "memory"},
                                {"DBUS_SESSION_BUS_ADDRESS", ""},
                                {"XDG_RUNTIME_DIR", ""},
                                // A sanitizer build's report of what the toolkit still holds
                                // at the end is not the program's fault.
                                {"ASAN_OPTIONS", "detect_leaks=0"},
                                {"MORVANE_CONTROL_QUERY", query_.string()}},
                               folder_ / "morvane.log"));
    // The wait also stops when the program has ended, so a crash at the start does not use up the
    // whole timeout. The wait then counts as met, and the check of main_ after it tells the two
    // outcomes apart.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<WindowId> windows = x_->ClientWindows(morvane_.Pid());
        if (!windows.empty()) main_ = windows.front();
        return main_ != 0 || !morvane_.Running();
    })) << "no window of Morvane";
    ASSERT_NE(main_, 0u) << "Morvane ended before it showed a window";
}

// Any end counts, a death by signal too, as the status itself is not looked at.
bool Journey::WaitForMorvaneToEnd() { return morvane_.WaitForExit(kTimeout).has_value(); }

std::string Journey::MorvaneOutput() const { return ReadText(folder_ / "morvane.log"); }

std::vector<WindowId> Journey::Windows() { return x_->ClientWindows(morvane_.Pid()); }

WindowId Journey::TopWindow() {
    const std::vector<WindowId> windows = x_->ClientWindows(morvane_.Pid());
    return windows.empty() ? 0 : windows.back();
}

WindowId Journey::WaitForWindow(const std::string& text, std::chrono::milliseconds timeout) {
    WindowId found = 0;
    WaitUntil(
        [&] {
            for (WindowId window : x_->ClientWindows(morvane_.Pid())) {
                // No early exit from the loop: the windows run from bottom to top, so the last
                // match kept is the topmost one.
                if (x_->Title(window).find(text) != std::string::npos) found = window;
            }
            return found != 0;
        },
        timeout);
    return found;
}

bool Journey::IsShown(WindowId window) {
    const std::vector<WindowId> windows = x_->ClientWindows(morvane_.Pid());
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

WindowId Journey::WaitForDialog() {
    WindowId found = 0;
    WaitUntil([&] {
        const WindowId top = TopWindow();
        // With no window at all TopWindow gives 0, which keeps the wait going just as the main
        // window on top does.
        found = top != main_ ? top : 0;
        return found != 0;
    });
    // Ready once it has painted.
    if (found != 0) WaitForPicture(found);
    return found;
}

bool Journey::WaitForTitle(WindowId window, const std::string& text) {
    return WaitUntil([&] { return x_->Title(window).find(text) != std::string::npos; });
}

bool Journey::WaitForWindowToClose(WindowId window) {
    return WaitUntil([&] { return !IsShown(window); });
}

plat::img::Image Journey::WaitForPicture(WindowId window, const plat::img::Image& before) {
    // Running out of time is no failure here: the caller gets the last picture taken, which may
    // still have been changing or may equal `before`.
    plat::img::Image last = x_->Capture(window);
    int stillFor = 0;
    WaitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        plat::img::Image now = x_->Capture(window);
        // A window that went away shows nothing more.
        if (now.empty()) return !IsShown(window);
        // Counts equal neighbours in a row, and a change starts again from 0. If A was taken first
        // and then B, B, B, B, the count goes 0, 1, 2, 3 and the wait ends, so the picture has
        // held still for some 300 ms.
        stillFor = SamePicture(now, last) ? stillFor + 1 : 0;
        last = std::move(now);
        return stillFor >= 3 && (before.empty() || !SamePicture(last, before));
    });
    return last;
}

std::vector<ListedWindow> Journey::Controls() {
    std::error_code ignored;
    // The old answer has to go before the new request is written; otherwise the wait below would
    // find it at once and report controls of an earlier moment.
    fs::remove(query_ / "controls", ignored);
    // The stream is a temporary, closed at the end of this statement, so the request is complete
    // before the wait begins.
    std::ofstream(query_ / "request") << "list\n";
    const bool answered = WaitUntil([&] { return fs::exists(query_ / "controls"); }, std::chrono::seconds(5));
    // No answer within five seconds gives an empty list. Callers that poll simply ask again, while
    // HasControl takes it as the control not being there.
    return answered ? ParseControlList(ReadText(query_ / "controls")) : std::vector<ListedWindow>{};
}

std::vector<ListedWindow> Journey::WindowsOf(WindowId window, const std::vector<ListedWindow>& all) {
    // FindIn returns the first match, so turning the list round makes the newest window win when
    // several hold a fitting control.
    if (window == 0) return {all.rbegin(), all.rend()};  // the newest first
    const std::string title = x_->Title(window);
    const Place place = x_->Where(window);
    std::vector<ListedWindow> matching;
    // A listed window carries no X window number, so title and place stand in for it: the corner
    // of its client area must lie within the X window. At x 100 and width 400, corners from 100 to
    // 499 fit. The lower bound of 1 lets a window reported without a size still match its own
    // corner. Popup menus are listed with an empty title, so look them up with window 0.
    for (const ListedWindow& listed : all) {
        const bool inside = listed.client.x >= place.x && listed.client.x < place.x + std::max(place.width, 1) &&
                            listed.client.y >= place.y && listed.client.y < place.y + std::max(place.height, 1);
        if (listed.title == title && inside) matching.push_back(listed);
    }
    return matching;
}

bool Journey::HasControl(WindowId window, const ControlKey& key) {
    return FindIn(WindowsOf(window, Controls()), key).has_value();
}

ListedControl Journey::WaitForControl(WindowId window, const ControlKey& key, std::chrono::milliseconds timeout) {
    std::optional<ListedControl> found;
    WaitUntil(
        [&] {
            // Each try replaces `found`, so after a timeout it tells how things stood last:
            // absent, or shown but disabled. The message below depends on that difference.
            found = FindIn(WindowsOf(window, Controls()), key);
            return found && found->enabled;
        },
        timeout);
    if (!found || !found->enabled) {
        const std::string where = window == 0 ? "any window" : "\"" + x_->Title(window) + "\"";
        // An assertion could not be used in a function that returns a value, and would leave only
        // this function; the exception ends the whole test body.
        throw std::runtime_error(key.Describe() + (found ? " stays disabled" : " is not shown") + " in " + where +
                                 "; the program's last listing: " + (query_ / "controls").string());
    }
    return *found;
}

void Journey::Click(WindowId window, const ControlKey& key, int button) {
    // The place is read anew for each click, since layouts move. The click goes to the centre: x
    // 100 and width 50 give 125.
    const ListedControl control = WaitForControl(window, key);
    x_->Click(control.CentreX(), control.CentreY(), button);
}

void Journey::DoubleClick(WindowId window, const ControlKey& key) {
    const ListedControl control = WaitForControl(window, key);
    x_->DoubleClick(control.CentreX(), control.CentreY());
}

void Journey::TypeInto(WindowId window, const ControlKey& key, const std::string& text) {
    Click(window, key);
    x_->Key("ctrl+a");
    x_->Type(text);
}

void Journey::Expand(WindowId window, const ControlKey& item) {
    // An item already open, or one without a branch, is left alone: it is not clicked, so the
    // selection does not change.
    if (WaitForControl(window, item).value != "collapsed") return;
    Click(window, item);
    x_->Key("Right");
    // The listing is asked again on every try, as the value read before the key press is out of
    // date. An item that disappears meanwhile makes WaitForControl throw.
    EXPECT_TRUE(WaitUntil([&] { return WaitForControl(window, item).value == "expanded"; })) << item.Describe();
}

Place Journey::ViewPlace(WindowId window) { return WaitForControl(window, Kind("view")).place; }

void Journey::Shot(const std::string& step, WindowId window) {
    if (window == 0) window = TopWindow();
    // A window just found by its title may not be on the screen yet.
    plat::img::Image picture;
    // Ends early once the window is gone, as no picture can come from it any more.
    WaitUntil([&] {
        picture = x_->Capture(window);
        return !picture.empty() || !IsShown(window);
    });
    std::string error;
    EXPECT_TRUE(plat::img::Save(picture, testsupport::ScreenshotPath("journey_" + name_ + "_" + step), &error))
        << step << ": " << error;
}

fs::path Journey::SolveExample(const std::string& example) {
    const fs::path copy = work_ / example;
    // The solver works on the copy, so the project's example stays as it is. Files already there
    // are not overwritten: a second call for the same example in one journey throws.
    fs::copy(fs::path(PROJECT_DIR) / "examples" / example, copy, fs::copy_options::recursive);
    Solve(copy);
    return copy;
}

void Journey::Solve(const fs::path& workspace) {
    ChildProcess solver;
    const std::string prefix = workspace.string() + "/";
    EXPECT_TRUE(solver.Start({(kBuild / "bin" / "ParallelTIRN_64bit").string(), prefix}, {}, folder_ / "solver.log"));
    // A solver still running after two minutes gives no status, which is not equal to 0 and so
    // fails too; the ChildProcess then stops it when it goes out of scope. A failure here is
    // recorded, but the journey goes on.
    EXPECT_EQ(solver.WaitForExit(std::chrono::minutes(2)), 0) << ReadText(folder_ / "solver.log");
}

void Journey::SetLanguage(const std::string& language) {
    const fs::path config = installation_ / "config" / "SystemConfig.ini";
    std::string text = ReadText(config);
    const std::size_t at = text.find("Language=");
    ASSERT_NE(at, std::string::npos);
    // Replaces from the first "Language=" up to the line's end and leaves the line break itself:
    // "Language=CHS\r\n" becomes "Language=ENG\r\n". On a last line without a break the length
    // reaches past the text and is cut to its end. Reading and writing in binary mode keep the
    // other line breaks as they were.
    text.replace(at, text.find_first_of("\r\n", at) - at, "Language=" + language);
    std::ofstream(config, std::ios::binary) << text;
}

void Journey::UseWorkspace(const fs::path& workspace) {
    fs::create_directories(ProfileFile().parent_path());
    // Replaces the whole profile with this one entry, so whatever the program stored there in an
    // earlier run is gone, its window placement included.
    std::ofstream(ProfileFile()) << "[SystemValue]\nWorkSpaceFolder=" << workspace.string() << "\n";
}

void Journey::OpenInputFolder(const fs::path& input) {
    constexpr int kOpenInputFolderItem = 233;  // "导入已有模型"
    DoubleClick(MainWindow(), Id(kOpenInputFolderItem, "tree item"));
    const WindowId folderDialog = WaitForWindow("Input");
    // Thrown and not asserted, so that the journey stops here instead of typing the path into some
    // other window.
    if (folderDialog == 0) throw std::runtime_error("the input folder dialog did not open");
    X().Type(input.string() + "/");
    X().Key("Return");
    if (!WaitForWindowToClose(folderDialog)) throw std::runtime_error("the input folder dialog stays open");
    WaitForPicture(MainWindow());
}

std::string Journey::ShownValue(WindowId window, const ControlKey& key) {
    std::optional<ListedControl> found;
    // Unlike WaitForControl this accepts a disabled control and gives empty text instead of
    // throwing, so an empty result can mean an empty field or a control that did not appear.
    WaitUntil([&] { return (found = FindIn(WindowsOf(window, Controls()), key)).has_value(); });
    return found ? found->value : std::string();
}

}  // namespace journey
