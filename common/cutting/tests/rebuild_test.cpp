// The pass over a data set and the rebuild of its tables.
#include <gtest/gtest.h>

#include "cut_fixture.h"
#include "cutting/mesh_rebuild.h"

namespace {

using cut_test::CutFixture;
using cut_test::Same;

// Runs the cut over the fixture's whole data set and then looks at its node table, element table
// and face loads. Tests read the tables again after a cut, since a rebuild replaces the elements
// and earlier pointers no longer count.
class Rebuild : public CutFixture {
protected:
    // Three unit squares in a row, nodes 1..8 (x fastest), materials 0, 2, 5.
    void ThreeSquares() {
        // Node ids are 1 + x + 4y, so the bottom row is 1..4 and the top row 5..8; node 7 is
        // (2,1). The first node added by a cut is therefore 9.
        for (int y = 0; y <= 1; ++y)
            for (int x = 0; x <= 3; ++x) AddNode(1 + x + 4 * y, x, y, 0);
        ElementOf({1, 2, 6, 5}, 0);
        ElementOf({2, 3, 7, 6}, 2);
        ElementOf({3, 4, 8, 7}, 5);
    }
    std::vector<int> CutByRectangle(MPoint3 c1, MPoint3 c2) {
        std::vector<int> ids;
        // The callback cuts one element and collects its result in the shared pass; its return
        // value is not needed, because the ids of the inside elements come back through the last
        // argument.
        CutDataSet(document_, *file_, [&](const CElement& e, OutlineCutPass& pass) { e.IsCrossElementByRectangle(c1, c2, pass); },
                   ids);
        return ids;
    }
    std::vector<const CElement*> Elements() const {
        std::vector<const CElement*> all;
        // Null slots are skipped and table order is kept, which the tests rely on when they index
        // the result.
        for (const CElement* e : elements_->GetElements())
            if (e) all.push_back(e);
        return all;
    }
};

TEST_F(Rebuild, RenumbersEveryElementAndReturnsTheInsideOnes) {
    ThreeSquares();
    const auto before = elements_->GetChangeCount();
    // The side x=0.5 divides the first square and x=2.5 the third, while the second lies wholly
    // inside. In table order that gives pieces 1..4, the clone 5 and pieces 6..9.
    const std::vector<int> ids = CutByRectangle({0.5, -1, 0}, {2.5, 2, 0});
    const auto all = Elements();
    ASSERT_EQ(all.size(), 9u) << "four pieces, a clone, four pieces";
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->GetElementID(), static_cast<int>(i) + 1);
    EXPECT_EQ(all[0]->GetMaterialId(), 1) << "material 0 becomes 1";
    EXPECT_EQ(all[4]->GetMaterialId(), 2);
    EXPECT_EQ(all[8]->GetMaterialId(), 5);
    // The inside pieces are the last two of the first square (3, 4) and the first two of the third
    // (6, 7), with the clone 5 between them.
    EXPECT_EQ(ids, (std::vector<int>{3, 4, 5, 6, 7}));
    // Each of the two sides adds a node on the bottom and on the top edge, so the eight nodes
    // become twelve.
    EXPECT_EQ(cells_->GetLastCellId(), 12);
    EXPECT_TRUE(Same(cells_->GetCellById(9)->GetCellPoint(), {0.5, 0, 0}));
    EXPECT_GT(elements_->GetChangeCount(), before);
    EXPECT_TRUE(document_.IsModified()) << "closing asks to save the cut mesh";
}

TEST_F(Rebuild, ElementsKeptWholeStartAfreshInTheNewTable) {
    ThreeSquares();
    // Marks the old elements with a value and a visible face, so that the checks below can tell an
    // untouched element from one made anew.
    for (const CElement* e : Elements()) {
        const_cast<CElement*>(e)->SetData(3, 7.5);
        const_cast<CElement*>(e)->AddVisibleFaceIndex(1);
    }
    {
        // A pass that is dropped leaves every element as it was.
        OutlineCutPass pass;
        for (const CElement* e : Elements()) e->IsCrossElementByRectangle({0.5, -1, 0}, {2.5, 2, 0}, pass);
    }
    for (const CElement* e : Elements()) {
        EXPECT_EQ(e->GetData(3), 7.5);
        EXPECT_EQ(e->GetVisibleFaceIndexs(), std::vector<int>{1});
    }

    CutByRectangle({0.5, -1, 0}, {2.5, 2, 0});
    const auto all = Elements();
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[4]->GetOrigCellIds(), (std::vector<int>{2, 3, 7, 6})) << "the middle square, kept whole";
    for (const CElement* e : all) {
        EXPECT_EQ(e->GetElementDatas(), (std::vector<double>{0, 0, 0}));
        EXPECT_EQ(e->GetVisibleFaceIndexs(), std::vector<int>{1}) << "one face each, from the new topology";
    }
}

// An unchanged change count and the same element pointer show that the tables were not even
// rebuilt with equal content.
TEST_F(Rebuild, NothingCutAndNothingInsideLeavesTheDataSetAlone) {
    ThreeSquares();
    const auto before = elements_->GetChangeCount();
    const CElement* first = elements_->GetElementById(1);
    EXPECT_TRUE(CutByRectangle({10, 10, 0}, {12, 12, 0}).empty());
    EXPECT_EQ(elements_->GetChangeCount(), before);
    EXPECT_EQ(elements_->GetElementById(1), first);

    // The same rectangle that cuts two squares in the other tests has no effect once the mode is
    // 3D.
    file_->SetModeType(TIRN_MODE_3D);
    EXPECT_TRUE(CutByRectangle({0.5, -1, 0}, {2.5, 2, 0}).empty()) << "a 3D data set is never cut";
    EXPECT_EQ(elements_->GetChangeCount(), before);
    EXPECT_FALSE(document_.IsModified());
}

