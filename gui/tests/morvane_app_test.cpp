// The program without a screen: start-up in each language, the open and
// save roads, the frame's ribbon, status bar and data-set controls, the
// listener, the view's set-up texts and the line-file sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "about_dlg.h"
#include "platform/system/command_line.h"
#include "display/contour_data.h"
#include "frame/dlg_file_manager.h"
#include "files/file_object.h"
#include "files/project_marks.h"
#include "foundation/com_function.h"
#include "frame/command_manager.h"
#include "frame/output_commands.h"
#include "markup/kq_mark_text_box.h"
#include "output/dlg_curve_plotting_new.h"
#include "output/kq_mark_curve_plotting.h"
#include "propgrid/prop_object.h"
#include "frame/document.h"
#include "../../common/markup/tests/test_marks.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "propgrid/workspace_dim_information.h"
#include "operators/select_aperture.h"
#include "operators/select_data_obj.h"
#include "frame/tq_model_view.h"
#include "frame/hoops_settings.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/selection_colour.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_base_view.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_operator.h"
#include "platform/ui/keys.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "mesh/cell_table.h"
#include "frame/run_results.h"
#include "morvane_sandbox.h"
#include "open_file_tips.h"
#include "recent_files.h"
#include "platform/system/numbers.h"
#include "platform/system/profile_store.h"
#include "platform/ui/button.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/user_input.h"
#include "platform/ui/driver.h"
#include "setup/element_material.h"
#include "tirn3d_app.h"
#include "tirn3d_doc.h"
#include "tirn3d_listener.h"
#include "tirn3d_view_core.h"
#include "testsupport/brick_result_file.h"
#include "testsupport/escape_driver.h"
#include "testsupport/scratch_folder.h"
#include "tirn_doc_template.h"
#include "view_setup.h"

namespace {

using plat::ui::Desktop;
namespace fs = std::filesystem;

const fs::path kData = TEST_DATA_DIR;

// Read in binary so that line ends come back as they stand in the file. A file that cannot be
// opened gives an empty string, so a check that some text is absent should go with one that some
// other text is present.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The view factory handed to InitInstance: a plain child window of the frame, 640 x 480 at (200,
// 150), stands where the drawing view would be, so the program starts without a display. The
// caller becomes the window's owner.
std::unique_ptr<plat::ui::Window> PlainView(CMainFrame& frame) {
    auto view = std::make_unique<plat::ui::Window>();
    view->Create(&frame, 59648, plat::ui::Rect::FromSize(200, 150, 640, 480));
    return view;
}

// The program started headless in a sandbox with the language given.
class Program {
public:
    explicit Program(const std::string& language = "CHS") : sandbox_(language) {
        // The order matters: the desktop is cleared of what an earlier program left, then gets
        // this object's driver, and only then is the application made, whose windows need both.
        Desktop::Get().Reset();
        Desktop::Get().SetDriver(&driver);
        std::string error;
        EXPECT_TRUE(morvane_test::Sandbox::LoadResources(&error)) << error;
        // The choice made in the open question is kept outside the application object, so without
        // this call an answer given in one test would be preselected in the next.
        COpenFileTips::ResetOpenChoice();
        app = std::make_unique<CTIRN3DApp>(CDisplaySettingsFile(sandbox_.SettingsFile()));
    }
    ~Program() {
        // The application goes first, while the driver and the sandbox with its settings file
        // still exist. Left to the members' own order the sandbox, declared last, would be
        // destroyed before the application. The desktop is then reset before the driver it points
        // to disappears.
        app.reset();
        Desktop::Get().Reset();
    }

    // The files stand for those on the command line. Most tests start without them and open files
    // through the document template, which is the road that may ask the replace-or-add question.
    bool Start(const std::vector<fs::path>& files = {}) { return app->InitInstance(files, PlainView); }
    CMainFrame& Frame() { return *app->GetMainFrame(); }
    CTqDocument& Document() { return app->GetDocument()->GetTqDocument(); }
    CTirnSingleDocTemplate& Template() { return *app->GetDocTemplate(); }
    // A copy of a fixture in the sandbox, so that saving may write it.
    fs::path Copy(const std::string& name, const std::string& as = {}) {
        const fs::path target = sandbox_.Root() / (as.empty() ? name : as);
        fs::copy_file(kData / name, target, fs::copy_options::overwrite_existing);
        return target;
    }
    std::string TipText() { return Frame().GetStatus().FindByID(CMainFrame::kTipPane)->GetText(); }
    int Progress() {
        return Frame().GetStatus().FindByIDAs<plat::ui::RibbonProgressBar>(CMainFrame::kProgressBar)->GetPos();
    }
    // Answers the next open question with the choice (or cancels it).
    void AnswerQuestion(int radio, bool ok = true) {
        // The answer is queued before the question appears and runs later, inside the modal call,
        // so radio and ok are captured by value. With radio 0 the preselected choice is left as it
        // is. One call answers one dialog.
        driver.QueueModal([radio, ok](plat::ui::Dialog& dialog) {
            if (radio != 0) static_cast<plat::ui::Button*>(dialog.GetDlgItem(radio))->UserClick();
            dialog.EndDialog(ok ? plat::ui::IDOK : plat::ui::IDCANCEL);
        });
    }

