/*
 * Registers a single plug-in, whose ownership passes to the manager.
 */
#include "recording_plugin.h"

extern "C" void registerPlugin(CTqPluginManager* manager) { manager->addPlugin(new RecordingPlugin("B")); }
