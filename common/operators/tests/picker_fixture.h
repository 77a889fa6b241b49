#pragma once
// The boundary-condition dialog and the node-selection dialog on a drawn,
// fitted mesh in an 800 x 400 view; mouse events are pixel positions sent
// through the view's event manager.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/tq_resource_guard.h"
#include "operators/rectangle_picker.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/event_info.h"
#include "platform/ui/desktop.h"
#include "setup/dlg_select_cell_node.h"
#include "setup/tests/boundary_fixture.h"

namespace operators_test {

namespace scene = plat::scene;

struct Pixel {
    int x, y;
};

class PickerView : public setup_test::BoundaryFixture {
protected:
    static constexpr unsigned kL = scene::MVO_LBUTTON;
    static constexpr unsigned kM = scene::MVO_MBUTTON;
    static constexpr unsigned kR = scene::MVO_RBUTTON;

    CTqModelView* ModelView() const { return document_.getModelView(); }

    // The data set drawn with its faces shown, the view fitted to it from
    // the iso side (3D) or from the front (2D, or 3D with `front`), and the
    // dialog opened.
    void Show(bool threeD, bool front = false) {
        file_->SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        document_.GetShowProp().m_nContour = 1;
        Draw();
        file_->ShowFile(1);
        view_.SetProjMode(scene::ProjOrthographic);
        view_.SetViewMode(threeD && !front ? scene::HViewIso : scene::HViewXY, false, false);
        ModelView()->OnViewZoomwindow();
        Open();
    }

    scene::Point InWindow(const scene::Point& world) const {
        scene::Point out;
        EXPECT_TRUE(scene::Open_Segment_By_Key(view_.GetSceneKey()));
        scene::Compute_Coordinates(".", "world", world, "local window", out);
        scene::Close_Segment();
        return out;
    }
    Pixel PixelOf(const scene::Point& world) const {
        scene::Point out;
        EXPECT_TRUE(scene::Open_Segment_By_Key(view_.GetSceneKey()));
        scene::Compute_Coordinates(".", "world", world, "local pixels", out);
        scene::Close_Segment();
        return {static_cast<int>(std::lround(out.x)), static_cast<int>(std::lround(out.y))};
    }

    int Send(scene::HEventType type, Pixel at, unsigned flags = 0) {
        scene::HEventInfo event(&view_);
        event.SetPoint(type, at.x, at.y, flags);
        return view_.HandleEvent(event);
    }
    void Click(scene::HEventType down, unsigned button, Pixel at) {
        Send(down, at, button);
        Send(static_cast<scene::HEventType>(down + 1), at);
    }
    void LeftClick(Pixel at) { Click(scene::HE_LButtonDown, kL, at); }
    // A drag with one button in four moves.
    void Drag(scene::HEventType down, unsigned button, Pixel from, Pixel to) {
        Send(down, from, button);
        for (int i = 1; i <= 4; ++i) {
            Send(scene::HE_MouseMove, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}, button);
        }
        Send(static_cast<scene::HEventType>(down + 1), to);
    }
    void LeftDrag(Pixel from, Pixel to) { Drag(scene::HE_LButtonDown, kL, from, to); }
    // A rectangle a few pixels round the window points of the world points.
    void DragAround(std::initializer_list<scene::Point> points, int margin = 4) {
        int minX = 1 << 20, minY = 1 << 20, maxX = -(1 << 20), maxY = -(1 << 20);
        for (const scene::Point& p : points) {
            const Pixel at = PixelOf(p);
            minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
            minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
        }
        LeftDrag({minX - margin, minY - margin}, {maxX + margin, maxY + margin});
    }

    plat::scene::HBaseOperator* Installed() const { return view_.GetTqOperator(); }
    template <class Picker>
    Picker* InstalledAs() const {
        return dynamic_cast<Picker*>(view_.GetTqOperator());
    }

    // How many items of the type (e.g. "markers", "polygons", "lines") the
    // picker's "selectMarkers" segment holds; -1 when it has none.
    static int MarkerCount(const CRectanglePicker& picker, const std::string& type) {
        if (picker.GetMarkerKey() == scene::kNoKey) return -1;
        return scene::Show_Existence_By_Key(picker.GetMarkerKey(), type);
    }

    static plat::ui::Cursor Cursor() { return plat::ui::Desktop::Get().GetCursor(); }
    static plat::ui::Cursor Standard(int id) { return plat::ui::LoadStandardCursor(id); }

    // The boundary dialog's check state of a box.
    int Checked(int id) { return dialog_.IsDlgButtonChecked(id); }
};

}  // namespace operators_test
