// The result playback on a small data folder: a 2 x 1 plate of four-node
// elements, ten steps whose files carry the step in their values, and
// damaged model files. Steps are moved by hand and by the timer; exports
// are decoded back.
#include "output/dlg_displacement.h"

#include <gtest/gtest.h>

#include "frame/output_commands.h"
#include "frame/system_config.h"
#include "frame/ui_manager.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "output/frame_capture.h"
#include "output/model_info.h"
#include "output/tests/output_fixture.h"
#include "platform/scene/view/display.h"
#include "platform/scene/kit.h"
#include "setup/anchor_table.h"
#include "platform/ui/messages.h"
#include "platform/ui/user_input.h"
#include "platform/video/avi_reader.h"

namespace output_test {
namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

constexpr const char* kModel =
    "6 2 0 0\n"
    "1 0 0 0\n2 1 0 0\n3 2 0 0\n4 0 1 0\n5 1 1 0\n6 2 1 0\n"
    "1 1 1 2 5 4\n2 1 2 3 6 5\n";

class Playback : public OutputFixture {
protected:
    Playback() {
        workspace_ = sandbox_.Root() / "work";
        data_ = workspace_ / "data";
        fs::create_directories(data_);
        CSystemConfig::GetInstance()->SetWorkPath(workspace_.string());
        services_test::WriteFile(data_ / "modelinfo.txt", kModel);
        services_test::WriteFile(data_ / "stepno.txt", "10\r\n");
        // Step k (files k - 1): node 3 and 6 move right by k; element 2's strain is k,
        // element 1 is removed from step 6 on.
        for (int k = 1; k <= 10; ++k) {
            std::string displacement;
            for (int node = 1; node <= 6; ++node)
                displacement += std::to_string(node) + " " + (node % 3 == 0 ? std::to_string(k) : "0") + " 0\n";
            services_test::WriteFile(data_ / ("Disp_React" + std::to_string(k - 1) + ".txt"), displacement);
            const std::string first = k >= 6 ? "1 NULL\n" : "1 0.5 0.5\n";
            services_test::WriteFile(data_ / ("eqstn" + std::to_string(k - 1) + ".txt"),
                                     first + "2 " + std::to_string(k) + "\nend\n");
        }
        LoadDataSets({"user.3dtirn"});
    }
    ~Playback() override {
        if (dialog_) dialog_->DestroyWindow();
        HIOUtilityAVI::bIsExport = false;
    }
    void Open() {
        driver_.QueueMessageBoxAnswer(ui::IDYES);  // replace the open data set
        dialog_ = std::make_unique<CDlgDisplacement>();
        ASSERT_TRUE(dialog_->Create(CDlgDisplacement::IDD));
        dialog_->ShowWindow(ui::SW_SHOW);
    }
    CFileObject* Model() { return document_.GetCurrentFile(); }
    double MovedX(int node) { return Model()->GetCellTable()->GetCellDisplacement(node).x; }
    double Strain(int element) { return Model()->GetElementTable()->GetElementEqstn(element); }
    std::string Step() { return dialog_->GetDlgItemText(1210); }
    void Type(int id, const std::string& text) { dialog_->SetDlgItemText(id, text); }

