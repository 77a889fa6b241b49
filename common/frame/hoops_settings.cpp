/*
 * Expands the list in hoops_settings.def into one definition each of value, default and key, both
 * numbers taken from the same expression, so a setting starts at its default.
 */
#include "frame/hoops_settings.h"

using HPoint = CHoopsSettings::HPoint;

const std::string CHoopsSettings::RegOptionsSection = "TIRN3D-2.0";

#define HOOPS_SETTING(kind, key, entry, value, defaultMember, defaultValue)            \
    HOOPS_SETTING_TYPE_##kind CHoopsSettings::value = defaultValue;                     \
    const HOOPS_SETTING_TYPE_##kind CHoopsSettings::defaultMember = defaultValue;       \
    const std::string CHoopsSettings::entry = key;
#define HOOPS_READ_ONLY_SETTING HOOPS_SETTING
#include "frame/hoops_settings.def"
