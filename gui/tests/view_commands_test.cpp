// The view's command routing without a screen: the ribbon's commands go
// through the frame to the view, which forwards them to its table, and the
// update pass sets the ribbon's checks and enabled states.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "display/dlg_color_bar_setting.h"
#include "display/dlg_select_variables.h"
#include "display/dlg_slices.h"
#include "display/dlg_text2d.h"
#include "display/sphere.h"
#include "display/sphere_object.h"
#include "files/file_object.h"
#include "foundation/kq_vector.h"
#include "foundation/vector_object.h"
#include "display_settings_file.h"
#include "frame/command_manager.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/main_menu_tree_ctrl.h"
#include "frame/system_config.h"
#include "frame/tq_base_view.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "output/dlg_curve_plotting_new.h"
#include "main_frame.h"
#include "markup/kq_paper.h"
#include "output/dlg_output_bl.h"
#include "morvane_sandbox.h"
#include "open_file_tips.h"
#include "operators/select_area_element.h"
#include "operators/text2d_op.h"
#include "platform/scene/view/event_info.h"
#include "setup/dlg_modify_material.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/display.h"
#include "platform/ui/button.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/ribbon.h"
#include "shapes/dlg_jg_element.h"
#include "shapes/dlg_mesh_rectangle.h"
#include "tirn3d_app.h"
#include "tirn3d_doc.h"
#include "tirn3d_view_core.h"
#include "tirn_doc_template.h"
#include "view_command_ids.h"

namespace {

using namespace view_ids;
using plat::ui::Desktop;
namespace fs = std::filesystem;
namespace scene = plat::scene;

// The build passes the fixture directory in as a macro. Start copies from it and AddFiles opens
// straight from it, so a test must not save over a file that it added.
const fs::path kData = TEST_DATA_DIR;
// The open question's "add to the data sets" choice.
constexpr int kAddChoice = 1227;

// A view window without a screen that forwards its commands as the
// program's view does.
class ForwardingView : public plat::ui::Window {
protected:
    // The core is looked up on each call instead of being kept, because the window is created
    // inside InitInstance. While there is no application or no view core the command counts as not
    // handled, rather than going through a null pointer.
    bool RouteCommand(int id, int code, plat::ui::CmdUI* ui, bool run) override {
        CTIRN3DViewCore* core = CTIRN3DApp::Get() ? CTIRN3DApp::Get()->GetViewCore() : nullptr;
        return core != nullptr && core->GetCommands().OnCmdMsg(id, code, ui, run);
    }
};

// The fixture holds one program run per test. The desktop keeps a plain pointer to driver_ and the
// application works on files in sandbox_, so both must outlive app_. Start has to run before the
// accessors, Press or the ribbon queries are used.
class ViewCommands : public ::testing::Test {
protected:
    // The steps depend on their order: the desktop is emptied before it gets this test's driver,
    // and the resources are loaded before the application object exists. The open choice is static
    // and would otherwise carry over from one test to the next.
    ViewCommands() {
        Desktop::Get().Reset();
        Desktop::Get().SetDriver(&driver_);
        std::string error;
        // The ASSERT macros return from the function they stand in and cannot be used in a
        // constructor, so a failed load is recorded here and the set-up goes on.
        EXPECT_TRUE(morvane_test::Sandbox::LoadResources(&error)) << error;
        COpenFileTips::ResetOpenChoice();
        app_ = std::make_unique<CTIRN3DApp>(CDisplaySettingsFile(sandbox_.SettingsFile()));
    }
    // The application goes first, while the desktop, the driver and the sandbox still exist. The
    // members are destroyed only after this body, so the second Reset also runs before driver_
    // ends.
    ~ViewCommands() override {
        app_.reset();
        Desktop::Get().Reset();
    }

    // Starts the program with copies of the fixtures as its command line.
    void Start(std::initializer_list<const char*> files) {
        std::vector<fs::path> paths;
        int n = 0;
        for (const char* name : files) {
            // The running number keeps the names apart, since copy_file throws when the target
            // exists. Start({"brick.3dTIRN", "brick_large.3dTIRN"}) gives 1_brick.3dTIRN and
            // 2_brick_large.3dTIRN, and the same fixture could be named twice.
            const fs::path target = sandbox_.Root() / (std::to_string(++n) + "_" + name);
            fs::copy_file(kData / name, target);
            paths.push_back(target);
        }
        // The callback builds the view as a child of the frame that it is handed and gives
        // ownership back through the returned pointer. A failing ASSERT leaves only Start, not the
        // test that called it.
        ASSERT_TRUE(app_->InitInstance(paths, [](CMainFrame& frame) -> std::unique_ptr<plat::ui::Window> {
            auto view = std::make_unique<ForwardingView>();
            view->Create(&frame, 59648, plat::ui::Rect::FromSize(200, 150, 640, 480));
            return view;
        }));
    }

    // Opens more files, answering the open question with "add".
    void AddFiles(std::initializer_list<const char*> files) {
        // The answer has to be queued before the open call, because the question runs as a modal
        // dialog inside that call. The handler plays the user: it clicks the choice first and then
        // closes with OK.
        driver_.QueueModal([](plat::ui::Dialog& dialog) {
            static_cast<plat::ui::Button*>(dialog.GetDlgItem(kAddChoice))->UserClick();
            dialog.EndDialog(plat::ui::IDOK);
        });
        std::vector<fs::path> paths;
        for (const char* name : files) paths.push_back(kData / name);
        app_->GetDocTemplate()->OpenDocumentFile(paths);
    }

    // These accessors dereference without a check, so they are valid only after Start has
    // succeeded. They fetch the object anew on each call, which keeps a test from holding on to a
    // stale current object.
    CMainFrame& Frame() { return *app_->GetMainFrame(); }
    CTqDocument& Document() { return app_->GetDocument()->GetTqDocument(); }
    CTIRN3DViewCore& Core() { return *app_->GetViewCore(); }
    HTqBaseView& View() { return *Core().GetHoopsView(); }
    CTIRN3DShowProp& Show() { return Document().GetShowProp(); }

