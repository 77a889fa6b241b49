/*
 * Implements the material property records: each holds one group of parameters, can be cloned or
 * overwritten from a record of the same kind, and can be filled from remembered dialog inputs. The
 * file-local templates carry the shared work, so the Copy and ShowValue overrides only supply
 * their own record and dialog types. Constructors do not read the settings; a caller that wants
 * the remembered inputs calls ReadUISetting on the finished record. Reading passes the present
 * value as the fallback, so constructor values survive wherever nothing was remembered.
 */
#include "setup/material_prop_kinds.h"

#include <typeinfo>

#include "display/ui_setting.h"
#include "foundation/com_function.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/ui/messages.h"
#include "setup/dlg_record_dialogs.h"
#include "setup/caption_translator.h"

namespace {

// The assignment happens only when the dynamic type of other is exactly Kind. Null and records of
// another kind leave self untouched, without telling the caller.
template <class Kind>
void CopySameKind(Kind& self, const CTirnMaterialProp* other) {
    // The null test must come first, because typeid on a dereferenced null pointer of a
    // polymorphic type throws std::bad_typeid. The exact type match is what makes the unchecked
    // static_cast valid.
    if (other != nullptr && typeid(*other) == typeid(Kind)) self = static_cast<const Kind&>(*other);
}

// A remembered check state: any value but 0 is set. Without one the record
// keeps the state it was constructed with.
bool ReadFlag(const char* section, const char* key, bool current) {
    // The present state goes in as 1 or 0 and comes back through the same test, so a missing key
    // returns current unchanged, while a stored 2 or -1 reads as true.
    return GetUISettingInt(section, key, current ? 1 : 0) != 0;
}

// A remembered edit text, read as atof reads it. Without one (or an empty
// one) the record keeps its value: a fresh installation must not give
// materials an elastic modulus of 0.
double ReadValue(const char* section, const char* key, double current) {
    // The empty default makes a missing key and an empty entry look alike. A stored "0" is not
    // empty and does set the value to 0.
    const std::string text = GetUISettingString(section, key, "");
    return text.empty() ? current : CComFunction::atod_Tool(text);
}

// Dlg must offer SetMaterialNo, SetProp and DoModal. The dialog gets the address of the caller's
// record, not a copy, so the record has to outlive the modal run, which it does because DoModal
// returns before this function ends.
template <class Dlg, class Kind>
bool RunRecordDialog(Kind& record, int materialId) {
    Dlg dialog;
    dialog.SetMaterialNo(plat::sys::Format("%d", materialId));
    dialog.SetProp(&record);
    return dialog.DoModal() == plat::ui::IDOK;
}

}  // namespace

// These statics are shared by the whole process and read only while a record is being constructed.
// Changing one affects records created later; existing records and clones keep their own values.
bool CTirnQDParamProp::m_bDefualtQFZZ1 = true;
bool CTirnQDParamProp::m_bDefualtQFZZ2 = false;
bool CTirnQDParamProp::m_bDefualtQFZZ3 = false;
bool CTirnQDParamProp::m_bDefualtQFZZ4 = false;
bool CTirnQDParamProp::m_bDefualtQFZZ5 = false;
double CTirnQDParamProp::m_dDefualtC0 = 2.5e7;
double CTirnQDParamProp::m_dDefualtCr = 1.0e6;
double CTirnQDParamProp::m_dDefualtPhi0 = 48.0;
double CTirnQDParamProp::m_dDefualtPhir = 48.0;
double CTirnQDParamProp::m_dDefualtJZAngle = 48.0;
double CTirnQDParamProp::m_dDefualtH = 0.0;
double CTirnQDParamProp::m_dDefualtT0 = 5.0e6;
double CTirnQDParamProp::m_dDefualtTr = 1.0e5;

// Each member is copied from its static default at this moment. DisplayName can be called before
// the base is constructed because it is static and touches no member.
CTirnQDParamProp::CTirnQDParamProp()
    : CTirnMaterialProp(DisplayName(), 1),
      m_bQFZZ1(m_bDefualtQFZZ1),
      m_bQFZZ2(m_bDefualtQFZZ2),
      m_bQFZZ3(m_bDefualtQFZZ3),
      m_bQFZZ4(m_bDefualtQFZZ4),
      m_bQFZZ5(m_bDefualtQFZZ5),
      m_dC0(m_dDefualtC0),
      m_dCr(m_dDefualtCr),
      m_dPhi0(m_dDefualtPhi0),
      m_dPhir(m_dDefualtPhir),
      m_dJZAngle(m_dDefualtJZAngle),
      m_dH(m_dDefualtH),
      m_dT0(m_dDefualtT0),
      m_dTr(m_dDefualtTr) {}

