#pragma once
// Meshes drawn in an 800 x 400 view as the program draws them, fitted, with
// helpers that find where model points fall in the window.
#include <gtest/gtest.h>

#include "files/tests/drawing_fixture.h"
#include "platform/scene/view/base_view.h"

namespace operators_test {

class MeshView : public drawing_test::DrawingFixture {
protected:
    CTqModelView* ModelView() const { return document_.getModelView(); }

    // The data set drawn and the view fitted to it, looking from the iso
    // side (3D) or from the front (2D).
    void DrawAndFit(bool threeD) {
        file_->SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        document_.GetShowProp().m_nContour = 1;  // faces shown, as with a result open
        Draw();
        file_->ShowFile(1);
        view_.SetProjMode(plat::scene::ProjOrthographic);
        view_.SetViewMode(threeD ? plat::scene::HViewIso : plat::scene::HViewXY, false, false);
        ModelView()->OnViewZoomwindow();
    }

    plat::scene::Point InWindow(const plat::scene::Point& world) const {
        plat::scene::Point out;
        EXPECT_TRUE(plat::scene::Open_Segment_By_Key(view_.GetSceneKey()));
        plat::scene::Compute_Coordinates(".", "world", world, "local window", out);
        plat::scene::Close_Segment();
        return out;
    }
};

}  // namespace operators_test
