/*
 * Keeps the document's own copy of the contour variables in step with the data sets.
 * SetPeferenceFile settles the current variable through SetCurrentConName, then replaces the copy
 * and remembers the data set's id; the colour bar goes along with each change of variable.
 * IsVarialFile only compares names and changes nothing.
 */
#include "frame/contour_object.h"

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "platform/system/encoding.h"

namespace {

// Whether every name of `names` but "Node Num" is a variable of `variables`.
bool NamesAllIn(const CContourDatas& names, const CContourDatas& variables) {
    // An empty list passes, as does one holding only "Node Num", so IsVarialFile gives 1 for a
    // data set without variables.
    for (const auto& variable : names.GetContourDatas()) {
        if (plat::sys::EqualsNoCase(variable->GetName(), "Node Num")) continue;
        if (variables.GetContourData(variable->GetName()) == nullptr) return false;
    }
    return true;
}

}  // namespace

CTIRN3DContourObject::CTIRN3DContourObject(CTqDocument& document)
    : m_document(document), m_variables(std::make_unique<CContourDatas>()) {}

CTIRN3DContourObject::~CTIRN3DContourObject() { ClearContourObject(); }

void CTIRN3DContourObject::adoptColorBar(std::unique_ptr<CColorBar> colorBar) {
    // An owned bar adopted earlier is destroyed here, so m_colorBar must be set again right after.
    m_ownColorBar = std::move(colorBar);
    m_colorBar = m_ownColorBar.get();
}

void CTIRN3DContourObject::SetPeferenceFile(CFileObject* file) {
    if (file == nullptr) return;
    const CContourDatas& fileVariables = *file->GetContourDatas();
    const std::string name = m_variables->GetCurrentContourDataName();
    if (!name.empty()) {
        if (fileVariables.GetContourData(name) != nullptr) {
            SetCurrentConName(name);
        } else if (const CContourData* first = fileVariables.GetFirstContourData()) {
            SetCurrentConName(first->GetName());
        }
    }
    m_preferredFileId = file->GetFileID();
    m_variables->Copy(&fileVariables);
    // The graphical program refills its contour-variable box.
    CTqApplication* app = CTqApplication::getApp();
    if (CTqCommonListener* listener = app ? app->getListener() : nullptr) listener->OnInitSetting();
}

void CTIRN3DContourObject::SetCurrentConName(const std::string& name) {
    m_variables->SetContourDataName(name, m_colorBar);
    for (CFileObject* file : m_document.GetFileList()) file->GetContourDatas()->SetContourDataName(name, m_colorBar);
}

int CTIRN3DContourObject::IsVarialFile(CFileObject* file) const {
    if (file == nullptr) return 0;
    const CContourDatas& fileVariables = *file->GetContourDatas();
    // With {X, Y} against {X, Y, P} the first test passes and gives 1; {X, P} against {X, Q} fails
    // both ways and gives 0.
    return NamesAllIn(*m_variables, fileVariables) || NamesAllIn(fileVariables, *m_variables) ? 1 : 0;
}
