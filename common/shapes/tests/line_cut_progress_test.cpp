// The reinforced line's crack cut on a mesh large enough to take a while:
// the status bar counts and Escape stops the cut with the model unchanged.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/tq_common_listener.h"
#include "markup/kq_mark_zq3d_line.h"
#include "shapes_fixture.h"

namespace {

using namespace shapes_test;

class StatusBar : public CTqCommonListener {
public:
    bool SetStatusBarTipAndProgress(std::string text, int progress) override {
        shown.emplace_back(std::move(text), progress);
        return true;
    }
    std::vector<std::pair<std::string, int>> shown;
};

class LineCutProgress : public Shapes {
protected:
    LineCutProgress() {
        Grid(100, 100);
        Complete();
        app_.setListener(&statusBar_);
        // Across the middle row, ends beyond the mesh: a hundred quadrilaterals open.
        line_ = Make<CKqMarkZQ3DLine>([](CKqMarkZQ3DLine& mark) { mark.Create({-1, 50.5f, 0}, {101, 50.5f, 0}); });
    }
    ~LineCutProgress() override { app_.setListener(nullptr); }

    struct Tables {
        std::vector<std::vector<int>> elements;
        int lastNode = 0;
        unsigned long long changes = 0;
        bool operator==(const Tables&) const = default;
    };
    Tables Take() const {
        Tables t;
        for (const CElement* e : file_->GetElementTable()->GetElements())
            if (e) t.elements.push_back(e->GetOrigCellIds());
        t.lastNode = file_->GetCellTable()->GetLastCellId();
        t.changes = file_->GetElementTable()->GetChangeCount();
        return t;
    }

    StatusBar statusBar_;
    std::unique_ptr<CKqMarkZQ3DLine> line_;
};

TEST_F(LineCutProgress, TheStatusBarCountsTheCut) {
    std::vector<int> joints;
    line_->ComputeCrossElement(joints);
    EXPECT_EQ(joints.size(), 100u);
    const std::vector<std::pair<std::string, int>> counting{
        {"正在切割网格... 0%", 0}, {"正在切割网格... 40%", 40}, {"正在切割网格... 81%", 81}};
    ASSERT_GT(statusBar_.shown.size(), counting.size());
    EXPECT_EQ(std::vector(statusBar_.shown.begin(), statusBar_.shown.begin() + 3), counting);
    // The rebuild's own model texts come between; the cut has the last word.
    EXPECT_EQ(statusBar_.shown.back(), (std::pair<std::string, int>{"网格切割完成", 100}));
}

TEST_F(LineCutProgress, EscapeLeavesTheDataSetAsItWasAndTheNextRequestCuts) {
    const Tables before = Take();
    driver_.pressEscapeAt = driver_.inputCalls + 2;  // during the pass, after its first step
    std::vector<int> joints;
    line_->ComputeCrossElement(joints);
    EXPECT_TRUE(joints.empty());
    EXPECT_TRUE(Take() == before) << "elements, nodes and change count as before the cut";
    ASSERT_FALSE(statusBar_.shown.empty());
    EXPECT_EQ(statusBar_.shown.back(), (std::pair<std::string, int>{"网格切割已取消，模型未改变", 100}));

    // The stopped cut does not count: the next "设置材料" cuts.
    plat::ui::Desktop::Get().Keys().SetDown(plat::ui::VK_ESCAPE, false);
    line_->ComputeCrossElement(joints);
    EXPECT_EQ(joints.size(), 100u);
    EXPECT_GT(Take().elements.size(), before.elements.size());
}

}  // namespace
