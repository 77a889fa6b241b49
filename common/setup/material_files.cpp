// The solver's material files Materials.txt and THM_Material.txt, written
// from the material table in the fixed-width layout that the solver and the
// program's own input-folder readers share.
#include "mesh/solver_files.h"
#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"
#include "setup/solver_file_fields.h"

namespace {

// Wide enough for a negative number in " %.3e": " -1.000e+10" takes exactly 11 characters, and "
// 1.000e+10" takes 10 and is padded by one.
constexpr int kValueWidth = 11;

template <class Kind>
const Kind* FindRecord(const CMaterial& material) {
    // Gives null both when no record has the name and when the one found is of another type, so
    // callers need a single check.
    return dynamic_cast<const Kind*>(material.FindByPropName(Kind::DisplayName()));
}

// 2 for a heterogeneous material, 1 otherwise (also without the record).
int HeterogeneityFlag(const CMaterial& material) {
    const auto* heterogeneity = FindRecord<CTirnFJZXXParamProp>(material);
    return heterogeneity != nullptr && !heterogeneity->m_bHomogeneous ? 2 : 1;
}

// The flags are tested in a fixed order and the first one set decides: brittle gives 0 even if
// softening is set too, and softening (1) wins over ideal plastic (-1) and hardening (3). A
// missing record, or one without any flag, gives 0 like brittle.
int ConstitutiveModelNumber(const CTirnBGModelParamProp* model) {
    if (model == nullptr || model->m_bBrittle) return 0;
    if (model->m_bSoftening) return 1;
    if (model->m_bIdealPlastic) return -1;
    if (model->m_bHardening) return 3;
    return 0;
}

std::string Value(const char* format, double value) { return SolverField(format, value, kValueWidth); }

// The line of one material: id, flag and 20 values, the fixed values
// standing in for a missing record.
std::string MaterialLine(const CMaterial& material, int analysisTypeCode) {
    const auto* deformation = FindRecord<CTirnBXAndWLProp>(material);
    const auto* strength = FindRecord<CTirnQDParamProp>(material);
    const auto* heterogeneity = FindRecord<CTirnFJZXXParamProp>(material);
    const auto* model = FindRecord<CTirnBGModelParamProp>(material);

    // The order of the fields from here on is the file format, as the columns have no names;
    // moving one shifts the meaning of all that follow. The id takes 7 characters, the flag 6 and
    // each of the 20 values 11, so a line whose values fit has 7 + 6 + 220 = 233 characters.
    std::string line = SolverField(" %d", material.GetId(), 7) + SolverField(" %d", HeterogeneityFlag(material), 6);
    line += Value(" %.3e", deformation ? deformation->m_dE : 1.0e10);
    line += Value(" %f", deformation ? deformation->m_dPoisson : 0.3);
    line += Value(" %.3e", deformation ? deformation->m_dThickness : 1.0);
    line += Value(" %.3e", deformation ? deformation->m_dDensity : 2260.0);
    line += Value(" %.3e", strength ? strength->m_dC0 : 1.0e7);
    line += Value(" %.3e", strength ? strength->m_dH : 0.0);
    line += Value(" %.3e", strength ? strength->m_dPhi0 : 15.0);
    line += Value(" %.3e", strength ? strength->m_dCr : 1.0e6);
    line += Value(" %.3e", strength ? strength->m_dT0 : 5.0e6);
    line += Value(" %.3e", strength ? strength->m_dTr : 1.0e5);
    line += Value(" %.3e", strength ? strength->m_dPhir : 48.0);
    line += Value(" %.3e", strength ? strength->m_dJZAngle : 48.0);
    // The integer code is converted to double by Value, so a code of 2 is written as 2.0.
    line += Value(" %.1f", analysisTypeCode);
    line += Value(" %.1f", heterogeneity ? heterogeneity->m_dHomogeneityM : 3.0);
    line += Value(" %.1f", heterogeneity ? heterogeneity->m_dRandomSeed : 10.0);
    line += Value(" %.1f", strength ? strength->GetQFZZParam() : 3.0);
    line += Value(" %.1f", 2.0);  // Gauss order of the solver
    // This one bypasses Value because %d needs an int argument, and Value would pass a double.
    line += SolverField(" %d", ConstitutiveModelNumber(model), kValueWidth);
    line += Value(" %f", model ? model->m_dCohesionLimitStrain : 0.002);
    line += Value(" %f", model ? model->m_dFrictionLimitStrain : 0.004);
    return line + "\n";
}

}  // namespace

std::string CMaterialTable::BuildMaterialsText(int analysisTypeCode) const {
    // The header is the number of materials in 9 characters, followed by an empty line. The cast
    // matches the size to %d.
    std::string text = SolverField(" %d", static_cast<int>(m_mapMaterial.size()), 9) + "\n\n";
    for (const auto& [id, material] : m_mapMaterial) text += MaterialLine(*material, analysisTypeCode);
    return text;
}

std::string CMaterialTable::BuildTHMMaterialText() const {
    std::string text;
    for (const auto& [id, material] : m_mapMaterial) {
        // getTHMDataStr already ends its line, so the added line end leaves an empty line after
        // each material. The flag is 7 characters wide here, against 6 in Materials.txt.
        text += SolverField(" %d", material->GetId(), 7) + SolverField(" %d", HeterogeneityFlag(*material), 7) +
                material->getTHMDataStr() + "\n";
    }
    return text;
}

bool CMaterialTable::WriteComputeTxt(const std::filesystem::path& inputFolder, int analysisTypeCode) const {
    // Materials.txt is written even with no materials, with a count of 0. If that fails,
    // THM_Material.txt is not attempted.
    if (!WriteSolverInputFile(inputFolder, "Materials.txt", BuildMaterialsText(analysisTypeCode))) return false;
    const std::string thm = BuildTHMMaterialText();
    // Without materials an earlier THM_Material.txt stays as it is.
    return thm.empty() || WriteSolverInputFile(inputFolder, "THM_Material.txt", thm);
}
