#pragma once
// Every test starts from a clean desktop with its own headless driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

#include <string>
#include <vector>

#include "platform/ui/notify.h"
#include "platform/ui/window.h"

namespace plat::ui::testing {

// A parent window that writes down what its children tell it.
class RecordingParent : public Window {
 public:
  struct Notice {
    int code;
    int id;
    NotifyHeader* header;  // valid only while it is delivered
  };

  RecordingParent() { Create(nullptr, 0, {0, 0, 800, 600}, WS_OVERLAPPED | WS_VISIBLE); }

  std::vector<int> codes;     // WM_NOTIFY codes, in order
  std::vector<int> commands;  // WM_COMMAND codes, in order
  std::vector<std::vector<int>> items;  // per notice: the item numbers it carried (lists)
  std::function<LResult(NotifyHeader&)> answer;  // the result of notices, 0 when unset
  std::vector<std::pair<int, int>> scrolls;      // WM_HSCROLL / WM_VSCROLL codes and positions

 protected:
  bool OnNotify(NotifyHeader& header, LResult& result) override {
    if (Window::OnNotify(header, result)) return true;  // reflected or mapped
    codes.push_back(header.code);
    if (auto* list = dynamic_cast<ListViewNotify*>(&header)) items.push_back({list->iItem, list->iSubItem});
    if (answer) result = answer(header);
    return true;
  }
  bool OnCommand(WParam w, LParam l) override {
    commands.push_back(HighWord(w));
    return Window::OnCommand(w, l);
  }
  void OnHScroll(int code, int pos, Window*) override { scrolls.emplace_back(code, pos); }
  void OnVScroll(int code, int pos, Window*) override { scrolls.emplace_back(code, pos); }
};

}  // namespace plat::ui::testing
