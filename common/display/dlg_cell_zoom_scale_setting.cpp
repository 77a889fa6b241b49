/*
 * Four strings travel between the members and their controls through the data exchange, while the
 * empty handlers take the three commands and the list's selection change without any effect.
 */
#include "display/dlg_cell_zoom_scale_setting.h"

#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"

CDlgCellZoomScaleSetting::CDlgCellZoomScaleSetting(plat::ui::Window* parent) : Dialog(kTemplate, parent) {
    for (int button : {2009, 2010, 2012}) Map().OnCommand(button, [] {});
    Map().OnControl(plat::ui::CBN_SELCHANGE, 2021, [] {});
}

void CDlgCellZoomScaleSetting::DoDataExchange(plat::ui::DataExchange& dx) {
    dx.Text(1472, m_scale);
    dx.Text(3012, m_step);
    dx.CBString(2021, m_reference);
    dx.Text(2015, m_fileCount);
}
