/*
 * Hides the faces of a 3D data set that meet the active conditions and closes the opening with the
 * outer faces of the elements a condition value cuts. UpdateBlank starts from the recorded faces,
 * lets each condition remove faces and collect cut elements, filters those elements against all
 * conditions, and toggles their faces into a map where shared faces cancel out. What is left in
 * the map becomes visible again. The record must be taken before any face is removed, since both
 * later updates and DeleteBlank restore from it.
 */
#include "mesh/blank_table.h"

#include <algorithm>
#include <cmath>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/constraint.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/face_key.h"
#include "mesh/variable_ref.h"

namespace {

constexpr double kTolerance = 1e-13;

// Smallest and largest value at a position over the nodes the table knows.
struct ValueSpan {
    // The bounds start crossed, so the first ordinary value sets both. If no node is known, min
    // stays above max and an ordinary condition value neither blanks the face nor cuts the
    // element.
    double min = 9223372036854775808.0;
    double max = -9223372036854775808.0;
};

template <class Ids>
ValueSpan SpanOf(const CCellTable& cells, const Ids& nodeIds, int position) {
    ValueSpan span;
    for (int id : nodeIds) {
        const CCell* cell = cells.GetCellById(id);
        if (cell == nullptr) continue;
        const double value = cell->GetData(position);
        span.min = std::min(span.min, value);
        span.max = std::max(span.max, value);
    }
    return span;
}

// For floats of ordinary size a tolerance this small amounts to equality; it matters only close to
// zero.
bool Near(float a, float b) { return std::fabs(a - b) < kTolerance; }

// One node that meets the condition is enough to blank the face, hence the largest value for the
// greater kinds and the smallest for the less kinds. With v = 5, a face running from 3 to 7 goes
// under both GreaterOrEqual and LessOrEqual, but stays under Equal, which asks for an extreme
// equal to v.
bool FaceBlanked(int kind, float fmax, float fmin, float v) {
    switch (kind) {
        case CConstraint::GreaterOrEqual:
            return fmax - v > kTolerance || Near(fmax, v);
        case CConstraint::LessOrEqual:
            return fmin - v < kTolerance || Near(fmin, v);
        case CConstraint::Greater:
            return fmax - v > kTolerance && !Near(fmax, v);
        case CConstraint::Less:
            return fmin - v < kTolerance && !Near(fmin, v);
        case CConstraint::Equal:
            return Near(fmax, v) || Near(fmin, v);
        default:
            return false;
    }
}

// Whether a cut element keeps its place in the rebuilt boundary. The strict
// kinds keep their cut elements as their non-strict partners do.
bool CutElementStays(int kind, float emax, float emin, float v) {
    // An element stays if part of it lies on the side the condition leaves visible. With v = 5 and
    // GreaterOrEqual, an element from 3 to 7 stays because 3 is below 5, while one from 6 to 9
    // goes.
    const double e = v - kTolerance;
    switch (kind) {
        case CConstraint::GreaterOrEqual:
        case CConstraint::Greater:
            return e > emin;
        case CConstraint::LessOrEqual:
        case CConstraint::Less:
            return emax > e;
        case CConstraint::Equal:
            return e > emin && emax > e;
        default:
            return true;
    }
}

}  // namespace

const CContourData* CBlankTable::DocumentVariable(const std::string& name) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    const CContourDatas* variables = document ? document->GetTirnContour().GetContourDataCol() : nullptr;
    return variables ? variables->GetContourData(name) : nullptr;
}

int CBlankTable::OwnPosition(const std::string& name) const {
    const CContourData* variable = CVariableRef(name).Get(*m_owner->GetContourDatas());
    return variable ? variable->GetIndex() : -1;
}

void CBlankTable::Clear() {
    m_cutElements.clear();
    m_rebuiltFaces.clear();
}