    testsupport::EscapeDriver driver;
    std::unique_ptr<CTIRN3DApp> app;

private:
    morvane_test::Sandbox sandbox_;
};

TEST(ProgramStart, RibbonPaneAndStatusBarFollowTheLanguage) {
    struct Case {
        const char* language;
        int ribbon;
        const char* paneCaption;
        const char* firstTab;
    };
    // The language is compared as written. "eng" gets the English ribbon, 308, but keeps the
    // Chinese pane caption and texts; "ENG" alone is English throughout; an empty language behaves
    // like "CHS".
    for (const Case& c : {Case{"CHS", 307, "Morvane主菜单", "主页"}, Case{"eng", 308, "Morvane主菜单", "Home Page"},
                          Case{"ENG", 308, "Morvane Menu", "Home Page"}, Case{"", 307, "Morvane主菜单", "主页"}}) {
        SCOPED_TRACE(c.language);
        Program program(c.language);
        ASSERT_TRUE(program.Start());
        CMainFrame& frame = program.Frame();
        EXPECT_EQ(frame.GetRibbon().GetResourceId(), c.ribbon);
        EXPECT_EQ(frame.GetRibbon().GetCategory(0)->GetName(), c.firstTab);
        // Deliberately narrower than the ribbon's choice: for "eng" this is false although the
        // first tab reads "Home Page".
        const bool english = std::string(c.language) == "ENG";
        EXPECT_EQ(plat::ui::ShownText("确定"), english ? "OK" : "确定") << "dialogs and messages";
        ASSERT_TRUE(frame.ShowPropertyPane(true));
        EXPECT_EQ(frame.GetPropertyPane()->GetWindowText(), english ? "Properties" : "属性");
        ASSERT_NE(frame.GetWorkflowPane(), nullptr);
        EXPECT_EQ(frame.GetWorkflowPane()->GetWindowText(), c.paneCaption);
        EXPECT_TRUE(frame.GetWorkflowPane()->IsPaneVisible());
        EXPECT_EQ(CTqApplication::getApp()->getUIManager()->GetMenuParamDockPane(), frame.GetWorkflowPane());
        EXPECT_EQ(program.TipText(), english ? "Tips" : "提示信息");
        auto* tip = frame.GetStatus().FindByIDAs<plat::ui::RibbonStatusBarPane>(CMainFrame::kTipPane);
        EXPECT_EQ(tip->GetFixedTextWidth(), 600);
        EXPECT_NE(frame.GetStatus().FindByID(CMainFrame::kShowHideButton), nullptr);
    }
}

TEST(MainFrame, TheObjectPaneIsMadeHiddenAndToggledByItsCheck) {
    Program program;
    ASSERT_TRUE(program.Start());
    CMainFrame& frame = program.Frame();
    ASSERT_NE(frame.GetObjectPane(), nullptr) << "the view's first update makes it";
    EXPECT_FALSE(frame.IsObjectPaneVisible());
    EXPECT_EQ(CTqApplication::getApp()->getUIManager()->GetTechDiagramDockPane(), frame.GetObjectPane());
    // SendMessage carries the command out before it returns, so the pane's state can be checked on
    // the next line. The same command shows a hidden pane and hides a shown one.
    frame.SendMessage(plat::ui::WM_COMMAND, CMainFrame::kObjectPaneCheck);
    EXPECT_TRUE(frame.IsObjectPaneVisible());
    EXPECT_EQ(frame.GetObjectPane()->GetCurrentAlignment(), plat::ui::CBRS_ALIGN_RIGHT);
    frame.SendMessage(plat::ui::WM_COMMAND, CMainFrame::kObjectPaneCheck);
    EXPECT_FALSE(frame.IsObjectPaneVisible());
}

TEST(ProgramStart, FileOnTheCommandLineOpensWithoutAQuestion) {
    Program program;
    ASSERT_TRUE(program.Start({program.Copy("brick.3dTIRN")}));
    // No data set was open before, so there is nothing to replace or to add to and the question
    // dialog has no reason to run.
    EXPECT_TRUE(program.driver.ModalRuns().empty());
    EXPECT_EQ(program.Document().GetFileCount(), 1);
    EXPECT_EQ(program.TipText(), "打开完成!");
    EXPECT_EQ(program.Progress(), 100);
    plat::ui::RibbonComboBox* files = program.Frame().GetCurrentFileCombo();
    ASSERT_EQ(files->GetCount(), 1);
    EXPECT_EQ(files->GetItem(0), "1/1");
    EXPECT_EQ(program.Frame().GetContourTypeCombo()->GetCount(), 4);
}

// What the window showed whenever the reading of the rows let pending input in.
class ReadingWatch : public plat::ui::HeadlessDriver {
public:
    explicit ReadingWatch(Program& program) : program_(program) {}
    // Called by the reading between batches of rows. It notes the state of the frame and handles
    // no input, so the reading runs through to its end while it is watched.
    void ProcessPendingInput() override {
        shown.push_back({program_.Frame().IsWindowVisible(), program_.TipText(), program_.Progress()});
    }
    struct Seen {
        bool visible;
        std::string tip;
        int progress;
    };
    std::vector<Seen> shown;

private:
    Program& program_;
};

TEST(ProgramStart, AFileOnTheCommandLineIsReadInTheShownWindowWithItsProgress) {
    Program program;
    ReadingWatch watch(program);
    // The program's windows outlive the watch: the driver before it comes back first.
    const plat::ui::ScopedDriver watching(watch);
    ASSERT_TRUE(program.Start({program.Copy("brick.3dTIRN")}));
    EXPECT_EQ(program.Document().GetFileCount(), 1);
    // Without this check the loop below would pass on an empty list, that is, if the reading never
    // let input in at all.
    ASSERT_FALSE(watch.shown.empty());
    for (const ReadingWatch::Seen& seen : watch.shown) {
        EXPECT_TRUE(seen.visible);
        EXPECT_EQ(seen.tip, "读取brick.3dTIRN,正在加载Elment对象数据...");
        // The rows take the stretch of the bar from 25 up to but not including 60; the rest
        // belongs to the other stages of opening, and 100 is reached after the reading.
        EXPECT_GE(seen.progress, 25);
        EXPECT_LT(seen.progress, 60);
    }
}

TEST(OpenRoad, AReadingStoppedByEscapePutsTheStatusBarBackToRest) {
    Program program;
    ASSERT_TRUE(program.Start({program.Copy("brick.3dTIRN")}));
    testsupport::ScratchFolder scratch;
    const fs::path large = scratch / "large-stress_strain1.3dtirn";
    ASSERT_TRUE(testsupport::WriteBrickResult(large, 40)) << "rows for more than one batch";
    // The start has already read one file and may have counted input calls. With the count back at
    // 0, pressEscapeAt = 1 means the first call made while the large file is being read.
    program.driver.inputCalls = 0;
    program.driver.pressEscapeAt = 1;
    // A stopped reading answers with a null pointer, just as a file that could not be read does.
    // The two data that follow show that neither a half-read data set nor its progress is left
    // behind.
    EXPECT_EQ(program.Document().OpenFile(large, TIRN_FILE_RESULT, 0), nullptr);
    EXPECT_EQ(program.Document().GetFileCount(), 1) << "the data set open before stays";
    EXPECT_EQ(program.TipText(), "提示信息") << "not the stopped reading's text";
    EXPECT_EQ(program.Progress(), 0);
}

TEST(ProgramExit, SettingsAreWrittenOnlyWhenTheyWereLoaded) {
    // Declared outside the block, but used inside it: the sandbox goes with the program at the end
    // of the block, so the file must be looked for before that.
    fs::path settings;
    {
        Program program;
        ASSERT_TRUE(program.Start());
        settings = program.app->GetDisplaySettings().GetFile();
        program.app->ExitInstance();
        EXPECT_TRUE(fs::exists(settings));
    }
    // Start is not called here, so the settings were never loaded; ExitInstance must then write no
    // file, not even one holding default values.
    Program unstarted;
    const fs::path file = unstarted.app->GetDisplaySettings().GetFile();
    unstarted.app->ExitInstance();
    EXPECT_FALSE(fs::exists(file));
}

TEST(OpenRoad, ThreeFilesWithoutDataSetsAppendAndTheFirstStaysCurrent) {
    Program program;
    ASSERT_TRUE(program.Start());
    const fs::path first = program.Copy("brick.3dTIRN");
    // With no data set open the three files are simply appended without a question. The first one
    // given stays the current one, and its folder is the one remembered for the next open dialog.
    ASSERT_NE(program.Template().OpenDocumentFile({first, program.Copy("brick_large.3dTIRN"),
                                                   program.Copy("brick.3dTIRN", "third.3dTIRN")}),
              nullptr);
    EXPECT_TRUE(program.driver.ModalRuns().empty());
    EXPECT_EQ(program.Document().GetFileCount(), 3);
    EXPECT_EQ(program.Document().GetCurrentFile()->GetFileName(), first);
    EXPECT_EQ(plat::sys::ProfileStore::Instance().GetString("SystemValue", "OpenFilePath"),
              first.parent_path().string());
    plat::ui::RibbonComboBox* files = program.Frame().GetCurrentFileCombo();
    ASSERT_EQ(files->GetCount(), 3);
    // The list of current files shows number and total, so index 2 of three reads "3/3"; the list
    // of reference files shows the number alone, so index 1 reads "2".
    EXPECT_EQ(files->GetItem(2), "3/3");
    EXPECT_EQ(files->GetCurSel(), 0);
    plat::ui::RibbonComboBox* references = program.Frame().GetReferenceFileCombo();
    ASSERT_EQ(references->GetCount(), 3);
    EXPECT_EQ(references->GetItem(1), "2");
}

TEST(OpenRoad, TheChoiceReplacesOrAddsAndIsPreselectedNextTime) {
    struct Case {
        int radio;
        int count;
        const char* current;
    };
    // 1271 and 1169 both replace, so the one new file is left and is current. 1227 adds: the two
    // files open before and the new one make 3, and the current one stays brick.3dTIRN.
    for (const Case& c : {Case{1271, 1, "brick_large.3dTIRN"}, Case{1169, 1, "brick_large.3dTIRN"},
                          Case{1227, 3, "brick.3dTIRN"}}) {
        SCOPED_TRACE(c.radio);
        Program program;
        ASSERT_TRUE(program.Start({program.Copy("brick.3dTIRN"), program.Copy("brick.3dTIRN", "second.3dTIRN")}));
        program.AnswerQuestion(c.radio);
        program.Template().OpenDocumentFile({program.Copy("brick_large.3dTIRN")});
        ASSERT_EQ(program.driver.ModalRuns().size(), 1u);
        EXPECT_EQ(program.driver.ModalRuns()[0].templateId, 346);
        EXPECT_EQ(program.Document().GetFileCount(), c.count);
        EXPECT_EQ(program.Document().GetCurrentFile()->GetFileName().filename(), c.current);

        int preselected = 0;
        // The second question is merely looked at: the dialog is asked which radio button is
        // checked and then cancelled. Capturing by reference is possible because the callback runs
        // inside the OpenDocumentFile call below, while preselected still exists.
        program.driver.QueueModal([&preselected](plat::ui::Dialog& dialog) {
            for (int radio : {1271, 1169, 1227}) {
                if (dialog.IsDlgButtonChecked(radio)) preselected = radio;
            }
            dialog.EndDialog(plat::ui::IDCANCEL);
        });
        program.Template().OpenDocumentFile({program.Copy("brick.3dTIRN")});
        EXPECT_EQ(preselected, c.radio);
    }
}

// Replacing waits for the new file to be read: one refused, or whose
// reading Escape stops, leaves the data sets, their drawing, the current one,
// the camera the user turned and the display switches as they were; one read
// replaces them all, with
// the switches reset or kept as chosen and the colouring its reader set.
TEST(OpenRoad, TheDataSetsAreReplacedOnlyByAFileThatWasRead) {
    struct Case {
        int radio;
        const char* file;
        bool escape;
    };
    for (const Case& c : {Case{1271, "unreadable.3dTIRN", false}, Case{1169, "unreadable.3dTIRN", false},
                          Case{1271, "brick_large.3dTIRN", true}, Case{1169, "brick_large.3dTIRN", true}}) {
        SCOPED_TRACE(std::to_string(c.radio) + " " + c.file);
        Program program;
        const fs::path second = program.Copy("brick.3dTIRN", "second.3dTIRN");
        ASSERT_TRUE(program.Start({program.Copy("brick.3dTIRN"), second}));
        CTqDocument& document = program.Document();
        // The second data set is made current, not the first: a failed replacement that fell back
        // to the first file would otherwise go unnoticed. The mesh switch and the show mode below
        // are likewise set to values that a reset or a finished reading changes.
        document.SetCurrentFile(2);
        document.GetShowProp().m_nMesh = 0;
        document.GetShowProp().SetShowMode(STRENGTH_MODE);
        const plat::scene::Key root = document.GetRootKey();
        // The number of segments under the root stands for the drawing. Together with the
        // unchanged root key it shows afterwards that the old picture was neither cleared nor
        // rebuilt in another place.
        const int drawn = plat::scene::Show_Existence_By_Key(root, "segments");
        ASSERT_GT(drawn, 0);
        const plat::scene::Key view = document.getModelView()->getTqBaseView()->GetSceneKey();
        const auto camera = [view] {
            plat::scene::Camera seen;
            plat::scene::Open_Segment_By_Key(view);
            plat::scene::Show_Camera(seen);
            plat::scene::Close_Segment();
            return seen;
        };
        plat::scene::Open_Segment_By_Key(view);
        // Moves the camera away from where opening the files had put it, so a view that was fitted
        // again is seen as a difference from turned.
        plat::scene::Set_Camera_Target(0.25f, 0.5f, 0.5f);
        plat::scene::Close_Segment();
        const plat::scene::Camera turned = camera();
        program.AnswerQuestion(c.radio);
        // The start has read two files and used up input calls, so the key is set for the next
        // call from now on. That call comes while brick_large is being read.
        if (c.escape) program.driver.pressEscapeAt = program.driver.inputCalls + 1;
        EXPECT_EQ(program.Template().OpenDocumentFile({program.Copy(c.file)}), nullptr);
        EXPECT_TRUE(camera() == turned) << "the view was fitted again";
        // Escape is let go again here; still held down, it could also stop the reading that is
        // meant to succeed further down.
        plat::ui::Desktop::Get().Keys().SetDown(plat::ui::VK_ESCAPE, false);
        ASSERT_EQ(document.GetFileCount(), 2);
        EXPECT_EQ(document.GetCurrentFile()->GetFileName(), second);
        EXPECT_EQ(document.GetCurrentFile()->GetCellTable()->GetCellNum(), 8);
        EXPECT_EQ(document.GetRootKey(), root);
        EXPECT_EQ(plat::scene::Show_Existence_By_Key(root, "segments"), drawn);
        EXPECT_EQ(document.GetShowProp().m_nMesh, 0);
        EXPECT_EQ(document.GetShowProp().m_showMode, STRENGTH_MODE);

        // The same choice once more, now with a file that can be read. This half shows that the
        // failure before left the document in a state from which a replacement still works.
        program.AnswerQuestion(c.radio);
        const fs::path large = program.Copy("brick_large.3dTIRN");
        ASSERT_NE(program.Template().OpenDocumentFile({large}), nullptr);
        ASSERT_EQ(document.GetFileCount(), 1);
        EXPECT_EQ(document.GetCurrentFile()->GetFileName(), large);
        // Numbering begins again at 1 after a replacement, and the drawing gets a new root
        // segment, so a root key kept from before must not be used any longer.
        EXPECT_EQ(document.GetCurrentFile()->GetFileID(), 1);
        EXPECT_NE(document.GetRootKey(), root);
        // The two replacing choices differ here: 1271 puts the mesh switch back to 1, while 1169
        // keeps the 0 set above. The show mode becomes NODE_MODE either way because the reading
        // sets it.
        EXPECT_EQ(document.GetShowProp().m_nMesh, c.radio == 1271 ? 1 : 0);
        EXPECT_EQ(document.GetShowProp().m_showMode, NODE_MODE);
    }
}

TEST(OpenRoad, CancelOpensNothingAndWritesNoFolder) {
    Program program;
    ASSERT_TRUE(program.Start({program.Copy("brick.3dTIRN")}));
    // Starting with a file may have written this value, so it is overwritten with a marker that no
    // open road would produce. If the marker is still there after the cancel, no folder was
    // written.
    plat::sys::ProfileStore::Instance().WriteString("SystemValue", "OpenFilePath", "before");
    program.AnswerQuestion(1271, false);
    EXPECT_EQ(program.Template().OpenDocumentFile({program.Copy("brick_large.3dTIRN")}), nullptr);
    EXPECT_EQ(program.Document().GetFileCount(), 1);
    EXPECT_EQ(plat::sys::ProfileStore::Instance().GetString("SystemValue", "OpenFilePath"), "before");
}

TEST(OpenRoad, AnUnreadableFileAmongThreeIsDroppedAndTheOthersStay) {
    Program program;
    ASSERT_TRUE(program.Start());
    program.Template().OpenDocumentFile(
        {program.Copy("brick.3dTIRN"), program.Copy("unreadable.3dTIRN"), program.Copy("brick_large.3dTIRN")});
    ASSERT_EQ(program.Document().GetFileCount(), 2);
    // The numbers close up over the dropped file: brick_large was third in the list given and is
    // data set 2.
    EXPECT_EQ(program.Document().GetFileByID(2)->GetFileName().filename(), "brick_large.3dTIRN");
}

TEST(OpenRoad, APathWithABarIsOneFile) {
    Program program;
    ASSERT_TRUE(program.Start());
    // The bar is an ordinary character in this name. If the paths chosen in the dialog were joined
    // with bars and split again, this one would come back as the two files "a" and "b.3dTIRN".
    const fs::path barred = program.Copy("brick.3dTIRN", "a|b.3dTIRN");
    // The filter chosen in the dialog, here 2, is written to the profile once files were chosen; a
    // cancelled dialog leaves the stored one alone.
    program.driver.QueueFiles({barred}, 2);
    program.app->OnFileOpen();
    ASSERT_EQ(program.Document().GetFileCount(), 1);
    EXPECT_EQ(program.Document().GetCurrentFile()->GetFileName(), barred);
    EXPECT_EQ(plat::sys::ProfileStore::Instance().GetInt("SystemValue", "OpenFileFilterIndex", 0), 2);
}

TEST(OpenRoad, TheFourFilesOpenedLastAreRemembered) {
    Program program;
    ASSERT_TRUE(program.Start());
    std::vector<fs::path> files;
    // Five names for a list of four, newest first: after a, b, c, d, e the list is e, d, c, b, and
    // a has dropped out.
    for (const char* name : {"a.3dTIRN", "b.3dTIRN", "c.3dTIRN", "d.3dTIRN", "e.3dTIRN"}) {
        files.push_back(program.Copy("brick.3dTIRN", name));
    }
    program.Template().OpenDocumentFile(files);
    EXPECT_EQ(RecentFiles(), (std::vector<fs::path>{files[4], files[3], files[2], files[1]}));
    // Data sets are open by now, so the question comes and is answered with adding. Opening c
    // again moves it to the front instead of entering it twice: e, d, c, b becomes c, e, d, b.
    program.AnswerQuestion(1227);
    program.Template().OpenDocumentFile({files[2], program.Copy("unreadable.3dTIRN")});
    EXPECT_EQ(RecentFiles(), (std::vector<fs::path>{files[2], files[4], files[3], files[1]}))
        << "an unreadable file is not remembered";
}

TEST(OpenRoad, TheOpenDialogStartsWhereTheOpenModeSays) {
    Program program;
    ASSERT_TRUE(program.Start());
    plat::sys::ProfileStore::Instance().WriteString("SystemValue", "OpenFilePath", kData.string());
    // No file is queued with the driver, so each dialog in this test is cancelled; what counts is
    // the request it was opened with.
    CTqApplication::getApp()->getListener()->OpenFile(TIRN_FILE_ANSYS);
    program.app->OnFileOpen();
    ASSERT_EQ(program.driver.FileDialogs().size(), 2u);
    for (const auto& request : program.driver.FileDialogs()) {
        EXPECT_EQ(request.initialFolder, kData);
        EXPECT_EQ(request.filterIndex, 1);
    }
    // -7 is the default handed to GetInt and no filter index, so getting it back means that the
    // cancelled dialogs stored nothing.
    EXPECT_EQ(plat::sys::ProfileStore::Instance().GetInt("SystemValue", "OpenFileFilterIndex", -7), -7);
    // Reading results without a run of this session starts where the user
    // last opened a file, not in the installation's workspace.
    CTqApplication::getApp()->getListener()->OpenFile(TIRN_FILE_RESULT);
    ASSERT_EQ(program.driver.FileDialogs().size(), 3u);
    EXPECT_EQ(program.driver.FileDialogs()[2].initialFolder, kData);
    EXPECT_EQ(program.driver.FileDialogs()[2].filterIndex, 2);
    for (const auto& request : program.driver.FileDialogs()) EXPECT_EQ(request.title, "打开");
}

// After a run, reading results starts in the run's data folder with its last
// step's result chosen; the console's Open results opens that file at once.
TEST(OpenRoad, ResultsOfTheLastRunAreOneClickAway) {
    Program program;
    ASSERT_TRUE(program.Start());
    // The copied plate just serves to reach the sandbox's folder, under which a run folder with
    // its data subfolder is laid out.
    const fs::path data = program.Copy("plate.3dTIRN").parent_path() / "run" / "data";
    fs::create_directories(data);
    fs::copy_file(kData / "plate.3dTIRN", data / "stress_strain2-7.3dtirn");
    // The steps in the names are compared as numbers: 12 comes after 2, so stress_strain12-1 is
    // the last result. Compared as text, "stress_strain12" would sort before "stress_strain2" and
    // the older result would be offered.
    fs::copy_file(kData / "brick.3dTIRN", data / "stress_strain12-1.3dtirn");
    // The run's own folder is given, not the data folder; the dialog finds the data folder beneath
    // it.
    SetLastRunWorkspace(data.parent_path());

    CTqApplication::getApp()->getListener()->OpenFile(TIRN_FILE_RESULT);
    ASSERT_EQ(program.driver.FileDialogs().size(), 1u);
    EXPECT_EQ(program.driver.FileDialogs()[0].initialFolder, data);
    EXPECT_EQ(program.driver.FileDialogs()[0].fileName, "stress_strain12-1.3dtirn");
    EXPECT_EQ(program.Document().GetFileCount(), 0) << "cancelled";

    // The path is handed over with the call, so no further dialog appears: the count stays at the
    // 1 from the cancelled dialog above.
    EXPECT_TRUE(CTqApplication::getApp()->getListener()->OpenFilePath(TIRN_FILE_RESULT, data / "stress_strain12-1.3dtirn"));
    EXPECT_EQ(program.driver.FileDialogs().size(), 1u);
    ASSERT_EQ(program.Document().GetFileCount(), 1);
    // The last run's folder is kept outside the program object and would be seen by the tests that
    // follow, so it is cleared. An assertion that fails earlier leaves the test before this line.
    SetLastRunWorkspace(std::nullopt);
}

// The import dialog is titled with its command's name in the language shown.
TEST(OpenRoad, TheImportDialogIsTitledInTheLanguageShown) {
    for (const auto& [language, title] : {std::pair{"CHS", "导入数据"}, std::pair{"ENG", "Import data"}}) {
        Program program(language);
        ASSERT_TRUE(program.Start());
        program.Frame().SendMessage(plat::ui::WM_COMMAND, 32740);
        ASSERT_EQ(program.driver.FileDialogs().size(), 1u) << language;
        EXPECT_EQ(program.driver.FileDialogs()[0].title, title);
        EXPECT_TRUE(program.driver.FileDialogs()[0].open);
    }
}

TEST(MainFrame, AcceleratorsActOnlyWithTheFocusOnTheViewAndF1IsDropped) {
    Program program;
    ASSERT_TRUE(program.Start());
    CMainFrame& frame = program.Frame();
    plat::ui::Desktop& desktop = plat::ui::Desktop::Get();
    // The message is addressed to the window that has the focus and offered to the frame first.
    // True means the frame has used it up, false that it goes on to the window.
    const auto press = [&](unsigned key) {
        return frame.PreTranslateMessage({desktop.GetFocus(), plat::ui::WM_KEYDOWN, key, 0, {}});
    };
    desktop.Keys().SetDown(plat::ui::VK_CONTROL, true);
    // Ctrl+O on the 3D view opens the file dialog once the key's handling is over.
    desktop.ChangeFocus(program.app->GetViewWindow());
    EXPECT_TRUE(press('O'));
    // The accelerator posts its command instead of carrying it out, so the dialog does not open
    // until PumpMessages has run.
    EXPECT_TRUE(program.driver.FileDialogs().empty());
    desktop.PumpMessages();
    EXPECT_EQ(program.driver.FileDialogs().size(), 1u);
    // With the focus in a pane (or an edit box of one) the same keys are that window's.
    desktop.ChangeFocus(frame.GetWorkflowPane());
    EXPECT_FALSE(press('O'));
    desktop.PumpMessages();
    EXPECT_EQ(program.driver.FileDialogs().size(), 1u);
    desktop.Keys().SetDown(plat::ui::VK_CONTROL, false);
    desktop.ChangeFocus(program.app->GetViewWindow());
    EXPECT_FALSE(press('O'));  // without Ctrl a letter is the view's
    // True without any command following: F1 is used up here and goes no further.
    EXPECT_TRUE(press(plat::ui::VK_F1));
}

TEST(SaveRoad, SaveWritesOnlyTheCurrentDataSetBackToItsOwnFile) {
    Program program;
    ASSERT_TRUE(program.Start());
    const fs::path first = program.Copy("brick.3dTIRN");
    const fs::path second = program.Copy("brick_large.3dTIRN");
    program.Template().OpenDocumentFile({first, second});
    // The first file is the current one. The second one's content is kept for comparison byte by
    // byte, since a save that wrote every data set would change its layout even without a change
    // in its data.
    const std::string secondBefore = ReadText(second);
    EXPECT_TRUE(program.app->GetDocument()->DoSave(false));
    EXPECT_TRUE(program.driver.FileDialogs().empty());
    EXPECT_EQ(ReadText(second), secondBefore);
    EXPECT_NE(ReadText(first).find("ZONE N=8, E=1"), std::string::npos);
}

// The close box and Exit with unsaved work: Yes saves and ends, No ends
// without writing, Cancel keeps the window and the work. Opening a file is
// no unsaved work; a save clears it.
TEST(ProgramExit, UnsavedWorkIsOfferedForSavingBeforeTheWindowCloses) {
    enum class Close { CloseBox, Exit };
    const struct {
        Close close;
        int answer;
        bool ends;
        bool written;
    } cases[] = {
        {Close::CloseBox, plat::ui::IDYES, true, true},  {Close::CloseBox, plat::ui::IDNO, true, false},
        {Close::CloseBox, plat::ui::IDCANCEL, false, false}, {Close::Exit, plat::ui::IDYES, true, true},
        {Close::Exit, plat::ui::IDNO, true, false},      {Close::Exit, plat::ui::IDCANCEL, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.close)) + " answered " + std::to_string(c.answer));
        Program program;
        ASSERT_TRUE(program.Start());
        const fs::path file = program.Copy("brick.3dTIRN");
        program.Template().OpenDocumentFile({file});
        EXPECT_FALSE(program.Document().IsModified()) << "opening is no change";
        const fs::file_time_type before = fs::last_write_time(file);
        // Giving element 1 another material is the change used here and below to make the document
        // count as modified. Opening alone does not, as the check two lines up shows.
        AssignElementMaterial({1}, 7);
        ASSERT_TRUE(program.Document().IsModified());
        // The answer must be queued before the close is sent, because the question is asked and
        // answered inside SendMessage.
        program.driver.QueueMessageBoxAnswer(c.answer);
        if (c.close == Close::CloseBox) {
            program.Frame().SendMessage(plat::ui::WM_CLOSE);
        } else {
            program.Frame().SendMessage(plat::ui::WM_COMMAND, 57665, 0);
        }
        ASSERT_EQ(program.driver.MessageBoxes().size(), 1u);
        // The question shows the file's name without its folder.
        EXPECT_EQ(program.driver.MessageBoxes()[0].text, "是否保存对“brick.3dTIRN”的更改？");
        EXPECT_EQ(program.driver.MessageBoxes()[0].type & plat::ui::MB_TYPEMASK, plat::ui::MB_YESNOCANCEL);
        // IsCreated tells whether the frame's window still exists. It does after Cancel and no
        // longer does after Yes or No, while the Program object itself lives on in all cases.
        EXPECT_EQ(program.Frame().IsCreated(), !c.ends);
        // Writing is told from the file's time stamp and not its content, so that No and Cancel
        // are also held to not rewriting the file unchanged.
        EXPECT_EQ(fs::last_write_time(file) != before, c.written);
        if (c.written) {
            EXPECT_NE(ReadText(file).find("ZONE N=8, E=1"), std::string::npos);
        }
        if (!c.ends) {
            EXPECT_TRUE(program.Document().IsModified()) << "the work is kept";
        }
    }
}

