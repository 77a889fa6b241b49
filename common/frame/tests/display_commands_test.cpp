// The display-switch commands and the new project, sent by number through
// the document's command manager over drawn data sets.
#include <gtest/gtest.h>

#include <vector>

#include "files/tests/drawing_fixture.h"
#include "frame/command_manager.h"
#include "frame/display_commands.h"
#include "frame/new_project_command.h"
#include "frame/tq_common_listener.h"

namespace {

// Stands in for the main window and notes which calls arrive, so tests can check what was told to
// the user interface and how often.
class RecordingListener : public CTqCommonListener {
public:
    bool SetYTComboxEnable(bool enable) override {
        comboEnabled.push_back(enable);
        return true;
    }
    bool OnitialTabFile() override {
        ++tabRefreshes;
        return true;
    }
    // The arguments in the order of the calls.
    std::vector<bool> comboEnabled;
    int tabRefreshes = 0;
};

// Adds a listener to the drawing fixture. Data sets are drawn only when a test calls Load, which
// lets tests also cover a document where nothing is shown.
class DisplayCommands : public drawing_test::DrawingFixture {
protected:
    DisplayCommands() { app_.setListener(&listener_); }
    // listener_ is destroyed before the base fixture and its app_, so the application must let go
    // of the pointer first.
    ~DisplayCommands() override { app_.setListener(nullptr); }

    // The first data set holds a plate of two quadrilaterals, drawn and shown.
    void Load() {
        AddPlate(2);
        Complete();
    }
    // Goes through the command manager, which also keeps the command for undo; calling Run
    // directly gives the return value instead.
    void Send(int type) { document_.getCmdManager()->SendRunCommand(type, 0, 0); }
    CTIRN3DShowProp& Show() { return document_.GetShowProp(); }
    std::string Edges(const CFileObject& file) const { return NetVisibility(file.GetMeshKey(), "edges"); }

