/*
 * Shows one help picture in a dialog: OnInitDialog builds the path from the executable's location
 * and hands it to the picture control, whose OnPaint loads and draws the file.
 */
#include "display/dialog_helper.h"

#include <utility>

#include "frame/system_config.h"
#include "frame/tq_base_tool.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/painter.h"

void CHelpPicture::OnPaint(plat::ui::Painter& painter) {
    Window::OnPaint(painter);
    // Until the path is set, only the base window's own painting appears; a file that cannot be
    // loaded ends the same way.
    if (m_path.empty()) return;
    const plat::img::LoadResult loaded = plat::img::Load(m_path);
    if (!loaded.image) return;
    painter.DrawPixels(GetClientRect(), loaded.image->width, loaded.image->height, loaded.image->rgba);
}

CDialogHelper::CDialogHelper(plat::ui::Window* parent) : Dialog(kTemplate, parent) {}

// Ties m_picture to the template's control 2044, so that OnPaint above draws in that control's
// area.
void CDialogHelper::DoDataExchange(plat::ui::DataExchange& dx) { dx.Control(2044, m_picture); }

bool CDialogHelper::OnInitDialog() {
    Dialog::OnInitDialog();
    // The installation folder is the one above the library's folder.
    const std::string libraryFolder = CTqBaseTool::findPathWithoutFileName(CTqBaseTool::getExePath());
    const std::string installation = CTqBaseTool::findPathWithoutFileName(libraryFolder);
    m_picture.SetPath(std::filesystem::path(installation) / "config" / "help" / "AnchorHelp.bmp");
    if (!CSystemConfig::GetInstance()->IsCHSLang()) {
        SetWindowText("Anchor Bolt input file format");
        SetDlgItemText(1, "OK");
        SetDlgItemText(2, "Cancel");
        UpdateData(true);
    }
    return true;
}