TEST(ProgramExit, WithoutUnsavedWorkTheWindowClosesUnasked) {
    Program program;
    ASSERT_TRUE(program.Start());
    const fs::path file = program.Copy("brick.3dTIRN");
    program.Template().OpenDocumentFile({file});
    AssignElementMaterial({1}, 7);
    // The save has to succeed for the rest to mean anything, as it is what clears the modified
    // mark. The close after it then has no question to ask.
    ASSERT_TRUE(program.app->GetDocument()->DoSave(false));
    EXPECT_FALSE(program.Document().IsModified()) << "saved";
    program.Frame().SendMessage(plat::ui::WM_CLOSE);
    EXPECT_TRUE(program.driver.MessageBoxes().empty());
    EXPECT_FALSE(program.Frame().IsCreated());
}

// New (57600) on the one document: unsaved work is offered for saving first;
// then the path and the title are reset and the data sets stay. Cancel
// changes nothing.
TEST(NewRoad, NewResetsThePathAndTitleAfterTheUnsavedWorkQuestionAndKeepsTheDataSets) {
    const struct {
        bool modified;
        int answer;
        bool reset;
        bool written;
    } cases[] = {
        {false, 0, true, false},
        {true, plat::ui::IDYES, true, true},
        {true, plat::ui::IDNO, true, false},
        {true, plat::ui::IDCANCEL, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.modified ? "modified" : "unmodified") + ", answered " + std::to_string(c.answer));
        Program program;
        ASSERT_TRUE(program.Start());
        const fs::path file = program.Copy("brick.3dTIRN");
        program.Template().OpenDocumentFile({file});
        ASSERT_EQ(program.Frame().GetWindowText(), "brick.3dTIRN - Morvane");
        const int dataSets = program.Document().GetFileCount();
        const fs::file_time_type before = fs::last_write_time(file);
        if (c.modified) AssignElementMaterial({1}, 7);
        // An answer of 0 marks the case without a question, so none is queued for it.
        if (c.answer != 0) program.driver.QueueMessageBoxAnswer(c.answer);
        program.Frame().SendMessage(plat::ui::WM_COMMAND, 57600, 0);
        EXPECT_EQ(program.driver.MessageBoxes().size(), c.modified ? 1u : 0u);
        EXPECT_EQ(program.Frame().GetWindowText(), c.reset ? "Morvane" : "brick.3dTIRN - Morvane");
        EXPECT_EQ(program.app->GetDocument()->GetPathName().empty(), c.reset);
        // The modified mark goes with the reset, also after No: the changed data set stays in the
        // document but is no longer counted as unsaved work. After Cancel the mark stays with the
        // path and the title.
        EXPECT_EQ(program.Document().IsModified(), !c.reset);
        EXPECT_EQ(program.Document().GetFileCount(), dataSets) << "the data sets stay";
        EXPECT_EQ(fs::last_write_time(file) != before, c.written);
        EXPECT_TRUE(program.Frame().IsCreated());
    }
}

