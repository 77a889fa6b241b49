/*
 * Holds the values behind a table of setting rows and moves them between the settings store, the
 * dialog controls and a flat list of numbers. m_rows[i] describes a field and m_values[i] holds
 * its state, so both vectors must keep the same length and order. The constructor sets the
 * defaults, LoadSettings and ShowList overwrite them, Exchange trades them with the controls, and
 * SaveSettings and BuildList pass them on. A row with a negative index takes no part in the list.
 */
#include "setup/setting_fields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "display/ui_setting.h"
#include "foundation/com_function.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"

namespace {

std::string FormatValue(double value, SettingForm form) {
    std::string text;
    switch (form) {
    case SettingForm::Exponent:
        return CComFunction::ToEFormatString(value);
    case SettingForm::Fixed:
        text = CComFunction::ToString(value);
        CComFunction::AdjustStrvalue(text);
        return text;
    case SettingForm::FixedAsIs:
        text = CComFunction::ToString(value);
        CComFunction::AdjustEFloatData(text);
        return text;
    case SettingForm::Integer:
        break;
    }
    // Casting an out-of-range double to int is undefined, so the value is bounded first: 3.9 gives
    // "3", 3e9 gives "2147483647", and NaN or infinity gives "0".
    const double truncated = std::isfinite(value) ? std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)) : 0.0;
    return plat::sys::Format("%d", static_cast<int>(truncated));
}

// The fraction is cut off before the test, so 0.9 is unchecked while 1.5 and -1 are checked.
int CheckOf(double value) { return std::isfinite(value) && std::trunc(value) != 0.0 ? 1 : 0; }

}  // namespace

// On failure value is left as it was.
bool ReadSettingNumber(const std::string& text, double& value) {
    const std::optional<double> number = plat::ui::ParseNumberEntry(text);
    if (!number) return false;
    value = *number;
    return true;
}

// m_values is sized from the member m_rows, because the parameter has been moved from; m_rows must
// therefore stay declared before m_values.
CSettingFields::CSettingFields(std::string section, std::vector<SettingField> rows)
    : m_section(std::move(section)), m_rows(std::move(rows)), m_values(m_rows.size()) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].kind == SettingKind::Text) {
            m_values[i].text = m_rows[i].defaultValue;
        } else {
            m_values[i].check = CComFunction::atoi_Tool(m_rows[i].defaultValue);
        }
    }
}

void CSettingFields::ShowList(const std::vector<double>& list) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const SettingField& row = m_rows[i];
        // Rows beyond the end of a shorter list keep their present value.
        if (row.index < 0 || static_cast<std::size_t>(row.index) >= list.size()) continue;
        const double value = list[static_cast<std::size_t>(row.index)];
        if (row.kind == SettingKind::Text) {
            m_values[i].text = FormatValue(value, row.form);
        } else {
            m_values[i].check = CheckOf(value);
        }
    }
}

void CSettingFields::ClearListRows() {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].index >= 0) m_values[i] = Value{};
    }
}

// The present value is the fallback, so a missing key leaves the default or whatever ShowList put
// there.
void CSettingFields::LoadSettings() {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const SettingField& row = m_rows[i];
        if (row.kind == SettingKind::Text) {
            m_values[i].text = GetUISettingString(m_section, row.key, m_values[i].text);
        } else {
            m_values[i].check = GetUISettingInt(m_section, row.key, m_values[i].check);
        }
    }
}

void CSettingFields::SaveSettings() const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].kind == SettingKind::Text) {
            SetUISettingString(m_section, m_rows[i].key, m_values[i].text);
        } else {
            SetUISettingInt(m_section, m_rows[i].key, m_values[i].check);
        }
    }
}

// Serves both directions and stops at the first failure, so later rows are not exchanged then.
void CSettingFields::Exchange(plat::ui::DataExchange& dx) {
    for (std::size_t i = 0; i < m_rows.size() && !dx.Failed(); ++i) {
        const SettingField& row = m_rows[i];
        if (row.kind == SettingKind::Check) {
            dx.Check(row.control, m_values[i].check);
            continue;
        }
        dx.Text(row.control, m_values[i].text);
        double ignored = 0.0;
        // The number check applies only when saving and only to listed rows; other texts may hold
        // anything. It follows dx.Text so that it tests the entry just exchanged, and the parsed
        // number is discarded because the text is what is kept.
        if (dx.m_bSaveAndValidate && row.index >= 0 && !ReadSettingNumber(m_values[i].text, ignored)) {
            dx.Fail(row.control, plat::ui::NumberEntryMessage());
        }
    }
}

std::vector<double> CSettingFields::BuildList() const {
    // Starting at -1 makes the list empty when no row is listed. Indices 0, 2 and 5 give six
    // entries, with 1, 3 and 4 left at 0.0.
    int highest = -1;
    for (const SettingField& row : m_rows) highest = std::max(highest, row.index);
    std::vector<double> list(static_cast<std::size_t>(highest + 1), 0.0);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const SettingField& row = m_rows[i];
        if (row.index < 0) continue;
        list[static_cast<std::size_t>(row.index)] =
            row.kind == SettingKind::Text ? CComFunction::atod_Tool(m_values[i].text) : m_values[i].check != 0 ? 1.0 : 0.0;
    }
    return list;
}

// Returns the first row with the control. An unknown control throws, so the accessors below never
// index past m_values.
std::size_t CSettingFields::RowOf(int control) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].control == control) return i;
    }
    throw std::out_of_range("no setting row for control " + std::to_string(control));
}

// The reference points into m_values, so a later SetText, load or exchange changes the text the
// caller sees.
const std::string& CSettingFields::GetText(int control) const { return m_values[RowOf(control)].text; }
void CSettingFields::SetText(int control, std::string text) { m_values[RowOf(control)].text = std::move(text); }
int CSettingFields::GetCheck(int control) const { return m_values[RowOf(control)].check; }
void CSettingFields::SetCheck(int control, int state) { m_values[RowOf(control)].check = state; }
