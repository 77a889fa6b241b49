#pragma once
// The view stack of an 800 x 400 view with the program's camera manipulator,
// data sets drawn as boxes, and mouse events sent through the view's event
// manager. The key table is cleared before and after each test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "platform/scene/camera.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/event_info.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "view_stack_fixture.h"

namespace operators_test {

namespace scene = plat::scene;

class OperatorView : public view_test::ViewStack {
protected:
    OperatorView() {
        plat::ui::Desktop::Get().Keys().Clear();
        Init();
    }
    ~OperatorView() override { plat::ui::Desktop::Get().Keys().Clear(); }

    // A data set drawn as a red box from `min` to `max` (`threeD`) or as a
    // square in the plane z = min.z, made the current one.
    CFileObject* AddBox(scene::Point min, scene::Point max, bool threeD) {
        CFileObject* file = document_.AppendFileObjToList(document_.BuildFile(""));
        file->SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        document_.SetCurrentFile(file->GetFileID());
        EXPECT_TRUE(scene::Open_Segment_By_Key(document_.GetRootKey()));
        const scene::Key key = scene::Open_Segment("FileObj_" + std::to_string(file->GetFileID()));
        scene::Set_Color("faces=red,edges=black");
        scene::Set_Visibility("faces=on,edges=on");
        if (threeD) {
            const scene::Point points[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z},
                                            {min.x, max.y, min.z}, {min.x, min.y, max.z}, {max.x, min.y, max.z},
                                            {max.x, max.y, max.z}, {min.x, max.y, max.z}};
            const int faces[30] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                   4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
            scene::Insert_Shell(8, points, 30, faces);
        } else {
            const scene::Point points[4] = {
                {min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z}, {min.x, max.y, min.z}};
            const int faces[5] = {4, 0, 1, 2, 3};
            scene::Insert_Shell(4, points, 5, faces);
        }
        scene::Close_Segment();
        scene::Close_Segment();
        file->SetKey(key);
        return file;
    }

    // The 2 x 2 x 2 brick about (2, 2, 2), seen from the iso side and fitted.
    CFileObject* ShowBrick() {
        CFileObject* file = AddBox({1, 1, 1}, {3, 3, 3}, true);
        view_.SetProjMode(scene::ProjOrthographic);
        view_.SetViewMode(scene::HViewIso, false, false);
        modelView_->OnViewZoomwindow();
        return file;
    }

    int Send(scene::HEventType type, int x, int y, unsigned flags = 0) {
        scene::HEventInfo event(&view_);
        event.SetPoint(type, x, y, flags);
        return view_.HandleEvent(event);
    }
    // A drag with one button from one pixel to another in `steps` moves.
    void Drag(scene::HEventType down, unsigned button, int x0, int y0, int x1, int y1, int steps = 4) {
        Send(down, x0, y0, button);
        for (int i = 1; i <= steps; ++i) {
            Send(scene::HE_MouseMove, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, button);
        }
        Send(static_cast<scene::HEventType>(down + 1), x1, y1, 0);
    }

    scene::Camera CurrentCamera() const {
        scene::Camera camera;
        view_.GetCamera(camera);
        return camera;
    }
    // Where a world point is in the window (local window coordinates).
    scene::Point InWindow(const scene::Point& world) {
        scene::Point out;
        EXPECT_TRUE(scene::Open_Segment_By_Key(view_.GetSceneKey()));
        scene::Compute_Coordinates(".", "world", world, "local window", out);
        scene::Close_Segment();
        return out;
    }

    static void HoldKeys(const std::vector<int>& keys) {
        plat::ui::Desktop::Get().Keys().Clear();
        for (int key : keys) plat::ui::Desktop::Get().Keys().SetDown(key, true);
    }
};

inline float Distance(const scene::Point& a, const scene::Point& b) {
    const scene::Point d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace operators_test