    fs::path workspace_, data_;
    std::unique_ptr<CDlgDisplacement> dialog_;
};

TEST_F(Playback, LoadingReadsTheModelAndTheFirstStep) {
    Open();
    ASSERT_EQ(document_.GetFileCount(), 1);
    EXPECT_EQ(Model()->GetFileName().filename(), "modelinfo.txt");
    EXPECT_EQ(dialog_->GetDlgItemText(1139), "10");
    EXPECT_EQ(Step(), "1");
    EXPECT_DOUBLE_EQ(MovedX(3), 1);
    EXPECT_DOUBLE_EQ(Strain(2), 1);
    EXPECT_EQ(document_.GetShowProp().m_showMode, STRENGTH_MODE);
    EXPECT_EQ(driver_.MessageBoxes().size(), 1u) << "only the question before replacing";
}

// A run whose element output was off wrote no strains: its steps still play,
// displacements alone, and the status bar says why the colours stay.
TEST_F(Playback, ARunWithoutStrainsPlaysItsDisplacements) {
    for (int k = 0; k < 10; ++k) fs::remove(data_ / ("eqstn" + std::to_string(k) + ".txt"));
    // Element contours of the first increment only, as an output interval leaves them.
    services_test::WriteFile(data_ / "Elem_contour0-3.econ",
                             "variable=E,C,s1,s3,RFD,dispx,dispy\nnull null null null null null null\n"
                             "5e3 4 -1 -2 0.3 0 0\nend\n");
    Open();
    EXPECT_EQ(Model()->GetElementTable()->IsHide(1), 1) << "the first step's contours remove element 1";
    EXPECT_DOUBLE_EQ(Model()->GetElementTable()->GetElementStrength(2), 4);
    ASSERT_EQ(document_.GetFileCount(), 1);
    EXPECT_EQ(Model()->GetFileName().filename(), "modelinfo.txt");
    EXPECT_DOUBLE_EQ(MovedX(3), 1);
    Click(*dialog_, 1180);
    EXPECT_EQ(Step(), "2");
    EXPECT_DOUBLE_EQ(MovedX(3), 2);
    EXPECT_EQ(driver_.MessageBoxes().size(), 1u) << "only the question before replacing";
}

// An excavation run writes neither displacement nor strain files by default,
// only the full element-contour files: the steps play from them, the
// elements each step removed are hidden and the strengths are the step's.
TEST_F(Playback, AnExcavationRunPlaysFromItsFullContourFiles) {
    for (int k = 0; k < 10; ++k) {
        fs::remove(data_ / ("eqstn" + std::to_string(k) + ".txt"));
        fs::remove(data_ / ("Disp_React" + std::to_string(k) + ".txt"));
    }
    const std::string heading = "variable=Youngs, Cohesion, s1, s3, RFD, epstn, epttn, dispx, dispy\n";
    const std::string nodes = "0 0 \n1 0 \n2 0 \n0 1 \n1 1 \n2 1 \n";
    services_test::WriteFile(data_ / "Elem_contour0-0.econ",
                             heading + "ZONE N=6, E=2, F=FEPOINT, ET=QUADRILATERAL\n"
                                       "1 1 2 5 4 5e3 4 -1 -2 0.3 0 0 0 0\n1 2 3 6 5 5e3 5 -1 -2 0.3 0 0 0 0\n" + nodes);
    services_test::WriteFile(data_ / "Elem_contour1-0.econ",
                             heading + "ZONE N=6, E=1, F=FEPOINT, ET=QUADRILATERAL\n"
                                       "1 2 3 6 5 5e3 6 -1 -2 0.3 0 0 0 0\n" + nodes);
    services_test::WriteFile(data_ / "stepno.txt", "2\r\n");
    Open();
    CElementTable* elements = Model()->GetElementTable();
    EXPECT_EQ(elements->IsHide(1), 0) << "the first step still has element 1";
    EXPECT_DOUBLE_EQ(elements->GetElementStrength(1), 4);
    EXPECT_DOUBLE_EQ(elements->GetElementStrength(2), 5);
    Click(*dialog_, 1180);
    EXPECT_EQ(Step(), "2");
    EXPECT_EQ(elements->IsHide(1), 1) << "the second step removed element 1";
    EXPECT_DOUBLE_EQ(elements->GetElementStrength(2), 6);
    EXPECT_EQ(driver_.MessageBoxes().size(), 1u) << "only the question before replacing";
}

// The bolts of a run are in its result files, each step's file naming those
// installed by then: every step shows its own, none before they are put in,
// and going back takes them away again.
TEST_F(Playback, EachStepShowsTheBoltsItsResultHolds) {
    const std::string section = "bolt\r\nVARIABLES = intPt1X, intPt1Y, intPt1Z, intPt2X, intPt2Y, intPt2Z, boltDispX1, "
                                "boltDispY1, boltDispX2, boltDispY2\r\n";
    const std::string result = "VARIABLES = X, Y, Z\r\nZONE N=6, E=2, F=FEPOINT, ET=QUADRILATERAL\r\n";
    // Step 1 has no bolt yet; step 2 one through both elements in its last
    // iteration (not in the earlier one); step 3 wrote no result at all.
    services_test::WriteFile(data_ / "stress_strain0-0.3dtirn", result + section);
    services_test::WriteFile(data_ / "stress_strain1-0.3dtirn", result + section);
    services_test::WriteFile(data_ / "STRESS_STRAIN1-2.3dtirn",
                             result + section + "0.5 0.5 0 1.5 0.5 0 2 0 0.0125\r\n"
                                                "0.5 0.5 0 1 0.5 0 0 0 1e-3 0\r\n1 0.5 0 1.5 0.5 0 1e-3 0 2e-3 0\r\n");
    Open();
    const CAnchorTable& bolts = *Model()->GetAnchorTable();
    EXPECT_TRUE(bolts.GetLines().empty());
    EXPECT_EQ(bolts.GetKey(), plat::scene::kNoKey);
    Click(*dialog_, 1180);
    ASSERT_EQ(bolts.GetLines().size(), 1u);
    const CAnchorLine& bolt = *bolts.GetLines().front();
    EXPECT_EQ(bolt.segments.size(), 2u);
    EXPECT_DOUBLE_EQ(bolt.end->GetData(0), 1.5) << "placed at its coordinates";
    ASSERT_NE(bolts.GetKey(), plat::scene::kNoKey);
    EXPECT_EQ(plat::scene::Show_Segment(bolts.GetKey()), plat::scene::Show_Segment(Model()->GetKey()) + "/Anchor Contour");
    int cylinders = 0;
    plat::scene::Begin_Contents_Search(plat::scene::Show_Segment(bolts.GetKey()) + "/.../*", "cylinder");
    std::string type;
    plat::scene::Key key = plat::scene::kNoKey;
    while (plat::scene::Find_Contents(type, key)) ++cylinders;
    plat::scene::End_Contents_Search();
    EXPECT_EQ(cylinders, 2) << "a cylinder for each piece";
    const plat::scene::Key drawn = bolts.GetKey();
    Click(*dialog_, 1180);
    EXPECT_TRUE(bolts.GetLines().empty()) << "step 3 has no result file";
    EXPECT_NE(plat::scene::Show_Key_Type(drawn), "segment") << "the bolts drawn for step 2 are gone";
    Click(*dialog_, 1181);
    EXPECT_EQ(bolts.GetLines().size(), 1u);
    Click(*dialog_, 1181);
    EXPECT_TRUE(bolts.GetLines().empty());
    EXPECT_EQ(bolts.GetKey(), plat::scene::kNoKey);
}

TEST_F(Playback, StepArithmetic) {
    Open();
    const struct {
        const char* action;
        const char* typed;     // into the current step first, when set
        const char* length;
        const char* wantStep;  // shown afterwards
        double wantMove;       // node 3's displacement: the step whose files were read
    } cases[] = {
        {"next", nullptr, "1", "2", 2},  {"next", nullptr, "3", "5", 5},  {"next", "9", "3", "10", 10},
        {"next", nullptr, "1", "10", 10}, {"prev", nullptr, "4", "6", 6},  {"prev", "2", "4", "1", 1},
        {"apply", "-3", "1", "-3", 1},    {"apply", "15", "1", "15", 10}, {"focus", "15", "1", "10", 10},
        {"focus", "0", "1", "1", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + (c.typed ? c.typed : "") + " length " + c.length);
        Type(1219, c.length);
        if (c.typed) Type(1210, c.typed);
        if (std::string(c.action) == "next") Click(*dialog_, 1180);
        if (std::string(c.action) == "prev") Click(*dialog_, 1181);
        if (std::string(c.action) == "apply") Click(*dialog_, 1234);
        if (std::string(c.action) == "focus") {
            dialog_->GetDlgItem(1210)->SetFocus();
            dialog_->GetDlgItem(1180)->SetFocus();
        }
        EXPECT_EQ(Step(), c.wantStep);
        EXPECT_DOUBLE_EQ(MovedX(3), c.wantMove);
    }
    EXPECT_TRUE(Messages().size() == 1u) << "no missing-file message for a step outside the range";
}

TEST_F(Playback, FieldsThatAreNoNumberAreRefusedAndKeepTheirValue) {
    Open();
    Type(1219, "2");
    Click(*dialog_, 1180);
    ASSERT_EQ(Step(), "3");
    const std::string playCaption = dialog_->GetDlgItemText(1143);
    // The user types into the field and presses a button (0: Return in the
    // field): the message, the text left selected for mending, and nothing
    // done with it.
    const struct {
        int field;
        const char* typed;
        int button;
        const char* kept;  // put back before the next case
        const char* message;
    } cases[] = {
        {1210, "3s", 1180, "3", "请输入一个整数。"},     {1210, "abc", 1234, "3", "请输入一个整数。"},
        {1219, "5e9x", 1180, "2", "请输入一个整数。"},   {1219, "-1", 1181, "2", "请输入一个整数。"},
        {1219, "0", 1180, "2", "请输入一个整数。"},      {1214, "-1", 1234, "1", "请输入一个数字。"},
        {1214, "3s", 1180, "1", "请输入一个数字。"},     {1216, "5e9x", 1234, "0", "请输入一个数字。"},
        {1210, "3s", 1143, "3", "请输入一个整数。"},    {1210, "abc", 0, "3", "请输入一个整数。"},
        {1214, "1e999", 0, "1", "请输入一个数字。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        driver_.ClearMessageBoxes();
        dialog_->GetDlgItem(c.field)->SetFocus();
        Type(c.field, c.typed);
        if (c.button == 0) {
            ui::user::KeyPress(ui::VK_RETURN);
        } else {
            Click(*dialog_, c.button);
        }
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(dialog_->IsWindowVisible());
        EXPECT_EQ(dialog_->GetDlgItemText(c.field), c.typed);
        EXPECT_EQ(ui::Window::GetFocus(), dialog_->GetDlgItem(c.field));
        Type(c.field, c.kept);
        EXPECT_EQ(Step(), "3") << "no step taken";
        EXPECT_DOUBLE_EQ(MovedX(3), 3);
        EXPECT_DOUBLE_EQ(Model()->GetCellTable()->GetDispScale(), 1);
        EXPECT_DOUBLE_EQ(Model()->GetElementTable()->GetEqtsnThreshold(), 0);
    }
    EXPECT_EQ(dialog_->GetDlgItemText(1143), playCaption) << "a refused step does not play";
    // Leaving the scale with a refused text applies nothing either.
    dialog_->GetDlgItem(1214)->SetFocus();
    Type(1214, "-2");
    dialog_->GetDlgItem(1210)->SetFocus();
    EXPECT_DOUBLE_EQ(Model()->GetCellTable()->GetDispScale(), 1);
}

TEST_F(Playback, TimerTicksAdvanceByTheStepLengthAndStopAtTheEnd) {
    Open();
    Type(1219, "3");
    Click(*dialog_, 1143);
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    EXPECT_EQ(dialog_->GetDlgItemText(1143), chinese ? "暂停播放" : "Pause");
    std::vector<std::string> shown;
    for (int tick = 0; tick < 4; ++tick) {
        driver_.AdvanceTime(1000);
        shown.push_back(Step());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "7", "10", "10"}));
    EXPECT_EQ(dialog_->GetDlgItemText(1143), chinese ? "播放动画" : "Play");
    EXPECT_DOUBLE_EQ(Strain(2), 10);
}

