// The view: its segments, window, redraw, operators, events and selection.
#include "platform/scene/view/base_view.h"

#include <algorithm>
#include <vector>

#include "open_scope.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_model.h"
#include "platform/scene/view/display.h"
#include "platform/system/numbers.h"

namespace plat::scene {
namespace {

using detail::OpenScope;

// The views alive now, so that a user index is only taken for a view when
// one really lives at that address.
std::vector<HBaseView*>& LiveViews() {
    static std::vector<HBaseView*> views;
    return views;
}

// The side of the square around the axis triad in which the mouse works on
// the triad instead of the scene.
constexpr int kAxisRegionPixels = 110;

}  // namespace

// Passes the mouse listener events to the view's operator, or to the axis
// operator for a drag that starts on the axis triad.
class HBaseView::OperatorRouter final : public HMouseListener {
public:
    explicit OperatorRouter(HBaseView& view) : view_(view) {}

    // dragTarget_ is a plain pointer to an operator the view owns, so it has to be dropped before
    // the view replaces that operator; a later event would otherwise call a destroyed object.
    void Forget() { dragTarget_ = nullptr; }

    int OnLButtonDown(HEventInfo& e) override { return Press(e, &HMouseListener::OnLButtonDown); }
    int OnMButtonDown(HEventInfo& e) override { return Press(e, &HMouseListener::OnMButtonDown); }
    int OnRButtonDown(HEventInfo& e) override { return Press(e, &HMouseListener::OnRButtonDown); }
    int OnLButtonUp(HEventInfo& e) override { return Release(e, &HMouseListener::OnLButtonUp); }
    int OnMButtonUp(HEventInfo& e) override { return Release(e, &HMouseListener::OnMButtonUp); }
    int OnRButtonUp(HEventInfo& e) override { return Release(e, &HMouseListener::OnRButtonUp); }
    int OnLButtonDblClk(HEventInfo& e) override { return Pass(e, &HMouseListener::OnLButtonDblClk); }
    int OnMButtonDblClk(HEventInfo& e) override { return Pass(e, &HMouseListener::OnMButtonDblClk); }
    int OnRButtonDblClk(HEventInfo& e) override { return Pass(e, &HMouseListener::OnRButtonDblClk); }
    int OnMouseMove(HEventInfo& e) override { return Pass(e, &HMouseListener::OnMouseMove); }
    int OnMouseWheel(HEventInfo& e) override { return Pass(e, &HMouseListener::OnMouseWheel); }
    int OnKeyDown(HEventInfo& e) override { return Pass(e, &HMouseListener::OnKeyDown); }
    int OnKeyUp(HEventInfo& e) override { return Pass(e, &HMouseListener::OnKeyUp); }
    int OnTimer(HEventInfo& e) override { return Pass(e, &HMouseListener::OnTimer); }

private:
    using Handler = int (HMouseListener::*)(HEventInfo&);

    // During a drag the operator chosen at the press gets the events, even when the cursor leaves
    // the triad; at other times it is the view's operator.
    HBaseOperator* Current() const { return dragTarget_ ? dragTarget_ : view_.GetOperator(); }

    bool OnAxisTriad(const HEventInfo& e) const {
        if (!view_.GetAxisManipulateOperator() || view_.GetAxisMode() == AxisOff) return false;
        const Point& p = e.GetMousePixelPos();
        const double half = kAxisRegionPixels / 2.0;
        // Every axis mode left here but AxisCenter uses the corner square. With half = 55 and a
        // window of 800 x 600 pixels its centre is (55, 545), so it spans x from 0 to 110 and y
        // from 490 to 600; for AxisCenter the centre is (400, 300).
        const double cx = view_.GetAxisMode() == AxisCenter ? view_.GetWindowWidth() / 2.0 : half;
        const double cy = view_.GetAxisMode() == AxisCenter ? view_.GetWindowHeight() / 2.0 : view_.GetWindowHeight() - half;
        return std::abs(p.x - cx) <= half && std::abs(p.y - cy) <= half;
    }

    int Press(HEventInfo& e, Handler handler) {
        // A second button during a drag stays with the drag's operator.
        const unsigned int buttons = e.GetFlags() & (MVO_LBUTTON | MVO_MBUTTON | MVO_RBUTTON);
        // A value with at most one bit set gives 0 here: 4 & 3 is 0, while 5 & 4 is 4. A press
        // with a single button therefore picks the target afresh, even if an earlier drag never
        // got its release.
        if (!dragTarget_ || (buttons & (buttons - 1)) == 0) {
            dragTarget_ = OnAxisTriad(e) ? view_.GetAxisManipulateOperator() : view_.GetOperator();
        }
        return Pass(e, handler);
    }

    int Release(HEventInfo& e, Handler handler) {
        const int answer = Pass(e, handler);
        if (!(e.GetFlags() & (MVO_LBUTTON | MVO_MBUTTON | MVO_RBUTTON))) dragTarget_ = nullptr;
        return answer;
    }

    int Pass(HEventInfo& e, Handler handler) {
        HBaseOperator* target = Current();
        return target ? (target->*handler)(e) : HLISTENER_PASS_EVENT;
    }

