/*
 * Shows the display settings in force and writes changes back as they are made. The contour text
 * colour, line colour, font and size handlers only store into CSystemConfig, the two background
 * buttons report to listener objects, and the failure colour also updates the data set. Apply
 * checks the size box and then has the current data set show its contour lines again. The hosting
 * settings window calls Apply and relies on its result.
 */
#include "setup/dlg_show_setting.h"

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/system_config.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"
#include "setup/active_data_set.h"
#include "setup/english_captions.h"

namespace {

constexpr int kTopColorButton = 2029;
constexpr int kBottomColorButton = 2030;
constexpr int kFailureColorButton = 3004;
constexpr int kFontList = 1011;
constexpr int kSizeBox = 1012;
constexpr int kTextColorButton = 3005;
constexpr int kLineColorButton = 3006;

}  // namespace

CDlgShowSetting::CDlgShowSetting(plat::ui::Window* parent) : Dialog(IDD, parent) {
    using namespace plat::ui;
    Map().OnCommand(kFailureColorButton, [this] { OnFailureColor(); });
    Map().OnCommand(kTextColorButton, [this] {
        CSystemConfig::GetInstance()->m_clrContourLineTextColor = m_btnTextColor.GetColor();
    });
    Map().OnCommand(kLineColorButton, [this] {
        CSystemConfig::GetInstance()->m_clrContourLineColor = m_btnLineColor.GetColor();
    });
    Map().OnControl(CBN_SELCHANGE, kFontList, [this] {
        CSystemConfig::GetInstance()->m_strContourLineFont = m_cmbFont.GetLBText(m_cmbFont.GetCurSel());
    });
    // Runs on each edit of the text, so typing 12 stores 1 first and then 12.
    Map().OnControl(EN_CHANGE, kSizeBox, [this] {
        // A size is a number above zero; while it is none the size in use stays.
        if (const auto size = plat::ui::ParseNumberEntry(GetDlgItemText(kSizeBox), plat::ui::NumberRange::Positive())) {
            CSystemConfig::GetInstance()->m_fContourLineFontSize = static_cast<float>(*size);
        }
    });
}

void CDlgShowSetting::DoDataExchange(plat::ui::DataExchange& dx) {
    dx.Control(kTopColorButton, m_btnTopColor);
    dx.Control(kBottomColorButton, m_btnBottomColor);
    dx.Control(kFailureColorButton, m_btnFailureColor);
    dx.Control(kFontList, m_cmbFont);
    dx.Control(kTextColorButton, m_btnTextColor);
    dx.Control(kLineColorButton, m_btnLineColor);
}

bool CDlgShowSetting::OnInitDialog() {
    Dialog::OnInitDialog();
    // The page owns the listeners and the buttons get bare pointers. The listeners are declared
    // before the buttons in the class, so they are destroyed after them and the pointers hold as
    // long as the buttons live.
    m_pTopListener = std::make_unique<CMyColorChangeListener>(CMyColorChangeListener::kTopColor);
    m_pBottomListener = std::make_unique<CMyColorChangeListener>(CMyColorChangeListener::kBottomColor);
    CSystemConfig* config = CSystemConfig::GetInstance();
    m_btnTopColor.currentcolor = CHoopsSettings::WindowBackgroundTopColor;
    m_btnBottomColor.currentcolor = CHoopsSettings::WindowBackgroundBottomColor;
    m_btnTopColor.SetColorChangeListener(m_pTopListener.get());
    m_btnBottomColor.SetColorChangeListener(m_pBottomListener.get());
    m_btnLineColor.SetColor(config->m_clrContourLineColor);
    m_btnTextColor.SetColor(config->m_clrContourLineTextColor);
    m_btnFailureColor.SetColor(config->GetPHColor());
    int position = 0;
    // Inserting at a counted position keeps the order of the font table.
    for (const auto& [name, file] : config->GetFontMapTable()) m_cmbFont.InsertString(position++, name);
    // A configured font that the table lacks is not found, and the box then starts without a
    // selection.
    m_cmbFont.SetCurSel(m_cmbFont.FindString(-1, config->m_strContourLineFont));
    // %f writes six decimals, so a size of 2.5 appears as 2.500000.
    SetDlgItemText(kSizeBox, plat::sys::FormatC("%f", static_cast<double>(config->m_fContourLineFontSize)));
    InitEngEdition();
    return true;
}

// Needs both a document and a data set; without either the pick is not stored. The colour is
// stored before the updates, so they run with the new one in place.
void CDlgShowSetting::OnFailureColor() {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = ActiveDataSet();
    if (document == nullptr || file == nullptr) return;
    CSystemConfig::GetInstance()->SetPHColor(m_btnFailureColor.GetColor());
    document->UpdateContourMap();
    file->UpdateFile();
    CComFunction::Update();
}

bool CDlgShowSetting::Apply() {
    // The size box keeps the size in use while its text is no size; Apply
    // says so instead of going on without a word.
    if (!plat::ui::ReadNumberField(*this, kSizeBox, plat::ui::NumberRange::Positive())) return false;
    CTqDocument* document = ActiveDocument();
    CFileObject* file = ActiveDataSet();
    // Passes on the contour line setting the document already holds, so the lines are shown again
    // without changing that setting. With no document or data set open this step is skipped and
    // Apply still returns true.
    if (document != nullptr && file != nullptr) file->ShowSameValueLine(document->GetShowProp().m_nSameValueLine);
    CComFunction::Update();
    return true;
}

void CDlgShowSetting::InitEngEdition() {
    SetEnglishCaptions(*this, {{2165, "Background color"},
                               {2166, "Up"},
                               {2167, "Down"},
                               {2170, "Failure color"},
                               {2164, "Color"},
                               {2142, "Contour line"},
                               {2172, "Font"},
                               {2173, "Size"},
                               {2168, "Font color"},
                               {2169, "Line color"}});
}
