#pragma once
// A test suite that shows the program on the screen: one toolkit screen for
// the whole suite, the program's resources loaded once, and every test
// skipped when there is no display to open windows on.
#include <gtest/gtest.h>

#include <string>

#include "morvane_sandbox.h"
#include "platform/wx/screen.h"

namespace morvane_test {

class ScreenSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "Morvane";
        static char* argv[] = {name, nullptr};
        screen_ = new plat::wx::Screen(argc, argv);
        std::string error;
        if (screen_->IsReady()) {
            ASSERT_TRUE(Sandbox::LoadResources(&error)) << error;
        }
    }
    static void TearDownTestSuite() {
        delete screen_;
        screen_ = nullptr;
    }
    void SetUp() override {
        if (!screen_->IsReady()) GTEST_SKIP() << "no display";
    }

    static inline plat::wx::Screen* screen_ = nullptr;
};

}  // namespace morvane_test