TEST(SaveRoad, AFailedWriteKeepsTheOldFileShowsAMessageAndAnswersFalse) {
    Program program;
    ASSERT_TRUE(program.Start());
    const fs::path file = program.Copy("brick.3dTIRN");
    program.Template().OpenDocumentFile({file});
    // A folder of the same name makes the write fail on every platform without touching access
    // rights. The save must then answer false, show one message and leave what lies at the path
    // alone.
    fs::remove(file);
    fs::create_directory(file);  // in the way of the new file
    EXPECT_FALSE(program.app->GetDocument()->DoSave(false));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(program.driver.MessageBoxes().size(), 1u);
}

// The document's failure messages name the file inside a text of the
// language shown.
TEST(DocumentMessages, OpenAndSaveFailuresNameTheFileInTheLanguageShown) {
    struct Case {
        const char* language;
        const char* cannotOpen;
        const char* cannotSave;
    };
    for (const Case& c : {Case{"CHS", "无法打开文件 %s。", "文件 %s 保存失败。"},
                          Case{"ENG", "Cannot open the file %s.", "Saving the file %s failed."}}) {
        Program program(c.language);
        ASSERT_TRUE(program.Start());
        // Copied and removed again to get a path that lies inside the sandbox and certainly has no
        // file.
        const fs::path missing = program.Copy("brick.3dTIRN", "missing.3dTIRN");
        fs::remove(missing);
        EXPECT_FALSE(program.app->GetDocument()->OnOpenDocument(missing, TIRN_FILE_RESULT));
        const fs::path file = program.Copy("brick.3dTIRN");
        program.Template().OpenDocumentFile({file});
        fs::remove(file);
        // The folder in the way makes the save fail, which gives the second message; the first
        // came from opening the missing file. The two texts are checked in that order.
        fs::create_directory(file);
        EXPECT_FALSE(program.app->GetDocument()->DoSave(false));
        ASSERT_EQ(program.driver.MessageBoxes().size(), 2u) << c.language;
        EXPECT_EQ(program.driver.MessageBoxes()[0].text, plat::sys::FormatC(c.cannotOpen, missing.string().c_str()));
        EXPECT_EQ(program.driver.MessageBoxes()[1].text, plat::sys::FormatC(c.cannotSave, file.string().c_str()));
    }
}

