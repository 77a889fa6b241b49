#pragma once
// The display and view settings of the graphical program: for a setting X
// the value member X, its default member (as a rule DefaultX) and the key
// under which TIRN3D.ini stores it (as a rule XEntry). Every member is
// static and shared by the library and the program; hoops_settings.def
// lists them with their keys and defaults, in the order of the file.
// Enumerations of the 3D kit are kept as their numbers.
#include <string>

#include "hueband/color_stops.h"
#include "platform/scene/types.h"

#define HOOPS_SETTING_TYPE_INT int
#define HOOPS_SETTING_TYPE_UINT unsigned int
#define HOOPS_SETTING_TYPE_ENUM int
#define HOOPS_SETTING_TYPE_COLOR COLORREF
#define HOOPS_SETTING_TYPE_BOOL bool
#define HOOPS_SETTING_TYPE_BOOL_NONZERO bool
#define HOOPS_SETTING_TYPE_FLOAT_1000 float
#define HOOPS_SETTING_TYPE_FLOAT_10000 float
#define HOOPS_SETTING_TYPE_FLOAT_TEXT float
#define HOOPS_SETTING_TYPE_DOUBLE_TEXT double
#define HOOPS_SETTING_TYPE_TEXT std::string
#define HOOPS_SETTING_TYPE_POINT_10000 HPoint

class CHoopsSettings {
public:
    using HPoint = plat::scene::Point;

    CHoopsSettings() = delete;

    // The section of TIRN3D.ini that holds every key.
    static const std::string RegOptionsSection;

#define HOOPS_SETTING(kind, key, entry, value, defaultMember, defaultValue) \
    static HOOPS_SETTING_TYPE_##kind value;                                  \
    static const HOOPS_SETTING_TYPE_##kind defaultMember;                    \
    static const std::string entry;
#define HOOPS_READ_ONLY_SETTING HOOPS_SETTING
#include "frame/hoops_settings.def"

    // Settings the file does not hold: fixed for the whole run.
    static constexpr bool bBackplaneCulling = false;
    static constexpr bool DisableEditing = true;
    static constexpr bool bFastMarkers = true;
    static constexpr bool DoubleBuffer = true;
    static constexpr COLORREF FakeHLRColor = 0xFFFFFF;
    static constexpr float FramerateTime = 0.05f;
    static constexpr int HardCutoff = 10;
    static constexpr int HiddenLineMode = 2;  // the kit's HLRMode
    static constexpr int HighlightMode = 0;   // the kit's HSelectionHighlightMode
    static constexpr bool bInvisibleSelection = false;
    static constexpr bool LMVModel = false;
    static constexpr bool bRestoreAnnotations = false;
    static constexpr float TransparencyLevel = 0.9f;
    static constexpr int UseLods = 0;
};