std::string CTirnQDParamProp::DisplayName() { return TranslateCaption(kChineseName); }

bool CTirnQDParamProp::IsInThisProp(const std::string&) { return false; }

// The copy constructor takes over all present values, so the clone does not fall back to the
// static defaults. The caller owns the result.
std::unique_ptr<CTirnMaterialProp> CTirnQDParamProp::Clone() const { return std::make_unique<CTirnQDParamProp>(*this); }

void CTirnQDParamProp::Copy(const CTirnMaterialProp* other) { CopySameKind(*this, other); }

bool CTirnQDParamProp::ShowValue(int materialId) { return RunRecordDialog<CDlgQDParamMatrial>(*this, materialId); }

// The key strings are the link to what was remembered earlier. If one is renamed, the value stored
// under the old key is no longer found and the member keeps its present value.
void CTirnQDParamProp::ReadUISetting() {
    const char* section = kSettingSection;
    m_bQFZZ1 = ReadFlag(section, "ZZ_Mohr", m_bQFZZ1);
    m_bQFZZ2 = ReadFlag(section, "ZZ_Drucker", m_bQFZZ2);
    m_bQFZZ3 = ReadFlag(section, "ZZ_MaxLL", m_bQFZZ3);
    m_bQFZZ4 = ReadFlag(section, "ZZ_Miss", m_bQFZZ4);
    m_bQFZZ5 = ReadFlag(section, "ZZ_Tresca", m_bQFZZ5);
    m_dC0 = ReadValue(section, "Co", m_dC0);
    m_dCr = ReadValue(section, "Cr", m_dCr);
    m_dPhi0 = ReadValue(section, "Phio", m_dPhi0);
    m_dPhir = ReadValue(section, "Phir", m_dPhir);
    m_dJZAngle = ReadValue(section, "PZANGLE", m_dJZAngle);
    m_dH = ReadValue(section, "H", m_dH);
    m_dT0 = ReadValue(section, "To", m_dT0);
    m_dTr = ReadValue(section, "Tr", m_dTr);
}

// The tests run in order, so a record with both m_bQFZZ2 and m_bQFZZ3 set gives 4.0. The built-in
// defaults set m_bQFZZ1 and therefore give 3.0.
double CTirnQDParamProp::GetQFZZParam() const {
    if (m_bQFZZ1) return 3.0;
    if (m_bQFZZ2) return 4.0;
    if (m_bQFZZ3) return 5.0;
    return 3.0;
}

CTirnBXAndWLProp::CTirnBXAndWLProp() : CTirnMaterialProp(DisplayName(), 2) {}

std::string CTirnBXAndWLProp::DisplayName() { return TranslateCaption(kChineseName); }

// Must accept the same labels as AppendValue: a label accepted here but not handled there would be
// dropped without a sign.
bool CTirnBXAndWLProp::IsInThisProp(const std::string& label) {
    return plat::sys::EqualsNoCase(label, "EX") || plat::sys::EqualsNoCase(label, "PRXY");
}

std::unique_ptr<CTirnMaterialProp> CTirnBXAndWLProp::Clone() const { return std::make_unique<CTirnBXAndWLProp>(*this); }

void CTirnBXAndWLProp::Copy(const CTirnMaterialProp* other) { CopySameKind(*this, other); }

bool CTirnBXAndWLProp::ShowValue(int materialId) { return RunRecordDialog<CDlgBXAndWLParam>(*this, materialId); }

// The value is stored as given, with no range check or unit conversion: "ex" with 2.1e11 makes
// m_dE 2.1e11. Any other label changes nothing.
void CTirnBXAndWLProp::AppendValue(const std::string& label, const double& value) {
    if (plat::sys::EqualsNoCase(label, "EX")) {
        m_dE = value;
    } else if (plat::sys::EqualsNoCase(label, "PRXY")) {
        m_dPoisson = value;
    }
}

