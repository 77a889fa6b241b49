#pragma once
// Helpers of the set-up tests: a scratch folder, the English caption map of
// the set-up's texts, and the process-wide settings restored afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "display/ui_setting.h"
#include "platform/system/guid.h"
#include "setup/caption_translator.h"
#include "setup/material_prop_kinds.h"
#include "testsupport/scratch_folder.h"

namespace setup_test {

using ScratchFolder = testsupport::ScratchFolder;

using testsupport::ReadBytes;

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The interface language "ENG": the caption map's entries for the set-up.
class EnglishCaptions {
public:
    EnglishCaptions() {
        SetCaptionTranslator([](const std::string& chinese) {
            static const std::map<std::string, std::string> english{
                {"强度参数", "Multistrength parameter"},
                {"变形和物理参数", "Deformation and physical parameters"},
                {"非均质选项", "Heterogeneous options"},
                {"本构模型", "Constitutive model"},
                {"分析类型", "Analysis Type"},
            };
            const auto found = english.find(chinese);
            return found == english.end() ? chinese : found->second;
        });
    }
    ~EnglishCaptions() { ResetCaptionTranslator(); }
    EnglishCaptions(const EnglishCaptions&) = delete;
    EnglishCaptions& operator=(const EnglishCaptions&) = delete;
};

// UISetting.ini in a scratch folder for the lifetime of the object.
class ScratchUISetting {
public:
    ScratchUISetting() { OverrideUISettingPath(folder_ / "UISetting.ini"); }
    ~ScratchUISetting() { OverrideUISettingPath(std::nullopt); }
    ScratchUISetting(const ScratchUISetting&) = delete;
    ScratchUISetting& operator=(const ScratchUISetting&) = delete;

private:
    ScratchFolder folder_;
};

// The strength dialog's defaults as they are at program start, restored afterwards.
class SavedStrengthDefaults {
public:
    SavedStrengthDefaults() : saved_(CTirnQDParamProp{}) {}
    ~SavedStrengthDefaults() {
        CTirnQDParamProp::m_bDefualtQFZZ1 = saved_.m_bQFZZ1;
        CTirnQDParamProp::m_bDefualtQFZZ2 = saved_.m_bQFZZ2;
        CTirnQDParamProp::m_bDefualtQFZZ3 = saved_.m_bQFZZ3;
        CTirnQDParamProp::m_bDefualtQFZZ4 = saved_.m_bQFZZ4;
        CTirnQDParamProp::m_bDefualtQFZZ5 = saved_.m_bQFZZ5;
        CTirnQDParamProp::m_dDefualtC0 = saved_.m_dC0;
        CTirnQDParamProp::m_dDefualtCr = saved_.m_dCr;
        CTirnQDParamProp::m_dDefualtPhi0 = saved_.m_dPhi0;
        CTirnQDParamProp::m_dDefualtPhir = saved_.m_dPhir;
        CTirnQDParamProp::m_dDefualtJZAngle = saved_.m_dJZAngle;
        CTirnQDParamProp::m_dDefualtH = saved_.m_dH;
        CTirnQDParamProp::m_dDefualtT0 = saved_.m_dT0;
        CTirnQDParamProp::m_dDefualtTr = saved_.m_dTr;
    }
    SavedStrengthDefaults(const SavedStrengthDefaults&) = delete;
    SavedStrengthDefaults& operator=(const SavedStrengthDefaults&) = delete;

private:
    CTirnQDParamProp saved_;
};

}  // namespace setup_test
