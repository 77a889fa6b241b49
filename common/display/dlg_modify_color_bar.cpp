/*
 * Connects the colour-bar controls to settings kept in four places: static values of CColorBar,
 * static flags and colours of CHoopsSettings, the system configuration and the active document. An
 * edit's change is parsed by Typed, stored if it is accepted, and followed by a redraw. The spin
 * buttons only rewrite the edit's text and leave the storing to that same path. m_bOpening
 * silences the change handlers while the dialog writes its own edits, and the table of refusals
 * tells what to show again when a field is left with a text it does not take.
 */
#include "display/dlg_modify_color_bar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "display/color_bar.h"
#include "foundation/com_function.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

namespace {

constexpr int kVerticalOffset = 1212, kHorizontalOffset = 1129;
// The offsets have no limit but the float that holds them.
const plat::ui::NumberRange kOffsetRange = plat::ui::NumberRange{}.InFloat();
constexpr int kFrame = 2033, kFill = 2034, kNothing = 2035;
constexpr int kPrecision = 2039;
constexpr int kTitleHeight = 2212, kNumberHeight = 1473;
// These texts are more than captions: the chosen one is stored as the document's format, and
// OnFormatChange compares it to decide whether a precision applies.
constexpr const char* kFormats[] = {"Integer", "Float", "Exponent", "Best float"};

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// Null without a document; StoreOffset relies on that to store an offset even when there is no bar
// to move.
CColorBar* ActiveColorBar() {
    CTqDocument* document = ActiveDocument();
    return document ? document->GetTirnContour().GetColorBar() : nullptr;
}

// The four-iterator form of std::equal gives false for different lengths instead of reading past
// the shorter string.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Used for the frame, fill and colour changes. The bar is updated before the view is asked to show
// it.
void RedrawColorBar() {
    CComFunction::UpdateColorBar(true);
    CComFunction::Update();
}

// Used for the format, precision, font and height changes; it differs from RedrawColorBar in
// calling ForceUpdate in place of Update.
void RedrawColorBarAtOnce() {
    CComFunction::UpdateColorBar(true);
    CComFunction::ForceUpdate();
}

}  // namespace

