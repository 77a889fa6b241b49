/*
 * Connects four kinds of material record to the shared dialog sequence of CDlgRecordParam. Each
 * constructor ties control ids and setting keys to list positions; ReadRecord builds a list in
 * that order, and WriteRecord takes the edited list apart again. The positions therefore have to
 * agree in all three places, since the values carry no names. SetProp must supply a record before
 * the dialog opens, and that record has to outlive it, because the dialogs edit through a plain
 * pointer.
 */
#include "setup/dlg_record_dialogs.h"

#include "platform/ui/static_ctrl.h"
#include "setup/english_captions.h"
#include "setup/material_prop_kinds.h"

namespace {
using K = SettingKind;
using F = SettingForm;

// Check boxes travel in the list as numbers: true goes out as 1.0, and any value but zero comes
// back as true.
bool Flag(double value) { return value != 0.0; }
double Value(bool flag) { return flag ? 1.0 : 0.0; }

constexpr EnglishCaption kOK{plat::ui::IDOK, "OK"};
constexpr EnglishCaption kCancel{plat::ui::IDCANCEL, "Cancel"};
}  // namespace

// ---- Strength ----

CDlgQDParamMatrial::CDlgQDParamMatrial()
    : CDlgRecordParam(IDD, CTirnQDParamProp::kSettingSection,
                      {
                          {1056, K::Check, "ZZ_Mohr", 0},
                          {1057, K::Check, "ZZ_Drucker", 1},
                          {1241, K::Check, "ZZ_MaxLL", 2},
                          {1059, K::Check, "ZZ_Miss", 3},
                          {1060, K::Check, "ZZ_Tresca", 4},
                          {1064, K::Text, "Co", 5, F::Exponent},
                          {1065, K::Text, "Cr", 6, F::Exponent},
                          {1155, K::Text, "Phio", 7, F::Fixed},
                          {1252, K::Text, "Phir", 8, F::Fixed},
                          {1165, K::Text, "PZANGLE", 9, F::Fixed},
                          {1166, K::Text, "H", 10, F::Fixed},
                          {1087, K::Text, "To", 11, F::Exponent},
                          {1174, K::Text, "Tr", 12, F::Exponent},
                      },
                      CTirnQDParamProp::kChineseName) {}

// Five criterion flags fill positions 0 to 4 and eight numbers fill 5 to 12, matching the rows in
// the constructor. A new value needs a row, an entry here and a line in WriteRecord.
std::vector<double> CDlgQDParamMatrial::ReadRecord() const {
    const CTirnQDParamProp& p = *m_prop;
    return {Value(p.m_bQFZZ1), Value(p.m_bQFZZ2), Value(p.m_bQFZZ3), Value(p.m_bQFZZ4), Value(p.m_bQFZZ5),
            p.m_dC0,           p.m_dCr,           p.m_dPhi0,         p.m_dPhir,         p.m_dJZAngle,
            p.m_dH,            p.m_dT0,           p.m_dTr};
}

// Reached from OK after a successful exchange, so cancelling leaves both the record and the
// defaults as they were. The list must hold at least 13 values, as the indexes are not checked.
void CDlgQDParamMatrial::WriteRecord(const std::vector<double>& v) {
    CTirnQDParamProp& p = *m_prop;
    p.m_bQFZZ1 = Flag(v[0]);
    p.m_bQFZZ2 = Flag(v[1]);
    p.m_bQFZZ3 = Flag(v[2]);
    p.m_bQFZZ4 = Flag(v[3]);
    p.m_bQFZZ5 = Flag(v[4]);
    p.m_dC0 = v[5];
    p.m_dCr = v[6];
    p.m_dPhi0 = v[7];
    p.m_dPhir = v[8];
    p.m_dJZAngle = v[9];
    p.m_dH = v[10];
    p.m_dT0 = v[11];
    p.m_dTr = v[12];
    // The defaults are static members, so they outlast this dialog and are shared by the whole
    // class. An initial cohesion of 2e6 arrives as v[5], goes into p.m_dC0 and from there into
    // m_dDefualtC0.
    CTirnQDParamProp::m_bDefualtQFZZ1 = p.m_bQFZZ1;
    CTirnQDParamProp::m_bDefualtQFZZ2 = p.m_bQFZZ2;
    CTirnQDParamProp::m_bDefualtQFZZ3 = p.m_bQFZZ3;
    CTirnQDParamProp::m_bDefualtQFZZ4 = p.m_bQFZZ4;
    CTirnQDParamProp::m_bDefualtQFZZ5 = p.m_bQFZZ5;
    CTirnQDParamProp::m_dDefualtC0 = p.m_dC0;
    CTirnQDParamProp::m_dDefualtCr = p.m_dCr;
    CTirnQDParamProp::m_dDefualtPhi0 = p.m_dPhi0;
    CTirnQDParamProp::m_dDefualtPhir = p.m_dPhir;
    CTirnQDParamProp::m_dDefualtJZAngle = p.m_dJZAngle;
    CTirnQDParamProp::m_dDefualtH = p.m_dH;
    CTirnQDParamProp::m_dDefualtT0 = p.m_dT0;
    CTirnQDParamProp::m_dDefualtTr = p.m_dTr;
}