TEST_F(Playback, ThresholdRecoloursWithoutReadingAndScaleRebuildsWithoutReading) {
    Open();
    // Files removed: a read would clear the displacement or stop with a message.
    fs::remove(data_ / "Disp_React0.txt");
    fs::remove(data_ / "eqstn0.txt");
    const plat::scene::Key shell = Model()->GetShellKey();
    Type(1216, "0.7");
    Click(*dialog_, 1234);
    EXPECT_DOUBLE_EQ(Model()->GetElementTable()->GetEqtsnThreshold(), 0.7);
    EXPECT_DOUBLE_EQ(MovedX(3), 1);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Model()->GetShellKey(), shell) << "a threshold only recolours";

    Type(1214, "2");
    Click(*dialog_, 1234);
    EXPECT_DOUBLE_EQ(MovedX(3), 2) << "the scale applies to the values read before";
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(Playback, TheRenderedPictureDiffersBetweenSteps) {
    Open();
    document_.getModelView()->OnViewZoomwindow();
    const plat::img::Image first = plat::scene::RenderView(view_, 200, 100);
    Type(1219, "9");
    Click(*dialog_, 1180);
    ASSERT_EQ(Step(), "10");
    const plat::img::Image last = plat::scene::RenderView(view_, 200, 100);
    EXPECT_NE(first.rgba, last.rgba);
}

