#pragma once
// A view: a window onto a model, with its segments, camera, operators,
// event manager and selection. The view owns a segment tree under its
// driver segment ("?driver/<driver type>/<instance>"):
//
//   <view>                       window colours and pattern; the view's address as user index 4155
//     scene                      the camera, handedness and the render mode's attributes
//       overwrite                what is drawn in the world (the start of selections)
//         lights
//         model                  includes the model segment
//       construction             helpers in world coordinates, left out of bounds
//       bbox                     the box shown while orbiting, left out of bounds
//     windowspace                window coordinates (x, y from -1 to 1), drawn in front
//     axis                       the axis triad, turning with the camera
//
// The window size comes from whoever shows the view (SetWindowSize). Update
// asks that party to redraw (SetRepaintHandler); RenderView (display.h)
// draws the view into a picture.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/camera.h"
#include "platform/scene/database.h"
#include "platform/scene/view/base_operator.h"
#include "platform/scene/view/event_manager.h"
#include "platform/scene/view/io_manager.h"
#include "platform/scene/view/selection_set.h"
#include "platform/scene/view/view_modes.h"

namespace plat::scene {

class HBaseModel;
using HCamera = Camera;
using HPoint = Point;

// The user index under which a view's segment holds the view's address.
inline constexpr long kViewUserIndex = 4155;

class HBaseView {
public:
    // The view lives in the model's database (the current one without a
    // model). `driverType` names the driver segment's folder ("opengl";
    // "software" when null), `instanceName` the segment ("window0",
    // "window1", ... when null); `driverPath` gives the whole path instead.
    // The window handles and the other texts are kept for the kit's
    // signature only: a realisation shows the view through RenderView.
    HBaseView(HBaseModel* model, const char* alias = nullptr, const char* driverType = nullptr,
              const char* instanceName = nullptr, void* windowHandle = nullptr, void* colormap = nullptr,
              void* clipOverride = nullptr, void* windowHandle2 = nullptr, const char* driverPath = nullptr);
    virtual ~HBaseView();
    HBaseView(const HBaseView&) = delete;
    HBaseView& operator=(const HBaseView&) = delete;

    // Gives the view its default selection sets and draws its axis triad.
    virtual void Init();

    HBaseModel* GetModel() const { return model_; }
    Database& GetDatabase() const { return database_; }
    const std::string& GetDriverType() const { return driverType_; }
    std::string GetDriverPath() const;

    Key GetViewKey() const { return viewKey_; }
    Key GetSceneKey() const { return sceneKey_; }
    Key GetOverwriteKey() const { return overwriteKey_; }
    Key GetLightsKey() const { return lightsKey_; }
    Key GetModelIncludeKey() const { return modelIncludeKey_; }
    Key GetConstructionKey() const { return constructionKey_; }
    Key GetBBoxKey() const { return bboxKey_; }
    Key GetWindowspaceKey() const { return windowspaceKey_; }
    Key GetAxisTriadKey() const { return axisKey_; }

    // ---- Window ----
    // The window's size in pixels; 1000 x 1000 until set. Text is measured
    // for this window too.
    void SetWindowSize(int width, int height);
    int GetWindowWidth() const { return width_; }
    int GetWindowHeight() const { return height_; }
    // Window colours: the top and bottom of a gradient ("windows" and
    // "window contrast" with the window pattern "Down"), or one colour.
    void SetWindowColor(const HPoint& top, const HPoint& bottom, bool emitMessage = false);
    void SetWindowColor(const HPoint& colour, bool emitMessage = false);
    void GetWindowColor(HPoint& top, HPoint& bottom) const;

    // ---- Camera ----
    // The scene's camera.
    void GetCamera(HCamera& camera) const;
    void SetCamera(const HCamera& camera);
    // Called before an operator starts moving the camera.
    virtual void PrepareForCameraChange() {}
    // Called whenever the camera changed: turns the axis triad with it;
    // with `emitMessage` the camera-changed callback hears of it.
    virtual void CameraPositionChanged(bool emitMessage = false, bool smoothTransition = false);
    void SetCameraChangedCallback(std::function<void(HBaseView&)> callback) { cameraChanged_ = std::move(callback); }
    // ProjMode: the scene camera's projection.
    void SetProjMode(int mode);
    int GetProjMode() const;
    // ViewMode: a standard direction about the current target.
    void SetViewMode(int mode, bool smoothTransition = false, bool emitMessage = true);
    int GetViewMode() const { return viewMode_; }
    // Zoom to fit: the camera keeps its direction and looks at the box
    // around the segment (or geometry) of the key, in world coordinates,
    // which then fills the fit area (the whole window unless set) in one
    // direction, less the area's margin. Nothing changes for an empty segment.
    void FitSelection(Key key, bool smoothTransition = false);
    // The part of the window that fits fill, in window units (-1 to 1 from
    // left to right and bottom to top), and the margin kept free inside it
    // on every side, as a fraction of its width and height. An empty area
    // stands for the whole window.
    void SetFitArea(float left, float bottom, float right, float top, float margin);
    // The same for everything in the overwrite segment.
    void FitWorld(bool smoothTransition = false);
    // Divides the field by `factor` (above 1 zooms in).
    void ZoomCamera(double factor);
    // HandednessMode of the world.
    void SetHandedness(int handedness, bool emitMessage = false);
    int GetHandedness() const { return handedness_; }