CDlgModifyColorBar::CDlgModifyColorBar(ui::Window* parent) : Dialog(IDD, parent) {
    for (const int edit : {kVerticalOffset, kHorizontalOffset}) {
        Map().OnControl(ui::EN_CHANGE, edit, [this, edit] { OnChangeOffset(edit); });
        // Kept on entering the field, because OnChangeOffset overwrites the stored offset with
        // each number typed.
        Map().OnControl(ui::EN_SETFOCUS, edit, [this, edit] { m_offsetBeforeTyping[edit] = StoredOffset(edit); });
    }
    Map().OnControl(ui::EN_CHANGE, kPrecision, [this] { OnPrecisionChange(); });
    Map().OnControl(ui::EN_CHANGE, kTitleHeight, [this] { OnHeightChange(kTitleHeight, true); });
    Map().OnControl(ui::EN_CHANGE, kNumberHeight, [this] { OnHeightChange(kNumberHeight, false); });
    // While typing, a text that is no number changes nothing; leaving the
    // field with it says so and shows the stored value again. An offset
    // goes back to what it was before the typing, which may have stored
    // numbers on the way to the refused text.
    for (const int edit : {kVerticalOffset, kHorizontalOffset}) {
        // With 0.5 stored, typing "12x" stores 1 and then 12 on the way; leaving the field puts
        // 0.5 back, moves the bar there and shows "0.500000".
        RefuseOnLeave(edit, false, kOffsetRange, [this, edit] {
            StoreOffset(edit, m_offsetBeforeTyping[edit]);
            return plat::sys::FormatC("%f", static_cast<double>(StoredOffset(edit)));
        });
    }
    // The precision is kept as text and shown again as it stands. No value from before the typing
    // is kept, so this is the last text that was accepted.
    RefuseOnLeave(kPrecision, true, ui::NumberRange::NotNegative(), [this] {
        const CTqDocument* document = ActiveDocument();
        return document ? document->GetColorBarPrecision() : std::string();
    });
    // As with the precision, the last accepted height comes back, not the one from before the
    // typing: "2x" leaves 2 stored and shows "2.00".
    RefuseOnLeave(kTitleHeight, false, ui::NumberRange::NotNegative(),
                  [] { return plat::sys::FormatC("%.2f", CSystemConfig::GetInstance()->GetColorBarTextHight()); });
    RefuseOnLeave(kNumberHeight, false, ui::NumberRange::NotNegative(),
                  [] { return plat::sys::FormatC("%.2f", CSystemConfig::GetInstance()->GetColorBarNumTextHight()); });
    // Pairs each spin button with its edit. The height flag chooses the step: 0.01 for a height, 1
    // for an offset.
    const struct {
        int spin, edit;
        bool height;
    } spins[] = {{1120, kVerticalOffset, false}, {1128, kHorizontalOffset, false}, {2216, kTitleHeight, true},
                 {2041, kNumberHeight, true}};
    for (const auto& s : spins) {
        // The entry is captured by value because the table is a local that ends with the
        // constructor, while the handler lives on.
        Map().OnNotify(ui::UDN_DELTAPOS, s.spin, [this, s](ui::NotifyHeader& header, ui::LResult& result) {
            const auto& notify = static_cast<const ui::UpDownNotify&>(header);
            if (s.height) {
                OnHeightSpin(s.edit, notify);
            } else {
                OnOffsetSpin(s.edit, notify);
            }
            // Zero lets the spin control carry out its own position change.
            result = 0;
        });
    }
    Map().OnCommand(kFrame, [this] { OnClickedFrame(); });
    Map().OnCommand(kFill, [this] { OnClickedFill(); });
    Map().OnCommand(kNothing, [this] { OnClickedNothing(); });
    Map().OnCommand(1183, [this] {
        CHoopsSettings::ColorBarEdgesColor = m_btnFrameColor.GetColor();
        RedrawColorBar();
    });
    Map().OnCommand(2037, [this] {
        CHoopsSettings::ColorBarFillColor = m_btnFillColor.GetColor();
        RedrawColorBar();
    });
    Map().OnControl(ui::CBN_SELCHANGE, 2038, [this] { OnFormatChange(); });
    Map().OnControl(ui::CBN_SELCHANGE, 3016, [this] { OnFontChange(m_comboTitleFont, true); });
    Map().OnControl(ui::CBN_SELCHANGE, 2050, [this] { OnFontChange(m_comboNumberFont, false); });
}

void CDlgModifyColorBar::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(1183, m_btnFrameColor);
    dx.Control(2037, m_btnFillColor);
    dx.Control(2038, m_comboFormat);
    dx.Control(3016, m_comboTitleFont);
    dx.Control(2050, m_comboNumberFont);
}

bool CDlgModifyColorBar::OnInitDialog() {
    Dialog::OnInitDialog();
    // Filling the edits fires their change handlers, and the texts are rounded: a height of 0.126
    // is shown as "0.13" and would be stored as 0.13 without this flag. It is cleared only after
    // the last edit has been written.
    m_bOpening = true;
    const CSystemConfig& config = *CSystemConfig::GetInstance();
    for (const int edit : {kVerticalOffset, kHorizontalOffset}) {
        m_offsetBeforeTyping[edit] = StoredOffset(edit);
        SetDlgItemText(edit, plat::sys::FormatC("%f", static_cast<double>(StoredOffset(edit))));
    }

    CheckDlgButton(kFrame, CHoopsSettings::ColorBarHasEdges ? 1 : 0);
    CheckDlgButton(kFill, CHoopsSettings::ColorBarHasFill ? 1 : 0);
    CheckDlgButton(kNothing, CHoopsSettings::ColorBarHasNothing ? 1 : 0);
    for (ui::ColorButton* button : {&m_btnFrameColor, &m_btnFillColor}) button->EnableOtherButton("其他...");
    m_btnFrameColor.SetColor(CHoopsSettings::ColorBarEdgesColor);
    m_btnFillColor.SetColor(CHoopsSettings::ColorBarFillColor);

    for (int i = 0; i < 4; ++i) m_comboFormat.InsertString(i, kFormats[i]);
    const CTqDocument* document = ActiveDocument();
    if (document) {
        m_comboFormat.SetCurSel(m_comboFormat.FindString(-1, document->GetColorBarFormat()));
        SetDlgItemText(kPrecision, document->GetColorBarPrecision());
    }
    if (ui::Window* precision = GetDlgItem(kPrecision)) precision->EnableWindow(false);

    InitEngEdition();
    FillFontBox(m_comboTitleFont, config.GetColorBarTextFont());
    FillFontBox(m_comboNumberFont, config.GetColorBarNumTextFont());
    SetDlgItemText(kTitleHeight, plat::sys::FormatC("%.2f", config.GetColorBarTextHight()));
    SetDlgItemText(kNumberHeight, plat::sys::FormatC("%.2f", config.GetColorBarNumTextHight()));
    m_bOpening = false;
    return true;
}

