#pragma once
// The controls of a set-up dialog that carry one list of doubles of the data
// set and the dialog's section of UISetting.ini. One table of rows drives it
// all: showing a stored list or the defaults, the remembered inputs, the
// exchange with the controls, the list built on OK and the inputs saved.
#include <string>
#include <vector>

namespace plat::ui {
class DataExchange;
}

enum class SettingKind {
    Text,   // an edit box: the text as typed
    Check,  // a check box or radio button: 0 or 1
};

// How a text row shows a value of a stored list.
enum class SettingForm {
    Exponent,     // "%e" shortened by AdjustEFloatData: 1e6, 2.5e-4
    Fixed,        // "%f" shortened by AdjustStrvalue: 0.5, 300
    FixedAsIs,    // "%f" through AdjustEFloatData, which keeps it: 10.000000
    Integer,      // "%d" of the value truncated: 250.7 gives 250
};

struct SettingField {
    int control = 0;
    SettingKind kind = SettingKind::Text;
    const char* key = "";       // key in the dialog's section
    int index = -1;             // position in the list; -1 when not in it
    SettingForm form = SettingForm::Fixed;
    const char* defaultValue = "";  // the text, or "0" / "1" for a check
};

class CSettingFields {
public:
    // The values start as the rows' defaults.
    CSettingFields(std::string section, std::vector<SettingField> rows);

    // The list's values into the list rows; the other rows keep theirs.
    void ShowList(const std::vector<double>& list);
    // Empties the texts and clears the checks of the list rows.
    void ClearListRows();
    // The keys present in the section replace the values; a missing file,
    // section or key keeps what is shown.
    void LoadSettings();
    // Texts as typed, checks as "%d".
    void SaveSettings() const;
    // Binds the values to their controls. Reading them, a list row's text
    // that does not begin with a finite number ends the exchange with the
    // number-entry message: the caller stores nothing.
    void Exchange(plat::ui::DataExchange& dx);
    // One value per list position (highest index + 1): texts by their leading
    // number, checks as 0.0 / 1.0.
    std::vector<double> BuildList() const;

    const std::string& GetText(int control) const;
    void SetText(int control, std::string text);
    int GetCheck(int control) const;
    void SetCheck(int control, int state);

private:
    struct Value {
        std::string text;
        int check = 0;
    };
    std::size_t RowOf(int control) const;

    std::string m_section;
    std::vector<SettingField> m_rows;
    std::vector<Value> m_values;
};

// The number a list row's text stands for when read: its leading number as
// atod_Tool reads it; false when it does not begin with a finite number.
bool ReadSettingNumber(const std::string& text, double& value);
