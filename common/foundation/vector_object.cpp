/*
 * Supplies the starting values of the arrow settings, derives default lengths from the current
 * data set and turns a magnitude into a colour. For a colour, getColor scales the value to a ratio
 * over the shared range, GetPositionByRadio finds the map segment holding that ratio, and getColor
 * blends the segment's two end colours.
 */
#include "foundation/vector_object.h"

#include <cmath>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "platform/scene/kit.h"

void CVectorObject::OnitialParam() {
    m_u = m_v = m_w = "X";
    m_defaultLength = 0;
    m_arrowLength = 0;
    m_arcArrowAngle = 1.0471992478756353;
    m_arrowScale = 1.0;
    m_lengthRatio = 1.0;
    m_colorType = 1;
    // COLORREF keeps red in its low byte, so 255 is pure red.
    m_color = 255;
    m_nShown = 0;
    m_nCreated = 0;
    ResetRange();
    OnitialColorMap();
}

void CVectorObject::OnitialColorMap() {
    // Blue at the bottom of the range to red at the top.
    m_mapColors = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF};
    // Span k lies between colours k and k + 1, so there is one span fewer than colours. They add
    // up to 1, which lets the search reach a segment for each ratio below 1.
    m_mapSpans = {0.25, 0.25, 0.25, 0.25};
}

void CVectorObject::OnitialVectorLength() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (file == nullptr || file->GetKey() == plat::scene::kNoKey || file->GetContourDatas() == nullptr) return;
    if (const CContourData* x = file->GetContourDatas()->GetContourData("X")) {
        // An X range of 0 to 100 gives 5, and from it an arrow length of 0.5 in 3D or 0.1
        // otherwise.
        m_defaultLength = std::fabs(static_cast<float>(x->GetMaxValue()) - static_cast<float>(x->GetMinValue())) / 20;
        m_arrowLength = m_defaultLength / (file->Is3DMode() ? 10 : 50);
        return;
    }
    plat::scene::Point min;
    plat::scene::Point max;
    if (!plat::scene::Compute_Circumcuboid_By_Key(file->GetKey(), min, max)) return;
    const double dx = max.x - min.x;
    const double dy = max.y - min.y;
    const double dz = max.z - min.z;
    m_defaultLength = std::sqrt(dx * dx + dy * dy + dz * dz) / 100;
}

void CVectorObject::GetPositionByRadio(const float& ratio, int& i, int& j, float& offset) const {
    i = 0;
    j = 1;
    if (ratio <= 0) return;
    const int count = static_cast<int>(m_mapColors.size());
    if (ratio >= 1) {
        i = count - 2;
        j = count - 1;
        return;
    }
    float sum = 0;
    for (std::size_t k = 0; k < m_mapSpans.size(); ++k) {
        sum += static_cast<float>(m_mapSpans[k]);
        if (ratio <= sum) {
            i = static_cast<int>(k);
            j = i + 1;
            offset = sum - static_cast<float>(m_mapSpans[k]);
            return;
        }
    }
}

COLORREF CVectorObject::getColor(float value) const {
    if (m_mapColors.empty()) return 0xFFFFFF;
    if (m_mapColors.size() == 1 || value <= m_rangeMin) return m_mapColors.front();
    // A number that passes both tests lies strictly inside the range, so the division below cannot
    // be by zero.
    if (value >= m_rangeMax) return m_mapColors.back();
    const float t = static_cast<float>((value - m_rangeMin) / (m_rangeMax - m_rangeMin));
    int i = 0;
    int j = 1;
    float offset = 0;
    GetPositionByRadio(t, i, j, offset);
    // With a range of 0 to 100, 37.5 gives t = 0.375, segment 1, offset 0.25 and f = 0.5; 0xFFFF00
    // and 0x00FF00 blend to 0x7FFF00.
    const float f = (t - offset) / static_cast<float>(m_mapSpans[static_cast<std::size_t>(i)]);
    const COLORREF from = m_mapColors[static_cast<std::size_t>(i)];
    const COLORREF to = m_mapColors[static_cast<std::size_t>(j)];
    COLORREF colour = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        const int channel = static_cast<int>(a + (b - a) * f) & 0xFF;
        colour |= static_cast<COLORREF>(channel) << shift;
    }
    return colour;
}
