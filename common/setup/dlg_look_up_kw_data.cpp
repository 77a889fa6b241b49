/*
 * Shows a text in one box for editing and keeps the result in m_strText. The caller passes the
 * text in, runs the dialog and reads GetText only after OK.
 */
#include "setup/dlg_look_up_kw_data.h"

#include <utility>

#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "setup/english_captions.h"

namespace {
constexpr int kTextBox = 2225;
}

CDlgLookUpKWData::CDlgLookUpKWData(std::string text, plat::ui::Window* parent)
    : Dialog(IDD, parent), m_strText(std::move(text)) {}

// One call serves both directions: it fills the box at the start and takes the edited text back on
// OK.
void CDlgLookUpKWData::DoDataExchange(plat::ui::DataExchange& dx) { dx.Text(kTextBox, m_strText); }

bool CDlgLookUpKWData::OnInitDialog() {
    Dialog::OnInitDialog();
    SetEnglishCaptions(*this, {{0, "look up"},
                               {2226, "Note: if this data is modified, the priority of this data is the highest, "
                                      "and calculation will be based on this data!"},
                               {plat::ui::IDOK, "Modify"},
                               {plat::ui::IDCANCEL, "Cancel"}});
    return true;
}