    // The ribbon element of the command as the update pass leaves it.
    plat::ui::RibbonElement* Element(int id) {
        // The update pass runs before the lookup, so the element shows the state after the last
        // command. Checked and Enabled both come through here, which means that each query costs a
        // full pass and needs an id that is on the ribbon.
        Frame().UpdateCommandUI();
        return Frame().GetRibbon().FindByID(id);
    }
    // The command is sent, not posted, so its effects are in place when Press returns. It goes to
    // the frame without asking whether the ribbon element is enabled; the transparency test relies
    // on this to drive a disabled box.
    void Press(int id) { Frame().SendMessage(plat::ui::WM_COMMAND, plat::ui::MakeWParam(id, 0), 0); }
    bool Checked(int id) { return Element(id)->IsChecked(); }
    bool Enabled(int id) { return !Element(id)->IsDisabled(); }

    plat::ui::HeadlessDriver driver_;
    morvane_test::Sandbox sandbox_;
    std::unique_ptr<CTIRN3DApp> app_;
};

TEST_F(ViewCommands, ShowModesRecolourOnlyWhenTheModeChanges) {
    Start({"brick.3dTIRN", "brick_large.3dTIRN"});
    // Showing the second data set as well makes the picture comparisons below cover the colouring
    // of two data sets, not just the current one.
    Document().GetFileByID(2)->ShowFile(1);
    Press(ID_BUTTON_CELL_MODE);
    ASSERT_EQ(Show().m_showMode, NODE_MODE);
    EXPECT_TRUE(Checked(ID_BUTTON_CELL_MODE));
    // This picture is the reference for the whole test. Pressing the same mode must leave its
    // pixels as they are, the material mode must change them, and returning to the first mode must
    // reproduce them exactly.
    const plat::img::Image node = scene::RenderView(View());
    Press(ID_BUTTON_CELL_MODE);
    EXPECT_EQ(scene::RenderView(View()).rgba, node.rgba) << "the same mode changes nothing";

    Press(ID_BUTTON_MATERIAL_MODE);
    EXPECT_EQ(Show().m_showMode, MATERIAL_MODE);
    EXPECT_TRUE(Checked(ID_BUTTON_MATERIAL_MODE));
    EXPECT_FALSE(Checked(ID_BUTTON_CELL_MODE));
    EXPECT_NE(scene::RenderView(View()).rgba, node.rgba);
    Press(ID_BUTTON_CELL_MODE);
    EXPECT_EQ(scene::RenderView(View()).rgba, node.rgba) << "every shown data set coloured again";
}

TEST_F(ViewCommands, TheVariableBoxChoosesTheContourVariable) {
    Start({"brick.3dTIRN"});
    // The mode is set before the reference picture is taken, so the difference found at the end
    // comes from the variable and not from a change of mode.
    Press(ID_BUTTON_CELL_MODE);
    plat::ui::RibbonComboBox* box = Frame().GetContourTypeCombo();
    ASSERT_NE(box, nullptr);
    const int x = box->FindItem("X");
    // Index 0 is a valid position in the box; only a negative result means that the name was not
    // found.
    ASSERT_GE(x, 0);
    const plat::img::Image before = scene::RenderView(View());
    box->UserSelect(x);
    EXPECT_EQ(Document().GetTirnContour().GetContourDataCol()->GetCurrentContourDataName(), "X");
    EXPECT_NE(scene::RenderView(View()).rgba, before.rgba);
}

TEST_F(ViewCommands, TheMeshSwitchGoesThroughItsCommand) {
    Start({"brick.3dTIRN"});
    ASSERT_TRUE(Checked(ID_CHECK_MESH));
    // The size is compared with its earlier value rather than with a fixed number, so whatever
    // opening the file left in the undo list does not matter. The switch must add exactly one
    // entry.
    const int kept = Document().getCmdManager()->getUndoSize();
    Press(ID_CHECK_MESH);
    EXPECT_EQ(Show().m_nMesh, 0);
    EXPECT_FALSE(Checked(ID_CHECK_MESH));
    EXPECT_EQ(Document().getCmdManager()->getUndoSize(), kept + 1);
    // Each of these is pressed once, so the results also fix the starting states: the boundary
    // begins switched off and the contour begins switched on.
    Press(ID_CHECK_Boundary);
    EXPECT_TRUE(Checked(ID_CHECK_Boundary));
    Press(ID_CHECK_Contour);
    EXPECT_FALSE(Checked(ID_CHECK_Contour));
}

TEST_F(ViewCommands, PageButtonsFollowTheDataSets) {
    Start({"brick.3dTIRN"});
    // With a single data set there is nothing before or after the current one, so all four page
    // buttons are disabled.
    for (int id : {ID_BUTTON_FIRST_FILE, ID_BUTTON_PRE_FILE, ID_BUTTON_NEXT_FILE, ID_BUTTON_LAST_FILE})
        EXPECT_FALSE(Enabled(id)) << id;

    AddFiles({"brick_large.3dTIRN", "brick_high.3dTIRN"});
    ASSERT_EQ(Document().GetFileCount(), 3);
    // Adding data sets leaves the first one current. That is why only the forward buttons become
    // enabled below.
    ASSERT_EQ(Document().GetCurrentFile()->GetFileID(), 1);
    EXPECT_FALSE(Enabled(ID_BUTTON_FIRST_FILE));
    EXPECT_FALSE(Enabled(ID_BUTTON_PRE_FILE));
    EXPECT_TRUE(Enabled(ID_BUTTON_NEXT_FILE));
    EXPECT_TRUE(Enabled(ID_BUTTON_LAST_FILE));

    Press(ID_BUTTON_LAST_FILE);
    EXPECT_EQ(Document().GetCurrentFile()->GetFileID(), 3);
    // Data set ids count from 1 and box positions from 0, so id 3 stands at position 2. The box
    // must follow when the page buttons change the current data set.
    EXPECT_EQ(Frame().GetCurrentFileCombo()->GetCurSel(), 2);
    EXPECT_TRUE(Enabled(ID_BUTTON_FIRST_FILE));
    EXPECT_FALSE(Enabled(ID_BUTTON_LAST_FILE));
    Press(ID_BUTTON_PRE_FILE);
    EXPECT_EQ(Document().GetCurrentFile()->GetFileID(), 2);
    EXPECT_EQ(Frame().GetCurrentFileCombo()->GetCurSel(), 1);
    Press(ID_BUTTON_FIRST_FILE);
    EXPECT_EQ(Document().GetCurrentFile()->GetFileID(), 1);
    Press(ID_BUTTON_NEXT_FILE);
    EXPECT_EQ(Document().GetCurrentFile()->GetFileID(), 2);

    // Position 2 in the reference box is data set 3. The choice sets the contour's reference and
    // also makes that data set current, and the other box follows.
    Frame().GetReferenceFileCombo()->UserSelect(2);
    EXPECT_EQ(Document().GetCurrentFile()->GetFileID(), 3);
    EXPECT_EQ(Document().GetTirnContour().GetPeferenceFileID(), 3);
    EXPECT_EQ(Frame().GetCurrentFileCombo()->GetCurSel(), 2);
    Frame().GetCurrentFileCombo()->UserSelect(0);
    EXPECT_EQ(Document().GetCurrentFile()->GetFileID(), 1);
}

TEST_F(ViewCommands, CameraToolsToggleAndMoveTheCheck) {
    Start({"brick.3dTIRN"});
    Press(ID_BUTTON_VIEW_PANE);
    ASSERT_NE(View().GetTqOperator(), nullptr);
    EXPECT_STREQ(View().GetTqOperator()->GetName(), "HOpViewPan");
    EXPECT_TRUE(Checked(ID_BUTTON_VIEW_PANE));
    // A second press on the active tool removes it and leaves the view with no operator at all,
    // which clears the check.
    Press(ID_BUTTON_VIEW_PANE);
    EXPECT_EQ(View().GetTqOperator(), nullptr);
    EXPECT_FALSE(Checked(ID_BUTTON_VIEW_PANE));

    Press(ID_BUTTON_VIEW_PANE);
    // A different tool replaces the active one directly, without switching it off first, and the
    // check moves along with it.
    Press(ID_BUTTON_VIEW_SCALE);
    EXPECT_STREQ(View().GetTqOperator()->GetName(), "HOpViewZoom");
    EXPECT_FALSE(Checked(ID_BUTTON_VIEW_PANE));
    EXPECT_TRUE(Checked(ID_BUTTON_VIEW_SCALE));
    struct Tool {
        int id;
        const char* name;
    };
    // No tool is switched off between the rounds, so each press also tests the replacement of the
    // one before. The names are compared letter by letter and must stay spelled as the operators
    // report them.
    for (const Tool& tool : {Tool{ID_BUTTON_FILE_ROTATE, "HOpViewRotate"}, Tool{ID_BUTTON_Rotate_x, "HOpFileRotateByXAixs"},
                             Tool{ID_BUTTON_Rotate_y, "HOpFileRotateByYAixs"},
                             Tool{ID_BUTTON_Rotate_z, "HOpFileRotateByZAixs"}}) {
        Press(tool.id);
        EXPECT_STREQ(View().GetTqOperator()->GetName(), tool.name);
        EXPECT_TRUE(Checked(tool.id)) << tool.name;
    }
}

TEST_F(ViewCommands, DirectionsKeepNoRecordedCameraButResetReturnsToIt) {
    Start({"brick.3dTIRN"});
    Press(ID_VIEW_RESET);  // nothing recorded yet: nothing happens
    Press(ID_VIEW_ISO);
    Press(ID_BUTTON_ReCord_Camera);
    // The camera is read back right after recording and before the next direction changes it, so
    // it is the state that the reset has to restore.
    scene::Camera recorded;
    View().GetCamera(recorded);
    Press(ID_VIEW_XY);
    scene::Camera camera;
    View().GetCamera(camera);
    // The viewing direction runs from the position to the target. Dividing by its length takes the
    // distance out: a camera 5 above its target along z has dz = -5 and length 5, which gives -1.
    const float dx = camera.target.x - camera.position.x;
    const float dy = camera.target.y - camera.position.y;
    const float dz = camera.target.z - camera.position.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    ASSERT_GT(length, 0.0f);
    EXPECT_NEAR(dz / length, -1.0f, 1e-4f) << "looking along -z";
    Press(ID_VIEW_RESET);
    View().GetCamera(camera);
    // The comparison is exact, without a tolerance, because the reset has to bring back the
    // recorded values themselves and not a newly fitted camera.
    EXPECT_EQ(camera, recorded);
}

TEST_F(ViewCommands, DirectionsAndFitViewShowTheWholeModelAfterAZoomAndAPan) {
    Start({"brick.3dTIRN"});
    CFileObject* file = Document().GetCurrentFile();
    ASSERT_NE(file, nullptr);
    scene::Point low, high;
    // The box is taken once, in world coordinates. Only the camera changes in this test, so the
    // same eight corners serve for each measurement.
    ASSERT_TRUE(scene::Compute_Circumcuboid_By_Key(file->GetKey(), low, high));
    // The largest window coordinate any corner of the model's box reaches.
    const auto reach = [&] {
        float most = 0;
        const std::string path = scene::Show_Segment(View().GetSceneKey());
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the counter pick low or high for x, y and z, so 0 to 7 covers
            // the eight corners. Corner 5 is binary 101 and gives high.x, low.y, high.z.
            const scene::Point p{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z};
            scene::Point window;
            scene::Compute_Coordinates(path, "world", p, "local window", window);
            // The absolute values treat opposite edges of the window alike: a corner at (-0.4,
            // 0.9) counts as 0.9. A result above 1 means that at least one corner lies outside the
            // window.
            most = std::max({most, std::fabs(window.x), std::fabs(window.y)});
        }
        return most;
    };
    const auto zoomAndPan = [&] {
        scene::Camera camera;
        View().GetCamera(camera);
        // Target and position move by the same offset, so the camera slides sideways without
        // turning or changing its distance. The zoom then enlarges the model.
        camera.target = camera.target + scene::Point{3, 1, 0};
        camera.position = camera.position + scene::Point{3, 1, 0};
        View().SetCamera(camera);
        View().ZoomCamera(20);
        // This confirms that the model really leaves the window; otherwise the following press
        // would have nothing to correct. The ASSERT ends only this lambda, and the loop goes on
        // after a failure.
        ASSERT_GT(reach(), 1.0f);
    };
    // The camera is disturbed again before each command, so none of them can pass on the fit left
    // by the one before. The upper limit asks for a margin and the lower one rejects a model shown
    // far too small.
    for (const int direction : {ID_VIEW_ISO, ID_VIEW_XY, ID_VIEW_XZ, ID_VIEW_YZ, ID_BUTTON_SCALE_ALL_WINDOW}) {
        SCOPED_TRACE(direction);
        zoomAndPan();
        Press(direction);
        EXPECT_LT(reach(), 0.97f) << "inside the window with a margin";
        EXPECT_GT(reach(), 0.3f) << "and not lost in it";
    }
}