TEST(SaveRoad, SaveAsAsksAndACancelWritesNothing) {
    Program program;
    ASSERT_TRUE(program.Start({program.Copy("brick.3dTIRN")}));
    // The folder opened last is set to one that is not the model's, so a dialog starting there
    // would be told from one starting beside the model's file.
    plat::sys::ProfileStore::Instance().WriteString("SystemValue", "OpenFilePath", kData.string());
    // An empty result stands for Cancel.
    program.driver.QueueFileDialog(std::nullopt);
    EXPECT_FALSE(program.app->GetDocument()->DoSave(true));
    ASSERT_EQ(program.driver.FileDialogs().size(), 1u);
    EXPECT_FALSE(program.driver.FileDialogs()[0].open);
    EXPECT_EQ(program.driver.FileDialogs()[0].title, "另存为");
    EXPECT_EQ(program.driver.FileDialogs()[0].initialFolder, program.Copy("brick.3dTIRN").parent_path())
        << "beside the model's own file, not in the program's folder";
}

// Three data sets whose variable Disp-x spans 0..0.7, 1..1.7 and 2..2.7.
class FileManager : public ::testing::Test {
protected:
    FileManager() {
        // EXPECT and not ASSERT: the fatal form returns from the function and cannot be used in a
        // constructor. Opening the files here gives each test data sets numbered 1, 2 and 3.
        EXPECT_TRUE(program.Start());
        program.Template().OpenDocumentFile(
            {program.Copy("brick.3dTIRN"), program.Copy("brick_large.3dTIRN"), program.Copy("brick_high.3dTIRN")});
    }
    CDlgFileManager& Shown() {
        // The dialog is shown anew on every call, so callers need not care whether OK has hidden
        // it in between. It also means that reading the list brings a hidden dialog back.
        CTqApplication::getApp()->getUIManager()->ShowFileManagerDlg();
        return *CTqApplication::getApp()->getUIManager()->GetFileManagerDlg();
    }
    void Show(const std::vector<int>& shown) {
        int id = 1;
        for (CFileObject* file : program.Document().GetFileList()) {
            // The numbers given count from 1 in the order of the document's list, and files not
            // named are hidden: Show({1, 3}) sets 1, 0, 1, and Show({}) hides them all. id must
            // advance once for each file, whether it is found or not.
            file->ShowFile(std::find(shown.begin(), shown.end(), id++) != shown.end() ? 1 : 0);
        }
    }
    std::vector<std::string> ShownColumn() {
        std::vector<std::string> texts;
        for (int row = 0; row < Shown().GetList().GetItemCount(); ++row) {
            texts.push_back(Shown().GetList().GetItemText(row, 2));
        }
        return texts;
    }
    CContourData& DispX() {
        // Looked up afresh on each call, so the reference is not kept over an operation that could
        // rebuild the data.
        return *program.Document().GetTirnContour().GetContourDataCol()->GetContourData("Disp-x");
    }

    Program program;
};

TEST_F(FileManager, RowsShowAndHideTheDataSets) {
    Show({1, 3});
    EXPECT_EQ(ShownColumn(), (std::vector<std::string>{"Yes", "No", "Yes"}));
    EXPECT_EQ(Shown().GetList().GetItemText(1, 0), "2");
    // Rows 0 and 1 are selected, that is data sets 1 and 2. The hiding command changes the first
    // and leaves the second hidden; row 2 is not selected and keeps its "Yes".
    Shown().GetList().SetItemState(0, plat::ui::LVIS_SELECTED, plat::ui::LVIS_SELECTED);
    Shown().GetList().SetItemState(1, plat::ui::LVIS_SELECTED, plat::ui::LVIS_SELECTED);
    Shown().SendMessage(plat::ui::WM_COMMAND, 32784);
    EXPECT_EQ(ShownColumn(), (std::vector<std::string>{"No", "No", "Yes"}));
    EXPECT_EQ(program.Document().GetFileByID(1)->IsShow(), 0);
    // The selection is not made again: it has outlasted the hiding and the list's refresh, so the
    // showing command acts on the same two rows.
    Shown().SendMessage(plat::ui::WM_COMMAND, 32783);
    EXPECT_EQ(ShownColumn(), (std::vector<std::string>{"Yes", "Yes", "Yes"}));
    EXPECT_EQ(program.Document().GetFileByID(2)->IsShow(), 1);
}

TEST_F(FileManager, OkFitsTheColourScaleToTheDataSetsLeftShown) {
    struct Case {
        std::vector<int> shown;
        double minimum;
        double maximum;
    };
    // The range runs from the least to the greatest value of the files shown: 1 and 3 give 0 to
    // 2.7, 2 and 3 give 1 to 2.7. The second case follows on the same document, so the range must
    // also shrink and not merely grow.
    for (const Case& c : {Case{{1, 3}, 0.0, 2.7}, Case{{2, 3}, 1.0, 2.7}}) {
        Show(c.shown);
        Shown().SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK);
        EXPECT_NEAR(DispX().GetMinValue(), c.minimum, 1e-6);
        EXPECT_NEAR(DispX().GetMaxValue(), c.maximum, 1e-6);
    }
}

TEST_F(FileManager, OkWithNothingShownLeavesTheColourRangesAlone) {
    Show({1, 2});
    Shown().SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK);
    const auto minimum = DispX().GetMinValue();
    const auto maximum = DispX().GetMaxValue();
    // With no file shown there are no values to take a range from, so the one found for files 1
    // and 2 has to stay. It is compared exactly because it should not be computed again.
    Show({});
    Shown().SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK);
    EXPECT_EQ(DispX().GetMinValue(), minimum);
    EXPECT_EQ(DispX().GetMaxValue(), maximum);
}

TEST_F(FileManager, OkWithOneShownKeepsThePreferredDataSet) {
    Show({2});
    const int preferred = program.Document().GetTirnContour().GetPeferenceFileID();
    // The reference is used again after OK: the dialog is hidden then, not destroyed, so asking
    // for its visibility is valid. Shown() would not do for that check, since it would show the
    // dialog again.
    CDlgFileManager& dialog = Shown();
    dialog.SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK);
    EXPECT_EQ(program.Document().GetTirnContour().GetPeferenceFileID(), preferred);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST(MainFrame, ButtonFlagsSkipOtherCharacters) {
    struct Case {
        const char* text;
        std::vector<int> flags;
    };
    // A character other than 0 and 1 is passed over and takes up no position: "1x0" gives two
    // flags, so the 0 counts for the second button and not the third.
    for (const Case& c : {Case{"1011", {1, 0, 1, 1}}, Case{"10", {1, 0}}, Case{"1x0", {1, 0}}, Case{"", {}}}) {
        EXPECT_EQ(CMainFrame::ParseButtonFlags(c.text), c.flags) << c.text;
    }
}

TEST(MainFrame, StructuralUnitSettingsRemoveButtonsInEitherLanguage) {
    struct Case {
        const char* language;
        const char* flags;
        std::vector<int> left;  // the panel's buttons afterwards
    };
    // Each flag stands for a button by position, and 0 removes it: the second flag takes 32820
    // away. Positions without a flag keep their button, so "10" and "1011" leave the same five,
    // and "1x0" does too, as x does not count. Flags beyond what the panel uses, as in the row of
    // ten ones, do no harm.
    for (const Case& c : {Case{"CHS", "1011", {32819, 32822, 32823, 32831, 32847}},
                          Case{"CHS", "10", {32819, 32822, 32823, 32831, 32847}},
                          Case{"CHS", "1x0", {32819, 32822, 32823, 32831, 32847}},
                          Case{"CHS", "1111111111", {32819, 32820, 32822, 32823, 32831, 32847}},
                          Case{"ENG", "1011", {32819, 32822, 32823, 32831, 32847}}}) {
        SCOPED_TRACE(std::string(c.language) + " " + c.flags);
        Program program(c.language);
        // Written before Start, because the frame reads the setting while it builds the ribbon;
        // afterwards it would have no effect on the buttons.
        program.app->GetDisplaySettings().WriteSettingText("TIRN3D-2.0", "StructuralUnitUI", c.flags);
        ASSERT_TRUE(program.Start());
        plat::ui::RibbonPanel* panel =
            program.Frame().FindRibbonPanel(std::string(c.language) == "ENG" ? "Structural Element" : "结构单元");
        ASSERT_NE(panel, nullptr);
        std::vector<int> left;
        for (int i = 0; i < panel->GetCount(); ++i) left.push_back(panel->GetElement(i)->GetID());
        EXPECT_EQ(left, c.left);
    }
}

TEST(MainFrame, TheMainMenuCheckHidesAndShowsTheWorkflowPane) {
    Program program;
    ASSERT_TRUE(program.Start());
    // The pane is visible after the start, so the first command hides it and the second shows it
    // again.
    program.Frame().SendMessage(plat::ui::WM_COMMAND, CMainFrame::kMainMenuCheck);
    EXPECT_FALSE(program.Frame().GetWorkflowPane()->IsPaneVisible());
    program.Frame().SendMessage(plat::ui::WM_COMMAND, CMainFrame::kMainMenuCheck);
    EXPECT_TRUE(program.Frame().GetWorkflowPane()->IsPaneVisible());
}