    HBaseView& view_;
    HBaseOperator* dragTarget_ = nullptr;
};

HBaseView::HBaseView(HBaseModel* model, const char*, const char* driverType, const char* instanceName, void*, void*,
                     void*, void*, const char* driverPath)
    : database_(model ? model->GetDatabase() : CurrentDatabase()), model_(model),
      driverType_(driverType && *driverType ? driverType : "software") {
    InstallDisplayDrivers(database_);
    MakeSegments(driverType_.c_str(), instanceName, driverPath);
    SetWindowSize(width_, height_);
    router_ = std::make_unique<OperatorRouter>(*this);
    events_.RegisterHandler(router_.get(), HMouseListener::GetType(), 0);
    // MakeSegments has already stored this address as a user index, but FindView accepts it only
    // from here on, when the parts of the view are in place.
    LiveViews().push_back(this);
}

HBaseView::~HBaseView() {
    // Done first, so that FindView cannot return this view while its parts are being taken down.
    std::erase(LiveViews(), this);
    // Selections put back what they changed; operators may still use the view.
    highlight_.reset();
    selection_.reset();
    axisOperator_.reset();
    operator_.reset();
    UseDatabase use(database_);
    database_.ForgetWindowSize(viewKey_);
    if (database_.Tree().FindSegment(viewKey_)) Delete_By_Key(viewKey_);
}

void HBaseView::MakeSegments(const char* driverType, const char* instanceName, const char* driverPath) {
    UseDatabase use(database_);
    std::string path;
    // An explicit driver path wins over an instance name. With neither, the first path that does
    // not resolve is used, such as ?driver/software/window0 for the first unnamed view of the
    // default type.
    if (driverPath && *driverPath) {
        path = driverPath;
    } else if (instanceName && *instanceName) {
        path = std::string("?driver/") + driverType + "/" + instanceName;
    } else {
        for (int n = 0;; ++n) {
            path = std::string("?driver/") + driverType + "/window" + std::to_string(n);
            Status status;
            if (!database_.Tree().Resolve(database_.Tree().Root(), path, false, status)) break;
        }
    }
    // The open and close calls must stay balanced, because each segment is made inside the one
    // open at that moment. The view segment holds scene, windowspace and axis; scene holds
    // overwrite, construction and bbox; overwrite holds lights and model.
    viewKey_ = Open_Segment(path);
    Set_User_Index(kViewUserIndex, this);
    Set_Color("windows=white,window contrast=white");
    sceneKey_ = Open_Segment("scene");
    {
        Camera camera;
        camera.projection = "orthographic";
        Set_Camera(camera);
    }
    overwriteKey_ = Open_Segment("overwrite");
    lightsKey_ = Create_Segment("lights");
    modelIncludeKey_ = Open_Segment("model");
    // The model is included and not copied, so several views can show the same model segment. With
    // no model the segment stays empty.
    if (model_) Include_Segment_By_Key(model_->GetModelKey());
    Close_Segment();
    Close_Segment();
    // construction and bbox lie beside overwrite, so picks and bounds taken on overwrite, as the
    // relative orbit does, leave their geometry out.
    constructionKey_ = Open_Segment("construction");
    Set_Heuristics("exclude bounding");
    Close_Segment();
    bboxKey_ = Open_Segment("bbox");
    Set_Heuristics("exclude bounding");
    Close_Segment();
    Close_Segment();
    // Window space: x and y from -1 to 1 across the window, in front of the scene.
    windowspaceKey_ = Open_Segment("windowspace");
    Set_Camera(Camera{});
    Set_Handedness("left");
    Set_Rendering_Options("depth range = (0,0)");
    Close_Segment();
    axisKey_ = Open_Segment("axis");
    Set_Rendering_Options("depth range = (0,0)");
    Set_Heuristics("exclude bounding");
    Set_Visibility("everything=off");
    Close_Segment();
    Close_Segment();
    ApplyRenderMode();
}

std::string HBaseView::GetDriverPath() const {
    const Segment* segment = database_.Tree().FindSegment(viewKey_);
    return segment ? database_.Tree().PathOf(*segment) : std::string();
}

// Climbs from the segment through its owners, so a key deep below a view leads to that view. The
// stored index is only compared with the addresses of live views and never turned back into a
// pointer.
HBaseView* HBaseView::FindView(const Database& database, Key segment) {
    for (const Item* level = database.Tree().Find(segment); level; level = level->Owner()) {
        const Attributes* attributes = level->LocalAttributes();
        if (!attributes) continue;
        const auto index = attributes->userIndices.find(kViewUserIndex);
        if (index == attributes->userIndices.end()) continue;
        for (HBaseView* view : LiveViews()) {
            // The database and key must match too: an address can be reused by a later view, and
            // the same index on another segment must not count as its view segment.
            if (reinterpret_cast<std::intptr_t>(view) == index->second && &view->GetDatabase() == &database &&
                view->GetViewKey() == level->GetKey()) {
                return view;
            }
        }
    }
    return nullptr;
}

void HBaseView::Init() {
    if (!selection_) selection_ = std::make_unique<HSelectionSet>(this);
    if (!highlight_) highlight_ = std::make_unique<HSelectionSet>(this);
    UpdateAxisTriad();
}

// ---- Window ----

void HBaseView::SetWindowSize(int width, int height) {
    // A 0 x 0 window is stored as 1 x 1, so code that divides by the size does not meet zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    database_.SetWindowSize(viewKey_, {width_, height_});
    database_.SetMeasureWindow({width_, height_});
    UpdateAxisTriad();
}

namespace {

std::string ColourText(const HPoint& c) {
    return sys::FormatC("(r=%g g=%g b=%g)", static_cast<double>(c.x), static_cast<double>(c.y), static_cast<double>(c.z));
}

}  // namespace

void HBaseView::SetWindowColor(const HPoint& top, const HPoint& bottom, bool) {
    OpenScope open(database_, viewKey_);
    // The two colour names carry the gradient: windows is the top and window contrast the bottom,
    // and GetWindowColor reads them back the same way. Equal colours give a solid background.
    Set_Color("windows=" + ColourText(top) + ",window contrast=" + ColourText(bottom));
    Set_Window_Pattern(top == bottom ? "solid" : "Down");
}

void HBaseView::SetWindowColor(const HPoint& colour, bool emitMessage) { SetWindowColor(colour, colour, emitMessage); }

void HBaseView::GetWindowColor(HPoint& top, HPoint& bottom) const {
    const Segment* segment = database_.Tree().FindSegment(viewKey_);
    if (!segment) return;
    const NetResolver net = NetResolver::ForItem(*segment);
    const auto colourOf = [&](std::string_view kind) {
        const MaterialColour colour = net.Colour(kind);
        // A colour that is not set, or is a texture, reads as white.
        return colour.diffuse && !colour.diffuse->texture ? HPoint{colour.diffuse->rgb.r, colour.diffuse->rgb.g, colour.diffuse->rgb.b}
                                                          : HPoint{1, 1, 1};
    };
    top = colourOf("windows");
    bottom = colourOf("window contrast");
}

// ---- Light ----

void HBaseView::SetLightCount(int count) {
    lightCount_ = count;
    SetupLights();
}

void HBaseView::SetLightScaling(float scaling) {
    lightScaling_ = scaling;
    SetupLights();
}

void HBaseView::SetLightFollowsCamera(bool follows) {
    lightFollowsCamera_ = follows;
    SetupLights();
}

// ---- Redraw ----

void HBaseView::Update() {
    if (suppressUpdate_) {
        // Requests made while suppressed fold into this one flag: ten calls to Update lead to a
        // single repaint when suppression ends.
        updatePending_ = true;
        return;
    }
    // Cleared before the callback, so that a request made and suppressed during the repaint stays
    // recorded.
    updatePending_ = false;
    if (repaint_) repaint_(*this);
}

void HBaseView::ForceUpdate() {
    {
        UseDatabase use(database_);
        // The mark is put in the database before Update is called, so it is there for RenderView
        // to take even when the repaint itself is held back.
        Control_Update_By_Key(viewKey_, "redraw everything");
    }
    Update();
}

void HBaseView::SetSuppressUpdate(bool suppress) {
    suppressUpdate_ = suppress;
    // Suppression is a flag and not a count: one call with false ends it, however many calls with
    // true came before.
    if (!suppress && updatePending_) Update();
}

// ---- Operators and events ----

void HBaseView::SetOperator(HBaseOperator* op) {
    // Resetting to the pointer already held would destroy the operator and keep its address. The
    // view takes ownership of op and gives up the one before.
    if (op == operator_.get()) return;
    router_->Forget();
    operator_.reset(op);
}

void HBaseView::SetAxisManipulateOperator(HBaseOperator* op) {
    if (op == axisOperator_.get()) return;
    router_->Forget();
    axisOperator_.reset(op);
}

int HBaseView::HandleEvent(HEventInfo& event) {
    return events_.GetEventListenerManager(HMouseListener::GetType())->Dispatch(event);
}

// ---- Selection ----

void HBaseView::SetSelection(HSelectionSet* selection) {
    // The view takes ownership; passing the set it already holds changes nothing.
    if (selection != selection_.get()) selection_.reset(selection);
}

void HBaseView::SetViewSelectionLevel(int level) {
    selectionLevel_ = level;
    OpenScope open(database_, viewKey_);
    Set_Heuristics(level == HSelectionLevelEntity ? "selection level = entity" : "selection level = segment");
}

void HBaseView::SetVisibilitySelectionMode(bool on) {
    visualSelection_ = on;
    OpenScope open(database_, viewKey_);
    Set_Heuristics(on ? "visual selection = on" : "visual selection = off");
}

void HBaseView::SetRelatedSelectionLimit(int limit) {
    relatedLimit_ = limit;
    OpenScope open(database_, viewKey_);
    Set_Heuristics(limit < 0 ? std::string("no related selection limit")
                             : "related selection limit = " + std::to_string(limit));
}

}  // namespace plat::scene