// Lists the names of the font table in the table's own order. With an empty table nothing is
// selected.
void CDlgModifyColorBar::FillFontBox(ui::ComboBox& box, const std::string& current) {
    int index = 0;
    for (const auto& [name, file] : CSystemConfig::GetInstance()->GetFontMapTable()) box.InsertString(index++, name);
    if (index > 0) box.SetCurSel(box.FindString(-1, current));
}

// In Chinese the captions of the dialog template stay; otherwise they are replaced by control
// number. The minimum height named in the last caption is the floor that OnHeightChange applies.
void CDlgModifyColorBar::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    const struct {
        int id;
        const char* text;
    } captions[] = {{2131, "Color map position setting"}, {2132, "Move up or down"}, {2133, "Move left or right"},
                    {2134, "Format setting"}, {kFrame, "Frame"}, {kFill, "Fill"}, {kNothing, "Nothing"},
                    {2135, "Frame color"}, {2136, "Fill color"}, {2137, "Numerical setting"}, {2138, "Format"},
                    {2139, "Precision "}, {2214, "Font Setting"}, {2215, "Title Font"}, {2217, "Title Font"},
                    {2218, "Font Height"}, {2219, "Font Height"}, {2220, "Font height unit: sru, minimum value: 0.01;"}};
    for (const auto& caption : captions) SetDlgItemText(caption.id, caption.text);
}

// An empty result means that the field does not take its present text. Whole numbers are parsed as
// integers and returned as double, so callers handle one type.
std::optional<double> CDlgModifyColorBar::Typed(int edit, bool whole, ui::NumberRange range) const {
    const std::string text = GetDlgItemText(edit);
    if (!whole) return ui::ParseNumberEntry(text, range);
    const std::optional<long long> value = ui::ParseIntegerEntry(text, range);
    return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
}

void CDlgModifyColorBar::RefuseOnLeave(int edit, bool whole, ui::NumberRange range,
                                       std::function<std::string()> restored) {
    // The handler captures only the edit's number and finds the rule in the map, so TakesTyped can
    // run the same check without a focus change.
    m_refusals[edit] = Refusal{whole, range, std::move(restored)};
    Map().OnControl(ui::EN_KILLFOCUS, edit, [this, edit] { Refused(edit); });
}

// Returns true only after the message has been shown and the text replaced. The edit must be
// registered, as at() throws for an unknown one; TakesTyped therefore looks it up first.
bool CDlgModifyColorBar::Refused(int edit) {
    const Refusal& refusal = m_refusals.at(edit);
    if (m_bOpening || m_bRefusing || Typed(edit, refusal.whole, refusal.range)) return false;
    // The message box takes the focus, which can make the edit report leaving again while its text
    // is still wrong. The flag stops a second message.
    m_bRefusing = true;
    ui::ShowMessageBox(refusal.whole ? ui::IntegerEntryMessage() : ui::NumberEntryMessage(), {},
                       ui::MB_ICONEXCLAMATION, this);
    // The shown text may round the stored value; showing it stores nothing.
    m_bOpening = true;
    // For an offset, restored() also stores the earlier value. That still works with m_bOpening
    // set, because StoreOffset does not look at the flag; only the change handler does.
    SetDlgItemText(edit, refusal.restored());
    m_bOpening = false;
    m_bRefusing = false;
    return true;
}

