/*
 * Works out where on the colour bar a node or element belongs. The constructor takes the show
 * mode, colour bar and current variable's name from the document and looks that name up in the
 * file's own variables; the later calls only use the stored index. ForNode and ForElement choose a
 * value and hand it to Place, while ElementValueRange uses the same ElementValue as element
 * colouring, so the range matches what is drawn. The object keeps a reference to the file and raw
 * pointers, so it must not outlive them.
 */
#include "files/color_ratio.h"

#include <algorithm>
#include <vector>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/variable_ref.h"
#include "platform/system/encoding.h"

namespace {

// Past the threshold of equivalent strain an element shows the top colour.
constexpr double kFailedRatio = 0.9999999;

bool IsCoordinateName(const std::string& name) {
    return plat::sys::EqualsNoCase(name, "X") || plat::sys::EqualsNoCase(name, "Y") ||
           plat::sys::EqualsNoCase(name, "Z");
}

}  // namespace

CColorRatio::CColorRatio(CTqDocument* document, const CFileObject& file)
    : m_file(file), m_elements(file.GetElementTable()) {
    if (document == nullptr) return;
    m_showMode = document->GetShowProp().m_showMode;
    m_colorBar = document->GetTirnContour().GetColorBar();
    const CContourDatas* documentVariables = document->GetTirnContour().GetContourDataCol();
    if (documentVariables == nullptr || file.GetContourDatas() == nullptr) return;
    const std::string& name = documentVariables->GetCurrentContourDataName();
    m_coordinate = IsCoordinateName(name);
    // The index is the variable's place in this file, which may differ between data sets. When the
    // file lacks the variable, m_position stays -1 and values read as 0.
    if (const CContourData* variable = CVariableRef(name).Get(*file.GetContourDatas())) {
        m_position = variable->GetIndex();
    }
}

float CColorRatio::Place(double value) const {
    return m_colorBar ? static_cast<float>(m_colorBar->GetRadio(value)) : 0.0f;
}

double CColorRatio::NodeValue(int nodeId) const {
    const CCell* node = m_file.GetCellTable()->GetCellById(nodeId);
    return node && m_position >= 0 ? node->GetData(m_position) : 0.0;
}

float CColorRatio::ForNode(const CCell& node) const {
    return Place(m_position >= 0 ? node.GetData(m_position) : 0.0);
}

float CColorRatio::ForElement(const CElement& element) const {
    switch (m_showMode) {
        case MATERIAL_MODE:
            return Place(element.GetMaterialId());
        case STRENGTH_MODE:
            // Strictly greater: an element exactly at the threshold is still placed by its
            // strength.
            if (m_elements->GetElementEqstn(element.GetElementID()) > m_elements->GetEqtsnThreshold()) {
                return static_cast<float>(kFailedRatio);
            }
            return Place(m_elements->GetElementStrength(element.GetElementID()));
        case ELEMENT_MODE:
            return Place(ElementValue(element));
        default:
            return 0.0f;
    }
}

double CColorRatio::MeanNodeValue(const CElement& element) const {
    std::vector<int> nodes;
    element.GetCellIds(nodes);
    if (nodes.empty()) return 0.0;
    double sum = 0.0;
    // A node missing from the table adds 0 but still counts in the divisor: values 2, 4, 6 and one
    // missing node give 12 / 4 = 3.
    for (int id : nodes) sum += NodeValue(id);
    return sum / static_cast<double>(nodes.size());
}

double CColorRatio::ElementValue(const CElement& element) const {
    if (m_position < 0) return 0.0;
    if (m_coordinate) {
        const std::vector<int>& nodes = element.GetOrigCellIds();
        return nodes.empty() ? 0.0 : NodeValue(nodes.front());
    }
    // The index is not negative here, so the cast cannot wrap. With three own values, index 2
    // reads the element's own value and index 5 falls back to the node mean.
    const bool ownValue = static_cast<std::size_t>(m_position) < element.GetElementDatas().size();
    return ownValue ? element.GetData(m_position) : MeanNodeValue(element);
}

bool CColorRatio::ElementValueRange(double& min, double& max) const {
    if (m_elements == nullptr) return false;
    bool any = false;
    for (const CElement* element : m_elements->GetElements()) {
        if (element == nullptr || element->GetVisibleFaceSize() == 0) continue;
        if (m_elements->IsHide(element->GetElementID())) continue;
        const double value = ElementValue(*element);
        // The first drawn element sets both ends, so the caller's starting values play no part;
        // they stay untouched when false is returned.
        min = any ? std::min(min, value) : value;
        max = any ? std::max(max, value) : value;
        any = true;
    }
    return any;
}