TEST_F(ViewCommands, LightsAndBrightnessToggleAndAreSavedAtExit) {
    const CDisplaySettingsFile settings(sandbox_.SettingsFile());
    // The value must be in the file before Start, because the 0.7 expected further down comes from
    // it: 70000 stands for 0.7, on a scale where 100000 is 1.
    settings.WriteSettingInt("TIRN3D-2.0", "Light Scale Factor", 70000);
    Start({"brick.3dTIRN"});
    ASSERT_TRUE(Checked(ID_CHECK_LIGHT));
    Press(ID_CHECK_LIGHT);
    EXPECT_EQ(View().GetLightCount(), 2);
    EXPECT_FALSE(Checked(ID_CHECK_LIGHT));
    Press(ID_CHECK_LIGHT);
    EXPECT_EQ(View().GetLightCount(), 3);
    EXPECT_EQ(CHoopsSettings::LightCount, 3);
    EXPECT_TRUE(Checked(ID_CHECK_LIGHT));

    // The button alternates between 0.5 and the configured scale. Switching to 0.5 must not
    // overwrite the configured factor, or the second press could not return to 0.7.
    Press(ID_BTN_LIGHT_SCALE);
    EXPECT_FLOAT_EQ(View().GetLightScaling(), 0.5f);
    Press(ID_BTN_LIGHT_SCALE);
    EXPECT_FLOAT_EQ(View().GetLightScaling(), 0.7f);
    EXPECT_EQ(CHoopsSettings::LightScaleFactor, 70000);

    // Both switches are left in the state that differs from the start, so the values read below
    // can only come from the save at exit: 2 lights, and 0.5 written as 50000.
    Press(ID_CHECK_LIGHT);
    Press(ID_BTN_LIGHT_SCALE);
    app_->ExitInstance();
    // The default of 0 differs from both expected values, so an entry that was not written makes
    // the test fail.
    EXPECT_EQ(settings.ReadSettingInt("TIRN3D-2.0", "Light Count", 0), 2);
    EXPECT_EQ(settings.ReadSettingInt("TIRN3D-2.0", "Light Scale Factor", 0), 50000);
}