TEST_F(Playback, DamagedModelFilesFailAndTheDocumentKeepsItsDataSets) {
    const std::string bad[] = {
        "",                                            // empty
        "0 2\n1 0 0 0\n",                              // no nodes
        "6 -1\n",                                      // negative count
        "6 99999999999\n1 0 0 0\n",                    // more than the file can hold
        "6 2\n1 0 0 0\n2 1 0 0\n3 2 0 0\n",            // short file
        "6 2\n1 0 0\n2 1 0 0\n3 2 0 0\n4 0 1 0\n5 1 1 0\n6 2 1 0\n1 1 1 2 5 4\n2 1 2 3 6 5\n",  // node fields
        "6 2\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 0 1 0\n5 1 1 0\n6 2 1 0\n1 1 1 2 5 7\n2 1 2 3 6 5\n",  // node 7
        "6 2\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 0 1 0\n5 1 1 0\n6 2 1 0\n1 1 0 2 5 4\n2 1 2 3 6 5\n",  // node 0
        "6 2\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 0 1 0\n5 1 1 0\n6 2 1 0\n1 1 1 2 5 4\n2 1 2 3 6 5",    // no last line feed
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(ParseModelInfo(text)) << text;
    }
    EXPECT_TRUE(ParseModelInfo(kModel));
    EXPECT_TRUE(ParseModelInfo(std::string(kModel) + "3 1 1 2 3\n")) << "lines past the counts are ignored";

    services_test::WriteFile(data_ / "modelinfo.txt", bad[4]);
    Open();
    EXPECT_EQ(Messages().back(), "模型信息文件不存在或读取失败");
    ASSERT_EQ(document_.GetFileCount(), 1);
    EXPECT_EQ(Model()->GetFileName(), "user.3dtirn");
}

