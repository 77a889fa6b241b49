// Boundary mesh, mesh switches, showing and hiding data sets, labels,
// transparency and the iso-value piece of one polygon.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "markup/kq_mark_object.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace drawing_test {
namespace {

// Adds readers for the scene's own state to the drawing fixture, so the tests compare what the
// scene holds and not what the data set remembers. Each helper closes every segment it opens; one
// left open would become the parent of whatever is opened next.
class Display : public DrawingFixture {
protected:
    int BoundaryLines() const { return CountIn("BoundaryMesh", "lines"); }
    std::string BoundaryVisibility() const {
        scene::Open_Segment_By_Key(file_->GetKey());
        scene::Open_Segment("BoundaryMesh");
        const std::string visibility = scene::Show_Visibility();
        scene::Close_Segment();
        scene::Close_Segment();
        return visibility;
    }
    std::string MeshVisibility() const {
        scene::Open_Segment_By_Key(file_->GetMeshKey());
        const std::string visibility = scene::Show_Visibility();
        scene::Close_Segment();
        return visibility;
    }
};

// An edge belongs to the boundary mesh when a single element has it. Two quadrilaterals have seven
// different edges, and without the shared one six remain. Two hexahedra have 20, less the four
// around their common face, which gives 16.
TEST_F(Display, BoundaryMeshHoldsTheEdgesOfExactlyOneElement) {
    struct Case {
        const char* name;
        std::function<void()> build;
        int lines;
    };
    // In the last case the edges 1-23 and 12-3 would both read "123" if the ids were simply joined
    // into a key. They would then pass for one shared edge, and 4 lines would be left in place of
    // 6.
    const Case cases[] = {
        {"one quadrilateral", [this] { AddPlate(1); }, 4},
        {"two quadrilaterals", [this] { AddPlate(2); }, 6},
        {"one hexahedron", [this] { AddBrick(1, 1, 1); }, 12},
        {"two hexahedra", [this] { AddBrick(2, 1, 1); }, 16},
        // An inner edge of a 2 x 2 x 1 block is met in four elements.
        {"four hexahedra", [this] { AddBrick(2, 2, 1); }, 20},
        // Nodes {1, 23} and {12, 3}: two edges whatever their digits.
        {"keys of like digits",
         [this] {
             for (int id : {1, 3, 5, 7, 12, 23}) AddNode(id, id, id % 5, 0);
             AddElement(1, {1, 23, 5});
             AddElement(2, {12, 3, 7});
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty data set, or the elements of the case before would share its
        // node ids. The builders use the fixture's current tables, which Renew replaces.
        Renew();
        c.build();
        Draw();
        file_->DrawBoundaryMesh();
        EXPECT_EQ(BoundaryLines(), c.lines);
        EXPECT_EQ(BoundaryVisibility(), "everything=off,edges=on,lines=on");
    }
}

TEST_F(Display, BoundaryMeshIsBuiltOnceThenOnlyShown) {
    AddBrick(1, 1, 1);
    Draw();
    file_->DrawBoundaryMesh();
    // Hiding switches the visibility and leaves the lines in the segment. Drawing again must not
    // insert them a second time, so the count stays 12 and does not become 24.
    file_->HideBoundaryMesh();
    EXPECT_EQ(BoundaryVisibility(), "everything=off");
    file_->DrawBoundaryMesh();
    EXPECT_EQ(BoundaryLines(), 12);
    EXPECT_EQ(BoundaryVisibility(), "everything=off,edges=on,lines=on");
}

TEST_F(Display, MeshSwitchesChooseBetweenMeshEdgesAndBoundaryMesh) {
    AddBrick(1, 1, 1);
    Draw();
    struct Case {
        int mesh;
        int boundary;
        const char* meshVisibility;
        const char* boundaryVisibility;
        int lines;
    };
    // The rows run in order on one data set. The first builds the boundary lines, and the later
    // ones still find all 12 whatever is shown. The last row expects the state that 0, 0 left
    // behind.
    const Case cases[] = {
        {0, 1, "edges=off", "everything=off,edges=on,lines=on", 12},
        {1, 0, "edges=on", "everything=off", 12},
        {0, 0, "edges=off", "everything=off", 12},
        // Both on changes nothing.
        {1, 1, "edges=off", "everything=off", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mesh) + std::to_string(c.boundary));
        file_->ShowMesh(c.mesh, c.boundary);
        // Compares the first setting alone, up to the comma; without a comma the whole string is
        // taken.
        EXPECT_EQ(MeshVisibility().substr(0, MeshVisibility().find(',')), c.meshVisibility);
        EXPECT_EQ(BoundaryVisibility(), c.boundaryVisibility);
        EXPECT_EQ(BoundaryLines(), c.lines);
    }
}

TEST_F(Display, AHiddenDataSetKeepsEverythingBelowItHidden) {
    AddBrick(1, 1, 1);
    Complete();
    scene::Open_Segment_By_Key(file_->GetKey());
    // Opening the name creates a segment below the data set, and its key lets the test return to
    // it directly. It stands for anything added while the data set is hidden.
    const scene::Key below = scene::Open_Segment("later");
    scene::Close_Segment();
    scene::Close_Segment();
    file_->ShowFile(0);
    scene::Open_Segment_By_Key(below);
    // Switched on locally after the hiding. The net visibility must still be off, so hiding has to
    // win over settings made further down, and showing the data set again must lift that.
    scene::Set_Visibility("everything=on");
    scene::Close_Segment();
    EXPECT_EQ(NetVisibility(below, "faces"), "off");
    EXPECT_EQ(file_->IsShow(), 0);
    file_->ShowFile(1);
    EXPECT_EQ(NetVisibility(below, "faces"), "on");
    EXPECT_EQ(file_->IsShow(), 1);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Display, OfTwoDrawnDataSetsOnlyTheCurrentOneShows) {
    AddBrick(1, 1, 1);
    Complete();
    CFileObject* first = file_;
    // The second as the document's open road fills it: current while read.
    CFileObject* second = document_.AppendFileObjToList(document_.BuildFile("second.3dtirn"));
    document_.SetCurrentFile(2);
    // The building helpers fill the tables these fixture pointers name, so they are turned to the
    // second data set before the second brick is added. Otherwise it would go into the first.
    file_ = second;
    cells_ = second->GetCellTable();
    elements_ = second->GetElementTable();
    AddBrick(1, 1, 1);
    document_.OpenFileCompleted(second);
    // Data sets are numbered from 1 in the order they were added. Completing the second one drew
    // it while it was current, so going back has to hide it and show the first.
    document_.SetCurrentFile(1);

    EXPECT_EQ(NetVisibility(first->GetMeshKey(), "faces"), "on");
    EXPECT_EQ(NetVisibility(second->GetMeshKey(), "faces"), "off");
    std::vector<CFileObject*> shown;
    document_.GetActiveFiles(shown);
    EXPECT_EQ(shown, std::vector<CFileObject*>{first});
    document_.SetCurrentFile(2);
    EXPECT_EQ(NetVisibility(first->GetMeshKey(), "faces"), "off");
    EXPECT_EQ(NetVisibility(second->GetMeshKey(), "faces"), "on");
}

TEST_F(Display, AFileThatCannotBeReadLeavesTheCurrentDataSetShown) {
    AddBrick(1, 1, 1);
    Complete();
    mesh_test::ScratchFolder folder;
    EXPECT_EQ(document_.OpenFile(folder.Write("broken.3dtirn", "not a model\n"), TIRN_FILE_RESULT), nullptr);
    // Has to hold before file_ is used further: had the failed open replaced the data set, the
    // pointer might no longer be valid.
    ASSERT_EQ(document_.GetCurrentFile(), file_);
    EXPECT_EQ(file_->IsShow(), 1);
    EXPECT_EQ(NetVisibility(file_->GetMeshKey(), "faces"), "on");
}

TEST_F(Display, LabelsStandOncePerVisibleFaceAndOncePerNode) {
    AddBrick(2, 1, 1);
    Draw();
    file_->ShowElementID(true);
    file_->ShowCellID(true);
    // Two hexahedra have twelve faces, less the two that touch, which leaves 10 visible. Their
    // nodes form a 3 x 2 x 2 grid, 12 in all, with shared nodes labelled once.
    EXPECT_EQ(CountIn("elementId", "text"), 10);
    EXPECT_EQ(CountIn("cellId", "text"), 12);
    // Shown again, the labels are not doubled.
    file_->ShowElementID(true);
    EXPECT_EQ(CountIn("elementId", "text"), 10);
    file_->ShowElementID(false);
    // Hiding labels that are already gone must be harmless: the key is back at kNoKey and the
    // scene has no refused call to log.
    file_->ShowElementID(false);
    EXPECT_EQ(file_->GetElementLabelKey(), scene::kNoKey);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Display, TransparencyFollowsTheSwitchOnAndOff) {
    AddBrick(1, 1, 1);
    Draw();
    // Reads the face colour set at the data set's own segment; an empty string means that none is
    // set there.
    const auto faces = [&] {
        scene::Open_Segment_By_Key(file_->GetKey());
        const std::string colour = scene::Show_One_Color("faces");
        scene::Close_Segment();
        return colour;
    };
    document_.GetShowProp().m_nTransparency = 1;
    file_->UpdateTransparency();
    EXPECT_EQ(faces(), "(transmission=(r=0.6 g=0.6 b=0.6))");
    document_.GetShowProp().m_nTransparency = 0;
    file_->UpdateTransparency();
    // The second call finds no transparency left to take away. It must not ask the scene to remove
    // it again, which would appear in log_.
    file_->UpdateTransparency();
    EXPECT_EQ(faces(), "");
    EXPECT_TRUE(log_.empty());
}

TEST_F(Display, MarkUpsAreListedOnce) {
    EXPECT_TRUE(file_->AppendMarkUpToFile("A"));
    EXPECT_FALSE(file_->AppendMarkUpToFile("A"));
    EXPECT_TRUE(file_->AppendMarkUpToFile("B"));
    file_->RemoveMarkUp("A");
    // Removing a name that is not listed changes nothing; B is still there afterwards.
    file_->RemoveMarkUp("missing");
    EXPECT_EQ(file_->GetMarkUps(), std::vector<std::string>{"B"});
}

TEST_F(Display, TheMarksOfADataSetFollowIt) {
    AddBrick(1, 1, 1);
    Complete();
    auto* mark = new CKqMarkObject();
    // The mark's segment lies at the root and not below the data set, so it cannot inherit the
    // hiding. ShowFile has to reach it through the id listed with the data set.
    mark->SetMarkKey(scene::Create_Segment("/mark"));
    mark->SetStatus(1);
    ASSERT_EQ(document_.AppendMarkObjToCol(mark), 1);
    file_->AppendMarkUpToFile(mark->getGuid());
    // An id without a mark in the document. Showing and hiding must pass over it and still treat
    // the real mark.
    file_->AppendMarkUpToFile("no such mark");
    file_->ShowFile(0);
    EXPECT_EQ(mark->GetStatus(), 0);
    EXPECT_EQ(NetVisibility(mark->GetMarkKey(), "lines"), "off");
    file_->ShowFile(1);
    EXPECT_EQ(mark->GetStatus(), 1);
    EXPECT_EQ(NetVisibility(mark->GetMarkKey(), "lines"), "on");
}

// LoadLine returns either the two ends of a line piece or nothing. With values 0, 10, 10 and level
// 5 the sides 1-2 and 3-1 are crossed halfway, at (1,0) and (0,1). With 5, 0, 10 the first node
// itself is one end, counted once although two sides meet there, and side 2-3 gives (1,1). A
// triangle wholly at the level would give three corners, which is no line, so the result is empty.
TEST_F(Display, IsoValuePieceCrossesAPolygonAtTwoPoints) {
    struct Case {
        const char* name;
        double values[3];
        double level;
        std::vector<scene::Point> expected;
    };
    // The triangle (0,0) (2,0) (0,2).
    const Case cases[] = {
        {"two crossings at the midpoints", {0, 10, 10}, 5, {{1, 0, 0}, {0, 1, 0}}},
        {"the first node at the level", {5, 0, 10}, 5, {{0, 0, 0}, {1, 1, 0}}},
        {"all at the level: three corners", {5, 5, 5}, 5, {}},
        {"no crossing", {0, 1, 2}, 5, {}},
    };
    AddNode(1, 0, 0, 0);
    AddNode(2, 2, 0, 0);
    AddNode(3, 0, 2, 0);
    CContourData* t = file_->GetContourDatas()->CreateContourData("T");
    // LoadLine is given nodes and a level but no variable, so the one to use must be chosen
    // beforehand.
    file_->GetContourDatas()->SetContourDataName("T");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id = 1; id <= 3; ++id) {
            // Index + 1 places are needed before a value can be set at that index.
            cells_->GetCellById(id)->resizeCellData(t->GetIndex() + 1);
            cells_->GetCellById(id)->SetData(t->GetIndex(), c.values[id - 1]);
        }
        std::vector<HPoint> points;
        file_->LoadLine({1, 2, 3}, points, c.level);
        // Stops here on a wrong count, since the loop indexes both lists. The order of the ends is
        // compared too.
        ASSERT_EQ(points.size(), c.expected.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-6);
            EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-6);
        }
    }
}

// Mode 1 keeps the blanking and clears the vector range, mode 0 does the reverse, and mode 2 keeps
// both.
TEST_F(Display, ReplacingTheDataSetsResetsBlankingOrVectorsByMode) {
    // Sets both objects to values that differ from their reset state. It runs before each mode,
    // because the previous call has cleared one of them and a kept value could not be told from a
    // reset one.
    const auto change = [&] {
        document_.GetBlankObj().Show(1);
        document_.GetVectorObject().SetRange(4, 1);
    };
    change();
    document_.AdjustBeforeOpenFile(1);
    EXPECT_EQ(document_.GetBlankObj().IsShow(), 1);
    EXPECT_EQ(document_.GetVectorObject().GetRangeMax(), 0);
    change();
    document_.AdjustBeforeOpenFile(0);
    EXPECT_EQ(document_.GetBlankObj().IsShow(), 0);
    EXPECT_EQ(document_.GetVectorObject().GetRangeMax(), 4);
    change();
    document_.AdjustBeforeOpenFile(2);
    EXPECT_EQ(document_.GetBlankObj().IsShow(), 1);
    EXPECT_EQ(document_.GetVectorObject().GetRangeMax(), 4);
}

}  // namespace
}  // namespace drawing_test
