// The view's colour-bar rows: showing the legend, its orientation and mesh,
// its size boxes, the colour-bar settings dialog and the colour-level tool.
#include <climits>
#include <cstring>
#include <optional>

#include "display/color_bar.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/my_base_op.h"
#include "frame/system_config.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "operators/add_color_level.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/number_entry.h"
#include "platform/ui/ribbon.h"
#include "tirn3d_view_commands.h"
#include "tirn3d_view_core.h"
#include "view_command_ids.h"

using namespace view_ids;
using plat::ui::CmdUI;

CColorBar* CTIRN3DViewCommands::ColorBar() const {
    CTqDocument* document = Document();
    return document ? document->GetTirnContour().GetColorBar() : nullptr;
}

void CTIRN3DViewCommands::AddColorBarRows() {
    Map().OnCommand(ID_BUTTON_COLOR_MAP, [] { CTqApplication::getApp()->getUIManager()->ShowColorMapDlg(); });

    Map().OnCommand(ID_CHECK_SHOW_COLOR_MAP, [this] {
        CColorBar* bar = ColorBar();
        if (bar == nullptr) return;
        if (bar->IsShow()) {
            bar->Hide();
        } else {
            bar->Show();
        }
        CComFunction::Update();
    });
    Map().OnUpdateCommandUI(ID_CHECK_SHOW_COLOR_MAP, [this](CmdUI& ui) {
        CColorBar* bar = ColorBar();
        ui.SetCheck(bar != nullptr && bar->IsShow() ? 1 : 0);
    });

    // The orientation moves the legend to the computed place of the new one.
    struct OrientationRow {
        int id;
        void (CColorBar::*set)();
        bool horizontal;
    };
    for (const OrientationRow row : {OrientationRow{ID_CHECK_HORIZONTAL, &CColorBar::Sethorizontal, true},
                                     OrientationRow{ID_CHECK_VERTICAL, &CColorBar::SetVertiacl, false}}) {
        Map().OnCommand(row.id, [this, row] {
            CColorBar* bar = ColorBar();
            if (bar == nullptr) return;
            (bar->*row.set)();
            CComFunction::UpdateColorBar(true);
            bar->ReSetPosition();
            CComFunction::Update();
        });
        Map().OnUpdateCommandUI(row.id, [this, row](CmdUI& ui) {
            CColorBar* bar = ColorBar();
            const bool shown = bar != nullptr && bar->IsShow();
            ui.Enable(shown);
            ui.SetCheck(bar != nullptr && (bar->IsHorizontal() != 0) == row.horizontal ? 1 : 0);
        });
    }

    Map().OnCommand(ID_CHECK_COLOR_MAP_MESH, [this] {
        CColorBar* bar = ColorBar();
        if (bar == nullptr) return;
        if (bar->IsMesh()) {
            bar->HideColorMapMesh();
        } else {
            bar->ShowColorMapMesh();
        }
        CComFunction::UpdateColorBar(true);
        CComFunction::Update();
    });
    Map().OnUpdateCommandUI(ID_CHECK_COLOR_MAP_MESH, [this](CmdUI& ui) {
        CColorBar* bar = ColorBar();
        ui.Enable(bar != nullptr && bar->IsShow());
        ui.SetCheck(bar != nullptr && bar->IsMesh() ? 1 : 0);
    });

    // The boxes keep the ribbons' captions: the one labelled height sets
    // the width and the other the height.
    Map().OnCommand(ID_SPIN_COLORBAR_WIDTH, [this] {
        CommitColorBarSize(m_frame.GetColorBarWidthEdit(), [](CSystemConfig& config, int value) {
            config.SetColorBarParam(value, config.GetColorBarHight());
        });
    });
    Map().OnCommand(ID_SPIN_COLORBAR_HIGHT, [this] {
        CommitColorBarSize(m_frame.GetColorBarHeightEdit(), [](CSystemConfig& config, int value) {
            config.SetColorBarParam(config.GetColorBarWidth(), value);
        });
    });

    // 添加值: the colour-level tool, ended by its own button.
    AddToolToggle(ID_BUTTON_ADD_COLOR_LEVEL, "HIOpAddColorLevel", [](CTqModelView* modelView) -> CMyBaseOp* {
        return new HIOpAddColorLevel(modelView, ID_BUTTON_ADD_COLOR_LEVEL);
    });
}

// A size that is no whole number above 0 is refused with the message and
// changes nothing; the text stays for the user to mend.
void CTIRN3DViewCommands::CommitColorBarSize(plat::ui::RibbonEdit* edit, void (*store)(CSystemConfig&, int)) {
    if (ColorBar() == nullptr || edit == nullptr) return;
    plat::ui::NumberRange range = plat::ui::NumberRange::Positive();
    range.max = INT_MAX;
    const std::optional<long long> value = plat::ui::ParseIntegerEntry(edit->GetEditText(), range);
    if (!value) {
        plat::ui::ShowMessageBox(plat::ui::IntegerEntryMessage(), {}, plat::ui::MB_ICONEXCLAMATION);
        return;
    }
    store(*CSystemConfig::GetInstance(), static_cast<int>(*value));
    CComFunction::UpdateColorBar(true);
    CComFunction::Update();
}
