/*
 * Finds command classes by number in the global class registry and creates the objects that the
 * command manager runs.
 */
#include "frame/command_object.h"

PLAT_UI_IMPLEMENT_DYNAMIC(CCommandObject, plat::ui::Object)

const plat::ui::RuntimeClass* CCommandObject::GetRuntimeClassFromType(int type) {
    return plat::ui::ClassRegistry::Global().FindBySchema(type);
}

std::unique_ptr<CCommandObject> CCommandObject::FromType(int type) {
    return plat::ui::ClassRegistry::Global().CreateAs<CCommandObject>(type);
}