TEST_F(ViewCommands, TransparencyActsOnTheDataSetsSegment) {
    Start({"brick.3dTIRN"});
    CFileObject& file = *Document().GetCurrentFile();
    // The open and the close must stay paired, since the open segment is shared state and a
    // missing close would send later calls into the wrong segment. The text is copied out before
    // the segment is closed.
    const auto faceColour = [&file] {
        scene::Open_Segment_By_Key(file.GetKey());
        const std::string colour = scene::Show_One_Color("faces");
        scene::Close_Segment();
        return colour;
    };
    EXPECT_FALSE(Enabled(ID_SPIN_TRANSLUCENCY));
    plat::ui::RibbonEdit* box = Frame().GetTranslucencyEdit();
    // The list mixes numbers outside the accepted range (150 and -1) with text that is no number,
    // including text that merely begins with digits, such as 3s. A parser that stops at the first
    // bad character would let the latter through.
    for (const char* refused : {"150", "-1", "3s", "abc", "5e9x"}) {
        // The recorded boxes are cleared in each round, so the count of one below belongs to this
        // input alone.
        driver_.ClearMessageBoxes();
        box->SetEditText(refused);
        Press(ID_SPIN_TRANSLUCENCY);
        EXPECT_EQ(box->GetEditText(), "60.0") << refused << ": the stored percentage comes back";
        EXPECT_FLOAT_EQ(Show().m_fTransparency, 60.0f) << refused;
        ASSERT_EQ(driver_.MessageBoxes().size(), 1u) << refused;
        EXPECT_EQ(driver_.MessageBoxes()[0].text, "请输入一个数字。");
    }
    // SetEditText changes only the text, and the separate command makes the program read it.
    // UserType further down does both in one step.
    box->SetEditText("30");
    Press(ID_SPIN_TRANSLUCENCY);
    EXPECT_FLOAT_EQ(Show().m_fTransparency, 30.0f) << "stored while the switch is off";
    EXPECT_EQ(faceColour().find("transmission"), std::string::npos) << "but not applied";

    Press(ID_CHECK_TRANSPARENCY);
    EXPECT_TRUE(Checked(ID_CHECK_TRANSPARENCY));
    EXPECT_TRUE(Enabled(ID_SPIN_TRANSLUCENCY));
    // The percentage is divided by 100 and used for all three channels, so the 30 stored earlier
    // becomes 0.3 as soon as the switch is turned on.
    EXPECT_NE(faceColour().find("transmission=(r=0.3 g=0.3 b=0.3)"), std::string::npos) << faceColour();
    box->UserType("150");
    EXPECT_EQ(box->GetEditText(), "30.0");
    box->UserType("45");
    EXPECT_NE(faceColour().find("transmission=(r=0.45 g=0.45 b=0.45)"), std::string::npos) << faceColour();
    Press(ID_CHECK_TRANSPARENCY);
    EXPECT_EQ(faceColour().find("transmission"), std::string::npos) << faceColour();
}

