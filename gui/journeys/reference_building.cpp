/*
 * Builds a model in memory by calling the library directly and writes its solver input folder.
 * WithReferenceDataSet owns the application, document and data set for the length of one callback,
 * and the other functions work on the data set handed to that callback. Meshing comes before
 * cutting, because the cut works on elements already there. The folder is written last, from what
 * the data set then holds.
 */
#include "reference_building.h"

#include <array>
#include <vector>

#include "cutting/cut_pass.h"
#include "cutting/mesh_rebuild.h"
#include "files/file_object.h"
#include "frame/compute_mode_command.h"
#include "frame/document.h"
#include "frame/library_folder.h"
#include "frame/tq_application.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"
#include "shapes/structured_grid.h"
#include "shapes/structured_mesh.h"

namespace fs = std::filesystem;

namespace journey {

namespace {

// The compute command's writers without its questions.
class InputWriter : public CComputeModeCommand {
public:
    bool Write(CFileObject& file, const fs::path& folder) const { return WriteInputFiles(file, folder); }
};

}  // namespace

bool WithReferenceDataSet(const fs::path& inputFolder, const std::function<bool(CTqDocument&, CFileObject&)>& build) {
    // The document's log goes beside the input, not beside the built library.
    OverrideTqLibraryFolder(inputFolder.parent_path());
    // The inner block destroys the document and then the application before the folder override is
    // lifted. Nothing that build takes from them may be kept after it returns.
    bool built = false;
    {
        CTqApplication app;
        CTqDocument document;
        app.setActiveDocument(&document);
        CFileObject* file = document.AppendFileObjToList(document.BuildFile(""));
        built = build(document, *file);
    }
    OverrideTqLibraryFolder(std::nullopt);
    return built;
}

bool MeshSquare(CFileObject& file, double side, double edge) {
    const auto corner = static_cast<float>(side);
    const std::array<HPoint, 4> square{HPoint{0, 0, 0}, HPoint{corner, 0, 0}, HPoint{corner, corner, 0},
                                       HPoint{0, corner, 0}};
    const auto grid = structured_grid::RectangleGrid(square, static_cast<float>(edge));
    // The grid is tested first, so an empty one is never dereferenced. After either refusal
    // BuildModel is not run.
    if (!grid || BuildStructuredMesh(file, *grid) != StructuredMeshResult::Built) return false;
    file.BuildModel();
    return true;
}

bool CutCircle(CTqDocument& document, CFileObject& file, double centreX, double centreY, double radius) {
    // As the circle's dialog hands its typed values on: in single precision.
    const MPoint3 centre(static_cast<float>(centreX), static_cast<float>(centreY), 0);
    // Rounding to float and widening again changes the value slightly: 0.1 becomes about
    // 0.1000000015.
    const double cut = static_cast<float>(radius);
    std::vector<int> inside;
    CutDataSet(document, file, [&](const CElement& element, OutlineCutPass& pass) {
        element.IsCrossElementByCircle(centre, cut, MPoint3(0, 0, 1), pass);
    }, inside);
    for (int id : inside) {
        if (CElement* element = file.GetElementTable()->GetElementById(id)) element->SetMaterialId(2);
    }
    return !inside.empty();
}

CMaterial& MaterialWithRecords(CFileObject& file, int id) {
    CMaterialTable& table = *file.GetMaterialTable();
    CMaterial* material = table.FindMaterialById(id);
    if (material == nullptr) material = table.AddMaterial(std::make_unique<CMaterial>(id));
    // Called for their side effect: a material already in the table also gets whichever record it
    // lacks, while records it has keep their values.
    RecordOf<CTirnQDParamProp>(*material);
    RecordOf<CTirnBXAndWLProp>(*material);
    return *material;
}

bool WriteInputFolder(CFileObject& file, const fs::path& inputFolder) {
    // An existing folder is accepted; a failure to create one throws instead of returning false.
    fs::create_directories(inputFolder);
    return InputWriter().Write(file, inputFolder);
}

}  // namespace journey