    RecordingListener listener_;
};

TEST_F(DisplayCommands, MeshFormsAreNeverBothOn) {
    Load();
    struct Case {
        int type;
        int meshBefore, boundaryBefore;
        int meshAfter, boundaryAfter;
    };
    // Each case gives the type, then mesh and boundary switches before and after. Asking for the
    // mesh at 0, 1 gives 1, 0: turning one form on turns the other off, while turning one off
    // leaves both off.
    for (const Case& c : {Case{CWGShowCommand::kType, 0, 1, 1, 0}, Case{CWGShowCommand::kType, 1, 0, 0, 0},
                          Case{CBoundaryMeshShowCommand::kType, 1, 0, 0, 1},
                          Case{CBoundaryMeshShowCommand::kType, 0, 1, 0, 0}}) {
        SCOPED_TRACE(c.type);
        Show().m_nMesh = c.meshBefore;
        Show().m_nBoundaryMesh = c.boundaryBefore;
        Send(c.type);
        EXPECT_EQ(Show().m_nMesh, c.meshAfter);
        EXPECT_EQ(Show().m_nBoundaryMesh, c.boundaryAfter);
        // The edges follow the mesh switch alone and are off even while the boundary mesh is on.
        EXPECT_EQ(Edges(*file_), c.meshAfter ? "on" : "off");
    }
    // From the defaults, the boundary mesh twice leaves the mesh off.
    Show().InitialParam();
    // The defaults are mesh 1, boundary 0. The first call gives 0, 1 and the second 0, 0, so the
    // mesh that was on before does not return.
    Send(CBoundaryMeshShowCommand::kType);
    Send(CBoundaryMeshShowCommand::kType);
    EXPECT_EQ(Show().m_nMesh, 0);
    EXPECT_EQ(Show().m_nBoundaryMesh, 0);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(DisplayCommands, ContourTogglesTheFacesAndTheVariableBox) {
    Load();
    // The contour is on by default, so the first call switches it off.
    Send(CYTShowCommand::kType);
    EXPECT_EQ(Show().m_nContour, 0);
    EXPECT_EQ(NetVisibility(file_->GetMeshKey(), "faces"), "off");
    Send(CYTShowCommand::kType);
    EXPECT_EQ(Show().m_nContour, 1);
    EXPECT_EQ(NetVisibility(file_->GetMeshKey(), "faces"), "on");
    // One call per switch, in order: true as the faces go off, false as they come back.
    EXPECT_EQ(listener_.comboEnabled, (std::vector<bool>{true, false}));
}

TEST_F(DisplayCommands, WithoutAShownDataSetNothingChanges) {
    // The fixture's data set is not drawn, so it is not shown.
    for (int type : {CYTShowCommand::kType, CWGShowCommand::kType, CBoundaryMeshShowCommand::kType}) {
        // Run is called directly because its result is what tells that the command declined.
        auto command = CCommandObject::FromType(type);
        ASSERT_NE(command, nullptr) << type;
        EXPECT_FALSE(command->Run(0, 0)) << type;
    }
    // These are the default values, so no switch was flipped before the command gave up.
    EXPECT_EQ(Show().m_nContour, 1);
    EXPECT_EQ(Show().m_nMesh, 1);
    EXPECT_EQ(Show().m_nBoundaryMesh, 0);
    EXPECT_TRUE(listener_.comboEnabled.empty());
    // Goes one step further, from a data set that is not shown to none at all.
    document_.ClearFile();
    EXPECT_FALSE(CSameValueLineCommand().Run(0, 0));
    EXPECT_EQ(Show().m_nSameValueLine, 0);
}

TEST_F(DisplayCommands, EveryCommandIsKeptForUndoAndUndoesNothing) {
    Load();
    // Literal numbers rather than the constants, so a renumbered command is caught.
    for (int type : {203, 214, 215, 229, 230, 240}) {
        auto command = CCommandObject::FromType(type);
        ASSERT_NE(command, nullptr) << type;
        EXPECT_EQ(command->GetType(), type);
        EXPECT_TRUE(command->IsNeedUndo()) << type;
        EXPECT_TRUE(command->Undo()) << type;
        EXPECT_TRUE(command->Redo()) << type;
    }
    Send(CSameValueLineCommand::kType);
    EXPECT_EQ(Show().m_nSameValueLine, 1);
    const int kept = document_.getCmdManager()->getUndoSize();
    EXPECT_TRUE(document_.getCmdManager()->Undo());
    EXPECT_EQ(Show().m_nSameValueLine, 1) << "undo changes nothing";
    // The entry is used up even though the display stays as it was.
    EXPECT_EQ(document_.getCmdManager()->getUndoSize(), kept - 1);
    // No class has the number 248.
    Send(248);
    // An unknown number leaves no entry in the undo list.
    EXPECT_EQ(document_.getCmdManager()->getUndoSize(), kept - 1);
    EXPECT_EQ(CCommandObject::FromType(248), nullptr);
}

TEST_F(DisplayCommands, NewProjectOnAnEmptyDocumentGivesOneCurrent2DDataSet) {
    // The fixture begins with one data set, which has to go first.
    document_.ClearFile();
    Send(CNewProjectFileCommand::kType);
    ASSERT_EQ(document_.GetFileCount(), 1);
    CFileObject* made = document_.GetCurrentFile();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetModeType(), TIRN_MODE_2D);
    EXPECT_TRUE(made->GetFileName().empty());
    EXPECT_EQ(listener_.tabRefreshes, 1);
    Send(CNewProjectFileCommand::kType);
    EXPECT_EQ(document_.GetFileCount(), 1) << "an empty current data set is kept";
    // Nothing was created the second time, so the tabs are not refreshed again.
    EXPECT_EQ(listener_.tabRefreshes, 1);
}

TEST_F(DisplayCommands, NewProjectBesideAMeshThatIsNotTheLastIsCurrent) {
    Load();
    // A second loaded data set after the current one.
    CFileObject* second = document_.AppendFileObjToList(document_.BuildFile("second.3dtirn"));
    // Makes sure that the current data set is not the last one, which is the situation under test.
    ASSERT_EQ(document_.GetCurrentFile(), file_);
    Send(CNewProjectFileCommand::kType);
    ASSERT_EQ(document_.GetFileCount(), 3);
    // Ids follow the order of appending, so the new data set after two others has id 3.
    CFileObject* made = document_.GetFileByID(3);
    EXPECT_EQ(document_.GetCurrentFile(), made) << "not the data set after the one current before";
    EXPECT_NE(document_.GetCurrentFile(), second);
    EXPECT_EQ(made->GetElementTable()->GetElementSize(), 0);
    EXPECT_EQ(listener_.tabRefreshes, 1);
    Send(CNewProjectFileCommand::kType);
    // The new data set is current and still empty, so it serves for the second request too.
    EXPECT_EQ(document_.GetFileCount(), 3);
}

TEST_F(DisplayCommands, NewProjectNeedsTheModelView) {
    document_.setModelView(nullptr);
    EXPECT_FALSE(CNewProjectFileCommand().Run(0, 0));
    // The refusal leaves just the data set the fixture came with.
    EXPECT_EQ(document_.GetFileCount(), 1);
    // In contrast, this command succeeds without a model view.
    EXPECT_TRUE(CBGControlCommand().Run(0, 0));
}

}  // namespace
