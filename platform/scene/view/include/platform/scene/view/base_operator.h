#pragma once
// The base of every operator: a mouse listener that works on one view.
// Mouse moves are sorted by the buttons held into the "...AndMove"
// handlers; an operator that overrides OnMouseMove takes them all itself.
#include "platform/scene/view/event_manager.h"

namespace plat::scene {

class HBaseOperator : public HMouseListener {
public:
    // `doRepeat` and `doCapture` are kept for the operators that read them.
    explicit HBaseOperator(HBaseView* view, int doRepeat = 0, int doCapture = 1);

    HBaseView* GetView() const { return view_; }
    int GetDoRepeat() const { return doRepeat_; }
    int GetDoCapture() const { return doCapture_; }
    // The operator's identity, compared by callers as text.
    virtual const char* GetName() { return "HBaseOperator"; }

    // Whether a drag is under way (set by the operators themselves).
    virtual bool OperatorStarted() { return started_; }
    void SetOperatorStarted(bool started) { started_ = started; }
    // Points an operator keeps during a drag (window coordinates as a rule).
    const Point& GetFirstPoint() const { return firstPoint_; }
    void SetFirstPoint(const Point& point) { firstPoint_ = point; }
    const Point& GetNewPoint() const { return newPoint_; }
    void SetNewPoint(const Point& point) { newPoint_ = point; }

    int OnMouseMove(HEventInfo& event) override;
    virtual int OnLButtonDownAndMove(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnMButtonDownAndMove(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnRButtonDownAndMove(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnLRButtonDownAndMove(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnNoButtonDownAndMove(HEventInfo&) { return HLISTENER_PASS_EVENT; }

protected:
    HBaseView* view_;

private:
    int doRepeat_;
    int doCapture_;
    bool started_ = false;
    Point firstPoint_, newPoint_;
};

}  // namespace plat::scene
