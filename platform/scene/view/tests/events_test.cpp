// Events: the record, dispatch by priority, consumption, listeners that go
// away while an event is handled, and the view's operators.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/view/base_operator.h"
#include "view_fixture.h"

namespace plat::scene {
namespace {

using testing::ExpectNear;
using testing::ViewTest;

// Writes its name into a shared log for each event and answers as told.
class Recorder : public HBaseOperator {
public:
    // The log is held by reference, so recorders built on one vector write a single sequence and
    // the vector must outlive them. The base gets a null view, which is enough here because the
    // overridden handlers touch only the event and the log.
    Recorder(std::string name, std::vector<std::string>& log, int answer = HLISTENER_PASS_EVENT)
        : HBaseOperator(nullptr), name_(std::move(name)), log_(log), answer_(answer) {}
    int OnLButtonDown(HEventInfo&) override { return Note("down"); }
    int OnLButtonDownAndMove(HEventInfo&) override { return Note("drag"); }
    int OnNoButtonDownAndMove(HEventInfo&) override { return Note("hover"); }
    int OnMButtonDownAndMove(HEventInfo&) override { return Note("middle drag"); }
    int OnKeyDown(HEventInfo& e) override { return Note("key " + std::to_string(e.GetChar())); }
    int OnMouseWheel(HEventInfo& e) override { return Note("wheel " + std::to_string(e.GetMouseWheelDelta())); }
    int OnTimer(HEventInfo&) override { return Note("timer"); }

private:
    // Logging comes before the answer is returned, so the order of entries is the order of the
    // calls, and a consuming recorder still leaves its own entry.
    int Note(const std::string& what) {
        log_.push_back(name_ + " " + what);
        return answer_;
    }
    std::string name_;
    std::vector<std::string>& log_;
    int answer_;
};

TEST_F(ViewTest, TheEventRecordPlacesTheMouse) {
    Look({0, 0, -10}, {0, 1, 0}, 4);  // 25 pixels a unit in the 200 x 100 window
    HEventInfo event(&view_);
    event.SetPoint(HE_LButtonDown, 149, 24, MVO_LBUTTON | MVO_SHIFT);
    EXPECT_EQ(event.GetType(), HE_LButtonDown);
    ExpectNear(event.GetMousePixelPos(), {149, 24, 0});
    // The mouse stands at the pixel's centre. Across, (149 + 0.5) / 200 * 2 - 1 gives 0.495; down,
    // 1 - (24 + 0.5) / 100 * 2 gives 0.51, with y turned to point up.
    ExpectNear(event.GetMouseWindowPos(), {0.495f, 0.51f, 0});
    // The window is 8 units wide and 4 high around the origin, so 0.495 * 4 gives 1.98 and 0.51 *
    // 2 gives 1.02.
    ExpectNear(event.GetMouseWorldPos(), {1.98f, 1.02f, 0});
    EXPECT_TRUE(event.LButton());
    EXPECT_TRUE(event.Shift());
    EXPECT_FALSE(event.Control());
    EXPECT_FALSE(event.Alt());

    HEventInfo key(&view_);
    key.SetKey(HE_KeyDown, 'B', 3, 0);
    // The plain number is compared here and for the right button below, so renumbering the event
    // types fails the test even if the names still match.
    EXPECT_EQ(key.GetType(), 15);
    EXPECT_EQ(key.GetChar(), static_cast<unsigned int>('B'));
    EXPECT_EQ(key.GetRepCnt(), 3u);
    EXPECT_EQ(HE_RButtonDown, 7);
    EXPECT_EQ(HE_RButtonUp, 8);
}

TEST(EventManager, HigherPrioritiesComeFirstAndAConsumerStopsTheChain) {
    std::vector<std::string> log;
    Recorder low("low", log), middle("middle", log), high("high", log), alsoHigh("also-high", log);
    HEventManager manager;
    const HEventListenerType type = HMouseListener::GetType();
    // The order of registration differs from the order of priority on purpose. The two listeners
    // at 110 show that equal priorities are served in the order they were registered.
    manager.RegisterHandler(&middle, type, 5);
    manager.RegisterHandler(&low, type, 0);
    manager.RegisterHandler(&high, type, 110);
    manager.RegisterHandler(&alsoHigh, type, 110);
    HEventInfo event(nullptr);
    event.SetPoint(HE_LButtonDown, 0, 0, MVO_LBUTTON);
    manager.GetEventListenerManager(type)->Dispatch(event);
    EXPECT_EQ(log, (std::vector<std::string>{"high down", "also-high down", "middle down", "low down"}));

    log.clear();
    // An answer of 3 does not stop the chain: dispatch goes on from ready at 50 to the consumer at
    // 7. The consumer then keeps the event from middle at 5 and low at 0.
    Recorder consumer("consumer", log, HLISTENER_CONSUME_EVENT), ready("ready", log, 3);
    manager.RegisterHandler(&ready, type, 50);
    manager.RegisterHandler(&consumer, type, 7);
    manager.GetEventListenerManager(type)->Dispatch(event);
    EXPECT_EQ(log, (std::vector<std::string>{"high down", "also-high down", "ready down", "consumer down"}));

    log.clear();
    EXPECT_TRUE(manager.UnRegisterHandler(&consumer, type));
    // The second removal finds nothing left to remove and answers false.
    EXPECT_FALSE(manager.UnRegisterHandler(&consumer, type));
    // Registering a listener again must move it, not add it twice. With the consumer gone, low,
    // high, also-high, ready and middle remain, which is the count of 5 checked below; a duplicate
    // would make it 6.
    manager.RegisterHandler(&low, type, 200);  // moves to the new priority
    event.SetPoint(HE_MouseMove, 0, 0, MVO_MBUTTON);
    manager.GetEventListenerManager(type)->OnMouseMove(event);
    EXPECT_EQ(log.front(), "low middle drag");
    EXPECT_EQ(log.size(), 5u);
}

// Ends itself (and another listener) from inside its handler, as a tool
// that finishes on a click does.
class SelfEnding : public HBaseOperator {
public:
    // The owner is the very pointer that holds this object, taken by reference so that the handler
    // can delete the object through it.
    SelfEnding(HEventManager& manager, std::unique_ptr<SelfEnding>& owner, HEventListener* other)
        : HBaseOperator(nullptr), manager_(manager), owner_(owner), other_(other) {}
    int OnLButtonDown(HEventInfo&) override {
        // The other listener has a lower priority, so it is taken away while the dispatch still
        // has it ahead.
        manager_.UnRegisterHandler(other_, HMouseListener::GetType());
        manager_.UnRegisterHandler(this, HMouseListener::GetType());
        // This has to come last: manager_ and other_ are members and are gone after the reset. The
        // return that follows uses only a constant.
        owner_.reset();  // deletes this operator
        return HLISTENER_PASS_EVENT;
    }

private:
    HEventManager& manager_;
    std::unique_ptr<SelfEnding>& owner_;
    HEventListener* other_;
};

TEST(EventManager, ListenersThatGoAwayDuringAnEventAreNotCalled) {
    std::vector<std::string> log;
    HEventManager manager;
    const HEventListenerType type = HMouseListener::GetType();
    Recorder skipped("skipped", log), after("after", log);
    // The pointer is declared before the object is made because the constructor binds a reference
    // to it; the assignment then fills that same pointer.
    std::unique_ptr<SelfEnding> ending;
    ending = std::make_unique<SelfEnding>(manager, ending, &skipped);
    manager.RegisterHandler(ending.get(), type, 10);
    manager.RegisterHandler(&skipped, type, 5);
    manager.RegisterHandler(&after, type, 0);
    HEventInfo event(nullptr);
    event.SetPoint(HE_LButtonDown, 0, 0, MVO_LBUTTON);
    manager.GetEventListenerManager(type)->Dispatch(event);
    EXPECT_EQ(ending, nullptr);
    // The operator at 10 runs first and removes both itself and skipped at 5. The dispatch must
    // still reach after at 0, without calling the removed listener or using the deleted one.
    EXPECT_EQ(log, (std::vector<std::string>{"after down"}));
    EXPECT_EQ(manager.GetEventListenerManager(type)->Count(), 1u);
}

TEST(BaseOperator, MovesAreSortedByTheButtonsHeld) {
    std::vector<std::string> log;
    Recorder op("op", log);
    HEventInfo event(nullptr);
    // The last case adds Ctrl to the middle button to show that a modifier key does not change
    // which move handler is chosen.
    for (const unsigned int flags : {0u, unsigned(MVO_LBUTTON), unsigned(MVO_MBUTTON | MVO_CONTROL)}) {
        event.SetPoint(HE_MouseMove, 1, 1, flags);
        op.OnMouseMove(event);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"op hover", "op drag", "op middle drag"}));
    // Recorder does not override GetName, so the name of the base class is what comes back.
    EXPECT_STREQ(op.GetName(), "HBaseOperator");
    EXPECT_FALSE(op.OperatorStarted());
    op.SetOperatorStarted(true);
    EXPECT_TRUE(op.OperatorStarted());
}