void CDlgQDParamMatrial::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "Strength parameter"},
                               {2157, "Strength criterion"},
                               {2156, "Initial cohesion c0"},
                               {1195, "Residual cohesion cr"},
                               {1053, "Initial internal friction angle phi_0"},
                               {1145, "Residual internal friction angle phi_r"},
                               {1148, "Dilatancy angle"},
                               {1245, "Hardening parameter H"},
                               {1247, "Initial tensile strength T0"},
                               {1249, "Residual tensile strength Tr"},
                               kOK,
                               kCancel});
}

// ---- Deformation and physical parameters ----

CDlgBXAndWLParam::CDlgBXAndWLParam()
    : CDlgRecordParam(IDD, CTirnBXAndWLProp::kSettingSection,
                      {
                          {1157, K::Text, "TXML", 0, F::Exponent},
                          {1069, K::Text, "PSB", 1, F::Fixed},
                          {1070, K::Text, "MIDU", 2, F::Fixed},
                          {1083, K::Text, "HD", 3, F::Fixed},
                          {1161, K::Text, "TXSSYZ", 4, F::Fixed},
                      },
                      CTirnBXAndWLProp::kChineseName) {}

// The order is that of the rows: modulus, Poisson's ratio, density, thickness, damage factor.
// Swapping two entries would still compile but show each value in the other's box.
std::vector<double> CDlgBXAndWLParam::ReadRecord() const {
    const CTirnBXAndWLProp& p = *m_prop;
    return {p.m_dE, p.m_dPoisson, p.m_dDensity, p.m_dThickness, p.m_dDamageFactor};
}

// Changes this one record only; unlike the strength dialog, it sets no class-wide defaults.
void CDlgBXAndWLParam::WriteRecord(const std::vector<double>& v) {
    CTirnBXAndWLProp& p = *m_prop;
    p.m_dE = v[0];
    p.m_dPoisson = v[1];
    p.m_dDensity = v[2];
    p.m_dThickness = v[3];
    p.m_dDamageFactor = v[4];
}

void CDlgBXAndWLParam::InitEngEdition() {
    // Control ids are local to a dialog template. Id 1195 labels Poisson's ratio here but residual
    // cohesion in the strength dialog, so the caption lists cannot be merged.
    SetEnglishCaptions(*this, {{0, "Deformation and physical parameter setting"},
                               {1079, "Setting"},
                               {2078, "Elasticity modulus E"},
                               {1195, "Poisson's ratio V"},
                               {1053, "Density"},
                               {1145, "Thickness"},
                               {1148, "Elastic damage factor"},
                               kOK,
                               kCancel});
}

// ---- Heterogeneity ----

// List position 5 is the heterogeneous button, the opposite of position 0;
// the record does not keep it.
CDlgFJZDXSPrpValue::CDlgFJZDXSPrpValue()
    : CDlgRecordParam(IDD, CTirnFJZXXParamProp::kSettingSection,
                      {
                          {1270, K::Check, "ZZ_JZ", 0},
                          {1254, K::Check, "ZZ_FJZ", 5},
                          {1176, K::Check, "ZZ_Txml", 1},
                          {1090, K::Check, "ZZ_NJL", 2},
                          {1091, K::Text, "JZDXS", 3, F::Fixed},
                          {1182, K::Text, "SJZZS", 4, F::Fixed},
                      },
                      CTirnFJZXXParamProp::kChineseName) {}