// The highest id, not the number of nodes, decides where new ids begin: with nodes 1, 2, 3 and
// 100, the side x=0.5 adds 101 and 102.
TEST_F(Rebuild, SparseNodeIdsAreKeptAndNewNodesFollowTheLastOne) {
    cells_->SetCellSize(91);  // slots up to 100
    AddNode(1, 0, 0, 0);
    AddNode(2, 1, 0, 0);
    AddNode(3, 1, 1, 0);
    AddNode(100, 0, 1, 0);
    ElementOf({1, 2, 3, 100});
    CutByRectangle({0.5, -1, 0}, {2, 2, 0});
    for (int id : {1, 2, 3, 100, 101, 102}) EXPECT_NE(cells_->GetCellById(id), nullptr) << id;
    EXPECT_EQ(cells_->GetLastCellId(), 102);
    EXPECT_GE(cells_->GetCellNum(), 100);
    EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(Rebuild, FaceLoadsFollowTheirElements) {
    ThreeSquares();
    // The bottom edge of the first square, and of the second by face number.
    file_->Get2DStartCellFaceDatas()->push_back(cells_->GetCellById(1));
    file_->Get2DEndCellFaceDatas()->push_back(cells_->GetCellById(2));
    file_->Get2DElementFaceDatas()->push_back(elements_->GetElementById(1));
    file_->Get2DFacesDataValues()->push_back("7.5");
    // Its top edge, given against the element's turn: its parts keep that way.
    file_->Get2DStartCellFaceDatas()->push_back(cells_->GetCellById(5));
    file_->Get2DEndCellFaceDatas()->push_back(cells_->GetCellById(6));
    file_->Get2DElementFaceDatas()->push_back(elements_->GetElementById(1));
    file_->Get2DFacesDataValues()->push_back("3.5");
    auto faces = std::make_unique<std::map<int, std::string>>();
    faces->emplace(1, "2.5");
    (*file_->GetFacesData())[elements_->GetElementById(3)] = std::move(faces);

    CutByRectangle({0.5, -1, 0}, {2.5, 2, 0});
    const auto& loaded = *file_->Get2DElementFaceDatas();
    ASSERT_EQ(loaded.size(), 4u) << "the edges were divided at (0.5,0) and (0.5,1)";
    const auto all = Elements();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // Only the pointers are compared, so a stale one would fail the check without being read.
        EXPECT_NE(std::find(all.begin(), all.end(), loaded[i]), all.end()) << "a live element";
        EXPECT_EQ((*file_->Get2DFacesDataValues())[i], i < 2 ? "7.5" : "3.5");
    }
    const auto& starts = *file_->Get2DStartCellFaceDatas();
    const auto& ends = *file_->Get2DEndCellFaceDatas();
    // The load 1-2 becomes 1-9 and 9-2, in the order of the original edge.
    EXPECT_EQ(starts[0]->GetCellId(), 1);
    EXPECT_EQ(ends[0]->GetCellId(), 9);
    EXPECT_EQ(starts[1]->GetCellId(), 9);
    EXPECT_EQ(ends[1]->GetCellId(), 2);
    // The element runs this edge from 6 to 5, but the load was given from 5 to 6, so its parts run
    // from 5 to the new node and on to 6.
    EXPECT_EQ(starts[2]->GetCellId(), 5);
    EXPECT_TRUE(Same(ends[2]->GetCellPoint(), {0.5, 1, 0}));
    // Both parts meet in the very same node object, not in two nodes at one position.
    EXPECT_EQ(starts[3], ends[2]);
    EXPECT_EQ(ends[3]->GetCellId(), 6);

    ASSERT_EQ(file_->GetFacesData()->size(), 2u) << "the third square's edge, split at (2.5,0)";
    for (const auto& [element, loads] : *file_->GetFacesData()) {
        EXPECT_NE(std::find(all.begin(), all.end(), element), all.end());
        EXPECT_EQ(loads->size(), 1u);
        EXPECT_EQ(loads->begin()->second, "2.5");
    }
}

TEST_F(Rebuild, ARefusedRebuildChangesNothing) {
    ThreeSquares();
    // The tables are written out before and after the refused rebuild, so comparing the files
    // covers all that the export holds.
    mesh_test::ScratchFolder before, after;
    ASSERT_TRUE(cells_->WriteComputeTxt(before.path()));
    ASSERT_TRUE(elements_->WriteComputeTxt(before.path()));
    // A node under an id the table already holds cannot be added.
    OutlineCutPass pass;
    // Every element is passed on whole and as inside, which leaves the clashing node id 8 as the
    // reason for the refusal.
    for (const CElement* e : Elements()) pass.AppendWhole(*e, true);
    pass.newNodes.push_back(std::make_unique<CCell>(8, 5.0, 5.0, 0.0));
    std::vector<int> ids;
    EXPECT_FALSE(RebuildDataSet(document_, *file_, pass, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(document_.IsModified());
    EXPECT_EQ(MessageBoxTexts(), (std::vector<std::string>{"网格切割失败，模型未改变!"}));
    ASSERT_TRUE(cells_->WriteComputeTxt(after.path()));
    ASSERT_TRUE(elements_->WriteComputeTxt(after.path()));
    for (const char* name : {"Nodes.txt", "elements.txt"})
        EXPECT_EQ(mesh_test::ReadFile(before.path() / name), mesh_test::ReadFile(after.path() / name)) << name;
}

}  // namespace