TEST(MainFrame, CtrlFShowsTheViewAloneAndEscapeBringsThePlacementBack) {
    Program program;
    ASSERT_TRUE(program.Start());
    CMainFrame& frame = program.Frame();
    // A maximised frame has two things to bring back, the maximised state and the rectangle it
    // would return to. A frame put back by its rectangle alone would come out of the full screen
    // at its normal size.
    plat::ui::WindowPlacement maximised;
    maximised.showCmd = plat::ui::SW_SHOWMAXIMIZED;
    maximised.normalPosition = plat::ui::Rect::FromSize(50, 40, 1000, 700);
    frame.SetWindowPlacement(maximised);
    // The frame's accelerators act only with the focus on the view, so Ctrl+F would otherwise go
    // unheard.
    program.app->GetViewWindow()->SetFocus();

    plat::ui::user::KeyPress(plat::ui::VK_ESCAPE);
    EXPECT_FALSE(frame.IsFullScreen()) << "Esc outside the full screen takes its usual way";
    // KeyPress sends the one key; Ctrl is set in the keyboard's state around it by hand and
    // released at once, so that the Escape below is not taken for Ctrl+Escape.
    Desktop::Get().Keys().SetDown(plat::ui::VK_CONTROL, true);
    plat::ui::user::KeyPress('F');
    Desktop::Get().Keys().SetDown(plat::ui::VK_CONTROL, false);
    ASSERT_TRUE(frame.IsFullScreen());
    const plat::ui::Rect view = program.app->GetViewWindow()->GetWindowRect();
    const plat::ui::Size screen = Desktop::Get().GetDriver().ScreenSize();
    EXPECT_EQ(view, (plat::ui::Rect{0, 0, screen.cx, screen.cy}));

    plat::ui::user::KeyPress(plat::ui::VK_ESCAPE);
    EXPECT_FALSE(frame.IsFullScreen());
    EXPECT_EQ(frame.GetWindowPlacement().showCmd, plat::ui::SW_SHOWMAXIMIZED);
    EXPECT_EQ(frame.GetWindowPlacement().normalPosition, maximised.normalPosition);
}

TEST(Listener, ProgressOutsideTheRangeAndEmptyTextsLeaveTheStatusAlone) {
    Program program;
    ASSERT_TRUE(program.Start());
    CTqCommonListener* listener = CTqApplication::getApp()->getListener();
    // The starting state for the cases below, which run one after the other on the same program,
    // each building on what the one before left.
    listener->SetStatusBarTipAndProgress("半途", 40);
    struct Case {
        const char* text;
        int percent;
        const char* tip;
        int progress;
    };
    // A percentage outside 0 to 100 drops the whole call, its text included: 101 leaves the old
    // text and 40. An empty text drops only the text, so the bar still moves to 50. The listener
    // answers true in each case, so the answer does not tell whether anything changed.
    for (const Case& c : {Case{"太多", 101, "半途", 40}, Case{"太少", -1, "半途", 40}, Case{"", 50, "半途", 50},
                          Case{"完成", 100, "完成", 100}}) {
        EXPECT_TRUE(listener->SetStatusBarTipAndProgress(c.text, c.percent));
        EXPECT_EQ(program.TipText(), c.tip) << c.percent;
        EXPECT_EQ(program.Progress(), c.progress) << c.percent;
    }
    EXPECT_TRUE(listener->setStatusTips("提示"));
    EXPECT_EQ(program.TipText(), "提示");
}

TEST(Listener, WithoutAFrameNothingActsButOpenFile) {
    Program program;
    ASSERT_TRUE(program.Start());
    // A listener without a frame answers false to whatever concerns the status bar or the file
    // lists. OpenFile still works because it goes through the application: it stores the open mode
    // and shows the dialog, which is cancelled here.
    CTirn3DListener orphan(nullptr);
    EXPECT_FALSE(orphan.setStatusTips("x"));
    EXPECT_FALSE(orphan.SetStatusBarTipAndProgress("x", 5));
    EXPECT_FALSE(orphan.OnitialTabFile());
    EXPECT_TRUE(orphan.OpenFile(TIRN_FILE_RESULT));
    EXPECT_EQ(program.app->GetOpenMode(), TIRN_FILE_RESULT);
    EXPECT_EQ(program.driver.FileDialogs().size(), 1u);
}

TEST(ViewSetup, OptionTextsFollowTheSettings) {
    // These settings are static and shared by all tests of the process, so the values found are
    // kept and put back below.
    const bool software = CHoopsSettings::bDriverForceSoftware;
    const bool hemispheric = CHoopsSettings::HemisphericAmbient;
    const COLORREF top = CHoopsSettings::AmbientTopColor;
    CHoopsSettings::bDriverForceSoftware = false;
    // rfind with position 0 looks at the start of the text alone, so this asks whether the text
    // begins with the given words.
    EXPECT_EQ(DriverOptionsText().rfind("debug = 16448,", 0), 0u);
    CHoopsSettings::bDriverForceSoftware = true;
    // 16793664 is 16448 + 16777216, the same options with one more bit set for the software
    // driver.
    EXPECT_EQ(DriverOptionsText().rfind("debug = 16793664,", 0), 0u);
    CHoopsSettings::HemisphericAmbient = false;
    CHoopsSettings::AmbientTopColor = 0xFFFFFF;
    // 0.247059 is 63/255: with hemispheric light off, white, 255 in each channel, comes out at
    // about a quarter of its strength.
    EXPECT_EQ(AmbientColorText(), "ambient=(R=0.247059 G=0.247059 B=0.247059)");
    CHoopsSettings::bDriverForceSoftware = software;
    CHoopsSettings::HemisphericAmbient = hemispheric;
    CHoopsSettings::AmbientTopColor = top;

    std::vector<std::string> names;
    for (const auto& [name, pattern] : DriverLineStyles("opengl")) names.push_back(name);
    // The order is part of what is checked. The driver's name is matched exactly, so neither
    // "opengl2" nor "OpenGL" gets any styles.
    EXPECT_EQ(names, (std::vector<std::string>{"-.", "1", "-..", "4", "-...", "5", "phantom", "8"}));
    EXPECT_TRUE(DriverLineStyles("opengl2").empty());
    EXPECT_TRUE(DriverLineStyles("OpenGL").empty());
}

TEST(ViewSetup, TheSecondInitialUpdateOnlyRefreshes) {
    Program program;
    ASSERT_TRUE(program.Start());
    CTIRN3DViewCore* core = program.app->GetViewCore();
    HTqBaseView* view = core->GetHoopsView();
    CTqModelView* modelView = core->GetModelView();
    ASSERT_NE(view, nullptr);
    // Start has already made the first update, so this is the second. Other code holds pointers to
    // the view and the model view; making them anew here would leave those pointers dangling,
    // hence the comparison of addresses.
    core->OnInitialUpdate(program.Document(), program.app->GetDocument()->GetModel());
    EXPECT_EQ(core->GetHoopsView(), view);
    EXPECT_EQ(core->GetModelView(), modelView);
    EXPECT_EQ(program.Document().getModelView(), modelView);
    EXPECT_EQ(core->GetInitialUpdateCount(), 2);
}

TEST(ViewSetup, SelectionAlphaIsHeldAt255) {
    const int saved = CHoopsSettings::SelectionColorTransparency;
    // The values fit transparency * 256 / 100 with the fraction cut off: 50 gives 128, 99 gives
    // 253 from 253.44. 100 would give 256, one more than a colour channel holds, and is held at
    // 255, as is 150.
    for (const auto& [transparency, alpha] : {std::pair{0, 0}, std::pair{50, 128}, std::pair{99, 253},
                                              std::pair{100, 255}, std::pair{150, 255}}) {
        CHoopsSettings::SelectionColorTransparency = transparency;
        EXPECT_EQ(SelectionColour(0x0000FF).a(), alpha) << transparency;
    }
    CHoopsSettings::SelectionColorTransparency = saved;
}

TEST(ViewKeys, EscapeEndsTheProgramOperator) {
    Program program;
    ASSERT_TRUE(program.Start());
    CTIRN3DViewCore& core = *program.app->GetViewCore();
    core.GetHoopsView()->SetTqOperator(new plat::scene::HBaseOperator(core.GetHoopsView()));
    // False leaves the key to the operators; true means the view has dealt with it. Escape answers
    // true whether or not there was an operator to end.
    EXPECT_FALSE(core.OnKeyDown('A')) << "other keys go on to the operators";
    EXPECT_TRUE(core.OnKeyDown(plat::ui::VK_ESCAPE));
    EXPECT_EQ(core.GetHoopsView()->GetTqOperator(), nullptr);
    EXPECT_TRUE(core.OnKeyDown(plat::ui::VK_ESCAPE)) << "without an operator it only redraws";
}

TEST(ViewKeys, DeleteRemovesThePickedMarkAndItsSegment) {
    Program program;
    ASSERT_TRUE(program.Start());
    CTIRN3DViewCore& core = *program.app->GetViewCore();
    CTqModelView& modelView = *core.GetModelView();
    auto* mark = new mark_test::TestMark2D(core.GetHoopsView());
    // Create draws into the open segment, here the sheet's symbol segment, under which the
    // document's marks are expected.
    ASSERT_TRUE(plat::scene::Open_Segment_By_Key(modelView.GetPaper()->GetSymbolKey()));
    mark->Create({{"P1", {10, 10, 0}}, {"P2", {30, 10, 0}}});
    plat::scene::Close_Segment();
    // Taken while the mark exists. After the Delete key the mark pointer is no longer valid, and
    // the key is what the last check asks about.
    const plat::scene::Key key = mark->GetMarkKey();
    ASSERT_EQ(program.Document().AppendMarkObjToCol(mark), 1);
    // A reference to the document's own list and not a copy, so the checks below see the list as
    // it is at that moment.
    const auto& marks = program.Document().GetMarkCol()->GetMarkuObjList();

    EXPECT_TRUE(core.OnKeyDown(plat::ui::VK_DELETE));
    EXPECT_EQ(marks.size(), 1u) << "nothing picked, nothing deleted";
    HIOpSelectDataObj& picked = *modelView.getSelectApertureOp()->GetSelectDataObjOp();
    ASSERT_EQ(picked.SelectDataObj(mark), 1);
    EXPECT_TRUE(core.OnKeyDown(plat::ui::VK_DELETE));
    EXPECT_TRUE(marks.empty());
    // The selection must let go of the mark together with the deletion; otherwise it would keep
    // pointing to a mark that has been destroyed.
    EXPECT_FALSE(picked.IsSelectObj());
    EXPECT_TRUE(plat::scene::Show_Key_Type(key).empty()) << "the mark's segment is gone";
}

