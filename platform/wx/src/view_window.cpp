/*
 * Supplies ViewWindow's dynamic type support, with ui::Window as its base.
 */
#include "platform/wx/view_window.h"

namespace plat::wx {

PLAT_UI_IMPLEMENT_DYNAMIC(ViewWindow, ui::Window)

}  // namespace plat::wx
