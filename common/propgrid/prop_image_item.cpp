/*
 * Lets the user pick a picture path in a file dialog and puts it in the row. ReadableImageFilter
 * builds the dialog's filter from a fixed table, and OnClickButton stores the path before it
 * notifies the grid. Leaving the dialog without OK changes nothing.
 */
#include "propgrid/prop_image_item.h"

#include <filesystem>
#include <system_error>

#include "platform/scene/view/io_manager.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

std::string ReadableImageFilter() {
    struct Entry {
        const char* extension;
        const char* filter;
    };
    static const Entry kEntries[] = {
        {"jpg", "Jpeg Files (*.jpeg;*.jpg;)|*.jpeg;*.jpg;|"},
        {"bmp", "BMP Files (*.bmp)|*.bmp|"},
        {"gif", "GIF Files (*.gif)|*.gif|"},
        {"png", "PNG Files (*.png)|*.png|"},
    };
    const plat::scene::HIOManager* manager = plat::scene::HDB::GetHIOManager();
    std::string filter;
    // With only jpg and png readers registered, those two entries are joined in table order;
    // without a manager the filter is empty.
    for (const Entry& entry : kEntries)
        if (manager != nullptr && manager->GetInputHandler(entry.extension) != nullptr) filter += entry.filter;
    return filter;
}

void CPropImageStringType::OnClickButton(ui::Point) {
    ui::FileDialog dialog(true, "jpg", "", ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT, ReadableImageFilter());
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // A failed lookup of the current folder reports through the error code instead of throwing,
    // and the dialog then gets no initial folder.
    if (!error) dialog.SetInitialFolder(folder);
    if (dialog.DoModal() != ui::IDOK) return;
    SetValue(dialog.GetPathName().string());
    NotifyGridChanged();
}