TEST(ViewKeys, AStillRightClickOffersThePickedMarksMenu) {
    Program program;
    ASSERT_TRUE(program.Start());
    CTIRN3DViewCore& core = *program.app->GetViewCore();
    CTqModelView& modelView = *core.GetModelView();
    auto* mark = new mark_test::TestMark2D(core.GetHoopsView());
    ASSERT_TRUE(plat::scene::Open_Segment_By_Key(modelView.GetPaper()->GetSymbolKey()));
    mark->Create({{"P1", {10, 10, 0}}, {"P2", {30, 10, 0}}});
    plat::scene::Close_Segment();
    ASSERT_EQ(program.Document().AppendMarkObjToCol(mark), 1);
    // A reference to the driver's growing record of popup menus. The count is taken after the
    // start so that menus shown earlier do not enter into it.
    const auto& menus = program.driver.PopupMenus();
    const std::size_t before = menus.size();

    core.OnRButtonDown({100, 80});
    core.OnRButtonUp({100, 80});
    EXPECT_EQ(menus.size(), before) << "no mark picked, no menu";
    ASSERT_EQ(modelView.getSelectApertureOp()->GetSelectDataObjOp()->SelectDataObj(mark), 1);
    core.OnRButtonDown({100, 80});
    // One pixel between press and release is enough to make it a movement, and then no menu
    // appears although a mark is picked.
    core.OnRButtonUp({101, 80});
    EXPECT_EQ(menus.size(), before) << "the mouse moved: no menu";
    core.OnRButtonDown({100, 80});
    core.OnRButtonUp({100, 80});
    ASSERT_EQ(menus.size(), before + 1);
    EXPECT_EQ(menus.back().commands, (std::vector<int>{32812, 32824}));
    EXPECT_EQ(menus.back().texts.front(), "属性");
}

TEST(OpenRoad, AReplacingOpenEndsTheProgramOperatorFirst) {
    Program program;
    ASSERT_TRUE(program.Start({program.Copy("brick.3dTIRN")}));
    HTqBaseView* view = program.app->GetViewCore()->GetHoopsView();
    view->SetTqOperator(new plat::scene::HBaseOperator(view));
    // The file manager lists the data sets that are about to be replaced. It is opened here to
    // show that the replacing open closes it and forgets it, as the null pointer at the end tells.
    CTqApplication::getApp()->getUIManager()->ShowFileManagerDlg();
    program.AnswerQuestion(1271);
    program.Template().OpenDocumentFile({program.Copy("brick_large.3dTIRN")});
    EXPECT_EQ(view->GetTqOperator(), nullptr);
    EXPECT_EQ(CTqApplication::getApp()->getUIManager()->GetFileManagerDlg(), nullptr);
}

TEST(Dialogs, TheLineFileSampleIsExact) {
    // Compared character by character: columns are parted by tabs, lines end in CR LF, and the
    // further points of a line leave its first two columns empty, which gives the two leading
    // tabs. A blank line parts two lines' blocks, and the last row has no line end.
    const std::string expected =
        "序号\t材料号\tx坐标\ty坐标\r\n"
        "1\t2\t0.0088\t3.4\r\n\t\t0.87\t2.6526\r\n\t\t1.8548\t1.8863\r\n\t\t3.0784\t1.0581\r\n\r\n"
        "2\t2\t0.9871\t3.4\r\n\t\t1.2738\t2.8124\r\n\t\t1.9587\t2.2224\r\n\t\t3.4\t2.0058\r\n\r\n"
        "3\t2\t0.0045\t1.7374\r\n\t\t1.8647\t3.4\r\n\r\n"
        "4\t2\t1.5897\t3.2618\r\n\t\t1.7671\t3.1393\r\n\r\n"
        "5\t3\t1.4675\t2.9123\r\n\t\t1.6507\t2.9285\r\n\t\t1.9111\t2.7833\r\n\t\t2.1406\t2.7102\r\n\r\n"
        "6\t3\t1.9111\t2.7833\r\n\t\t2.0951\t2.7678";
    EXPECT_EQ(CDlgLineFileLookUp::SampleText(), expected);
}

// Modal dialogs show their templates' texts in the language shown, as the
// modeless ones do: the line-file sample's caption is English in English.
TEST(Dialogs, LineFileAndAboutShowEnglishCaptionsInEnglish) {
    Program program("ENG");
    ASSERT_TRUE(program.Start());
    std::string shown;
    std::string caption;
    // The callback runs inside DoModal and must end the dialog itself, or the modal call would not
    // return. The texts are copied out because the dialog's controls are gone afterwards.
    program.driver.QueueModal([&](plat::ui::Dialog& dialog) {
        shown = dialog.GetDlgItemText(CDlgLineFileLookUp::kTextId);
        caption = dialog.GetWindowText();
        dialog.EndDialog(plat::ui::IDOK);
    });
    CDlgLineFileLookUp(&program.Frame()).DoModal();
    EXPECT_EQ(shown, CDlgLineFileLookUp::SampleText());
    // SampleText follows the language shown: in English the column titles change, so it is
    // compared up to the first CR.
    EXPECT_EQ(shown.substr(0, shown.find('\r')), "Number\tMaterial Number\tx\ty") << "the column titles in English";
    EXPECT_EQ(caption, "Line Elements: Example of an Import File");
    std::string version;
    program.driver.QueueModal([&](plat::ui::Dialog& dialog) {
        version = dialog.GetDlgItemText(CAboutDlg::kVersionId);
        dialog.EndDialog(plat::ui::IDOK);
    });
    program.Frame().SendMessage(plat::ui::WM_COMMAND, 57664);
    ASSERT_EQ(program.driver.ModalRuns().size(), 2u);
    EXPECT_EQ(program.driver.ModalRuns()[1].caption, "Morvane");
    // The version the build was made as, also what --version prints.
    EXPECT_EQ(version, std::string("Morvane, version ") + plat::sys::ProjectVersion());
}

}  // namespace