// Only the focused field needs checking, since any other registered field was checked when it lost
// the focus. With the focus outside this dialog's own children there is nothing to refuse.
bool CDlgModifyColorBar::TakesTyped() {
    const ui::Window* focus = ui::Window::GetFocus();
    if (focus == nullptr || focus->GetParent() != this) return true;
    const int edit = focus->GetDlgCtrlID();
    return m_refusals.count(edit) == 0 || !Refused(edit);
}

float CDlgModifyColorBar::StoredOffset(int edit) {
    return edit == kVerticalOffset ? CColorBar::GetColorBarMoveRadio() : CColorBar::GetColorBarLeftRightMoveRadio();
}

// The static value is set first because the bar's position calls take no offset. Without a bar the
// value is still kept. Any edit other than the vertical one counts as the horizontal one.
void CDlgModifyColorBar::StoreOffset(int edit, float offset) {
    if (edit == kVerticalOffset) {
        CColorBar::SetColorBarMoveRadio(offset);
    } else {
        CColorBar::SetColorBarLeftRightMoveRadio(offset);
    }
    CColorBar* bar = ActiveColorBar();
    if (!bar) return;
    if (edit == kVerticalOffset) {
        bar->UpdataPosition();
        CComFunction::Update();
    } else {
        bar->UpdataPositionLeftRight();
        CComFunction::ForceUpdate();
    }
}

void CDlgModifyColorBar::OnChangeOffset(int edit) {
    const std::optional<double> offset = Typed(edit, false, kOffsetRange);
    if (m_bOpening || !offset) return;
    // The cast cannot overflow, as kOffsetRange admits only numbers that a float can hold.
    StoreOffset(edit, static_cast<float>(*offset));
}

// Moves by whole units against the sign of the delta: "0.500000" with a delta of -1 becomes
// "1.500000". Setting the text fires OnChangeOffset, which stores it and moves the bar.
void CDlgModifyColorBar::OnOffsetSpin(int edit, const ui::UpDownNotify& notify) {
    const float value = CComFunction::atof_Tool(GetDlgItemText(edit));
    SetDlgItemText(edit, plat::sys::FormatC("%f", static_cast<double>(value - static_cast<float>(notify.iDelta))));
}

void CDlgModifyColorBar::UncheckNothing() {
    CheckDlgButton(kNothing, 0);
    CHoopsSettings::ColorBarHasNothing = false;
}

// The new frame flag is stored before the tests below, which read it. Turning the frame on clears
// "Nothing"; turning it off while there is no fill checks "Nothing".
void CDlgModifyColorBar::OnClickedFrame() {
    CHoopsSettings::ColorBarHasEdges = IsDlgButtonChecked(kFrame) != 0;
    if (CHoopsSettings::ColorBarHasEdges && IsDlgButtonChecked(kNothing)) UncheckNothing();
    if (!CHoopsSettings::ColorBarHasFill && !CHoopsSettings::ColorBarHasEdges) {
        CheckDlgButton(kNothing, 1);
        CHoopsSettings::ColorBarHasNothing = true;
    }
    RedrawColorBar();
}

// The mirror of OnClickedFrame; both must keep the same rule, or the three flags would disagree.
void CDlgModifyColorBar::OnClickedFill() {
    CHoopsSettings::ColorBarHasFill = IsDlgButtonChecked(kFill) != 0;
    if (CHoopsSettings::ColorBarHasFill && IsDlgButtonChecked(kNothing)) UncheckNothing();
    if (!CHoopsSettings::ColorBarHasFill && !CHoopsSettings::ColorBarHasEdges) {
        CheckDlgButton(kNothing, 1);
        CHoopsSettings::ColorBarHasNothing = true;
    }
    RedrawColorBar();
}

void CDlgModifyColorBar::OnClickedNothing() {
    CHoopsSettings::ColorBarHasNothing = IsDlgButtonChecked(kNothing) != 0;
    if (CHoopsSettings::ColorBarHasNothing) {
        if (IsDlgButtonChecked(kFrame)) {
            // Setting a check mark from code does not run the click handler, so the matching flag
            // is cleared by hand.
            CheckDlgButton(kFrame, 0);
            CHoopsSettings::ColorBarHasEdges = false;
        }
        if (IsDlgButtonChecked(kFill)) {
            CheckDlgButton(kFill, 0);
            CHoopsSettings::ColorBarHasFill = false;
        }
    } else if (!IsDlgButtonChecked(kFrame) && !IsDlgButtonChecked(kFill)) {
        // "Nothing" cannot be switched off by itself: with no frame and no fill its check mark
        // comes straight back.
        CheckDlgButton(kNothing, 1);
        CHoopsSettings::ColorBarHasNothing = true;
    }
    RedrawColorBar();
}

