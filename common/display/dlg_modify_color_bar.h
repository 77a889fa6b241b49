#pragma once
// The display page of the colour-bar settings: the legend's offsets, its
// frame and fill with their colours, the number format and precision of
// its level texts, and the fonts and heights of its title and numbers.
// Every change is stored where the setting lives and the legend redrawn.
// Opening the page shows the settings and stores nothing.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ui/color_button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/notify.h"
#include "platform/ui/number_entry.h"

class CDlgModifyColorBar : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3014;

    explicit CDlgModifyColorBar(plat::ui::Window* parent = nullptr);

    // Whether the field being typed in holds a text it takes; else the
    // message, the earlier value shown again and false, as on leaving it.
    bool TakesTyped();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void FillFontBox(plat::ui::ComboBox& box, const std::string& current);
    void InitEngEdition();

    std::optional<double> Typed(int edit, bool whole, plat::ui::NumberRange range) const;
    // Leaving `edit` with a text it refuses: the message, then the text
    // `restored` gives (which may first put the setting back) is shown.
    void RefuseOnLeave(int edit, bool whole, plat::ui::NumberRange range, std::function<std::string()> restored);
    // The refusal of `edit` when its text is refused; false when it is taken.
    bool Refused(int edit);
    static float StoredOffset(int edit);
    // Stores the offset of edit 1212 or 1129 and re-places the bar.
    static void StoreOffset(int edit, float offset);
    void OnChangeOffset(int edit);
    // An offset spin: the edit less the position change, which fires the edit's change.
    void OnOffsetSpin(int edit, const plat::ui::UpDownNotify& notify);
    // The three style boxes: "Nothing" checked exactly when neither frame nor fill is.
    void OnClickedFrame();
    void OnClickedFill();
    void OnClickedNothing();
    void UncheckNothing();
    void OnFormatChange();
    void OnPrecisionChange();
    void OnFontChange(const plat::ui::ComboBox& box, bool title);
    void OnHeightChange(int edit, bool title);
    void OnHeightSpin(int edit, const plat::ui::UpDownNotify& notify);

    struct Refusal {
        bool whole;
        plat::ui::NumberRange range;
        std::function<std::string()> restored;
    };

    bool m_bOpening = false;  // the opening fills the controls without storing
    bool m_bRefusing = false;  // the message of a refusal took the focus
    std::map<int, Refusal> m_refusals;  // by edit
    std::map<int, float> m_offsetBeforeTyping;  // by edit: the offset when the edit took the focus
    plat::ui::ColorButton m_btnFrameColor;  // 1183
    plat::ui::ColorButton m_btnFillColor;   // 2037
    plat::ui::ComboBox m_comboFormat;       // 2038
    plat::ui::ComboBox m_comboTitleFont;    // 3016
    plat::ui::ComboBox m_comboNumberFont;   // 2050
};
