/*
 * Collects the values of each column while keeping their running minimum and maximum, from which
 * the default axis is later derived. Values have to be added before InitCoord, because later ones
 * widen the range but leave the axis as it was. The table above the columns takes ownership of
 * whatever is added to it.
 */
#include "output/curve_data.h"

#include <utility>

#include "platform/system/encoding.h"

namespace {
// The running range starts at plus and minus 2^63, not at the largest double.
constexpr double kRangeStart = 9223372036854775808.0;
}  // namespace

CCurveData::CCurveData(int id, std::string name)
    : m_nId(id), m_strName(std::move(name)), m_dMinValue(kRangeStart), m_dMaxValue(-kRangeStart) {}

void CCurveData::AddData(double value)
{
    UpdateMinMaxValue(value);
    m_Datas.push_back(value);
}

void CCurveData::UpdateMinMaxValue(double value)
{
    // Two separate tests, since the first value has to replace both starting bounds: after 3
    // alone, minimum and maximum are both 3.
    if (value < m_dMinValue) m_dMinValue = value;
    if (value > m_dMaxValue) m_dMaxValue = value;
}

void CCurveData::InitCoord()
{
    m_dMinCoord = m_dMinValue;
    m_dMaxCoord = m_dMaxValue;
    m_dOriginCoord = 0;
    m_dSecondOriginCoordX = 0;
    m_dSecondOriginCoordY = 0;
    // Values from 2 to 12 give a gap of 2.
    m_dGapValue = (m_dMaxValue - m_dMinValue) / 5;
}

void CCurveData::SetSecondOriginCoordX(double value)
{
    m_dSecondOriginCoordX = value;
    m_bDefaultSecondCoord = false;
}

void CCurveData::SetSecondOriginCoordY(double value)
{
    m_dSecondOriginCoordY = value;
    m_bDefaultSecondCoord = false;
}

bool CCurveData::HasDrawableAxis() const
{
    return m_dMaxCoord > m_dMinCoord && m_dGapValue > 0;
}

CCurveObject::~CCurveObject() { Clear(); }

void CCurveObject::Add(CCurveData* column) { m_Datas.push_back(column); }

void CCurveObject::Clear()
{
    for (CCurveData* column : m_Datas) delete column;
    m_Datas.clear();
}

CCurveData* CCurveObject::FindData(const std::string& name) const
{
    for (CCurveData* column : m_Datas)
        if (column != nullptr && plat::sys::EqualsNoCase(column->GetName(), name)) return column;
    return nullptr;
}
