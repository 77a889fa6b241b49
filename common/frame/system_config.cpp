// The configuration object: the one instance, material colours, the
// failure colour and the font table.
#include <memory>
#include <mutex>

#include "frame/system_config.h"
#include "platform/system/encoding.h"
#include "platform/ui/desktop.h"

namespace {

// Recursive, so that code run while the configuration is first read (the
// work-folder item of the tree) may ask for it without a deadlock.
struct Instance {
    std::recursive_mutex mutex;
    // Empty until the first GetInstance and again after ResetInstance.
    std::unique_ptr<CSystemConfig> config;
};

// A local static is built on first use, so it is ready even for calls made during static
// initialisation.
Instance& TheInstance() {
    static Instance instance;
    return instance;
}

// Used when the configuration file names no material colours.
constexpr COLORREF kBuiltInMaterialColors[] = {0xFF0000, 0x0061FF, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF};

}  // namespace

// Compares the GBK bytes, in which the common Chinese characters are laid out by pinyin: 安 (B0B2)
// comes before 中 (D6D0), while their UTF-8 bytes would order them the other way. Both texts are
// converted on every comparison.
bool GbkTextOrder::operator()(const std::string& a, const std::string& b) const {
    return plat::sys::Utf8ToGbk(a) < plat::sys::Utf8ToGbk(b);
}

CSystemConfig* CSystemConfig::GetInstance() {
    Instance& instance = TheInstance();
    const std::lock_guard lock(instance.mutex);
    if (!instance.config) {
        // Stored before it is read, so a nested call during ReadSystemConfig gets this object,
        // though not yet fully read, instead of starting a second read.
        instance.config = std::make_unique<CSystemConfig>();
        instance.config->ReadSystemConfig();
    }
    // The lock ends with this call; it does not protect later use of the pointer, which is valid
    // only until ResetInstance.
    return instance.config.get();
}

// Asks without creating the configuration, unlike GetInstance.
bool CSystemConfig::HasInstance() {
    Instance& instance = TheInstance();
    const std::lock_guard lock(instance.mutex);
    return instance.config != nullptr;
}

void CSystemConfig::ResetInstance() {
    Instance& instance = TheInstance();
    const std::lock_guard lock(instance.mutex);
    instance.config.reset();
}

// Passes the default language on to the desktop, so the two agree before any file is read.
CSystemConfig::CSystemConfig() { SetLanguage(m_strLanguage); }

void CSystemConfig::SetLanguage(std::string language) {
    m_strLanguage = std::move(language);
    // Any value other than exactly "ENG" selects Chinese.
    plat::ui::Desktop::Get().SetLanguage(m_strLanguage == "ENG" ? plat::ui::Language::English
                                                                : plat::ui::Language::Chinese);
}

int CSystemConfig::GetColorByIndex(const int& materialId, COLORREF& color) {
    if (materialId <= 0) {
        // Ids below 1 get the first built-in colour even when the file names its own. A COLORREF
        // has red in its low byte, so 0xFF0000 is blue.
        color = kBuiltInMaterialColors[0];
        return 1;
    }
    // Filling the list here also keeps the modulo below from dividing by zero.
    if (m_materialColors.empty()) {
        m_materialColors.assign(std::begin(kBuiltInMaterialColors), std::end(kBuiltInMaterialColors));
    }
    // Ids start at 1 and wrap round: with six colours, id 7 gives (7 - 1) % 6 = 0, the first
    // colour again.
    color = m_materialColors[static_cast<std::size_t>(materialId - 1) % m_materialColors.size()];
    return 1;
}

void CSystemConfig::GetPHColor(int& red, int& green, int& blue) const {
    red = hueband::RedOf(m_PHColor);
    green = hueband::GreenOf(m_PHColor);
    blue = hueband::BlueOf(m_PHColor);
}

void CSystemConfig::OnitialFontTable() {
    static const std::pair<const char*, const char*> kFonts[] = {
        {"Times New Roman", "times.ttf"}, {"仿宋", "simfang.ttf"},       {"黑体", "simhei.ttf"},
        {"华文仿宋", "STFANGSO.TTF"},     {"华文行楷", "STXINGKA.TTF"},  {"华文楷体", "STKAITI.TTF"},
        {"华文彩云", "STCAIYUN.TTF"},     {"华文隶书", "STLITI.TTF"},    {"华文宋体", "STSONG.TTF"},
        {"华文细黑", "STXIHEI.TTF"},      {"华文新魏", "STXINWEI.TTF"},  {"华文中宋", "STZHONGS.TTF"},
        {"楷体 常规", "simkai.ttf"},      {"隶书 常规", "SIMLI.TTF"},    {"宋体 常规", "simsun.ttc"},
        {"微软雅黑", "msyh.ttc"},         {"幼圆 常规", "SIMYOU.TTF"},
    };
    // Adds to what the table already holds; it is not cleared first.
    for (const auto& [name, file] : kFonts) m_fontTable.emplace(name, file);
}