void CBlankTable::RecordElementVisibleFaceIndex() {
    const CElementTable& elements = *m_owner->GetElementTable();
    const int count = elements.GetElementSize();
    // Element ids start at 1, so slot 0 is unused and an id indexes the lists directly.
    m_recordedFaces.assign(static_cast<std::size_t>(count) + 1, {});
    m_recorded.assign(static_cast<std::size_t>(count) + 1, 0);
    for (int id = 1; id <= count; ++id) {
        const CElement* element = elements.GetElementById(id);
        if (element == nullptr) continue;
        m_recordedFaces[static_cast<std::size_t>(id)] = element->GetVisibleFaceIndexs();
        // Tells an element recorded with no visible faces from an id that had no element.
        m_recorded[static_cast<std::size_t>(id)] = 1;
    }
}

void CBlankTable::ResetElementVisibleFaceIndex() {
    const CElementTable& elements = *m_owner->GetElementTable();
    // Runs over the recorded ids, not the present element count; before the first record the list
    // is empty and nothing happens.
    for (std::size_t id = 1; id < m_recorded.size(); ++id) {
        if (!m_recorded[id]) continue;
        if (CElement* element = elements.GetElementById(static_cast<int>(id))) {
            element->SetVisibleFaceIndexs(m_recordedFaces[id]);
        }
    }
}

void CBlankTable::UpdateBlank(std::vector<CConstraint*>& conditions, int boundaryOnly) {
    // Later calls go back to the recorded faces first; otherwise the faces hidden by earlier
    // settings would stay hidden.
    if (m_first) {
        RecordElementVisibleFaceIndex();
        m_first = false;
    } else {
        Clear();
        ResetElementVisibleFaceIndex();
    }
    m_boundaryOnly = boundaryOnly;
    for (const CConstraint* condition : conditions) {
        // Each condition removes faces from what the earlier ones left, and adds its cut elements
        // to the common list.
        if (condition != nullptr && condition->IsActive() != 0) UpdateBlank(condition);
    }
    if (m_boundaryOnly != 0) return;
    // An element cut by several conditions counts once.
    std::sort(m_cutElements.begin(), m_cutElements.end());
    // An element left in twice would toggle its faces in and straight out again, and its boundary
    // would be lost. Sorting comes first because unique only drops neighbours: 7, 9, 7 becomes 7,
    // 7, 9 and then 7, 9.
    m_cutElements.erase(std::unique(m_cutElements.begin(), m_cutElements.end()), m_cutElements.end());
    FilterElement(conditions);
    for (int id : m_cutElements) BuildElement(id);
    // In the order of the face keys.
    std::vector<const CFaceKeyMap::Entry*> rebuilt;
    rebuilt.reserve(m_rebuiltFaces.size());
    // Collects pointers into the map, so the map must not change until the loop below is done.
    m_rebuiltFaces.ForEach([&rebuilt](const CFaceKeyMap::Entry& entry) { rebuilt.push_back(&entry); });
    std::sort(rebuilt.begin(), rebuilt.end(), [](const auto* a, const auto* b) { return a->key < b->key; });
    const CElementTable& elements = *m_owner->GetElementTable();
    for (const CFaceKeyMap::Entry* entry : rebuilt) {
        if (CElement* element = elements.GetElementById(entry->elementId)) element->AddVisibleFaceIndex(entry->face);
    }
    m_rebuiltFaces.clear();
}

void CBlankTable::UpdateBlank(const CConstraint* condition) {
    m_variable = condition->GetVariable();
    m_value = condition->GetValue();
    // Kind and value are stored before the call below, which reads them from the members.
    m_kind = condition->GetKind();
    // Faces are tested at the name's position in the data set's own list; the cut test further
    // down uses the index of the document's variable.
    UpdateElementVisibleFaceIndex(OwnPosition(m_variable));
    if (m_boundaryOnly != 0) return;
    const CContourData* variable = DocumentVariable(m_variable);
    if (variable == nullptr) return;
    const float g = static_cast<float>(variable->GetMinValue());
    const int position = variable->GetIndex();
    const CElementTable& elements = *m_owner->GetElementTable();
    const CCellTable& cells = *m_owner->GetCellTable();
    const float v = m_value;
    for (int id = 1; id <= elements.GetElementSize(); ++id) {
        const CElement* element = elements.GetElementById(id);
        if (element == nullptr) continue;
        const ValueSpan span = SpanOf(cells, element->GetOrigCellIds(), position);
        const float emin = static_cast<float>(span.min);
        const float emax = static_cast<float>(span.max);
        // Cut means reaching below v and up to it: with v = 5, spans of 3 to 7 and 3 to 5 count, 5
        // to 7 does not.
        const bool spans = v - kTolerance > emin && emax > v - kTolerance;
        // At the variable's smallest value no element can reach below v, so one that starts there
        // counts as cut.
        const bool atLowest = v == g && std::fabs(v - emin) < kTolerance;
        if (spans || atLowest) m_cutElements.push_back(id);
    }
}

