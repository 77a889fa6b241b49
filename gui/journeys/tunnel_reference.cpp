/*
 * Builds the tunnel model directly in a data set from the journey's constants and writes the
 * solver input folder from it. One callback, run through WithReferenceDataSet, carries the same
 * CFileObject through the steps. The mesh comes first, since the cut and the held nodes work on
 * it, and the write comes last. A failed mesh, cut, bolt file or write makes the result false.
 */
#include "tunnel_reference.h"

#include <fstream>

#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "reference_building.h"
#include "setup/anchor_bar_file.h"
#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"
#include "setup/tirn_load_ctrol_data.h"
#include "tunnel_model.h"

namespace fs = std::filesystem;

namespace journey {

namespace {

using namespace tunnel;

// The values typed into the material's strength and deformation records.
void GiveValues(CFileObject& file, int id, const Rock& rock) {
    CMaterial& material = MaterialWithRecords(file, id);
    auto& strength = RecordOf<CTirnQDParamProp>(material);
    strength.m_dC0 = rock.cohesion;
    strength.m_dPhi0 = rock.friction;
    strength.m_dT0 = rock.tension;
    auto& deformation = RecordOf<CTirnBXAndWLProp>(material);
    deformation.m_dE = rock.modulus;
    deformation.m_dPoisson = rock.poisson;
}

// The bottom edge's nodes held in x and y, the sides' nodes above it in x.
void HoldBoundaries(CFileObject& file) {
    for (CCell* node : file.GetCellTable()->GetCellList()) {
        if (node == nullptr) continue;
        const MPoint3 at = node->GetCellPoint();
        // A bottom corner such as (0, 0) takes this branch and is held both ways; the top corner
        // (0, 40) falls to the next one and is held in x alone.
        if (at.y == 0) {
            (*file.GetSelectCellsUxDatas())[node->GetCellId()] = 0;
            (*file.GetSelectCellsUyDatas())[node->GetCellId()] = 0;
        } else if (at.x == 0 || at.x == kSide) {
            (*file.GetSelectCellsUxDatas())[node->GetCellId()] = 0;
        }
    }
}

// The in-situ stress field and one group of bands taking the tunnel's
// material in its stages, the total the sum of the group's steps.
void StressAndExcavate(CFileObject& file) {
    CTirnLoadCtrolData& scheme = *file.GetLoadCtrolData2();
    scheme.m_nStressMode = 1;
    scheme.m_dSxx = kStressX;
    scheme.m_dSyy = kStressY;
    scheme.m_dSzz = scheme.m_dSxy = scheme.m_dSyz = scheme.m_dSzx = 0;
    // One row covers both stages: from y = 23 with a step of -3 the bands run 23 to 20, then 20 to
    // 17. With a single group, the scheme's total below must equal this group's step count.
    CtrolDataKW group;
    group.m_dStepCount = kStages;
    group.AppendRow(kExcavatedMaterial, kBandAxis, kBandStart, kBandStep);
    scheme.Clear();
    scheme.AppendKWData(&group);
    scheme.m_dTotalSteps = kStages;
    file.SetCommonLoadControl(0);
}

bool InsertBolts(CFileObject& file, const fs::path& folder) {
    const fs::path bolts = folder / "radial_bolts.txt";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the reader opens the file.
    std::ofstream(bolts) << RadialBoltFile();
    return ReadAnchorBarFileInto(bolts, file) == AnchorBarFileRead::Read;
}

}  // namespace

bool WriteTunnelReferenceInput(const fs::path& inputFolder) {
    return WithReferenceDataSet(inputFolder, [&](CTqDocument& document, CFileObject& file) {
        if (!MeshSquare(file, kSide, kEdge) || !CutCircle(document, file, kCentre, kCentre, kRadius)) return false;
        GiveValues(file, 1, kSandstone);
        GiveValues(file, 2, kCore);
        auto& heterogeneity = RecordOf<CTirnFJZXXParamProp>(*file.GetMaterialTable()->FindMaterialById(1));
        heterogeneity.m_bHomogeneous = false;
        heterogeneity.m_dHomogeneityM = kHomogeneity;
        HoldBoundaries(file);
        StressAndExcavate(file);
        // The bolt file goes beside the input folder, and an ofstream creates no folders, so the
        // parent has to exist first.
        fs::create_directories(inputFolder.parent_path());
        return InsertBolts(file, inputFolder.parent_path()) && WriteInputFolder(file, inputFolder);
    });
}

}  // namespace journey