TEST_F(ViewCommands, NumbersBoundaryDisplaysAxisAndSheet) {
    Start({"brick.3dTIRN"});
    CFileObject& file = *Document().GetCurrentFile();
    // The key tells whether the labels exist: the first press creates their segment and the second
    // removes it, which brings the key back to kNoKey.
    Press(ID_CHECK_SHOW_ELEMENT_ID);
    EXPECT_NE(file.GetElementLabelKey(), scene::kNoKey);
    EXPECT_TRUE(Checked(ID_CHECK_SHOW_ELEMENT_ID));
    Press(ID_CHECK_SHOW_ELEMENT_ID);
    EXPECT_EQ(file.GetElementLabelKey(), scene::kNoKey);
    Press(ID_CHECK_SHOW_CELL_ID);
    EXPECT_NE(file.GetCellLabelKey(), scene::kNoKey);
    EXPECT_TRUE(Checked(ID_CHECK_SHOW_CELL_ID));

    // The named segment is opened inside the data set's own, so two closes are needed, the inner
    // one first.
    const auto visibility = [&file](const char* name) {
        scene::Open_Segment_By_Key(file.GetKey());
        scene::Open_Segment(name);
        const std::string shown = scene::Show_Visibility();
        scene::Close_Segment();
        scene::Close_Segment();
        return shown;
    };
    Press(ID_CHECK_DISPALY_SIDE);
    EXPECT_TRUE(file.IsShowDisplacementBoundary());
    EXPECT_TRUE(Checked(ID_CHECK_DISPALY_SIDE));
    // Switched on, the segment still hides everything except edges and lines. Switched off, only
    // the general off remains.
    EXPECT_EQ(visibility("DisplacementBoundary"), "everything=off,edges=on,lines=on");
    Press(ID_CHECK_DISPALY_SIDE);
    EXPECT_EQ(visibility("DisplacementBoundary"), "everything=off");
    Press(ID_CHECK_FACE_DISPALY);
    EXPECT_TRUE(file.IsShowSurfaceCondition());
    EXPECT_EQ(visibility("SurfaceCondition"), "everything=off,edges=on,lines=on");

    ASSERT_TRUE(Checked(ID_SHOW_AIXS));
    Press(ID_SHOW_AIXS);
    // The axis check stands for a mode number rather than a flag: off is 0 and on is 3.
    EXPECT_EQ(View().GetAxisMode(), 0);
    EXPECT_FALSE(Checked(ID_SHOW_AIXS));
    Press(ID_SHOW_AIXS);
    EXPECT_EQ(View().GetAxisMode(), 3);

    CKqPaper& paper = *Core().GetModelView()->GetPaper();
    const auto options = [&paper] {
        scene::Open_Segment_By_Key(paper.GetPaperKey());
        const std::string text = scene::Show_Rendering_Options();
        scene::Close_Segment();
        return text;
    };
    // The sheet's state is read from its rendering options, where exactly this text means hidden.
    // The starting state is not assumed: if the sheet is shown, the first command must produce the
    // text and the second remove it; if it is hidden, the other way round.
    const bool shownAtStart = options() != "attribute lock=visibility";
    Frame().SendMessage(plat::ui::WM_COMMAND, plat::ui::MakeWParam(ID_SHOW_HIDE_PAPER, 0), 0);
    EXPECT_EQ(options() == "attribute lock=visibility", shownAtStart);
    Frame().SendMessage(plat::ui::WM_COMMAND, plat::ui::MakeWParam(ID_SHOW_HIDE_PAPER, 0), 0);
    EXPECT_EQ(options() != "attribute lock=visibility", shownAtStart);
}

TEST_F(ViewCommands, ColourBarSwitchesFollowTheLegend) {
    Start({"brick.3dTIRN"});
    CColorBar* bar = Document().GetTirnContour().GetColorBar();
    ASSERT_NE(bar, nullptr);
    // The legend may start shown or hidden, so it is switched on only when needed. An
    // unconditional press could hide it and spoil the checks that follow.
    if (!bar->IsShow()) Press(ID_CHECK_SHOW_COLOR_MAP);
    ASSERT_TRUE(bar->IsShow());
    EXPECT_TRUE(Checked(ID_CHECK_SHOW_COLOR_MAP));

    struct Case {
        int pressed;
        bool horizontal;
    };
    // The two directions exclude each other: each press sets its own check and clears the other
    // one, as the negated expectation shows.
    for (const Case& step : {Case{ID_CHECK_HORIZONTAL, true}, Case{ID_CHECK_VERTICAL, false}}) {
        Press(step.pressed);
        EXPECT_EQ(bar->IsHorizontal() != 0, step.horizontal) << step.pressed;
        EXPECT_EQ(Checked(ID_CHECK_HORIZONTAL), step.horizontal) << step.pressed;
        EXPECT_EQ(Checked(ID_CHECK_VERTICAL), !step.horizontal) << step.pressed;
    }
    // The starting value is read and not assumed, so the test asks only that one press inverts it
    // and a second restores it.
    const bool mesh = bar->IsMesh() != 0;
    Press(ID_CHECK_COLOR_MAP_MESH);
    EXPECT_EQ(bar->IsMesh() != 0, !mesh);
    EXPECT_EQ(Checked(ID_CHECK_COLOR_MAP_MESH), !mesh);
    Press(ID_CHECK_COLOR_MAP_MESH);
    EXPECT_EQ(bar->IsMesh() != 0, mesh);

    // The layout switches are usable only while the legend is shown; hiding it must disable all
    // three.
    for (int id : {ID_CHECK_HORIZONTAL, ID_CHECK_VERTICAL, ID_CHECK_COLOR_MAP_MESH}) EXPECT_TRUE(Enabled(id)) << id;
    Press(ID_CHECK_SHOW_COLOR_MAP);
    EXPECT_FALSE(bar->IsShow());
    EXPECT_FALSE(Checked(ID_CHECK_SHOW_COLOR_MAP));
    for (int id : {ID_CHECK_HORIZONTAL, ID_CHECK_VERTICAL, ID_CHECK_COLOR_MAP_MESH}) EXPECT_FALSE(Enabled(id)) << id;
    Press(ID_CHECK_SHOW_COLOR_MAP);
    EXPECT_TRUE(bar->IsShow());
}

