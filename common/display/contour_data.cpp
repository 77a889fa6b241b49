/*
 * Keeps each variable's value range and contour levels, together with the list that owns the
 * variables. Levels are stored as text but compared as numbers, so inserting and deleting depend
 * on numeric closeness and not on spelling. The range has to be widened before default levels are
 * cut from it. Variables are held by pointer, so one handed out survives later additions and ends
 * when its variable is removed or the list is cleared.
 */
#include "display/contour_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "display/adjust_contour_data.h"
#include "display/color_bar.h"
#include "foundation/com_function.h"
#include "platform/system/encoding.h"

namespace {

double LevelValue(const std::string& text) { return CComFunction::atod_Tool(text); }

}  // namespace

CContourData::CContourData(int index, std::string name) : m_nIndex(index), m_strName(std::move(name)) {}

CContourData::CContourData(int index, const CContourData* source)
    : m_nIndex(index),
      m_strName(source->m_strName),
      m_dMaxValue(source->m_dMaxValue),
      m_dMinValue(source->m_dMinValue),
      m_nShowDouble(source->m_nShowDouble),
      m_bEquation(source->m_bEquation) {}

std::unique_ptr<CContourData> CContourData::Clone() const { return std::make_unique<CContourData>(*this); }

// Two separate tests, not an else, because the first value must pass both: from the inverted
// start, 5 gives a minimum and a maximum of 5. NaN fails both and changes nothing.
void CContourData::UpdateMinMaxValue(double x) {
    if (x < m_dMinValue) m_dMinValue = x;
    if (x > m_dMaxValue) m_dMaxValue = x;
}

int CContourData::bIsEixt(const std::string& text) const {
    const double value = LevelValue(text);
    return std::any_of(m_listValue.begin(), m_listValue.end(),
                       [value](const std::string& level) { return std::fabs(LevelValue(level) - value) <= 1e-13; })
               ? 1
               : 0;
}

void CContourData::AppendValue(const std::string& text) {
    if (bIsEixt(text)) return;
    const double value = LevelValue(text);
    // Inserts before the first greater level, or at the end if there is none: 3 goes before 4 in
    // 1, 2, 4. This relies on the list being ascending already, and SetValueList stores its list
    // unsorted.
    auto greater = std::find_if(m_listValue.begin(), m_listValue.end(),
                                [value](const std::string& level) { return LevelValue(level) > value; });
    m_listValue.insert(greater, text);
}

void CContourData::DeleteValue(const std::string& text) {
    const double value = LevelValue(text);
    // The tolerance is wider than the one for duplicates, 1e-8 against 1e-13. Nothing happens when
    // no level is that close.
    auto near = std::find_if(m_listValue.begin(), m_listValue.end(),
                             [value](const std::string& level) { return std::fabs(LevelValue(level) - value) <= 1e-8; });
    if (near != m_listValue.end()) m_listValue.erase(near);
}

void CContourData::InitColorMapValue() {
    m_listValue.clear();
    std::vector<double> levels;
    CAdjustContourData::GetDefualtContourData(m_dMaxValue, m_dMinValue, levels, 11);
    // AppendValue drops levels that have become equal through their conversion to text, so the
    // list can be shorter than the computed one.
    for (double level : levels) AppendValue(CAdjustContourData::AdjustDoubleData(level));
}

CContourDatas::CContourDatas() { Onitial(); }

void CContourDatas::Onitial() {
    for (const char* axis : {"X", "Y", "Z"}) CreateContourData(axis);
}

// With indices 0 and 2 left after a removal the new index is 3: the gap is not reused, and the
// other variables keep their places in the nodes. An empty list starts at 0.
CContourData* CContourDatas::CreateContourData(const std::string& name) {
    int index = 0;
    for (const auto& data : m_vecData) index = std::max(index, data->GetIndex() + 1);
    AppendData(std::make_unique<CContourData>(index, name));
    return m_vecData.back().get();
}

void CContourDatas::RemoveContourData(const std::string& name) {
    auto found = std::find_if(m_vecData.begin(), m_vecData.end(), [&name](const auto& data) {
        return plat::sys::EqualsNoCase(data->GetName(), name);
    });
    if (found != m_vecData.end()) m_vecData.erase(found);
}

CContourData* CContourDatas::GetContourData(const std::string& name) const {
    for (const auto& data : m_vecData) {
        if (plat::sys::EqualsNoCase(data->GetName(), name)) return data.get();
    }
    return nullptr;
}

CContourData* CContourDatas::GetFirstContourData() const {
    return m_vecData.empty() ? nullptr : m_vecData.front().get();
}

bool CContourDatas::SetContourDataName(const std::string& name, CColorBar* colorBar) {
    if (name.empty()) return false;
    const CContourData* data = GetContourData(name);
    if (data == nullptr) return false;
    // Both checks come before the first change, so a failed call leaves the current name and the
    // colour bar as they were.
    m_strCurrentName = name;
    if (colorBar != nullptr) {
        colorBar->SetMaxMinValue(data->GetMaxValue(), data->GetMinValue());
        colorBar->SetList(data->GetValueList());
        colorBar->SetName(m_strCurrentName);
    }
    return true;
}

void CContourDatas::AppendVarablesSetting(std::string a, std::string b, std::string c) {
    // The assignment replaces the earlier three texts; nothing accumulates over repeated calls.
    m_listVariablesSetting = {std::move(a), std::move(b), std::move(c)};
}

void CContourDatas::AppendShpereSetting(std::string a, std::string b, std::string c) {
    m_listSphereSetting = {std::move(a), std::move(b), std::move(c)};
}

void CContourDatas::Copy(const CContourDatas* source) {
    // Copying a list onto itself must stop here, because Clear would destroy the variables before
    // they are cloned.
    if (source == nullptr || source == this) return;
    Clear();
    m_strCurrentName = source->m_strCurrentName;
    // Clones keep their index, so the copied variables still point to the same places in the
    // nodes' values.
    for (const auto& data : source->m_vecData) AppendData(data->Clone());
    m_listVariablesSetting = source->m_listVariablesSetting;
    m_listSphereSetting = source->m_listSphereSetting;
}

// Leaves the current name alone and does not recreate X, Y and Z; Copy fills in both the name and
// the variables afterwards.
void CContourDatas::Clear() {
    m_vecData.clear();
    m_listVariablesSetting.clear();
    m_listSphereSetting.clear();
}

void CContourDatas::AppendData(std::unique_ptr<CContourData> data) { m_vecData.push_back(std::move(data)); }
