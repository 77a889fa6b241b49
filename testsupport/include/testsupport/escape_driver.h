#pragma once
// A headless driver for the cancel roads of long work: it records like the
// headless driver and presses Escape when a busy loop asks for pending input
// for the n-th time.
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/keys.h"

namespace testsupport {

class EscapeDriver : public plat::ui::HeadlessDriver {
public:
    int pressEscapeAt = 0;
    int inputCalls = 0;
    void ProcessPendingInput() override {
        if (++inputCalls == pressEscapeAt) plat::ui::Desktop::Get().Keys().SetDown(plat::ui::VK_ESCAPE, true);
    }
};

}  // namespace testsupport
