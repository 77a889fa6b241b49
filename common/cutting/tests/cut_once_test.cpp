// A mark's cut runs once while the element table stays as the cut left it.
#include <gtest/gtest.h>

#include "cut_fixture.h"
#include "cutting/cut_once.h"
#include "cutting/mesh_rebuild.h"
#include "cutting/status_bar_cut.h"
#include "frame/tq_common_listener.h"

namespace {

using cut_test::CutFixture;

class CutOnce : public CutFixture {
protected:
    // A 4 x 4 grid of unit quadrilaterals, nodes x fastest.
    void Grid() {
        // Ids run from 1 to 25, five to a row, so the node above n is n + 5.
        for (int y = 0; y <= 4; ++y)
            for (int x = 0; x <= 4; ++x) AddNode(1 + x + 5 * y, x, y, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const int n = 1 + x + 5 * y;
                ElementOf({n, n + 1, n + 6, n + 5}, 1);
            }
    }
    // The rectangle's sides run through the middle of cells, so the cut has to split elements and
    // make nodes. The ids come back through the record, which decides whether the inner pass runs
    // at all.
    void Cut(std::vector<int>& ids) {
        record_.CutCurrentDataSetOnce(
            [](std::vector<int>& made) {
                CutCurrentDataSet(
                    [](const CElement& e, OutlineCutPass& pass) {
                        e.IsCrossElementByRectangle(MPoint3(0.5, 0.5, 0), MPoint3(2.5, 2.5, 0), pass);
                    },
                    made);
            },
            ids);
    }
    // Counts by probing ids below 1000, far above the 25 nodes of the grid; higher ids would not
    // be seen.
    int NodeCount() const {
        int count = 0;
        for (int id = 1; id < 1000; ++id) count += cells_->GetCellById(id) != nullptr ? 1 : 0;
        return count;
    }

    CMarkCutRecord record_;
};

TEST_F(CutOnce, ASecondCallReturnsTheSameIdsAndCutsNothing) {
    Grid();
    std::vector<int> first;
    Cut(first);
    ASSERT_FALSE(first.empty());
    const int nodes = NodeCount();
    const auto count = elements_->GetChangeCount();
    // The leading -1 must survive, which shows that remembered ids are appended and the caller's
    // list is not cleared.
    std::vector<int> second{-1};
    Cut(second);
    EXPECT_EQ(std::vector<int>(second.begin() + 1, second.end()), first);
    EXPECT_EQ(NodeCount(), nodes) << "no node made";
    EXPECT_EQ(elements_->GetChangeCount(), count) << "no element renumbered";
}

TEST_F(CutOnce, AChangedTableIsCutAgain) {
    Grid();
    std::vector<int> first;
    Cut(first);
    // Another cut of the data set renumbers the elements: the record no longer holds.
    std::vector<int> other;
    // Calls the pass directly, past the record, so the table changes without record_ being told.
    // The rectangle from 3.2 to 3.7 lies within a single grid cell.
    CutDataSet(document_, *file_,
               [](const CElement& e, OutlineCutPass& pass) {
                   e.IsCrossElementByRectangle(MPoint3(3.2, 3.2, 0), MPoint3(3.7, 3.7, 0), pass);
               },
               other);
    ASSERT_FALSE(other.empty());
    const auto count = elements_->GetChangeCount();
    std::vector<int> again;
    Cut(again);
    EXPECT_FALSE(again.empty());
    EXPECT_GT(elements_->GetChangeCount(), count) << "the mark's cut ran on the new table";
}

// The pass asks its progress every 4096 elements, from the first on, and
// stops at the first "no".
TEST(CutProgressSteps, AskedEvery4096ElementsAndStoppedByTheAnswer) {
    std::vector<std::size_t> asked;
    const CutProgress progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 10000u);
        asked.push_back(done);
        return done < 8192;
    };
    // Zero stands for not stopped, which works here because the first question, at 0, is answered
    // with yes.
    std::size_t stoppedAt = 0;
    for (std::size_t done = 0; done < 10000 && stoppedAt == 0; ++done)
        if (!CutGoesOn(progress, done, 10000)) stoppedAt = done;
    // The next multiple of 4096 would be 12288, beyond the 10000 elements; the answer at 8192 is
    // the first no.
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 4096, 8192}));
    EXPECT_EQ(stoppedAt, 8192u);
    EXPECT_TRUE(CutGoesOn(nullptr, 0, 10)) << "without a progress the pass goes on";
}

class StatusBar : public CTqCommonListener {
public:
    // Keeps each message with its percentage in order of arrival, so a test can compare the whole
    // sequence.
    bool SetStatusBarTipAndProgress(std::string text, int progress) override {
        shown.emplace_back(std::move(text), progress);
        return true;
    }
    std::vector<std::pair<std::string, int>> shown;
};

TEST_F(CutOnce, TheStatusBarShowsTheShareOfElementsDone) {
    StatusBar bar;
    app_.setListener(&bar);
    std::vector<int> ids;
    // No mesh is cut: the lambda takes the place of the pass and only reports. 1 of 3 gives 100 /
    // 3 = 33 and 2 of 3 gives 200 / 3 = 66, both rounded down; the closing 100 comes from Done.
    CutCurrentDataSetOnceShowingProgress(
        record_,
        [](std::vector<int>&, const CutProgress& progress) {
            progress(1, 3);
            progress(2, 3);
        },
        ids);
    // The listener is a local object, so it is taken out before it goes out of scope and app_ is
    // left with a dangling pointer.
    app_.setListener(nullptr);
    using Shown = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(bar.shown, (Shown{{"正在切割网格... 33%", 33}, {"正在切割网格... 66%", 66}, {"网格切割完成", 100}}));
}

}  // namespace
