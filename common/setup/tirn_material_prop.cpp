/*
 * Gives the base record its defaults and creates the concrete kinds, either by ANSYS label or as a
 * set of prototypes. Base records carry a name and an index but no values, so the defaults accept
 * the dialog and ignore labelled values.
 */
#include "setup/tirn_material_prop.h"

#include <utility>

#include "setup/material_prop_kinds.h"

CTirnMaterialProp::CTirnMaterialProp(std::string name, int index) : m_strName(std::move(name)), m_nIndex(index) {}

CTirnMaterialProp::~CTirnMaterialProp() = default;

std::unique_ptr<CTirnMaterialProp> CTirnMaterialProp::Clone() const {
    // The constructor is protected, which make_unique cannot reach, hence the plain new.
    return std::unique_ptr<CTirnMaterialProp>(new CTirnMaterialProp(m_strName, m_nIndex));
}

void CTirnMaterialProp::Copy(const CTirnMaterialProp* other) {
    // The index stays as it is; just the name is taken.
    if (other != nullptr) m_strName = other->m_strName;
}

bool CTirnMaterialProp::ShowValue(int) { return true; }

void CTirnMaterialProp::AppendValue(const std::string&, const double&) {}

std::unique_ptr<CTirnMaterialProp> CTirnMaterialProp::CreateMatrialPropByPropEName(const std::string& label) {
    // A label claimed by two kinds goes to the earlier test, so the order matters. Unlike the
    // prototypes, these records do not call ReadUISetting here.
    if (CTirnBXAndWLProp::IsInThisProp(label)) return std::make_unique<CTirnBXAndWLProp>();
    if (CTirnFJZXXParamProp::IsInThisProp(label)) return std::make_unique<CTirnFJZXXParamProp>();
    if (CTirnQDParamProp::IsInThisProp(label)) return std::make_unique<CTirnQDParamProp>();
    if (CTirnBGModelParamProp::IsInThisProp(label)) return std::make_unique<CTirnBGModelParamProp>();
    return nullptr;
}

void BuildPrototypeProps(std::vector<std::unique_ptr<CTirnMaterialProp>>& props) {
    auto strength = std::make_unique<CTirnQDParamProp>();
    strength->ReadUISetting();
    auto deformation = std::make_unique<CTirnBXAndWLProp>();
    deformation->ReadUISetting();
    auto heterogeneity = std::make_unique<CTirnFJZXXParamProp>();
    heterogeneity->ReadUISetting();
    auto model = std::make_unique<CTirnBGModelParamProp>();
    model->ReadUISetting();
    props.push_back(std::move(strength));
    props.push_back(std::move(deformation));
    props.push_back(std::move(heterogeneity));
    props.push_back(std::move(model));
}
