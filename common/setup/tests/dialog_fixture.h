#pragma once
// Modal set-up dialogs run headless: the library's resources, a scripted
// driver, a private UISetting.ini and a scratch installation whose
// configuration gives the interface language.
#include <gtest/gtest.h>

#include <string>

#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "services_sandbox.h"
#include "setup_test_support.h"

namespace setup_test {

class DialogFixture : public ::testing::Test {
protected:
    DialogFixture() {
        plat::ui::Desktop::Get().Reset();
        plat::ui::Desktop::Get().SetDriver(&driver);
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
    }
    ~DialogFixture() override { plat::ui::Desktop::Get().Reset(); }

    void SetLanguage(const std::string& language) {
        services_test::WriteFile(sandbox.ConfigFile(), "[Morvane]\r\nLanguage=" + language + "\r\n");
        CSystemConfig::ResetInstance();
    }
    bool SettingsWritten() const { return std::filesystem::exists(GetUISettingPath()); }

    services_test::Sandbox sandbox;
    ScratchUISetting settings;
    plat::ui::HeadlessDriver driver;
};

}  // namespace setup_test
