/*
 * Lets the user pick a font and a big font for a property that the caller owns. The members hold
 * the working names and the TrueType flag: opening loads them from the property, a choice in
 * either list changes them and writes them out at once, and OK writes them once more. The font,
 * row and grid pointers are borrowed, and a null one is skipped.
 */
#include "display/dlg_markup_text_setting.h"

#include <algorithm>
#include <cctype>

#include "frame/tq_resource_guard.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/property_grid.h"
#include "propgrid/prop_object.h"

using namespace plat::ui;

namespace {

constexpr const char* kShapeFontForTrueType = "romanc.shx";

}  // namespace

CDlgMarkupTextSetting::CDlgMarkupTextSetting(Window* parent) : Dialog(kTemplate, parent) {
    Map().OnControl(CBN_SELCHANGE, kFontList, [this] { OnSelchangeFont(); });
    Map().OnControl(CBN_SELCHANGE, kBigFontList, [this] { OnSelchangeBigFont(); });
}

// "Simplex.SHX" ends in ".shx" and gives false; "Arial" has no dot, so the whole name is compared
// and gives true. The unsigned char parameter keeps tolower defined for bytes above 127.
bool CDlgMarkupTextSetting::IsTrueTypeName(const std::string& name) {
    if (name.empty()) return false;
    const std::size_t dot = name.rfind('.');
    std::string ending = dot == std::string::npos ? name : name.substr(dot);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending != ".shx";
}

void CDlgMarkupTextSetting::DoDataExchange(DataExchange& dx) {
    dx.Control(kFontList, m_fontList);
    dx.Control(kBigFontList, m_bigFontList);
}

bool CDlgMarkupTextSetting::OnInitDialog() {
    Dialog::OnInitDialog();
    m_systemFonts.clear();
    m_fontNames.clear();
    m_bigFonts.clear();
    m_fontNames.insert(m_fontNames.end(), m_systemFonts.begin(), m_systemFonts.end());
    for (const std::string& name : m_fontNames) m_fontList.AddString(name);
    for (const std::string& name : m_bigFonts) m_bigFontList.AddString(name);
    if (m_pFont != nullptr) {
        m_fontName = m_pFont->GetFontName();
        m_bigFontName = m_pFont->GetBigFontName();
        // OK without a choice writes the property back as it was.
        m_nTrueType = m_pFont->GetTrueType();
        SelectName(m_fontList, m_fontName);
        SelectName(m_bigFontList, m_bigFontName);
        // Tested after SelectName, which may have filled an empty m_fontName through its
        // reference.
        if (IsTrueTypeName(m_fontName)) m_bigFontList.EnableWindow(false);
    }
    return true;
}

void CDlgMarkupTextSetting::SelectName(ComboBox& list, std::string& name) {
    if (name.empty()) {
        list.SetCurSel(0);
        name = list.GetLBText(0);
        return;
    }
    list.SetCurSel(list.FindStringExact(-1, name));
}

// The flag is worked out before the name is replaced. "Arial" gives flag 1, the name "romanc.shx"
// and a disabled big-font list; "txt.shx" gives flag 0 and keeps its name.
void CDlgMarkupTextSetting::OnSelchangeFont() {
    m_fontName = m_fontList.GetLBText(m_fontList.GetCurSel());
    m_nTrueType = IsTrueTypeName(m_fontName) ? 1 : 0;
    // A TrueType face is drawn through the shape font with the flag set.
    if (m_nTrueType) m_fontName = kShapeFontForTrueType;
    m_bigFontList.EnableWindow(m_nTrueType == 0);
    WriteProperty();
}

void CDlgMarkupTextSetting::OnSelchangeBigFont() {
    m_bigFontName = m_bigFontList.GetLBText(m_bigFontList.GetCurSel());
    WriteProperty();
}

// The grid is told last, so that its handler finds the new values in both the property and the
// row.
void CDlgMarkupTextSetting::WriteProperty() {
    if (m_pFont != nullptr) {
        m_pFont->SetFontName(m_fontName);
        m_pFont->SetBigFontName(m_bigFontName);
        m_pFont->SetTrueType(m_nTrueType);
    }
    if (m_pProperty != nullptr) m_pProperty->SetValue(m_fontName);
    if (m_pCtrl != nullptr && m_pProperty != nullptr) m_pCtrl->OnPropertyChanged(m_pProperty);
}

// Covers OK without any choice, when a name filled in on opening has not been written yet.
void CDlgMarkupTextSetting::OnOK() {
    Dialog::OnOK();
    if (m_pFont == nullptr) return;
    m_pFont->SetFontName(m_fontName);
    m_pFont->SetBigFontName(m_bigFontName);
    m_pFont->SetTrueType(m_nTrueType);
}

// The pointers are set before DoModal because OnInitDialog reads the font. The guard is declared
// first and so outlives the dialog. A result of 0 does not mean that the property is unchanged.
int ShowTextSettingDlg(CKqPropFont* font, PropertyGridProperty* property, PropertyGridCtrl* ctrl) {
    const CTqResourceGuard guard;
    CDlgMarkupTextSetting dialog;
    dialog.SetPropFont(font);
    dialog.SetProperty(property);
    dialog.SetPropertyCtrl(ctrl);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
