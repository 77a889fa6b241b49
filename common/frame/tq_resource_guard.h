#pragma once
// Makes the library's own resource module the current one while a dialog,
// menu or bitmap of the library is created or loaded; the module that was
// current before comes back at scope end, so guards nest.
#include "platform/ui/resources.h"

class CTqResourceGuard {
public:
    // Name of the library's resource module among the desktop's modules.
    static constexpr const char* kModuleName = "TIRN3DCommon";

    CTqResourceGuard();
    CTqResourceGuard(const CTqResourceGuard&) = delete;
    CTqResourceGuard& operator=(const CTqResourceGuard&) = delete;

private:
    plat::ui::ScopedResourceModule m_scope;
};