// The last entry is derived, not stored: a homogeneous record gives 1 at position 0 and 0 at
// position 5, a heterogeneous one 0 and 1. That way one of the two buttons is always set at
// opening.
std::vector<double> CDlgFJZDXSPrpValue::ReadRecord() const {
    const CTirnFJZXXParamProp& p = *m_prop;
    return {Value(p.m_bHomogeneous), Value(p.m_bHeteroModulus), Value(p.m_bHeteroCohesion),
            p.m_dHomogeneityM,       p.m_dRandomSeed,           Value(!p.m_bHomogeneous)};
}

// Position 5 is left unread, because position 0 alone decides. With the heterogeneous button
// chosen, v[0] is 0 and m_bHomogeneous becomes false.
void CDlgFJZDXSPrpValue::WriteRecord(const std::vector<double>& v) {
    CTirnFJZXXParamProp& p = *m_prop;
    p.m_bHomogeneous = Flag(v[0]);
    // These two come from the disabled boxes, so they return the values that ReadRecord put there.
    p.m_bHeteroModulus = Flag(v[1]);
    p.m_bHeteroCohesion = Flag(v[2]);
    p.m_dHomogeneityM = v[3];
    p.m_dRandomSeed = v[4];
}

void CDlgFJZDXSPrpValue::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "Heterogeneous option settings"},
                               {1270, "Homogeneous"},
                               {1254, "Heterogeneous"},
                               {1176, "Modulus of elasticity"},
                               {1090, "Cohesive force"},
                               {2095, "Coefficient of homogeneity m"},
                               {1195, "Random seed number s"},
                               {1079, "Setting"},
                               kOK,
                               kCancel});
}

// ---- Constitutive model ----

CDlgBGModelParam::CDlgBGModelParam()
    : CDlgRecordParam(IDD, CTirnBGModelParamProp::kSettingSection,
                      {
                          {1086, K::Check, "CX", 0},
                          {1172, K::Check, "YBRH", 1},
                          {1088, K::Check, "LXSX", 2},
                          {1089, K::Check, "YBYH", 3},
                          {1108, K::Text, "NJLJXSXYB", 4, F::Fixed},
                          {1222, K::Text, "MOCAJIAO", 5, F::Fixed},
                      },
                      "") {}

bool CDlgBGModelParam::OnInitDialog() {
    CDlgRecordParam::OnInitDialog();
    // The control is looked up after the base set-up; if the template has no such static control,
    // the dialog opens without the diagram.
    if (auto* diagram = GetDlgItemAs<plat::ui::Static>(1251)) diagram->SetBitmap(kDiagramBitmap);
    return true;
}

// The four model choices travel as separate flags at positions 0 to 3, followed by the two limit
// strains. A record with only softening set starts 0, 1, 0, 0.
std::vector<double> CDlgBGModelParam::ReadRecord() const {
    const CTirnBGModelParamProp& p = *m_prop;
    return {Value(p.m_bBrittle),   Value(p.m_bSoftening),       Value(p.m_bIdealPlastic),
            Value(p.m_bHardening), p.m_dCohesionLimitStrain, p.m_dFrictionLimitStrain};
}

// Mirrors ReadRecord index by index: v[4] is the cohesion limit strain and v[5] the friction one.
// Both are plain numbers, so exchanging them would go unnoticed by the compiler.
void CDlgBGModelParam::WriteRecord(const std::vector<double>& v) {
    CTirnBGModelParamProp& p = *m_prop;
    p.m_bBrittle = Flag(v[0]);
    p.m_bSoftening = Flag(v[1]);
    p.m_bIdealPlastic = Flag(v[2]);
    p.m_bHardening = Flag(v[3]);
    p.m_dCohesionLimitStrain = v[4];
    p.m_dFrictionLimitStrain = v[5];
}

void CDlgBGModelParam::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "Constitutive model parameter setting"},
                               {1086, "Brittleness"},
                               {1172, "Strain softening"},
                               {1088, "Ideal plasticity"},
                               {1089, "Strain hardening"},
                               {2076, "Ultimate plastic strain of cohesion"},
                               {2077, "Ultimate plastic strain of friction angle"},
                               {2067, "setting"},
                               kOK,
                               kCancel});
}