// Unlike AppendValue, which sets one value for one label, this can replace all five values, so
// calling it after labels were applied may overwrite them with remembered inputs.
void CTirnBXAndWLProp::ReadUISetting() {
    const char* section = kSettingSection;
    m_dE = ReadValue(section, "TXML", m_dE);
    m_dPoisson = ReadValue(section, "PSB", m_dPoisson);
    m_dDensity = ReadValue(section, "MIDU", m_dDensity);
    m_dThickness = ReadValue(section, "HD", m_dThickness);
    m_dDamageFactor = ReadValue(section, "TXSSYZ", m_dDamageFactor);
}

CTirnFJZXXParamProp::CTirnFJZXXParamProp() : CTirnMaterialProp(DisplayName(), 3) {}

std::string CTirnFJZXXParamProp::DisplayName() { return TranslateCaption(kChineseName); }

bool CTirnFJZXXParamProp::IsInThisProp(const std::string&) { return false; }

std::unique_ptr<CTirnMaterialProp> CTirnFJZXXParamProp::Clone() const {
    return std::make_unique<CTirnFJZXXParamProp>(*this);
}

void CTirnFJZXXParamProp::Copy(const CTirnMaterialProp* other) { CopySameKind(*this, other); }

bool CTirnFJZXXParamProp::ShowValue(int materialId) { return RunRecordDialog<CDlgFJZDXSPrpValue>(*this, materialId); }

// The three flags are read independently, so a stored m_bHomogeneous does not clear the two
// heterogeneity flags. The seed is read as a double like the other numbers.
void CTirnFJZXXParamProp::ReadUISetting() {
    const char* section = kSettingSection;
    m_bHomogeneous = ReadFlag(section, "ZZ_JZ", m_bHomogeneous);
    m_bHeteroModulus = ReadFlag(section, "ZZ_Txml", m_bHeteroModulus);
    m_bHeteroCohesion = ReadFlag(section, "ZZ_NJL", m_bHeteroCohesion);
    m_dHomogeneityM = ReadValue(section, "JZDXS", m_dHomogeneityM);
    m_dRandomSeed = ReadValue(section, "SJZZS", m_dRandomSeed);
}

CTirnBGModelParamProp::CTirnBGModelParamProp() : CTirnMaterialProp(DisplayName(), 4) {}

std::string CTirnBGModelParamProp::DisplayName() { return TranslateCaption(kChineseName); }

bool CTirnBGModelParamProp::IsInThisProp(const std::string&) { return false; }

std::unique_ptr<CTirnMaterialProp> CTirnBGModelParamProp::Clone() const {
    return std::make_unique<CTirnBGModelParamProp>(*this);
}

void CTirnBGModelParamProp::Copy(const CTirnMaterialProp* other) { CopySameKind(*this, other); }

bool CTirnBGModelParamProp::ShowValue(int materialId) { return RunRecordDialog<CDlgBGModelParam>(*this, materialId); }

// The four model flags are read one by one and nothing here makes them exclusive. With only "CX"
// stored as 1, m_bBrittle becomes true and m_bIdealPlastic keeps its constructed true as well.
void CTirnBGModelParamProp::ReadUISetting() {
    const char* section = kSettingSection;
    m_bBrittle = ReadFlag(section, "CX", m_bBrittle);
    m_bSoftening = ReadFlag(section, "YBRH", m_bSoftening);
    m_bIdealPlastic = ReadFlag(section, "LXSX", m_bIdealPlastic);
    m_bHardening = ReadFlag(section, "YBYH", m_bHardening);
    m_dCohesionLimitStrain = ReadValue(section, "NJLJXSXYB", m_dCohesionLimitStrain);
    m_dFrictionLimitStrain = ReadValue(section, "MOCAJIAO", m_dFrictionLimitStrain);
}

// This kind has no DisplayName of its own, so the caption is translated directly here.
CTirnAnalysisTypeProp::CTirnAnalysisTypeProp() : CTirnMaterialProp(TranslateCaption(kChineseName), 0) {}

std::unique_ptr<CTirnMaterialProp> CTirnAnalysisTypeProp::Clone() const {
    return std::make_unique<CTirnAnalysisTypeProp>(*this);
}

void CTirnAnalysisTypeProp::Copy(const CTirnMaterialProp* other) { CopySameKind(*this, other); }
