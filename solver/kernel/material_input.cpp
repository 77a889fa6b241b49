/*
 * Reads the materials and, from the first of them, settles the dimension of the whole model.
 * ReadMaterials walks Materials.txt and the optional THM file side by side, one row of each per
 * material, and checks heterogeneous materials as it goes. DeriveModelDimension then passes the
 * problem type and Gauss order to SetModelDimensions. The analysis mode must already be in the
 * kernel, since it fixes how many values a row holds.
 */
#include <cmath>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "kernel/model_input.h"
#include "kernel/model_input_steps.h"
#include "platform/system/numbers.h"

namespace tirn {

namespace {

// Entries of a material's values that the reader itself uses.
constexpr int kProblemTypeValue = 12;
constexpr int kHomogeneityIndexValue = 13;
constexpr int kSeedValue = 14;
constexpr int kCriterionValue = 15;
constexpr int kGaussOrderValue = 16;

// The value truncated to an integer, or `otherwise` when it has none.
int TruncatedOr(double value, int otherwise)
{
    const double whole = std::trunc(value);
    // The test is negated so that NaN fails it too; casting a value outside the int range would be
    // undefined. 2.9 gives 2, and 3e9 gives `otherwise`.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        return otherwise;
    return static_cast<int>(whole);
}

// Outside the coupled mode the graphical side writes one line per material:
// id, flag, kxx kyy kzz kzz c rho alpha. The repeated kzz is dropped, so the
// material keeps its six values in their usual order.
constexpr int kThmLineValueCount = 7;
constexpr int kRepeatedThmValue = 3;

void ReadThmValues(CMaterial& material, int count, InputFile* thm)
{
    material.m_thmValues.assign(count, 0.0);
    if (!thm)
        return;
    // The id is not compared with the one in Materials.txt: rows are paired by their order alone.
    thm->ReadInt("a material id");
    const int line = thm->Line();
    thm->ReadInt("a material flag");
    if (count == kThmLineValueCount - 1) {
        std::vector<double> lineValues(kThmLineValueCount);
        for (double& value : lineValues)
            value = thm->ReadReal("a THM material value");
        // A row with one value too few would take the id of the next row as its last value and
        // shift the rows after it, so the row must end on the line where its id stood.
        if (thm->Line() != line)
            thm->FailAtLine(line, plat::sys::Format("a material needs its id, flag and %d THM values on one line",
                                                    kThmLineValueCount));
        lineValues.erase(lineValues.begin() + kRepeatedThmValue);
        material.m_thmValues = lineValues;
        return;
    }
    for (double& value : material.m_thmValues)
        value = thm->ReadReal("a THM material value");
}

void CheckHeterogeneity(const CMaterial& material, const InputFile& in, int line)
{
    if (material.m_flag != kHeterogeneousMaterial)
        return;
    if (!(material.m_values[kHomogeneityIndexValue] > 0.0))
        in.FailAtLine(line, "the homogeneity index of a heterogeneous material must be positive");
    const double seed = std::trunc(material.m_values[kSeedValue]);
    if (!(seed >= 0.0 && seed <= 2147483647.0))
        in.FailAtLine(line, "the random seed of a heterogeneous material must be a whole number from 0 to 2147483647");
}

void DeriveModelDimension(CCAKernal& k, const InputFile& in, int firstMaterialLine)
{
    const auto& values = k.m_materials.front().m_values;
    // The fallback 0 lies outside 1 to 4, so a value with no int form ends in the error below.
    k.m_problemType = TruncatedOr(values[kProblemTypeValue], 0);
    if (k.m_problemType < 1 || k.m_problemType > 4) {
        in.FailAtLine(firstMaterialLine,
                      plat::sys::Format("the problem type %g is not 1 (plane stress), 2 (plane strain), "
                                        "3 (axisymmetric) or 4 (three-dimensional)",
                                        values[kProblemTypeValue]));
    }
    k.m_failureCriterion = TruncatedOr(values[kCriterionValue], -1);
    const int gaussOrder = TruncatedOr(values[kGaussOrderValue], 0);
    if (gaussOrder != 1 && gaussOrder != 2) {
        in.FailAtLine(firstMaterialLine, plat::sys::Format("the Gauss order %g is not supported; it must be 1 or 2",
                                                           values[kGaussOrderValue]));
    }
    SetModelDimensions(k, k.m_problemType, gaussOrder);
}

}  // namespace

void ReadMaterials(CCAKernal& k, InputFile& in, InputFile* thm)
{
    k.m_materialValueCount = (k.m_analysisMode == 7 || k.m_analysisMode == 70) ? 27 : 20;
    k.m_thmValueCount = k.m_analysisMode == 9 ? 24 : 6;

    // Each row needs its id and flag besides the values, hence the 2.
    k.m_materialCount =
        in.ReadCount("the material count", 2 + k.m_materialValueCount, InputFile::Entries::Numbers);
    if (k.m_materialCount < 1)
        in.Fail("the model needs at least one material");
    k.m_materials.resize(k.m_materialCount);

    int firstMaterialLine = 0;
    for (int i = 0; i < k.m_materialCount; ++i) {
        CMaterial& material = k.m_materials[i];
        in.ReadInt("a material id");
        // Taken right after the id, so that a later error names the line where the row began.
        const int line = in.Line();
        if (i == 0)
            firstMaterialLine = line;
        material.m_flag = in.ReadInt("a material flag");
        material.m_flagCopy = material.m_flag;
        const int extra = material.m_flag == kTransverselyIsotropicMaterial ? kTransverseIsotropyValueCount : 0;
        // The extra values sit behind the regular ones: with flag 3 they take entries 20 to 24, or
        // 27 to 31 in modes 7 and 70. m_materialValueCount does not include them.
        material.m_values.assign(k.m_materialValueCount + extra, 0.0);
        for (int v = 0; v < k.m_materialValueCount; ++v)
            material.m_values[v] = in.ReadReal("a material value");
        ReadThmValues(material, k.m_thmValueCount, thm);
        for (int v = 0; v < extra; ++v)
            material.m_values[k.m_materialValueCount + v] = in.ReadReal("a transversely isotropic value");
        CheckHeterogeneity(material, in, line);
    }
    DeriveModelDimension(k, in, firstMaterialLine);
}

}  // namespace tirn