TEST_F(ViewCommands, ColourBarSizeBoxesSetTheSizeAndRefuseNonPositive) {
    Start({"brick.3dTIRN"});
    CSystemConfig& config = *CSystemConfig::GetInstance();
    // The configuration is a singleton that outlives this fixture, so the original size is kept
    // here and put back in the last line. Otherwise later tests in the same process would start
    // with 150 by 20.
    const int width = config.GetColorBarWidth();
    const int height = config.GetColorBarHight();
    plat::ui::RibbonEdit* widthBox = Frame().GetColorBarWidthEdit();
    plat::ui::RibbonEdit* heightBox = Frame().GetColorBarHeightEdit();
    ASSERT_NE(widthBox, nullptr);
    ASSERT_NE(heightBox, nullptr);

    // Each box sets one dimension and must pass the other on unchanged, so both values are checked
    // after each entry.
    widthBox->UserType("150");
    EXPECT_EQ(config.GetColorBarWidth(), 150);
    EXPECT_EQ(config.GetColorBarHight(), height);
    heightBox->UserType("20");
    EXPECT_EQ(config.GetColorBarHight(), 20);
    EXPECT_EQ(config.GetColorBarWidth(), 150);
    // Refused are zero and negative sizes, fractions, text with trailing letters, and 3000000000,
    // which is above 2147483647, the largest 32-bit signed integer.
    for (const char* refused : {"0", "-5", "wide", "20px", "1.5", "5e9x", "3000000000"}) {
        driver_.ClearMessageBoxes();
        widthBox->UserType(refused);
        heightBox->UserType(refused);
        EXPECT_EQ(config.GetColorBarWidth(), 150) << refused;
        EXPECT_EQ(config.GetColorBarHight(), 20) << refused;
        // Unlike the transparency box, which puts its stored value back, these boxes keep the
        // refused text while the configuration stays at 150 and 20.
        EXPECT_EQ(widthBox->GetEditText(), refused) << "the text stays";
        // Each of the two boxes reports its own refusal, so one round gives two messages; index 1
        // is the one from the height box.
        ASSERT_EQ(driver_.MessageBoxes().size(), 2u) << refused;
        EXPECT_EQ(driver_.MessageBoxes()[1].text, "请输入一个整数。");
    }
    config.SetColorBarParam(width, height);
}

TEST_F(ViewCommands, ValueAddedTogglesTheColourLevelTool) {
    Start({"brick.3dTIRN"});
    // The pan tool is active first, so the test also shows that the colour level tool takes over
    // its place and its check. Switching the new tool off does not bring pan back.
    Press(ID_BUTTON_VIEW_PANE);
    Press(ID_BUTTON_ADD_COLOR_LEVEL);
    ASSERT_NE(View().GetTqOperator(), nullptr);
    EXPECT_STREQ(View().GetTqOperator()->GetName(), "HIOpAddColorLevel");
    EXPECT_TRUE(Checked(ID_BUTTON_ADD_COLOR_LEVEL));
    EXPECT_FALSE(Checked(ID_BUTTON_VIEW_PANE));
    Press(ID_BUTTON_ADD_COLOR_LEVEL);
    EXPECT_EQ(View().GetTqOperator(), nullptr);
    EXPECT_FALSE(Checked(ID_BUTTON_ADD_COLOR_LEVEL));
}

