#include "scratch_reference.h"

#include <array>
#include <memory>
#include <vector>

#include "cutting/cut_pass.h"
#include "cutting/mesh_rebuild.h"
#include "files/file_object.h"
#include "frame/compute_mode_command.h"
#include "frame/document.h"
#include "frame/library_folder.h"
#include "frame/tq_application.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "operators/displayed_faces.h"
#include "setup/material.h"
#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"
#include "shapes/structured_grid.h"
#include "shapes/structured_mesh.h"

namespace fs = std::filesystem;

namespace journey {

namespace {

constexpr int kPlaneStrain = 2;
// The first surface-load channel, whose pressure the load dialog's x fields set.
constexpr const char* kFirstChannel = "111";

// The compute command's writers without its questions.
class InputWriter : public CComputeModeCommand {
public:
    bool Write(CFileObject& file, const fs::path& folder) const { return WriteInputFiles(file, folder); }
};

template <class Record>
Record& RecordOf(CMaterial& material) {
    if (auto* record = dynamic_cast<Record*>(material.FindByPropName(Record::DisplayName()))) return *record;
    return static_cast<Record&>(*material.AddTirnMatrialProp(std::make_unique<Record>()));
}

// The values typed into the material's strength and deformation records;
// a material new to the table gets those two records, as the material
// dialog gives them.
void GiveValues(CMaterialTable& table, int id, const ScratchMaterial& values) {
    CMaterial* material = table.FindMaterialById(id);
    if (material == nullptr) material = table.AddMaterial(std::make_unique<CMaterial>(id));
    RecordOf<CTirnQDParamProp>(*material).m_dC0 = values.cohesion;
    auto& deformation = RecordOf<CTirnBXAndWLProp>(*material);
    deformation.m_dE = values.modulus;
    deformation.m_dPoisson = values.poisson;
}

bool Mesh(CFileObject& file, const ScratchModel& model) {
    const auto side = static_cast<float>(model.side);
    const std::array<HPoint, 4> square{HPoint{0, 0, 0}, HPoint{side, 0, 0}, HPoint{side, side, 0}, HPoint{0, side, 0}};
    const auto grid = structured_grid::RectangleGrid(square, static_cast<float>(model.edge));
    if (!grid || BuildStructuredMesh(file, *grid) != StructuredMeshResult::Built) return false;
    file.BuildModel();
    return true;
}

// The circle's elements take material 2, the mesh cut along it first.
bool CutCircle(CTqDocument& document, CFileObject& file, const ScratchModel& model) {
    // As the circle's dialog hands its typed values on: in single precision.
    const MPoint3 centre(static_cast<float>(model.centreX), static_cast<float>(model.centreY), 0);
    const double radius = static_cast<float>(model.radius);
    std::vector<int> inside;
    CutDataSet(document, file, [&](const CElement& element, OutlineCutPass& pass) {
        element.IsCrossElementByCircle(centre, radius, MPoint3(0, 0, 1), pass);
    }, inside);
    for (int id : inside) {
        if (CElement* element = file.GetElementTable()->GetElementById(id)) element->SetMaterialId(2);
    }
    return !inside.empty();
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
    // The document's log goes beside the input, not beside the built library.
    OverrideTqLibraryFolder(inputFolder.parent_path());
    bool written = false;
    {
        CTqApplication app;
        CTqDocument document;
        app.setActiveDocument(&document);
        CFileObject* file = document.AppendFileObjToList(document.BuildFile(""));
        if (Mesh(*file, model) && CutCircle(document, *file, model)) {
            for (int id : {1, 2}) GiveValues(*file->GetMaterialTable(), id, model.materials[id - 1]);
            Conditions(*file, model);
            file->SetAnsisTypeValue(kPlaneStrain);
            // The x pressure and its increment typed, the load steps typed;
            // the displacement rates and their steps as the dialog shows them.
            file->SetLoadControlData({model.pressure, 0, 0, model.pressure / model.steps, 0, 0, 1e-6, 1000,
                                      static_cast<double>(model.steps), 1e-4, 10});
            file->SetCommonLoadControl(1);
            fs::create_directories(inputFolder);
            written = InputWriter().Write(*file, inputFolder);
        }
    }
    OverrideTqLibraryFolder(std::nullopt);
    return written;
}

}  // namespace journey
