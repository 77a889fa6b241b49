/*
 * Reads a displacement factor and applies it to every file of the active document, then shows the
 * files again in their previous state. OK and the active box both run OnApply, while the spin only
 * rewrites the factor field, so a stepped value reaches the model at the next apply.
 */
#include "display/dlg_disp_scale.h"

#include <optional>
#include <utility>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"

namespace ui = plat::ui;

CDlgDispScale::CDlgDispScale(ui::Window* parent) : Dialog(kTemplate, parent) {
    Map().OnCommand(ui::IDOK, [this] { OnApply(); });
    Map().OnCommand(1144, [this] { OnApply(); });
    Map().OnNotify(ui::UDN_DELTAPOS, 2039,
                   [this](ui::NotifyHeader& header, ui::LResult& result) { OnSpin(header, result); });
}

void CDlgDispScale::DoDataExchange(ui::DataExchange& dx) {
    dx.Check(1144, m_active);
    dx.Text(2055, m_factor);
    dx.Text(2056, m_increment);
}

bool CDlgDispScale::OnInitDialog() {
    Dialog::OnInitDialog();
    if (!CSystemConfig::GetInstance()->IsCHSLang()) {
        SetWindowText("Displacement scale");
        const std::pair<int, const char*> captions[] = {
            {1144, "Active"}, {2090, "Scale factor"}, {2158, "Increment"}, {1, "Apply"}, {2, "Cancel"}};
        for (const auto& [id, text] : captions) SetDlgItemText(id, text);
        UpdateData(true);
    }
    return true;
}

void CDlgDispScale::OnApply() {
    UpdateData(true);
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    if (document == nullptr) return;
    // A factor is a number not below zero (0: the mesh as it is), the
    // increment one above zero; a refused one changes nothing.
    const std::optional<double> typed = ui::ReadNumberField(*this, 2055, ui::NumberRange::NotNegative());
    // The increment is only checked here, not used, yet an invalid one also stops the apply.
    if (!typed || !ui::ReadNumberField(*this, 2056, ui::NumberRange::Positive())) return;
    const auto factor = static_cast<float>(*typed);
    CTIRN3DShowProp& switches = document->GetShowProp();
    // The box's state goes to the document alone; the loop sends the same factor whether it is
    // ticked or not.
    switches.m_nPlayback = m_active;
    for (CFileObject* file : document->GetFileList()) {
        // The scale is set before BuildHoops so the rebuild can use it. Visibility, mesh and
        // contour are then set again from the file's own state and the document's switches.
        file->GetCellTable()->SetDispScale(factor);
        file->BuildHoops();
        file->ShowFile(file->IsShow());
        file->ShowMesh(switches.m_nMesh, switches.m_nBoundaryMesh);
        file->ShowContour(switches.m_nContour);
    }
    // One update after the loop serves all the files.
    CComFunction::Update();
}

void CDlgDispScale::OnSpin(const ui::NotifyHeader& header, ui::LResult& result) {
    // A zero result lets the up-down control carry on with its own change.
    result = 0;
    UpdateData(true);
    const int delta = static_cast<const ui::UpDownNotify&>(header).iDelta;
    const std::optional<double> factor = ui::ReadNumberField(*this, 2055, ui::NumberRange::NotNegative());
    if (!factor) return;
    const std::optional<double> increment = ui::ReadNumberField(*this, 2056, ui::NumberRange::Positive());
    if (!increment) return;
    // The delta is subtracted, so a negative one raises the factor: from 1 with increment 0.25,
    // delta -1 gives 1.25 and delta 1 gives 0.75.
    const double stepped = *factor - delta * *increment;
    // A step to zero or below is dropped and the field keeps its value; a factor of 0 can still be
    // typed.
    if (stepped <= 0) return;
    m_factor = plat::sys::Format("%f", stepped);
    UpdateData(false);
}