TEST_F(ViewCommands, ColourTableOpensTheSettingsDialog) {
    Start({"brick.3dTIRN"});
    Press(ID_BUTTON_COLOR_MAP);
    CDlgColorBarSetting* dialog = CTqApplication::getApp()->getUIManager()->GetColorBarSettingDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(ViewCommands, VariableOutputOpensTheProbeDialogOnlyWithACurrentDataSet) {
    // An empty list starts the program without a data set. The command must then stop before it
    // creates the dialog, so the manager still holds none.
    Start({});
    Press(IDD_DIALOG_OUT_PUT_BL);
    EXPECT_EQ(CTqApplication::getApp()->getUIManager()->GetOutPutBLDlg(), nullptr);
}

TEST_F(ViewCommands, VariableOutputOpensTheProbeDialog) {
    Start({"brick.3dTIRN"});
    Press(IDD_DIALOG_OUT_PUT_BL);
    CDlgOutPutBL* dialog = CTqApplication::getApp()->getUIManager()->GetOutPutBLDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    // The probe dialog has no parent, so it is a top-level window of its own and not a child of
    // the frame.
    EXPECT_EQ(dialog->GetParent(), nullptr);
}

TEST_F(ViewCommands, CurvePlottingOpensTheDrawCurveDialog) {
    Start({"brick.3dTIRN"});
    EXPECT_TRUE(Enabled(ID_BUTTON_CURVE_PLOTTING_1));
    Press(ID_BUTTON_CURVE_PLOTTING_1);
    CDlgCurvePlottingNew* dialog = CTqApplication::getApp()->getUIManager()->GetCurvePlottingNewDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(ViewCommands, OnlyRoutedElementsAreEnabled) {
    Start({"brick.3dTIRN"});
    for (int id : {ID_CHECK_MESH, ID_BUTTON_SCALE_ALL_WINDOW, ID_BTN_FILE_MANAGER, ID_VIEW_RESET, ID_BTN_LIGHT_SCALE,
                   ID_BTN_SLICES, ID_CHECK_SANE_VALUE_LINE, ID_BTN_CONTOUR_EQUATION, ID_BUTTON_INSERT_SPERE_CELL,
                   ID_BUTTON_COLOR_MAP, ID_BUTTON_IMAGE_OUTPUT, ID_BUTTON_ANIMATE_OUTPUT, ID_BUTTON_ELEMENT_SHOW,
                   ID_BTN_BLANKING, ID_BTN_ANCHOR_DISPLACEMENT, ID_BTN_DISPLACEMENT_SCALE, ID_BUTTON_INSERT_VECTOR,
                   ID_CHECK_SHOW_VECTOR})
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(ViewCommands, DrawingButtonsInstallTheirTools) {
    Start({"brick.3dTIRN"});
    const struct {
        int id;
        const char* tool;
    } rows[] = {{ID_BUTTON_DRAW_LINE, "HIOpDrawLine"},          {ID_BUTTON_DRAW_CIRCLE, "HIOpDrawCircle"},
                {ID_BUTTON_DRAW_GSHAPE, "HIOpDrawMTShape"},      {ID_BUTTON_DRAW_CYLINDER, "HIOpDrawCylinder"},
                {ID_BUTTON_DRAW_PLANE, "HIOpDraw3DPlane"},       {ID_BUTTONDRAW_ZQ_LINE, "HIOpDrawZQLine"},
                {ID_BUTTON_DRAW_ZQ_CIRCLE, "HIOpDrawZQCircle"},  {ID_BUTTON_DRAWZQ_JGDY, "HIOpDrawZQMTShape"},
                {ID_BUTTON_ZQJG_RECT, "HIOpDrawJGZQRectangle"},  {ID_BUT_DRAW_SEL_LINE, "HIOpDrawSelectionLine"},
                {ID_BUTTON_DRAW_RECTANGE, "HIOpDrawRectangle"},  {ID_BUTTON_BUILD_CIRCLE_2D, "HIOpDrawCircleModel"},
                {ID_BUTTON_DRAW_3DRECTAGNLE, "HIOpDraw3DBox"}};
    // Each row replaces the tool that the row before installed. The null check has to be an ASSERT
    // because the next line dereferences the operator.
    for (const auto& row : rows) {
        EXPECT_TRUE(Enabled(row.id)) << row.id;
        Press(row.id);
        ASSERT_NE(View().GetTqOperator(), nullptr) << row.id;
        EXPECT_STREQ(View().GetTqOperator()->GetName(), row.tool);
    }
}

TEST_F(ViewCommands, TextAndAreaToolsFromTheObjectTab) {
    Start({"plate.3dTIRN"});
    Press(ID_BUTTON_RECTANGE_TEXTBOX);
    ASSERT_NE(View().GetTqOperator(), nullptr);
    EXPECT_STREQ(View().GetTqOperator()->GetName(), "HIOpMarkTextBox");
    EXPECT_TRUE(Checked(ID_BUTTON_RECTANGE_TEXTBOX));
    Press(ID_BUTTON_RECTANGE_TEXTBOX);
    EXPECT_EQ(View().GetTqOperator(), nullptr);
    EXPECT_FALSE(Checked(ID_BUTTON_RECTANGE_TEXTBOX));

    Press(ID_BUTTON_TEXT2D);
    // The cast gives null both when no tool is active and when it is a different one, so the
    // single check below covers both cases.
    auto* text = dynamic_cast<HIOpText2D*>(View().GetTqOperator());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetDialog(), nullptr);
    EXPECT_TRUE(text->GetDialog()->IsWindowVisible());

    // The material command reaches only the area tool.
    Press(ID_SET_AREA_ELEMENT_MATERIAL);
    EXPECT_TRUE(driver_.ModalRuns().empty());
    Press(ID_BUTTON_SELECT_AREA_ELEMENT);
    auto* area = dynamic_cast<HIOpSelectAreaElement*>(View().GetTqOperator());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetID(), 80);
    // Its menu's command goes to the main window, which hands it to the tool.
    driver_.QueueMenuChoice(ID_SET_AREA_ELEMENT_MATERIAL);
    plat::scene::HEventInfo release(&View());
    release.SetPoint(plat::scene::HE_RButtonUp, 100, 100, 0);
    area->OnRButtonUp(release);
    // The chosen command waits in the message queue until it is pumped. Without this call the
    // dialog would not have run when the list is checked.
    Desktop::Get().PumpMessages();
    ASSERT_EQ(driver_.ModalRuns().size(), 1u);
    EXPECT_EQ(driver_.ModalRuns()[0].templateId, CDlgModifySelectElementMaterial::IDD);
}

TEST_F(ViewCommands, MeshingAndPlaneButtonsOpenTheirDialogs) {
    Start({"brick.3dTIRN"});
    Press(ID_BUTTON_SAME_VALUE_MESH);
    const CDlgMeshRectangle* mesher = CTqApplication::getApp()->getUIManager()->GetRectMeshDlg();
    ASSERT_NE(mesher, nullptr);
    EXPECT_TRUE(mesher->IsWindowVisible());
    Press(ID_BUTTON_JG_ELEMENT);
    const CDlgJGElement* planes = CTqApplication::getApp()->getUIManager()->GetJGElementDlg();
    ASSERT_NE(planes, nullptr);
    EXPECT_TRUE(planes->IsWindowVisible());
}

TEST_F(ViewCommands, SectionAndContourLineRows) {
    Start({"brick.3dTIRN"});
    Press(ID_BTN_SLICES);
    const CDlgSlices* slices = CTqApplication::getApp()->getUIManager()->GetSlicesDlg();
    ASSERT_NE(slices, nullptr);
    EXPECT_TRUE(slices->IsWindowVisible());
    Press(ID_CHECK_SANE_VALUE_LINE);
    EXPECT_EQ(Document().GetShowProp().m_nSameValueLine, 1);
}

TEST_F(ViewCommands, TheVectorCheckOpensTheDialogUntilArrowsWereDrawnThenToggles) {
    Start({"brick.3dTIRN"});
    CVectorObject& settings = Document().GetVectorObject();
    // Nothing has been drawn yet, so the check has no arrows to show. It opens the dialog instead
    // and leaves the shown flag at 0.
    Press(ID_CHECK_SHOW_VECTOR);
    CDlgSelectVariables* dialog = CTqApplication::getApp()->getUIManager()->GetInsertVectorDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(settings.m_nShown, 0);
    Press(ID_BUTTON_INSERT_VECTOR);
    dialog->SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK, 0);  // Apply
    // Applying the dialog sets both flags. From now on the created flag stays set, and the check
    // switches only the shown flag between 0 and 1.
    ASSERT_EQ(settings.m_nCreated, 1);
    ASSERT_EQ(settings.m_nShown, 1);
    Press(ID_CHECK_SHOW_VECTOR);
    EXPECT_EQ(settings.m_nShown, 0);
    EXPECT_FALSE(Checked(ID_CHECK_SHOW_VECTOR));
    Press(ID_CHECK_SHOW_VECTOR);
    EXPECT_EQ(settings.m_nShown, 1);
    EXPECT_TRUE(Checked(ID_CHECK_SHOW_VECTOR));
}

