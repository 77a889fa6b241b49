/*
 * Registers two plug-ins, showing that one library may add several.
 */
#include "recording_plugin.h"

extern "C" void registerPlugin(CTqPluginManager* manager) {
    manager->addPlugin(new RecordingPlugin("A1"));
    manager->addPlugin(new RecordingPlugin("A2"));
}
