/*
 * Checks the material property records: captions and indexes, constructed defaults, the factory
 * and value intake for ANSYS labels, cloning and copying, and the reading of remembered dialog
 * inputs. A new record depends on state outside itself, namely the caption language, the static
 * strength defaults and, for prototypes, the stored UI settings. Tests that change such state
 * therefore create a setup_test object first and build the affected records only after the change.
 * The other tests expect that state at its initial values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/ui_setting.h"
#include "setup/material_prop_kinds.h"
#include "setup_test_support.h"

namespace {

// Owns one record beside the index and captions it should report. The unique_ptr makes it
// move-only, so the loops below take it by reference.
struct KindName {
    std::unique_ptr<CTirnMaterialProp> prop;
    int index;
    std::string chinese;
    std::string english;
};

// Builds new records on each call, because a record takes its name when constructed; switch the
// language before calling. Position is not the index: the analysis type comes last but expects 0.
std::vector<KindName> AllKinds() {
    std::vector<KindName> kinds;
    kinds.push_back({std::make_unique<CTirnQDParamProp>(), 1, "强度参数", "Multistrength parameter"});
    kinds.push_back({std::make_unique<CTirnBXAndWLProp>(), 2, "变形和物理参数", "Deformation and physical parameters"});
    kinds.push_back({std::make_unique<CTirnFJZXXParamProp>(), 3, "非均质选项", "Heterogeneous options"});
    kinds.push_back({std::make_unique<CTirnBGModelParamProp>(), 4, "本构模型", "Constitutive model"});
    kinds.push_back({std::make_unique<CTirnAnalysisTypeProp>(), 0, "分析类型", "Analysis Type"});
    return kinds;
}

TEST(MaterialProps, NamesFollowTheLanguageAtConstruction) {
    for (const KindName& kind : AllKinds()) {
        EXPECT_EQ(kind.prop->GetName(), kind.chinese);
        EXPECT_EQ(kind.prop->GetIndex(), kind.index);
    }
    // The records of the first loop are gone by now, so the second call to AllKinds constructs new
    // ones under English captions. DisplayName needs no record and follows the language too.
    setup_test::EnglishCaptions english;
    for (const KindName& kind : AllKinds()) EXPECT_EQ(kind.prop->GetName(), kind.english);
    EXPECT_EQ(CTirnFJZXXParamProp::DisplayName(), "Heterogeneous options");
}

TEST(MaterialProps, ConstructorDefaults) {
    const CTirnQDParamProp strength;
    EXPECT_TRUE(strength.m_bQFZZ1);
    EXPECT_FALSE(strength.m_bQFZZ2 || strength.m_bQFZZ3 || strength.m_bQFZZ4 || strength.m_bQFZZ5);
    // EXPECT_EQ compares doubles exactly, so even a rounding-sized change to a default fails here.
    EXPECT_EQ(strength.m_dC0, 2.5e7);
    EXPECT_EQ(strength.m_dCr, 1.0e6);
    EXPECT_EQ(strength.m_dPhi0, 48.0);
    EXPECT_EQ(strength.m_dPhir, 48.0);
    EXPECT_EQ(strength.m_dJZAngle, 48.0);
    EXPECT_EQ(strength.m_dH, 0.0);
    EXPECT_EQ(strength.m_dT0, 5.0e6);
    EXPECT_EQ(strength.m_dTr, 1.0e5);

    const CTirnBXAndWLProp deformation;
    EXPECT_EQ(deformation.m_dE, 1.0e10);
    EXPECT_EQ(deformation.m_dPoisson, 0.3);
    EXPECT_EQ(deformation.m_dDensity, 2260.0);
    EXPECT_EQ(deformation.m_dThickness, 1.0);
    EXPECT_EQ(deformation.m_dDamageFactor, 1.0);

    const CTirnFJZXXParamProp heterogeneity;
    EXPECT_FALSE(heterogeneity.m_bHomogeneous);
    EXPECT_TRUE(heterogeneity.m_bHeteroModulus && heterogeneity.m_bHeteroCohesion);
    EXPECT_EQ(heterogeneity.m_dHomogeneityM, 3.0);
    EXPECT_EQ(heterogeneity.m_dRandomSeed, 10.0);

    const CTirnBGModelParamProp model;
    EXPECT_TRUE(model.m_bIdealPlastic);
    EXPECT_FALSE(model.m_bBrittle || model.m_bSoftening || model.m_bHardening);
    EXPECT_EQ(model.m_dCohesionLimitStrain, 0.002);
    EXPECT_EQ(model.m_dFrictionLimitStrain, 0.004);
    // The prototypes come in a fixed order, strength, deformation, heterogeneity, constitutive
    // model, and the unchecked static_casts below rely on it. BuildPrototypeProps also reads
    // remembered inputs, so these values hold only while none are stored for the two fields.
    std::vector<std::unique_ptr<CTirnMaterialProp>> fresh;
    BuildPrototypeProps(fresh);
    ASSERT_EQ(fresh.size(), 4u);
    EXPECT_TRUE(static_cast<const CTirnQDParamProp&>(*fresh[0]).m_bQFZZ1);
    EXPECT_EQ(static_cast<const CTirnBXAndWLProp&>(*fresh[1]).m_dE, 1.0e10);
}

TEST(MaterialProps, ConfirmedStrengthDefaultsReachLaterRecordsOnly) {
    // Must come before the writes to the static members, which every later strength record would
    // otherwise pick up.
    setup_test::SavedStrengthDefaults restore;
    const CTirnQDParamProp before;
    CTirnQDParamProp::m_dDefualtC0 = 1.0e7;
    CTirnQDParamProp::m_bDefualtQFZZ1 = false;
    const CTirnQDParamProp after;
    EXPECT_EQ(after.m_dC0, 1.0e7);
    EXPECT_FALSE(after.m_bQFZZ1);
    // The defaults are copied in at construction: the record built before the change keeps 2.5e7,
    // while the later one has 1.0e7.
    EXPECT_EQ(before.m_dC0, 2.5e7);
}

TEST(MaterialProps, FactoryCreatesDeformationRecordsForTheirLabels) {
    // The label matches without regard to case. The cast pointer below only borrows from prop,
    // which has to stay alive while it is used.
    auto prop = CTirnMaterialProp::CreateMatrialPropByPropEName("prxy");
    auto* deformation = dynamic_cast<CTirnBXAndWLProp*>(prop.get());
    ASSERT_NE(deformation, nullptr);
    EXPECT_EQ(deformation->m_dPoisson, 0.3) << "default values, the value is not taken";
    // The temporary record dies at the end of this statement, so its pointer is only compared with
    // null and not kept.
    EXPECT_NE(dynamic_cast<CTirnBXAndWLProp*>(CTirnMaterialProp::CreateMatrialPropByPropEName("EX").get()), nullptr);
    EXPECT_EQ(CTirnMaterialProp::CreateMatrialPropByPropEName("DENS"), nullptr);
    EXPECT_EQ(CTirnMaterialProp::CreateMatrialPropByPropEName(""), nullptr);
}

TEST(MaterialProps, DeformationTakesExAndPrxy) {
    CTirnBXAndWLProp deformation;
    deformation.AppendValue("Ex", 2.0e9);
    EXPECT_EQ(deformation.m_dE, 2.0e9);
    EXPECT_EQ(deformation.m_dPoisson, 0.3);
    deformation.AppendValue("PRXY", 0.25);
    EXPECT_EQ(deformation.m_dPoisson, 0.25);
    // The record has a density field, yet the DENS label does not reach it, so 2260 remains below.
    deformation.AppendValue("DENS", 1.0);
    deformation.AppendValue("EX ", 1.0);  // labels arrive trimmed; anything else is not ours
    EXPECT_EQ(deformation.m_dE, 2.0e9);
    EXPECT_EQ(deformation.m_dDensity, 2260.0);

    CTirnQDParamProp strength;
    strength.AppendValue("EX", 1.0);  // other kinds ignore ANSYS values
    EXPECT_EQ(strength.m_dC0, 2.5e7);
}

TEST(MaterialProps, StrengthCriterionNumber) {
    struct Case {
        bool flags[5];
        double number;
    };
    // Flags are listed from m_bQFZZ1 to m_bQFZZ5. Among the first three the lowest one set
    // decides: 1 gives 3, 2 gives 4, 3 gives 5, so flags 2 and 3 together give 4. Flag 4 or 5
    // alone, or no flag, falls back to 3.
    const Case cases[] = {
        {{false, false, false, false, false}, 3.0}, {{true, true, false, false, false}, 3.0},
        {{false, true, false, false, false}, 4.0},  {{false, true, true, false, false}, 4.0},
        {{false, false, true, false, false}, 5.0},  {{false, false, false, true, false}, 3.0},
        {{false, false, false, false, true}, 3.0},
    };
    for (const Case& c : cases) {
        CTirnQDParamProp strength;
        // All five are assigned because the constructor already sets the first flag, which would
        // otherwise win in each row.
        strength.m_bQFZZ1 = c.flags[0];
        strength.m_bQFZZ2 = c.flags[1];
        strength.m_bQFZZ3 = c.flags[2];
        strength.m_bQFZZ4 = c.flags[3];
        strength.m_bQFZZ5 = c.flags[4];
        EXPECT_EQ(strength.GetQFZZParam(), c.number);
    }
}

TEST(MaterialProps, CloneAndCopyStayWithinOneKind) {
    CTirnQDParamProp strength;
    strength.m_dC0 = 3.0e6;
    strength.m_bQFZZ3 = true;
    const auto clone = strength.Clone();
    const auto* cloned = dynamic_cast<const CTirnQDParamProp*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->m_dC0, 3.0e6);
    EXPECT_TRUE(cloned->m_bQFZZ3);
    EXPECT_EQ(cloned->GetName(), strength.GetName());

    CTirnQDParamProp target;
    const CTirnBXAndWLProp deformation;
    // A source of another kind and a null source both leave the target's values and name as they
    // were; only the strength record further down is copied.
    target.Copy(&deformation);
    target.Copy(nullptr);
    EXPECT_EQ(target.m_dC0, 2.5e7);
    EXPECT_EQ(target.GetName(), "强度参数");
    target.Copy(&strength);
    EXPECT_EQ(target.m_dC0, 3.0e6);

    EXPECT_NE(dynamic_cast<CTirnAnalysisTypeProp*>(CTirnAnalysisTypeProp().Clone().get()), nullptr);
    EXPECT_TRUE(CTirnAnalysisTypeProp().ShowValue(3)) << "no dialog: accepted at once";
}

TEST(MaterialProps, RememberedInputsReplaceTheValuesTheyName) {
    // Needed before any setting is read or written, so that the first ReadUISetting finds no
    // stored inputs.
    setup_test::ScratchUISetting settings;
    CTirnBGModelParamProp model;
    model.ReadUISetting();
    EXPECT_TRUE(model.m_bIdealPlastic) << "a missing file keeps the constructed record";
    EXPECT_EQ(model.m_dCohesionLimitStrain, 0.002);
    EXPECT_EQ(model.m_dFrictionLimitStrain, 0.004);

    SetUISettingInt("DlgQDParamMatrial", "ZZ_Mohr", 0);
    SetUISettingInt("DlgQDParamMatrial", "ZZ_Drucker", 1);
    // Text is read as far as it forms a number: "2.5e6abc" gives 2.5e6. Text with no leading
    // number, such as "none", gives 0 and still replaces the default of 1.0e5.
    SetUISettingString("DlgQDParamMatrial", "Co", "2.5e6abc");
    SetUISettingString("DlgQDParamMatrial", "Tr", "none");
    SetUISettingString("DlgBXAndWLParam", "TXML", "3e9");
    SetUISettingString("DlgBXAndWLParam", "HD", "2");
    // Setting the homogeneous flag does not clear the heterogeneous ones; both are expected to be
    // true below.
    SetUISettingInt("DlgFJZDXSPrpValue", "ZZ_JZ", 1);
    SetUISettingString("DlgFJZDXSPrpValue", "SJZZS", "42");
    SetUISettingInt("DlgConstitutiveModelOption", "YBYH", 1);
    SetUISettingString("DlgConstitutiveModelOption", "MOCAJIAO", "0.01");

    // Built only after the settings are written, since the inputs are read while the prototypes
    // are made.
    std::vector<std::unique_ptr<CTirnMaterialProp>> prototypes;
    BuildPrototypeProps(prototypes);
    ASSERT_EQ(prototypes.size(), 4u);
    const auto* strength = dynamic_cast<const CTirnQDParamProp*>(prototypes[0].get());
    const auto* deformation = dynamic_cast<const CTirnBXAndWLProp*>(prototypes[1].get());
    const auto* heterogeneity = dynamic_cast<const CTirnFJZXXParamProp*>(prototypes[2].get());
    const auto* constitutive = dynamic_cast<const CTirnBGModelParamProp*>(prototypes[3].get());
    // Stops the test before a failed cast is dereferenced, and so also checks the order of the
    // kinds.
    ASSERT_TRUE(strength && deformation && heterogeneity && constitutive);
    EXPECT_FALSE(strength->m_bQFZZ1);
    EXPECT_TRUE(strength->m_bQFZZ2);
    EXPECT_EQ(strength->m_dC0, 2.5e6);
    EXPECT_EQ(strength->m_dTr, 0.0);
    EXPECT_EQ(strength->m_dPhi0, 48.0) << "no key: the class-wide default";
    EXPECT_EQ(deformation->m_dE, 3e9);
    EXPECT_EQ(deformation->m_dThickness, 2.0);
    EXPECT_EQ(deformation->m_dPoisson, 0.3);
    EXPECT_TRUE(heterogeneity->m_bHomogeneous);
    EXPECT_TRUE(heterogeneity->m_bHeteroModulus);
    EXPECT_EQ(heterogeneity->m_dRandomSeed, 42.0);
    EXPECT_TRUE(constitutive->m_bHardening);
    EXPECT_EQ(constitutive->m_dFrictionLimitStrain, 0.01);
    EXPECT_EQ(constitutive->GetIndex(), 4);
}

}  // namespace