// The question asked while the dialog opens, and its later messages, are
// the dialog's: owned by another window they could open behind it.
TEST_F(Playback, TheDialogsQuestionsAndMessagesBelongToIt) {
    Open();
    fs::remove(data_ / "stepno.txt");
    driver_.QueueMessageBoxAnswer(ui::IDYES);
    dialog_->LoadResults();
    ASSERT_EQ(driver_.MessageBoxes().size(), 3u) << testing::PrintToString(Messages());
    for (const auto& box : driver_.MessageBoxes()) EXPECT_EQ(box.owner, dialog_.get()) << box.text;
}

TEST_F(Playback, AnsweringNoKeepsTheDataSetsAndMissingFilesAreNamed) {
    dialog_ = std::make_unique<CDlgDisplacement>();
    driver_.QueueMessageBoxAnswer(ui::IDNO);
    ASSERT_TRUE(dialog_->Create(CDlgDisplacement::IDD));
    EXPECT_EQ(Model()->GetFileName(), "user.3dtirn");
    EXPECT_EQ(Messages().size(), 1u);

    fs::remove(data_ / "stepno.txt");
    driver_.ClearMessageBoxes();
    driver_.QueueMessageBoxAnswer(ui::IDYES);
    dialog_->LoadResults();
    EXPECT_EQ(dialog_->GetDlgItemText(1139), "0");
    EXPECT_EQ(Messages().at(1), (data_ / "stepno.txt").string() + " 文件不存在！") << testing::PrintToString(Messages());
    dialog_->ShowWindow(ui::SW_SHOW);
    Click(*dialog_, 1256);
    EXPECT_EQ(Messages().back(), "总步长为0,无法输出视频!");

    fs::remove(data_ / "modelinfo.txt");
    driver_.ClearMessageBoxes();
    driver_.QueueMessageBoxAnswer(ui::IDYES);
    dialog_->LoadResults();
    EXPECT_EQ(Messages(), (std::vector<std::string>{Messages()[0], "modelinfo.txt不存在，请检查data文件夹下的数据是否正确!",
                                                    "模型信息文件不存在或读取失败"}));
}

