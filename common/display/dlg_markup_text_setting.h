#pragma once
// The markup font dialog of the property grid's font rows: a font name and a
// big-font name chosen from two lists. Shape fonts (".shx" files) take a big
// font; a TrueType name stands for itself, so the big-font list is disabled
// and the property keeps "romanc.shx" with its TrueType flag set. Every
// choice goes into the property and the grid at once, so Cancel after a
// choice keeps it.
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"

class CKqPropFont;
namespace plat::ui {
class PropertyGridCtrl;
class PropertyGridProperty;
}  // namespace plat::ui

class CDlgMarkupTextSetting : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 7320;
    static constexpr int kFontList = 7064;
    static constexpr int kBigFontList = 7065;

    explicit CDlgMarkupTextSetting(plat::ui::Window* parent = nullptr);

    void SetPropFont(CKqPropFont* font) { m_pFont = font; }
    void SetProperty(plat::ui::PropertyGridProperty* property) { m_pProperty = property; }
    void SetPropertyCtrl(plat::ui::PropertyGridCtrl* ctrl) { m_pCtrl = ctrl; }

    // A name is a TrueType name unless it is empty or ends in ".shx" (any
    // letter case) after its last ".".
    static bool IsTrueTypeName(const std::string& name);

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelchangeFont();
    void OnSelchangeBigFont();
    // The names and the flag into the property, the font name into the row,
    // and the grid told.
    void WriteProperty();
    // Selects the name in the list, or entry 0 (taking its text) for an
    // empty name.
    static void SelectName(plat::ui::ComboBox& list, std::string& name);

    std::vector<std::string> m_systemFonts;
    std::vector<std::string> m_fontNames;
    std::vector<std::string> m_bigFonts;
    std::string m_fontName;
    std::string m_bigFontName;
    int m_nTrueType = 0;
    CKqPropFont* m_pFont = nullptr;
    plat::ui::PropertyGridProperty* m_pProperty = nullptr;
    plat::ui::PropertyGridCtrl* m_pCtrl = nullptr;
    plat::ui::ComboBox m_fontList;
    plat::ui::ComboBox m_bigFontList;
};

// Runs the dialog modally for the property, its row and its grid; true on OK.
int ShowTextSettingDlg(CKqPropFont* font, plat::ui::PropertyGridProperty* property, plat::ui::PropertyGridCtrl* ctrl);
