/*
 * Keeps the blanking settings and pushes them to the data sets. The object owns its conditions
 * through raw pointers, and m_current points at one of them, so whatever replaces the list must
 * set m_current anew. UpdateBlank hands the conditions to the blank table of each 3D file, which
 * changes the visible faces.
 */
#include "mesh/blank_object.h"

#include <algorithm>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/blank_table.h"

CBlankObject::CBlankObject(const CBlankObject& other) { *this = other; }

CBlankObject& CBlankObject::operator=(const CBlankObject& other) {
    // Without this test a self-assignment would delete the conditions it is about to copy.
    if (this == &other) return *this;
    m_shown = other.m_shown;
    m_active = other.m_active;
    m_name = other.m_name;
    m_value = other.m_value;
    m_boundaryOnly = other.m_boundaryOnly;
    DeleteConditions();
    m_current = nullptr;
    for (const CConstraint* condition : other.m_conditions) {
        m_conditions.push_back(new CConstraint(*condition));
        // The current condition is matched to its new copy; the other object's pointer would
        // dangle once that object deletes its list.
        if (condition == other.m_current) m_current = m_conditions.back();
    }
    return *this;
}

CBlankObject::~CBlankObject() { DeleteConditions(); }

void CBlankObject::DeleteConditions() {
    for (CConstraint* condition : m_conditions) delete condition;
    m_conditions.clear();
}

void CBlankObject::onitialParam() {
    m_shown = 0;
    m_value = 0.0f;
    m_name.clear();
    m_boundaryOnly = 0;
    DeleteConditions();
    for (int i = 0; i < kConditionCount; ++i) m_conditions.push_back(new CConstraint());
    m_current = m_conditions.front();
}

void CBlankObject::UpdateBlank() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    if (document == nullptr) return;
    std::vector<CFileObject*> shown;
    document->GetActiveFiles(shown);
    for (CFileObject* file : shown) {
        if (!file->Is3DMode()) continue;
        if (m_shown != 0) {
            file->GetBlankTable()->UpdateBlank(m_conditions, m_boundaryOnly);
        } else {
            file->GetBlankTable()->DeleteBlank();
        }
        // Follows the face changes, so the file is rebuilt from its new visible faces.
        file->BuildHoops();
    }
    CComFunction::Update();
}
