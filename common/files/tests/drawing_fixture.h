#pragma once
// A document with one current data set and a model view on a program view
// of 800 x 400 pixels without a window, so that data sets can draw
// themselves. Refusals of the scene database are collected in log_.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/contour_data.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_selection_set.h"
#include "mesh/cell.h"
#include "mesh/tests/mesh_fixture.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"

namespace drawing_test {

namespace scene = plat::scene;

class DrawingFixture : public mesh_test::MeshFixture {
protected:
    DrawingFixture() {
        scene_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        view_.Init();
        view_.SetSelection(new HTqSelectionSet(&view_, false));
        view_.SetWindowSize(800, 400);
        auto* modelView = new CTqModelView(&document_);
        document_.setModelView(modelView);
        modelView->setTqBaseView(&view_);
        modelView->init();
        document_.BuildHoops();
    }
    // The model view's sheet and logos live in the scene, so it goes while the scene is there.
    ~DrawingFixture() override { document_.setModelView(nullptr); }

    // Replaces the data sets by one new, empty data set.
    void Renew() {
        document_.ClearFile();
        file_ = document_.AppendFileObjToList(document_.BuildFile("model.3dtirn"));
        cells_ = file_->GetCellTable();
        elements_ = file_->GetElementTable();
        cells_->SetCellSize(kSlots);
        elements_->SetElementSize(kSlots);
    }

    // A row of n unit quadrilaterals in the plane z = 0.
    void AddPlate(int n) {
        for (int i = 0; i <= n; ++i) {
            AddNode(1 + i, i, 0, 0);
            AddNode(2 + n + i, i, 1, 0);
        }
        for (int i = 0; i < n; ++i) AddElement(i + 1, {1 + i, 2 + i, 3 + n + i, 2 + n + i});
    }

    // A node variable of the current data set with a value per node, at the
    // next position of the nodes' values.
    void AddNodeVariable(const std::string& name, const std::function<double(const CCell&)>& valueOf) {
        CContourData* variable = file_->GetContourDatas()->CreateContourData(name);
        for (CCell* cell : cells_->GetCellList()) {
            if (cell == nullptr) continue;
            cell->resizeCellData(variable->GetIndex());
            const double value = valueOf(*cell);
            cell->AddCellData(value);
            variable->UpdateMinMaxValue(value);
        }
    }

    // The boundary faces become the visible faces, as after reading.
    void Seal() { elements_->SignElementFace(); }
    // The document's road after reading: variables, colour bar, drawing, shown.
    void Complete() {
        Seal();
        document_.OpenFileCompleted(file_);
    }
    void Draw() {
        Seal();
        file_->BuildHoops();
    }

    std::vector<scene::Point> ShellPoints() const {
        std::vector<scene::Point> points;
        std::vector<int> faces;
        scene::Show_Shell(file_->GetShellKey(), points, faces);
        return points;
    }
    std::vector<int> ShellFaceList() const {
        std::vector<scene::Point> points;
        std::vector<int> faces;
        scene::Show_Shell(file_->GetShellKey(), points, faces);
        return faces;
    }
    int ShellFaceCount() const {
        int count = 0;
        scene::Show_Shell_Face_Count(file_->GetShellKey(), count);
        return count;
    }

    // How many items of the type the segment (a path below the data set's segment) holds.
    int CountIn(const std::string& segment, const std::string& type) const {
        const std::string path = scene::Show_Segment(file_->GetKey()) + "/" + segment;
        int count = 0;
        scene::Begin_Contents_Search(path, type);
        scene::Show_Contents_Count(count);
        scene::End_Contents_Search();
        return count;
    }

    // A net visibility at a segment.
    static std::string NetVisibility(scene::Key segment, const std::string& kind) {
        scene::Open_Segment_By_Key(segment);
        const std::string visibility = scene::PShow_One_Net_Visibility(kind);
        scene::Close_Segment();
        return visibility;
    }

    scene::Database scene_;
    scene::UseDatabase useScene_{scene_};
    std::vector<std::string> log_;
    HTqBaseModel model_;
    HTqBaseView view_{&model_, nullptr, "opengl"};
};

}  // namespace drawing_test