TEST_F(ViewTest, TheViewsOperatorsGetEventsAfterTheListenersAbove) {
    std::vector<std::string> log;
    view_.SetOperator(new Recorder("current", log));
    view_.SetAxisManipulateOperator(new Recorder("axis", log));
    Recorder tool("tool", log);
    // One registration under the mouse listener's type is enough for the tool to get the key,
    // wheel and timer events below as well.
    view_.GetEventManager()->RegisterHandler(&tool, HMouseListener::GetType(), 5);

    HEventInfo event(&view_);
    event.SetPoint(HE_LButtonDown, 100, 50, MVO_LBUTTON);
    view_.HandleEvent(event);
    event.SetKey(HE_KeyDown, 27, 1, 0);
    view_.HandleEvent(event);
    event.SetMouseWheel(100, 50, 120, 0);
    view_.HandleEvent(event);
    event.SetTimer(0.5);
    view_.HandleEvent(event);
    EXPECT_EQ(log, (std::vector<std::string>{"tool down", "current down", "tool key 27", "current key 27", "tool wheel 120",
                                             "current wheel 120", "tool timer", "current timer"}));

    // On the axis triad (lower left) the axis operator works instead, for the whole drag.
    log.clear();
    view_.SetAxisMode(AxisOn);
    // With the tool out of the way, the log shows only which of the view's own operators was
    // chosen.
    view_.GetEventManager()->UnRegisterHandler(&tool, HMouseListener::GetType());
    // Pixel y grows downwards, so (20, 90) is near the lower left corner of the 200 x 100 window.
    // The press there picks the axis operator, and the move to (150, 10) still goes to it although
    // it is far from the triad.
    event.SetPoint(HE_LButtonDown, 20, 90, MVO_LBUTTON);
    view_.HandleEvent(event);
    event.SetPoint(HE_MouseMove, 150, 10, MVO_LBUTTON);
    view_.HandleEvent(event);
    event.SetPoint(HE_LButtonUp, 150, 10, 0);
    view_.HandleEvent(event);
    // The release has ended the drag, so a move without buttons goes to the current operator even
    // over the triad. The release itself leaves no entry because Recorder does not override the
    // button-up handler.
    event.SetPoint(HE_MouseMove, 20, 90, 0);
    view_.HandleEvent(event);
    EXPECT_EQ(log, (std::vector<std::string>{"axis down", "axis drag", "current hover"}));
    view_.SetOperator(nullptr);
    EXPECT_EQ(view_.GetOperator(), nullptr);
}

}  // namespace
}  // namespace plat::scene