void CBlankTable::UpdateElementVisibleFaceIndex(int position) {
    const CElementTable& elements = *m_owner->GetElementTable();
    const CCellTable& cells = *m_owner->GetCellTable();
    std::vector<int> nodes;
    for (int id = 1; id <= elements.GetElementSize(); ++id) {
        CElement* element = elements.GetElementById(id);
        if (element == nullptr || element->GetVisibleFaceSize() == 0) continue;
        // A copy, because removing a face changes the element's own list during the loop.
        const std::vector<int> faces = element->GetVisibleFaceIndexs();
        for (int face : faces) {
            nodes.clear();
            element->GetFaceIds(face, nodes);
            const ValueSpan span = SpanOf(cells, nodes, position);
            if (FaceBlanked(m_kind, static_cast<float>(span.max), static_cast<float>(span.min), m_value)) {
                element->RemoveVisibleFaceIndex(face);
            }
        }
    }
}

void CBlankTable::FilterElement(const std::vector<CConstraint*>& conditions) {
    struct Rule {
        int kind;
        float value;
        int position;
    };
    // The variables are looked up once here instead of once per element; a condition whose
    // variable the document lacks has no say in the filter.
    std::vector<Rule> rules;
    for (const CConstraint* condition : conditions) {
        if (condition == nullptr || condition->IsActive() == 0) continue;
        if (const CContourData* variable = DocumentVariable(condition->GetVariable())) {
            rules.push_back({condition->GetKind(), condition->GetValue(), variable->GetIndex()});
        }
    }
    const CElementTable& elements = *m_owner->GetElementTable();
    const CCellTable& cells = *m_owner->GetCellTable();
    const auto kept = [&](int id) {
        const CElement* element = elements.GetElementById(id);
        // A missing element may stay in the list, since BuildElement skips it.
        if (element == nullptr) return true;
        for (const Rule& rule : rules) {
            const ValueSpan span = SpanOf(cells, element->GetOrigCellIds(), rule.position);
            // One objection is enough. With GreaterOrEqual 5 and LessOrEqual 2, an element from 1
            // to 6 passes both rules, while one from 0 to 1 fails the second.
            if (!CutElementStays(rule.kind, static_cast<float>(span.max), static_cast<float>(span.min), rule.value)) {
                return false;
            }
        }
        return true;
    };
    std::erase_if(m_cutElements, [&](int id) { return !kept(id); });
}

void CBlankTable::BuildElement(int id) {
    CElement* element = m_owner->GetElementTable()->GetElementById(id);
    if (element == nullptr) return;
    std::vector<int> nodes;
    const int faceCount = static_cast<int>(LocalFacesOf(element->GetKind()).size());
    // Takes all faces of the element, numbered from 1, whether visible or not: a cut surface runs
    // through faces that were inside the body.
    for (int face = 1; face <= faceCount; ++face) {
        nodes.clear();
        element->GetFaceIds(face, nodes);
        BuildFace(nodes, element, face);
    }
}

void CBlankTable::BuildFace(const std::vector<int>& nodes, const CElement* element, int face) {
    // The element id is stored with the face number so that UpdateBlank can show the face on the
    // element it came from.
    m_rebuiltFaces.Toggle(CFaceKey(nodes), face, element->GetElementID());
}

void CBlankTable::DeleteBlank() {
    Clear();
    ResetElementVisibleFaceIndex();
    // Set after the faces are restored, so the next record holds the unblanked faces.
    m_first = true;
}
