#include "scratch_reference.h"

#include <vector>

#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "operators/displayed_faces.h"
#include "reference_building.h"
#include "setup/material_prop_kinds.h"

namespace fs = std::filesystem;

namespace journey {

namespace {

constexpr int kPlaneStrain = 2;
// The first surface-load channel, whose pressure the load dialog's x fields set.
constexpr const char* kFirstChannel = "111";

// The values typed into the material's strength and deformation records.
void GiveValues(CFileObject& file, int id, const ScratchMaterial& values) {
    CMaterial& material = MaterialWithRecords(file, id);
    RecordOf<CTirnQDParamProp>(material).m_dC0 = values.cohesion;
    auto& deformation = RecordOf<CTirnBXAndWLProp>(material);
    deformation.m_dE = values.modulus;
    deformation.m_dPoisson = values.poisson;
}

// The bottom edge held in x and y, every element edge on the top under the
// first channel, each as the boundary dialog takes an edge: in the order
// of its element's face.
void Conditions(CFileObject& file, const ScratchModel& model) {
    const CCellTable& cells = *file.GetCellTable();
    for (CCell* node : cells.GetCellList()) {
        if (node == nullptr || node->GetCellPoint().y != 0) continue;
        (*file.GetSelectCellsUxDatas())[node->GetCellId()] = 0;
        (*file.GetSelectCellsUyDatas())[node->GetCellId()] = 0;
    }
    const auto onTop = [&](const CCell* node) { return node != nullptr && node->GetCellPoint().y == model.side; };
    std::vector<int> ids;
    ForEachDisplayedFace(*file.GetElementTable(), [&](CElement* element, int face) {
        ids.clear();
        element->GetFaceIds(face, ids);
        for (std::size_t n = 0; n < ids.size(); ++n) {
            CCell* first = cells.GetCellById(ids[n]);
            CCell* second = cells.GetCellById(ids[(n + 1) % ids.size()]);
            if (!onTop(first) || !onTop(second)) continue;
            file.Get2DStartCellFaceDatas()->push_back(first);
            file.Get2DEndCellFaceDatas()->push_back(second);
            file.Get2DElementFaceDatas()->push_back(element);
            file.Get2DFacesDataValues()->push_back(kFirstChannel);
        }
    });
}

}  // namespace

bool WriteScratchReferenceInput(const ScratchModel& model, const fs::path& inputFolder) {
    return WithReferenceDataSet(inputFolder, [&](CTqDocument& document, CFileObject& file) {
        if (!MeshSquare(file, model.side, model.edge) ||
            !CutCircle(document, file, model.centreX, model.centreY, model.radius))
            return false;
        for (int id : {1, 2}) GiveValues(file, id, model.materials[id - 1]);
        Conditions(file, model);
        file.SetAnsisTypeValue(kPlaneStrain);
        // The x pressure and its increment typed, the load steps typed;
        // the displacement rates and their steps as the dialog shows them.
        file.SetLoadControlData({model.pressure, 0, 0, model.pressure / model.steps, 0, 0, 1e-6, 1000,
                                 static_cast<double>(model.steps), 1e-4, 10});
        file.SetCommonLoadControl(1);
        return WriteInputFolder(file, inputFolder);
    });
}

}  // namespace journey