    // ---- How it is drawn ----
    void SetRenderMode(int mode, bool emitMessage = false);
    int GetRenderMode() const { return renderMode_; }
    // The faces' colour in the hidden-line render modes.
    void SetFakeHLRColor(const HPoint& colour);
    // Light: the count (0 draws faces unlit), scaling and whether the light
    // follows the camera are kept for the renderer's light (RenderView),
    // which always follows the camera; each change calls SetupLights.
    void SetLightCount(int count);
    int GetLightCount() const { return lightCount_; }
    void SetLightScaling(float scaling);
    float GetLightScaling() const { return lightScaling_; }
    void SetLightFollowsCamera(bool follows);
    bool GetLightFollowsCamera() const { return lightFollowsCamera_; }
    // Where a view that keeps lights of its own in the lights segment sets
    // them up after a light setting changed; the renderer's light needs nothing.
    virtual void SetupLights() {}
    // AxisMode of the axis triad.
    void SetAxisMode(int mode);
    int GetAxisMode() const { return axisMode_; }

    // ---- Redraw ----
    // Asks for a redraw unless updates are suppressed (then it follows when
    // they are allowed again).
    void Update();
    // Drops what may be kept from earlier frames ("redraw everything") and updates.
    void ForceUpdate();
    void SetSuppressUpdate(bool suppress);
    bool GetSuppressUpdate() const { return suppressUpdate_; }
    // Who shows the view: called for each update.
    void SetRepaintHandler(std::function<void(HBaseView&)> handler) { repaint_ = std::move(handler); }

    // ---- Operators and events ----
    HEventManager* GetEventManager() { return &events_; }
    // The view's operator (it gets mouse events after the listeners of
    // higher priority) and the one that works while the mouse is on the
    // axis triad. The view owns both; setting another deletes the previous.
    void SetOperator(HBaseOperator* op);
    HBaseOperator* GetOperator() const { return operator_.get(); }
    HBaseOperator* GetCurrentOperator() const { return operator_.get(); }
    void SetAxisManipulateOperator(HBaseOperator* op);
    HBaseOperator* GetAxisManipulateOperator() const { return axisOperator_.get(); }
    // Sends an event to the mouse listeners (operators included).
    int HandleEvent(HEventInfo& event);
    void SetInvertMouseWheelZoom(bool invert) { invertWheel_ = invert; }
    bool GetInvertMouseWheelZoom() const { return invertWheel_; }

    // ---- Selection ----
    // The view owns its selection set; setting another deletes the previous.
    void SetSelection(HSelectionSet* selection);
    HSelectionSet* GetSelection() const { return selection_.get(); }
    // A second set for what is highlighted as the mouse passes over it.
    HSelectionSet* GetHighlightSelection() const { return highlight_.get(); }
    // HSelectLevel of the selections computed in the view (heuristics
    // "selection level" of the view segment).
    void SetViewSelectionLevel(int level);
    int GetViewSelectionLevel() const { return selectionLevel_; }
    // Heuristics "visual selection" of the view segment: only what can be seen.
    void SetVisibilitySelectionMode(bool on);
    bool GetVisibilitySelectionMode() const { return visualSelection_; }
    void SetRelatedSelectionLimit(int limit);
    int GetRelatedSelectionLimit() const { return relatedLimit_; }

    // ---- Output ----
    // Writes through the handler: a picture of the scene (image style), or
    // the options' key (the scene without one) for a model handler. Pictures
    // are options->outputWidth x outputHeight pixels (else the window size
    // in inches times the resolution); HIO_BadOptions without a size.
    virtual HFileIOResult FileOutput(const std::filesystem::path& file, HOutputHandler* handler,
                                     HOutputHandlerOptions* options);

    // The view of a segment: the view that owns it or one above it; null
    // for segments outside every live view.
    static HBaseView* FindView(const Database& database, Key segment);

private:
    void MakeSegments(const char* driverType, const char* instanceName, const char* driverPath);
    void ApplyRenderMode();
    void UpdateAxisTriad();
    void FitBox(const Box& worldBox);
    class OperatorRouter;

    Database& database_;
    HBaseModel* model_;
    std::string driverType_;
    Key viewKey_ = kNoKey, sceneKey_ = kNoKey, overwriteKey_ = kNoKey, lightsKey_ = kNoKey, modelIncludeKey_ = kNoKey,
        constructionKey_ = kNoKey, bboxKey_ = kNoKey, windowspaceKey_ = kNoKey, axisKey_ = kNoKey;
    int width_ = 1000, height_ = 1000;
    struct FitArea {
        float left = -1, bottom = -1, right = 1, top = 1, margin = 0;
    } fitArea_;
    int viewMode_ = HViewNone;
    int renderMode_ = HRenderGouraud;
    int handedness_ = HandednessLeft;
    int axisMode_ = AxisOff;
    int lightCount_ = 2;
    float lightScaling_ = 1;
    bool lightFollowsCamera_ = true;
    HPoint fakeHlrColour_{1, 1, 1};
    bool hiddenLineApplied_ = false;   // the scene's faces colour is the hidden-line colour
    std::string savedFacesColour_;     // the scene's own faces colour before that
    bool axisBuilt_ = false;
    bool suppressUpdate_ = false;
    bool updatePending_ = false;
    bool invertWheel_ = false;
    int selectionLevel_ = HSelectionLevelSegment;
    bool visualSelection_ = false;
    int relatedLimit_ = 0;
    std::function<void(HBaseView&)> repaint_;
    std::function<void(HBaseView&)> cameraChanged_;
    HEventManager events_;
    std::unique_ptr<OperatorRouter> router_;
    std::unique_ptr<HBaseOperator> operator_;
    std::unique_ptr<HBaseOperator> axisOperator_;
    std::unique_ptr<HSelectionSet> selection_;
    std::unique_ptr<HSelectionSet> highlight_;
};

}  // namespace plat::scene
