#pragma once
// The display page of the settings window: the view's background gradient,
// the colour of failed elements, and the font, size and colours of contour
// lines. Every pick is in force at once; Apply rebuilds the contour lines.
#include <memory>
#include <string>

#include "platform/ui/color_button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "propgrid/color_btn.h"
#include "setup/my_color_change_listener.h"

class CDlgShowSetting : public plat::ui::Dialog {
public:
    static constexpr int IDD = 1001;
    explicit CDlgShowSetting(plat::ui::Window* parent = nullptr);

    // The contour lines of the current data set again, with the settings now
    // in force; false, with the number-entry message, while the size box
    // holds no size.
    bool Apply();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void OnFailureColor();
    void InitEngEdition();

    std::unique_ptr<CMyColorChangeListener> m_pTopListener;
    std::unique_ptr<CMyColorChangeListener> m_pBottomListener;
    CColorBtn m_btnTopColor;                 // 2029
    CColorBtn m_btnBottomColor;              // 2030
    plat::ui::ColorButton m_btnFailureColor; // 3004
    plat::ui::ComboBox m_cmbFont;            // 1011
    plat::ui::ColorButton m_btnTextColor;    // 3005
    plat::ui::ColorButton m_btnLineColor;    // 3006
};
