#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/language_map.h"
#include "frame/system_config.h"
#include "services_sandbox.h"

namespace {

TEST(LanguageMap, TranslatesWholeCaptionsOnlyForExactlyEng) {
    const services_test::Sandbox sandbox;
    struct Case {
        std::string language;
        std::string key;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"ENG", "计算", "Calculation"},
        {"ENG", "求解", "Solve"},
        {"ENG", "求解器", "求解器"},  // no entry
        {"ENG", "设置", "Settings"},
        {"ENG", "系统设置", "System Settings"},
        {"ENG", "系统", "系统"},  // part of a key
        {"ENG", "计算 ", "计算 "},
        {"ENG", "绘制曲线", "Curve Plotting "},
        {"ENG", "Morvane主菜单", "Morvane Menu"},
        {"ENG", "工作目录", "Working Directory"},
        {"ENG", "本构模型", "Constitutive model"},
        {"ENG", "强度参数", "Multistrength parameter"},
        {"ENG", "", ""},
        {"CHS", "计算", "计算"},
        {"", "计算", "计算"},
        {"eng", "计算", "计算"},
        {"ENG ", "计算", "计算"},
    };
    for (const Case& c : cases) {
        CSystemConfig::GetInstance()->SetLanguage(c.language);
        EXPECT_EQ(LanguageMap::GetInstance()->GetValue(c.key), c.expected) << c.language << " " << c.key;
    }
}

}  // namespace