// The marks on the sheet are the user's work as much as the model: a text
// box and a curve chart saved with the model come back when the saved file
// is opened after a restart, with their names, words, columns, series
// names, axis titles and places. A departure from the model file's description, which
// leaves marks out of the saved project: the model file keeps its format
// and the marks go beside it.
class SavedMarks : public ::testing::Test {
protected:
    // What has to be compared after the restart, held as plain values: the program that made the
    // marks, and the marks with it, is gone by the time they are read.
    struct Made {
        std::string boxGuid, chartGuid, seriesStyle;
        std::array<plat::scene::Point, 4> corners, canvas;
        std::string boxColours;
    };
    // The colours the box's frame and fill are drawn in.
    static std::string DrawnColours(const CKqMarkTextBox& box) {
        // The colours are set on the segment that owns the shape, so the owner is opened and not
        // the shape itself. If it cannot be opened the answer is an empty string.
        if (!plat::scene::Open_Segment_By_Key(plat::scene::Show_Owner_By_Key(box.GetShapeKey()))) return {};
        std::string colours = plat::scene::Show_Color();
        plat::scene::Close_Segment();
        return colours;
    }
    static CTqModelView& ModelView(Program& program) { return *program.Document().getModelView(); }
    static CKqMarkTextBox* AddTextBox(Program& program, const std::string& words) {
        // The box is held by a unique_ptr until AppendMarkUp takes it through release(); from then
        // on the document owns it. The plain pointer returned is for looking at the box and must
        // not be deleted or kept beyond the program.
        auto box = std::make_unique<CKqMarkTextBox>(ModelView(program).getTqBaseView());
        HPoint outline[5] = {{10, 10, 0}, {60, 10, 0}, {60, 30, 0}, {10, 30, 0}, {10, 10, 0}};
        plat::scene::Open_Segment_By_Key(ModelView(program).GetPaper()->GetSymbolKey());
        box->Create(5, outline);
        plat::scene::Close_Segment();
        box->setName("2D_文本框1");
        box->SetType("标记");
        box->m_pText->SetValue(words);
        box->Save();
        CKqMarkTextBox* shown = box.get();
        EXPECT_EQ(CComFunction::AppendMarkUp(box.release()), 1);
        return shown;
    }
    static CKqMarkCurvePlotting* AddChart(Program& program) {
        program.Document().getCmdManager()->SendRunCommand(CCurvePlottingCommand::kType, 0, 0);
        CDlgCurvePlottingNew* dialog = CTqApplication::getApp()->getUIManager()->GetCurvePlottingNewDlg();
        // The load command opens a file dialog and carries on with its answer inside SendMessage,
        // so the file has to be queued before the command is sent.
        program.driver.QueueFiles({fs::path(PROJECT_DIR) / "common/output/tests/data/Disp_Load.txt"});
        dialog->SendMessage(plat::ui::WM_COMMAND, CDlgCurvePlottingNew::kLoadCommand);
        return dialog->FindCurveMark();
    }
    // A box and a chart made over the model, the chart titled, its series
    // renamed and its canvas moved; the model saved.
    Made MakeAndSave(const fs::path& model) {
        // Local to this function: the whole program is taken down on return, which makes the next
        // Program in the test a real restart with nothing but the files in folder_ left over.
        Program program;
        EXPECT_TRUE(program.Start());
        program.Template().OpenDocumentFile({model});
        Made made;
        const CKqMarkTextBox* box = AddTextBox(program, kWords);
        made.boxGuid = box->getGuid();
        made.corners = box->GetCorners();
        made.boxColours = DrawnColours(*box);
        // Makes sure that the text has colours in it; two empty strings would compare equal after
        // the restart and prove nothing.
        EXPECT_NE(made.boxColours.find("faces"), std::string::npos) << made.boxColours;
        CKqMarkCurvePlotting* chart = AddChart(program);
        EXPECT_NE(chart, nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so a missing chart
        // ends it early with an empty chartGuid, and the test checks for that.
        if (chart == nullptr) return made;
        chart->m_pTitleTextProp->SetValue(kTitle);
        chart->m_pXTitleProp->SetValue("Axial strain");
        chart->m_pYTitleProp->SetValue("Axial stress, MPa");
        chart->Save();
        chart->ModifyCurveName(0, kSeries);
        chart->ModifyCurveStytle(0, 2);
        made.seriesStyle = chart->GetCurveStytle(0);
        chart->ModifyCurveVisible(0, false);
        chart->m_pBackColorProp->SetValue(0.75f, 0.5f, 0.25f);
        chart->m_pAixsFontHightProp->SetValue(13);
        chart->SetSymboFill(true);
        const auto& corners = chart->GetCanvasPoints();
        // The centre is the mean of two opposite corners, 0 and 2, and is moved by 12 right and 7
        // down. The right side is then pulled out by 20 from where the move left it, which is why
        // the canvas points are asked for again.
        chart->MoveContralPoint("center", (corners[0].x + corners[2].x) / 2 + 12, (corners[0].y + corners[2].y) / 2 - 7, 0);
        chart->MoveContralPoint("right", chart->GetCanvasPoints()[1].x + 20, 0, 0);
        made.chartGuid = chart->getGuid();
        // Copied after both moves, so the corners compared after the restart are those of the
        // moved and widened canvas, not the ones the chart was first given.
        std::copy(chart->GetCanvasPoints().begin(), chart->GetCanvasPoints().end(), made.canvas.begin());
        EXPECT_TRUE(program.app->GetDocument()->DoSave(false));
        EXPECT_TRUE(program.driver.MessageBoxes().empty());
        return made;
    }

    // The words hold a comma, quotes, a percent sign and an equals sign. A marks file that mistook
    // one of them for its own punctuation would bring back a different text.
    static constexpr const char* kWords = "Portal A, 'north' 50% = 2 m";
    static constexpr const char* kTitle = "Load, displacement";
    static constexpr const char* kSeries = "Crown settlement";
    testsupport::ScratchFolder folder_;
};

TEST_F(SavedMarks, ComeBackWithTheSavedModelAfterARestart) {
    const fs::path model = folder_.path() / "tunnel.3dTIRN";
    // The model lies in the fixture's folder and not in a program's sandbox, because it has to
    // outlast the first program.
    fs::copy_file(kData / "brick.3dTIRN", model);
    const Made made = MakeAndSave(model);
    ASSERT_FALSE(made.chartGuid.empty());
    // The marks file's name is the model's full name, extension included, with ".marks" after it,
    // so two models in one folder do not share one.
    EXPECT_TRUE(fs::exists(folder_.path() / "tunnel.3dTIRN.marks"));
    EXPECT_NE(ReadText(model).find("ZONE N=8, E=1"), std::string::npos) << "the model file keeps its format";
    EXPECT_EQ(ReadText(model).find("Portal"), std::string::npos);

    Program program;
    ASSERT_TRUE(program.Start());
    program.Template().OpenDocumentFile({model});
    EXPECT_TRUE(program.driver.MessageBoxes().empty());
    EXPECT_FALSE(program.Document().IsModified()) << "bringing the marks back is no change";
    const CFileObject* file = program.Document().GetCurrentFile();
    ASSERT_NE(file, nullptr);
    // The identifiers are the same as before the restart and come in the order the marks were
    // made, box before chart.
    EXPECT_EQ(file->GetMarkUps(), (std::vector<std::string>{made.boxGuid, made.chartGuid}));
    // The cast checks that the mark came back as its own class and not just as some mark with the
    // right identifier.
    auto* box = dynamic_cast<CKqMarkTextBox*>(program.Document().GetMarkCol()->FindByGuid(made.boxGuid));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getName(), "2D_文本框1");
    EXPECT_EQ(box->GetType(), "标记");
    EXPECT_EQ(box->m_pText->GetValue(), kWords);
    EXPECT_EQ(DrawnColours(*box), made.boxColours) << "the frame and fill in their colours";
    EXPECT_NE(box->GetTextKey(), plat::scene::kNoKey) << "the words are drawn";
    EXPECT_NE(box->GetShapeKey(), plat::scene::kNoKey) << "the frame is drawn";
    for (int i = 0; i < 4; ++i) {
        // EXPECT_FLOAT_EQ allows a difference of a few last binary digits, so the places have to
        // be written with enough decimals to bring the same floats back.
        EXPECT_FLOAT_EQ(box->GetCorners()[i].x, made.corners[i].x) << i;
        EXPECT_FLOAT_EQ(box->GetCorners()[i].y, made.corners[i].y) << i;
    }
    // Without its control points a mark brought back could be seen but not be moved by them.
    EXPECT_NE(box->GetContralPoints()->FindContralPointByName("center"), nullptr);
    auto* chart = dynamic_cast<CKqMarkCurvePlotting*>(program.Document().GetMarkCol()->FindByGuid(made.chartGuid));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->getName(), "曲线");
    EXPECT_EQ(chart->GetType(), "曲线");
    EXPECT_EQ(chart->m_pTitleTextProp->GetValue(), kTitle);
    EXPECT_EQ(chart->m_pXTitleProp->GetValue(), "Axial strain");
    EXPECT_EQ(chart->m_pYTitleProp->GetValue(), "Axial stress, MPa");
    EXPECT_NE(chart->GetAxisTitlesKey(), plat::scene::kNoKey) << "the axis titles are drawn";
    EXPECT_EQ(chart->GetCurveNames(), std::vector<std::string>{kSeries});
    EXPECT_EQ(chart->GetCurveStytle(0), made.seriesStyle) << "the series' marker";
    EXPECT_FALSE(chart->GetCurveVisible(0)) << "the series hidden before the save";
    EXPECT_FLOAT_EQ(chart->m_pBackColorProp->GetR(), 0.75f);
    EXPECT_FLOAT_EQ(chart->m_pBackColorProp->GetG(), 0.5f);
    EXPECT_FLOAT_EQ(chart->m_pBackColorProp->GetB(), 0.25f);
    EXPECT_EQ(chart->m_pAixsFontHightProp->GetValue(), 13);
    EXPECT_TRUE(chart->IsSymboFill());
    ASSERT_NE(chart->GetXPrimary(), nullptr);
    ASSERT_NE(chart->GetYPrimary(), nullptr);
    EXPECT_EQ(chart->GetXPrimary()->GetName(), "ey");
    EXPECT_EQ(chart->GetYPrimary()->GetName(), "Sy");
    EXPECT_EQ(chart->GetCurveObj()->GetDatas().size(), 12u);
    EXPECT_EQ(chart->GetYPrimary()->GetDatas().size(), 4u);
    // The second of the four values, which shows that they kept their order and not just their
    // number.
    EXPECT_DOUBLE_EQ(chart->GetYPrimary()->GetDatas()[1], 2.5);
    EXPECT_EQ(chart->GetCurveLineKeys().size(), 1u) << "the series is drawn";
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(chart->GetCanvasPoints()[i].x, made.canvas[i].x) << i;
        EXPECT_FLOAT_EQ(chart->GetCanvasPoints()[i].y, made.canvas[i].y) << i;
    }
}

TEST_F(SavedMarks, ASaveWithoutMarksLeavesNoneToComeBackAndFilesThatFailAreNamed) {
    const fs::path model = folder_.path() / "tunnel.3dTIRN";
    fs::copy_file(kData / "brick.3dTIRN", model);
    const Made made = MakeAndSave(model);
    // The good marks file is kept in memory, as the next block deletes the file; its text is
    // needed again at the end to write a shortened one.
    const std::string saved = ReadText(ProjectMarksPath(model));
    {
        // Both marks deleted and the model saved again: they stay gone.
        Program program;
        ASSERT_TRUE(program.Start());
        program.Template().OpenDocumentFile({model});
        for (const std::string& guid : {made.boxGuid, made.chartGuid}) {
            program.Document().DeleteMarkObjToCol(program.Document().GetMarkCol()->FindByGuid(guid));
        }
        EXPECT_TRUE(program.app->GetDocument()->DoSave(false));
        // Saving without marks has to delete the marks file. If the old one stayed, the next
        // opening would bring the deleted marks back.
        EXPECT_FALSE(fs::exists(ProjectMarksPath(model)));
    }
    {
        Program program;
        ASSERT_TRUE(program.Start());
        program.Template().OpenDocumentFile({model});
        EXPECT_TRUE(program.Document().GetMarkCol()->GetMarkuObjList().empty());
    }
    {
        // The marks file cannot be written: the save says so, naming it.
        Program program;
        ASSERT_TRUE(program.Start());
        program.Template().OpenDocumentFile({model});
        // One mark is needed, otherwise the save would have no marks to write and the folder
        // placed at that path below would not be met as a failed write.
        AddTextBox(program, kWords);
        fs::create_directory(ProjectMarksPath(model));
        EXPECT_FALSE(program.app->GetDocument()->DoSave(false));
        ASSERT_EQ(program.driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(program.driver.MessageBoxes()[0].text, "文件 " + ProjectMarksPath(model).string() + " 保存失败。");
        // The model itself could be written, but the marks are part of the work, so the document
        // stays modified and closing it would still ask.
        EXPECT_TRUE(program.Document().IsModified()) << "the work is not taken as saved";
        // The folder has to go before the shortened marks file can be written under the same name.
        fs::remove(ProjectMarksPath(model));
    }
    // A marks file cut short in the chart's record: the box before it comes
    // back, and the message names the file.
    std::ofstream(ProjectMarksPath(model), std::ios::binary) << saved.substr(0, saved.size() - 40);
    Program program;
    ASSERT_TRUE(program.Start());
    program.Template().OpenDocumentFile({model});
    // Exactly one message for the whole file, although the box could be read and the chart could
    // not.
    ASSERT_EQ(program.driver.MessageBoxes().size(), 1u);
    EXPECT_NE(program.driver.MessageBoxes()[0].text.find(ProjectMarksPath(model).string()), std::string::npos);
    // Marks are taken over record by record: the box stands complete before the cut and is kept,
    // while the chart, whose record lacks its last 40 bytes, is left out altogether instead of
    // coming back half filled.
    EXPECT_NE(program.Document().GetMarkCol()->FindByGuid(made.boxGuid), nullptr);
    EXPECT_EQ(program.Document().GetMarkCol()->FindByGuid(made.chartGuid), nullptr);
    EXPECT_NE(program.Document().GetCurrentFile(), nullptr) << "the model is opened all the same";
}