void CDlgModifyColorBar::OnFormatChange() {
    const std::string format = m_comboFormat.GetLBText(m_comboFormat.GetCurSel());
    if (ui::Window* precision = GetDlgItem(kPrecision)) {
        // Only "Float" and "Exponent" use a typed precision; for "Integer" and "Best float" the
        // edit is disabled.
        precision->EnableWindow(EqualNoCase(format, "Float") || EqualNoCase(format, "Exponent"));
    }
    if (CTqDocument* document = ActiveDocument()) document->SetColorBarFormat(format);
    RedrawColorBarAtOnce();
}

void CDlgModifyColorBar::OnPrecisionChange() {
    CTqDocument* document = ActiveDocument();
    if (m_bOpening || !document || !Typed(kPrecision, true, ui::NumberRange::NotNegative())) return;
    // The old value is read before the new text replaces it. The text is stored in either case,
    // but the redraw is left out when both texts stand for the same number.
    const float old = CComFunction::atof_Tool(document->GetColorBarPrecision());
    document->SetColorBarPrecision(GetDlgItemText(kPrecision));
    const float now = CComFunction::atof_Tool(document->GetColorBarPrecision());
    if (std::fabs(old - now) >= 1e-6f) RedrawColorBarAtOnce();
}

void CDlgModifyColorBar::OnFontChange(const ui::ComboBox& box, bool title) {
    const std::string font = box.GetLBText(box.GetCurSel());
    // An empty list text stores no font, though the bar is still redrawn.
    if (!font.empty()) {
        CSystemConfig& config = *CSystemConfig::GetInstance();
        if (title) {
            config.SetColorBarTextFont(font);
        } else {
            config.SetColorBarNumTextFont(font);
        }
    }
    RedrawColorBarAtOnce();
}

// Stores a typed height, but never less than 0.01: "0" or "0.005" stores 0.01 while the edit keeps
// the typed text. Rewriting that text here would disturb someone on the way to "0.25".
void CDlgModifyColorBar::OnHeightChange(int edit, bool title) {
    const std::optional<double> typed = Typed(edit, false, ui::NumberRange::NotNegative());
    if (m_bOpening || !typed) return;
    CSystemConfig& config = *CSystemConfig::GetInstance();
    const float value = std::max(static_cast<float>(*typed), 0.01f);
    const float stored = title ? config.GetColorBarTextHight() : config.GetColorBarNumTextHight();
    // Differences this small count as no change and skip the redraw. The limit is coarser for the
    // numbers: going from 0.25 to 0.2505 is stored for the title but not for the numbers.
    if (std::fabs(value - stored) < (title ? 1e-5f : 0.001f)) return;
    if (title) {
        config.SetColorBarTextHight(value);
    } else {
        config.SetColorBarNumTextHight(value);
    }
    RedrawColorBarAtOnce();
}

// One step is 0.01 against the sign of the delta: 0.25 with a delta of -1 becomes 0.26. The new
// text fires OnHeightChange, which does the storing.
void CDlgModifyColorBar::OnHeightSpin(int edit, const ui::UpDownNotify& notify) {
    const float value =
        CComFunction::atof_Tool(GetDlgItemText(edit)) + static_cast<float>(-notify.iDelta) * 0.01f;
    // Slightly under 0.01, so that a float sum falling just short of 0.01 still passes. A step
    // down from 0.01 gives about 0 and is ignored.
    if (value < 0.009999f) return;
    // Rounding to six decimals removes float noise, so that 0.25999999 is shown as "0.26"; %g then
    // drops the trailing zeros.
    const double rounded = CComFunction::atod_Tool(plat::sys::FormatC("%.6f", static_cast<double>(value)));
    SetDlgItemText(edit, plat::sys::FormatC("%g", rounded));
}