// The steps of the data folder belong to the data set a load built. While
// there is none (the load was declined, or another data set was opened
// since), leaving the scale touches the open data set not at all and says
// nothing; a step asked for offers the load again, whose messages name what
// is missing.
TEST_F(Playback, WithoutItsOwnDataSetLeavingTheScaleDoesNothingAndAStepOffersTheLoad) {
    fs::remove(data_ / "eqstn0.txt");
    for (const bool declined : {true, false}) {
        SCOPED_TRACE(declined ? "declined" : "another data set opened");
        dialog_ = std::make_unique<CDlgDisplacement>();
        driver_.QueueMessageBoxAnswer(declined ? ui::IDNO : ui::IDYES);
        ASSERT_TRUE(dialog_->Create(CDlgDisplacement::IDD));
        dialog_->ShowWindow(ui::SW_SHOW);
        if (!declined) LoadDataSets({"other.3dtirn"});
        const fs::path open = Model()->GetFileName();
        const double scale = Model()->GetCellTable()->GetDispScale();
        driver_.ClearMessageBoxes();
        for (const char* typed : {"2", "3"}) {
            dialog_->GetDlgItem(1214)->SetFocus();
            Type(1214, typed);
            dialog_->GetDlgItem(1210)->SetFocus();
        }
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        EXPECT_EQ(Model()->GetFileName(), open);
        EXPECT_DOUBLE_EQ(Model()->GetCellTable()->GetDispScale(), scale);
        EXPECT_DOUBLE_EQ(MovedX(3), 0);

        driver_.QueueMessageBoxAnswer(ui::IDYES);
        Click(*dialog_, 1234);
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Messages()[1], (data_ / "eqstn0.txt").string() + " 文件不存在！");
        EXPECT_EQ(Model()->GetFileName().filename(), "modelinfo.txt");
        dialog_->DestroyWindow();
        LoadDataSets({"user.3dtirn"});
    }
}

