/*
 * Lets the user choose between serial and parallel solver runs and set the process count. The
 * values live in the application's parameter object, which is looked up again on opening and on
 * OK; without it the dialog shows defaults and OK stores nothing.
 */
#include "setup/dlg_fea_compute_para.h"

#include <climits>
#include <optional>
#include <thread>

#include "foundation/com_function.h"
#include "frame/fea_compute_para.h"
#include "frame/tq_application.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"
#include "platform/ui/styles.h"
#include "setup/english_captions.h"

namespace {
CFEAComputePara* ComputePara() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getFEAComputePara() : nullptr;
}
}  // namespace

int ProcessorCount() {
    // The standard library returns 0 when it cannot tell the number, and 0 would be no usable
    // process count.
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

CDlgFEAComputePara::CDlgFEAComputePara(plat::ui::Window* parent) : Dialog(IDD, parent) {
    // Either click only clears the other box: both may end unchecked.
    Map().OnCommand(kSerial, [this] { CheckDlgButton(kParallel, plat::ui::BST_UNCHECKED); });
    Map().OnCommand(kParallel, [this] { CheckDlgButton(kSerial, plat::ui::BST_UNCHECKED); });
}

void CDlgFEAComputePara::DoDataExchange(plat::ui::DataExchange& dx) { dx.Text(kProcessCount, m_processCount); }

bool CDlgFEAComputePara::OnInitDialog() {
    const CFEAComputePara* para = ComputePara();
    const int runMode = para ? para->m_nRunMode : 1;
    const int count = para ? para->m_nProcessCount : -1;
    // A count that is not positive means none was chosen: -1 on a machine with 8 processors shows
    // "8", while a stored 4 shows "4". The text must be set before the base call shows it.
    m_processCount = plat::sys::Format("%d", count > 0 ? count : ProcessorCount());
    Dialog::OnInitDialog();
    CheckDlgButton(kSerial, runMode == 1 ? plat::ui::BST_CHECKED : plat::ui::BST_UNCHECKED);
    CheckDlgButton(kParallel, runMode == 0 ? plat::ui::BST_CHECKED : plat::ui::BST_UNCHECKED);
    SetEnglishCaptions(*this, {{0, "Compute Parameter"},
                               {kSerial, "Serial computing"},
                               {kParallel, "Parallel computing"},
                               {2094, "CPU Count"},
                               {plat::ui::IDOK, "OK"},
                               {plat::ui::IDCANCEL, "Cancel"}});
    return true;
}

void CDlgFEAComputePara::OnOK() {
    if (!UpdateData(true)) return;
    // At least one process.
    const std::optional<int> count = plat::ui::ReadIntegerField(*this, kProcessCount, {1, INT_MAX});
    if (!count) return;
    if (CFEAComputePara* para = ComputePara()) {
        // Only the serial box is asked: checked stores 1, anything else stores 0, which
        // OnInitDialog shows as parallel.
        para->m_nRunMode = IsDlgButtonChecked(kSerial) == plat::ui::BST_CHECKED ? 1 : 0;
        para->m_nProcessCount = *count;
    }
    EndDialog(plat::ui::IDOK);
}
