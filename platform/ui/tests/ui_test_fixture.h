#pragma once
// Every test starts from a clean desktop with its own headless driver.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/resources.h"

namespace plat::ui::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Desktop::Get().Reset();
    Desktop::Get().SetDriver(&driver);
  }
  ~UiTest() override { Desktop::Get().Reset(); }

  // Loads the sample resources into the module "test".
  ResourceModule& LoadSample() {
    ResourceModule& module = Desktop::Get().GetResources().AddModule("test");
    std::string error;
    EXPECT_TRUE(module.LoadFile(std::filesystem::path(TEST_DATA_DIR) / "sample.uires", &error)) << error;
    return module;
  }

  HeadlessDriver driver;
};

}  // namespace plat::ui::testing
