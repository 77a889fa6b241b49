/*
 * Checks the caption translations in two ways: chosen keys are looked up under several language
 * settings, then the table's entries are compared with their keys. A lookup needs the whole key
 * and exactly ENG as the language; otherwise the key comes back unchanged. The second test walks
 * the entries directly, so it does not depend on the language.
 */
#include <gtest/gtest.h>

#include <regex>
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
        // The language is kept in the shared configuration, not in the map, so a change must take
        // effect on a map that already exists.
        CSystemConfig::GetInstance()->SetLanguage(c.language);
        EXPECT_EQ(LanguageMap::GetInstance()->GetValue(c.key), c.expected) << c.language << " " << c.key;
    }
}

// Texts made with printf-style formats are made from the English text too:
// it must ask for the same values in the same order, and say no Chinese.
TEST(LanguageMap, EnglishTextsKeepTheFormatOfTheirKeysAndAreNotChinese) {
    // Letters straight after a directive are taken into the match: "%dmm" is found whole, so key
    // and translation must both carry the unit.
    const std::regex directive(R"(%[-+ #0-9.]*[a-zA-Z]+)");
    const auto directives = [&](const std::string& text) {
        std::string found;
        for (std::sregex_iterator it(text.begin(), text.end(), directive), end; it != end; ++it) found += it->str() + " ";
        return found;
    };
    // Chinese characters and full-width punctuation: UTF-8 leads E3 to E9, or EF BC/BD.
    const auto chinese = [](const std::string& text) {
        // Each step reads two bytes. Writing the bound as i + 1 < size() keeps an empty text from
        // wrapping round, as size() - 1 would.
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            const auto lead = static_cast<unsigned char>(text[i]), next = static_cast<unsigned char>(text[i + 1]);
            if ((lead >= 0xE3 && lead <= 0xE9) || (lead == 0xEF && (next == 0xBC || next == 0xBD))) return true;
        }
        return false;
    };
    for (const auto& [key, english] : LanguageMap::GetInstance()->Entries()) {
        EXPECT_EQ(directives(english), directives(key)) << key << " -> " << english;
        EXPECT_FALSE(chinese(english)) << key << " -> " << english;
    }
    EXPECT_EQ(directives("已输出 %d 张图片，共 %5.2f 张。"), "%d %5.2f ");
    EXPECT_TRUE(chinese("a：b"));
    // These letters and signs begin with the bytes C3 and C2, below E3, so they are not taken for
    // Chinese.
    EXPECT_FALSE(chinese("Größe ± °"));
}

}  // namespace
