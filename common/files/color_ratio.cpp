#include "files/color_ratio.h"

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
            if (m_elements->GetElementEqstn(element.GetElementID()) > m_elements->GetEqtsnThreshold()) {
                return static_cast<float>(kFailedRatio);
            }
            return Place(m_elements->GetElementStrength(element.GetElementID()));
        case ELEMENT_MODE: {
            if (!m_coordinate) return Place(m_position >= 0 ? element.GetData(m_position) : 0.0);
            const std::vector<int>& nodes = element.GetOrigCellIds();
            return Place(nodes.empty() ? 0.0 : NodeValue(nodes.front()));
        }
        default:
            return 0.0f;
    }
}