// Every button that shows steps offers the declined load again first (No
// keeps the open data set and the step), and a tick after another data set
// was opened stops the playing.
TEST_F(Playback, EachStepButtonOffersTheLoadAndATickWithoutItsDataSetStopsPlaying) {
    dialog_ = std::make_unique<CDlgDisplacement>();
    driver_.QueueMessageBoxAnswer(ui::IDNO);
    ASSERT_TRUE(dialog_->Create(CDlgDisplacement::IDD));
    dialog_->ShowWindow(ui::SW_SHOW);
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    for (const int button : {1234, 1180, 1181, 1143, 1256}) {
        SCOPED_TRACE(button);
        driver_.ClearMessageBoxes();
        driver_.QueueMessageBoxAnswer(ui::IDNO);
        Click(*dialog_, button);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], chinese ? "加载计算结果将关闭当前打开的数据，是否继续？"
                                         : "Loading the step results closes the data sets now open. Continue?");
        EXPECT_EQ(Model()->GetFileName(), "user.3dtirn");
        EXPECT_EQ(Step(), "1");
        EXPECT_DOUBLE_EQ(MovedX(3), 0);
    }
    const std::string play = chinese ? "播放动画" : "Play";
    EXPECT_EQ(dialog_->GetDlgItemText(1143), play);

    driver_.QueueMessageBoxAnswer(ui::IDYES);
    Click(*dialog_, 1234);
    ASSERT_EQ(Model()->GetFileName().filename(), "modelinfo.txt");
    Click(*dialog_, 1143);
    ASSERT_EQ(dialog_->GetDlgItemText(1143), chinese ? "暂停播放" : "Pause");
    LoadDataSets({"other.3dtirn"});
    driver_.AdvanceTime(1000);
    EXPECT_EQ(dialog_->GetDlgItemText(1143), play);
    EXPECT_EQ(Step(), "1");
    EXPECT_DOUBLE_EQ(MovedX(3), 0);
}

TEST_F(Playback, ExportAdvancesByTheStepLengthUpToTheEnd) {
    Open();
    Type(1219, "2");
    const fs::path file = sandbox_.Root() / "steps.avi";
    driver_.QueueModal([&](ui::Dialog& settings) {
        Click(settings, 1054);
        settings.SetDlgItemText(1162, "1");
        settings.SetDlgItemText(1160, "4");
        Click(settings, 1539);
        settings.SetDlgItemText(1335, "160");
        settings.SetDlgItemText(137, "120");
        settings.SetDlgItemText(1471, "15");
        driver_.QueueFiles({file});
        Click(settings, 1329);
    });
    Click(*dialog_, 1256);
    EXPECT_EQ(Messages().size(), 1u) << Messages().back();
    EXPECT_EQ(Step(), "3") << "steps 1 and 3 lie within 1..4";
    const plat::video::DecodedVideo video = plat::video::DecodeAvi(file);
    EXPECT_EQ(video.error, "");
    EXPECT_EQ(video.frameCount, 2 * 16);
    EXPECT_FALSE(HIOUtilityAVI::bIsExport);
}

TEST_F(Playback, TheCommandCreatesTheDialogOnceAndAsksBeforeReloading) {
    CTqUIManager* manager = app_.getUIManager();
    ASSERT_NE(manager, nullptr);
    driver_.QueueMessageBoxAnswer(ui::IDYES);
    EXPECT_TRUE(CElementShowCommand().Run(0, 0));
    CDlgDisplacement* dialog = manager->GetDisplaceDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(Model()->GetFileName().filename(), "modelinfo.txt");
    EXPECT_TRUE(CElementShowCommand().Run(0, 0));
    EXPECT_EQ(driver_.MessageBoxes().size(), 1u) << "a visible dialog is left alone";
    dialog->ShowWindow(ui::SW_HIDE);
    driver_.QueueMessageBoxAnswer(ui::IDNO);
    EXPECT_TRUE(CElementShowCommand().Run(0, 0));
    EXPECT_EQ(manager->GetDisplaceDlg(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(driver_.MessageBoxes().size(), 2u) << "asked again before replacing";
    manager->SetDisplacementDlg(nullptr);
}

}  // namespace
}  // namespace output_test
