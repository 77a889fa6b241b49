/*
 * Keeps the frame's placement in the profile store as a comma-separated rectangle and a show
 * command. Both directions reduce the show command to maximized or normal, so a window stored
 * while minimized comes back normal.
 */
#include "frame_placement.h"

#include <cstdio>
#include <string>

#include "platform/system/profile_store.h"
#include "platform/ui/messages.h"

namespace {
constexpr const char* kSection = "Workspace";
constexpr const char* kRectKey = "MainWindowRect";
constexpr const char* kShowKey = "ShowCmd";
}  // namespace

void StoreFramePlacement(const plat::ui::WindowPlacement& placement) {
    // The normal position is stored for a maximized window too, so its size when restored is kept.
    const plat::ui::Rect& r = placement.normalPosition;
    const std::string rect = std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                             "," + std::to_string(r.bottom);
    plat::sys::ProfileStore& store = plat::sys::ProfileStore::Instance();
    store.WriteString(kSection, kRectKey, rect);
    store.WriteInt(kSection, kShowKey,
                   placement.showCmd == plat::ui::SW_SHOWMAXIMIZED ? plat::ui::SW_SHOWMAXIMIZED
                                                                   : plat::ui::SW_SHOWNORMAL);
}

std::optional<plat::ui::WindowPlacement> StoredFramePlacement() {
    plat::sys::ProfileStore& store = plat::sys::ProfileStore::Instance();
    const std::string rect = store.GetString(kSection, kRectKey);
    plat::ui::Rect r;
    char end = 0;
    // The extra %c detects trailing text: "0,0,800,600" converts four fields and passes, while
    // "0,0,800,600x" converts five and is refused, as is an empty or short string. A rectangle
    // without positive width and height also counts as nothing stored.
    if (std::sscanf(rect.c_str(), "%d,%d,%d,%d%c", &r.left, &r.top, &r.right, &r.bottom, &end) != 4 ||
        r.Width() <= 0 || r.Height() <= 0) {
        return std::nullopt;
    }
    const int show = store.GetInt(kSection, kShowKey, plat::ui::SW_SHOWNORMAL);
    return plat::ui::WindowPlacement{show == plat::ui::SW_SHOWMAXIMIZED ? plat::ui::SW_SHOWMAXIMIZED
                                                                        : plat::ui::SW_SHOWNORMAL,
                                     r};
}
