// The view's light rows: lights, brightness and the transparency of the
// current data set with its percentage box.
#include <optional>
#include <string>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/tq_base_view.h"
#include "main_frame.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/number_entry.h"
#include "platform/ui/ribbon.h"
#include "tirn3d_view_commands.h"
#include "tirn3d_view_core.h"
#include "view_command_ids.h"

using namespace view_ids;
using plat::ui::CmdUI;

namespace {

// The brightness the button switches to from any other.
constexpr int kDimLightScale = 50000;

}  // namespace

void CTIRN3DViewCommands::AddLightRows() {
    Map().OnCommand(ID_CHECK_LIGHT, [this] {
        CTqDocument* document = Document();
        if (document == nullptr || CurrentFile() == nullptr) return;
        int& lights = document->GetShowProp().m_nLighting;
        CHoopsSettings::LightCount = lights != 0 ? 2 : 3;
        lights = lights != 0 ? 0 : 1;
        if (HTqBaseView* view = m_view.GetHoopsView()) view->SetLightCount(CHoopsSettings::LightCount);
        CComFunction::Update();
    });
    Map().OnUpdateCommandUI(ID_CHECK_LIGHT, [this](CmdUI& ui) {
        if (CTqDocument* document = Document()) ui.SetCheck(document->GetShowProp().m_nLighting != 0 ? 1 : 0);
    });

    Map().OnCommand(ID_BTN_LIGHT_SCALE, [this] {
        HTqBaseView* view = m_view.GetHoopsView();
        if (view == nullptr) return;
        CHoopsSettings::LightScaleFactor =
            CHoopsSettings::LightScaleFactor != kDimLightScale ? kDimLightScale : m_view.GetSavedLightScale();
        view->SetLightScaling(static_cast<float>(CHoopsSettings::LightScaleFactor) / 100000.0f);
        CComFunction::Update();
    });

    // Both act where the data set applies its transparency itself, so that
    // switching it off leaves no transmission behind.
    Map().OnCommand(ID_CHECK_TRANSPARENCY, [this] {
        CTqDocument* document = Document();
        CFileObject* file = CurrentFile();
        if (file == nullptr) return;
        int& transparency = document->GetShowProp().m_nTransparency;
        transparency = transparency != 0 ? 0 : 1;
        file->UpdateTransparency();
        CComFunction::Update();
    });
    Map().OnUpdateCommandUI(ID_CHECK_TRANSPARENCY, [this](CmdUI& ui) {
        if (CTqDocument* document = Document()) ui.SetCheck(document->GetShowProp().m_nTransparency != 0 ? 1 : 0);
    });
    Map().OnCommand(ID_SPIN_TRANSLUCENCY, [this] { CommitTranslucency(); });
    Map().OnUpdateCommandUI(ID_SPIN_TRANSLUCENCY, [this](CmdUI& ui) {
        CTqDocument* document = Document();
        ui.Enable(document != nullptr && document->GetShowProp().m_nTransparency != 0);
    });
}

// A text that is no percentage from 0 to 100 is refused with the message;
// the stored one stays and is shown again.
void CTIRN3DViewCommands::CommitTranslucency() {
    CFileObject* file = CurrentFile();
    plat::ui::RibbonEdit* edit = m_frame.GetTranslucencyEdit();
    if (file == nullptr || edit == nullptr) return;
    CTIRN3DShowProp& show = Document()->GetShowProp();
    const std::optional<double> value = plat::ui::ParseNumberEntry(edit->GetEditText(), {0.0, 100.0});
    if (!value) {
        plat::ui::ShowMessageBox(plat::ui::NumberEntryMessage(), {}, plat::ui::MB_ICONEXCLAMATION);
        edit->SetEditText(plat::sys::Format("%0.1f", show.m_fTransparency));
        return;
    }
    show.m_fTransparency = static_cast<float>(*value);
    file->UpdateTransparency();
    CComFunction::Update();
}
