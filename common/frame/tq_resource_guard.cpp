/*
 * Gets the module by name from the desktop and hands its address to the scope member.
 */
#include "frame/tq_resource_guard.h"

#include "platform/ui/desktop.h"

CTqResourceGuard::CTqResourceGuard()
    : m_scope(&plat::ui::Desktop::Get().GetResources().AddModule(kModuleName)) {}