TEST_F(ViewCommands, TheSphereToggleHidesAndShowsDrawnSpheresOnly) {
    Start({"brick.3dTIRN"});
    CSphereObject& settings = *Document().GetShereSetParam();
    CFileObject* file = Document().GetCurrentFile();
    Press(ID_CHECK_SHOW_SHPERE);  // nothing drawn yet
    EXPECT_EQ(settings.IsShowOnModel(), 0);
    // The sphere is set up directly through the objects, without its dialog. The drawn flag must
    // be 1 before the next press, since the first press showed that the toggle does nothing
    // without a drawn sphere.
    settings.ShowOnModel(1);
    file->GetSphere()->DrawShpere(file);
    ASSERT_EQ(settings.IsDrawn(), 1);
    Press(ID_CHECK_SHOW_SHPERE);
    // The toggle has to change two places together: the document's setting and the data set's own
    // sphere. Checking both catches a state where they disagree.
    EXPECT_EQ(settings.IsShowOnModel(), 0);
    EXPECT_EQ(file->GetSphere()->IsShow(), 0);
    Press(ID_CHECK_SHOW_SHPERE);
    EXPECT_EQ(settings.IsShowOnModel(), 1);
    EXPECT_EQ(file->GetSphere()->IsShow(), 1);
}

TEST_F(ViewCommands, FitFileManagerSampleAndPrinting) {
    Start({"brick.3dTIRN"});
    Press(ID_BTN_FILE_MANAGER);
    Press(ID_LINE_FILE_SAMPLE);
    // The list must not be empty before back() is called. The last entry is used, so a modal run
    // recorded by the file manager command would not disturb the check.
    ASSERT_FALSE(driver_.ModalRuns().empty());
    EXPECT_EQ(driver_.ModalRuns().back().templateId, 318);

    Press(ID_FILE_PRINT_PREVIEW);
    Press(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(driver_.Prints().size(), 2u);
    EXPECT_EQ(driver_.Prints()[0].kind, plat::ui::PrintKind::Preview);
    EXPECT_EQ(driver_.Prints()[1].kind, plat::ui::PrintKind::PrintDirect);
    // The view is rendered after the print commands, which is valid because nothing changes it in
    // between. The preview must match it in width and in each byte.
    const plat::img::Image picture = scene::RenderView(View());
    EXPECT_EQ(driver_.Prints()[0].width, picture.width);
    EXPECT_EQ(driver_.Prints()[0].rgba, picture.rgba) << "the view's picture";
}

TEST_F(ViewCommands, WorkflowMarkersAndNewProject) {
    Start({"brick.3dTIRN"});
    CMainMenuTreeCtrl* tree = Frame().GetWorkflowPane()->GetTreeCtrl();
    // The item is looked up by its data on each call, so the lambda holds no item handle.
    // GetItemImage fills in both numbers, but only the normal image is of interest.
    const auto generalImage = [tree] {
        int image = 0, selected = 0;
        tree->GetItemImage(tree->FindItemByData(CMainMenuTreeCtrl::kGeneralLoadItem), image, selected);
        return image;
    };
    CCommandObjManager& commands = *Document().getCmdManager();
    commands.SendRunCommand(212, 0, 0);
    EXPECT_EQ(Document().GetCurrentFile()->IsCommonLoadControl(), 0);
    EXPECT_EQ(generalImage(), 2);
    // The argument acts as a flag: 7 is stored as 1, and the tree item changes from image 2 to
    // image 3.
    commands.SendRunCommand(212, 7, 0);
    EXPECT_EQ(Document().GetCurrentFile()->IsCommonLoadControl(), 1);
    EXPECT_EQ(generalImage(), 3);

    auto workspace = CCommandObject::FromType(219);
    EXPECT_FALSE(workspace->Run(0, 0));
    const plat::ui::TreeItem item = tree->FindItemByData(CMainMenuTreeCtrl::kWorkPathItem);
    // The placeholder text makes sure that the comparison passes only if Run(2, 0) really writes
    // the item; the earlier Run(0, 0) just reports false.
    tree->SetItemText(item, "stale");
    EXPECT_TRUE(workspace->Run(2, 0));
    EXPECT_EQ(tree->GetItemText(item), WorkPathItemText());

    // The ribbon's new project gives an empty data set, current at once.
    Frame().SendMessage(plat::ui::WM_COMMAND, plat::ui::MakeWParam(32829, 0), 0);
    // The new data set takes the next id, 2, and becomes current without a further command. The
    // box must therefore stand at position 1.
    ASSERT_EQ(Document().GetFileCount(), 2);
    EXPECT_EQ(Document().GetCurrentFile()->GetFileID(), 2);
    EXPECT_EQ(Frame().GetCurrentFileCombo()->GetCurSel(), 1);
}

}  // namespace
