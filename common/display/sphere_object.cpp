/*
 * Works out the colour of a sphere from a data value, and a default base size from the current
 * data set. getColor scales the value by the stored minimum and maximum, GetPositionByRadio finds
 * the span of the ramp it falls in, and the span's two end colours are blended. The static ratio
 * functions measure against the full range of a named variable instead and read no member. Both
 * the default size and the variable lookup start from the active document and give up quietly
 * without one.
 */
#include "display/sphere_object.h"

#include <cmath>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "platform/scene/kit.h"

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

}  // namespace

void CSphereObject::Reset() {
    m_onModel = 0;
    m_drawn = 0;
    m_onSlice = 0;
    m_onBlank = 0;
    m_maximum = 0;
    m_minimum = 0;
    m_scale = 1.0;
    m_variable = std::string("X");  // assigning the literal trips a false -Wrestrict in g++ 12
    m_baseSize = 1.0;
    InitColorMap();
}

// COLORREF keeps red in the low byte and blue in the third, so 0xFF0000 is blue here.
void CSphereObject::InitColorMap() {
    // Blue, cyan, green, yellow, red from low to high.
    m_colors = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF};
    // One width for each gap between neighbouring colours, adding up to 1. Span i belongs to
    // colours i and i + 1, so this list must stay one shorter than the colour list.
    m_spans = {0.25, 0.25, 0.25, 0.25};
}

void CSphereObject::InitDefaultScale() {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    // Each early return leaves the base size as it was.
    if (file == nullptr || file->GetKey() == plat::scene::kNoKey || file->GetContourDatas() == nullptr) return;
    if (const CContourData* x = file->GetContourDatas()->GetContourData("X")) {
        m_baseSize = std::fabs(x->GetMaxValue() - x->GetMinValue()) / 50;
        return;
    }
    plat::scene::Point low;
    plat::scene::Point high;
    if (!plat::scene::Compute_Circumcuboid_By_Key(file->GetKey(), low, high)) return;
    const plat::scene::Point diagonal = high - low;
    // Widened before multiplying, so the squares are formed in double. A box of 3 by 4 by 0 has
    // the diagonal 5 and gives 0.05.
    m_baseSize = std::sqrt(static_cast<double>(diagonal.x) * diagonal.x + static_cast<double>(diagonal.y) * diagonal.y +
                           static_cast<double>(diagonal.z) * diagonal.z) /
                 100;
}

const CContourData* CSphereObject::FindRadioVariable(CFileObject* file, const std::string& name) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return nullptr;
    const CContourDatas* documentList = document->GetTirnContour().GetContourDataCol();
    const CContourData* variable = documentList ? documentList->GetContourData(name) : nullptr;
    if (variable == nullptr && file != nullptr && file->GetContourDatas() != nullptr) {
        variable = file->GetContourDatas()->GetContourData(name);
    }
    return variable;
}

float CSphereObject::GetValueRadio(const float& value, CFileObject* file, const std::string& name) {
    const CContourData* variable = FindRadioVariable(file, name);
    if (variable == nullptr) return 0;
    return RadioInRange(value, static_cast<float>(variable->GetMinValue()), static_cast<float>(variable->GetMaxValue()));
}

float CSphereObject::RadioInRange(float value, float lo, float hi) {
    if (value <= lo) return 0;
    if (value >= hi) return 1;
    // Equal bounds never get here, as the two tests above catch every ordinary number then, so the
    // divisor is not zero. With bounds 10 and 30, 15 gives 0.25.
    return std::fabs(value - lo) / std::fabs(hi - lo);
}

void CSphereObject::GetPositionByRadio(const float& ratio, int& first, int& next, float& base) const {
    first = 0;
    next = 1;
    base = 0;
    if (ratio <= 0) return;
    const int stops = static_cast<int>(m_colors.size());
    if (ratio >= 1) {
        first = stops - 2;
        next = stops - 1;
        return;
    }
    float sum = 0;
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        sum += static_cast<float>(m_spans[i]);
        // A ratio on a boundary belongs to the lower span. For 0.6 the sums run 0.25, 0.5, 0.75,
        // which gives first 2, next 3 and base 0.5.
        if (ratio <= sum) {
            first = static_cast<int>(i);
            next = first + 1;
            base = sum - static_cast<float>(m_spans[i]);
            return;
        }
    }
}

COLORREF CSphereObject::getColor(float value) const {
    if (m_colors.empty()) return 0xFFFFFF;
    // Together with the maximum test below, this keeps an empty range (minimum equal to maximum)
    // away from the division.
    if (m_colors.size() == 1 || m_minimum >= value) return m_colors.front();
    if (value >= m_maximum) return m_colors.back();
    const float t = static_cast<float>((value - m_minimum) / (m_maximum - m_minimum));
    int first = 0;
    int next = 1;
    float base = 0;
    GetPositionByRadio(t, first, next, base);
    // Position inside the span, 0 to 1. Value 6 on a range of 0 to 10 has t = 0.6, so f = 0.1 /
    // 0.25 = 0.4 between green and yellow: red becomes 102 and the result is 0x00FF66.
    const float f = (t - base) / static_cast<float>(m_spans[static_cast<std::size_t>(first)]);
    const COLORREF a = m_colors[static_cast<std::size_t>(first)];
    const COLORREF b = m_colors[static_cast<std::size_t>(next)];
    COLORREF result = 0;
    for (int shift : {0, 8, 16}) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        const auto channel = static_cast<long>(ca + (cb - ca) * f);
        result |= (static_cast<COLORREF>(channel) & 0xFF) << shift;
    }
    return result;
}
