#pragma once
// Passes status texts and progress values on to the application's
// listener; without an application or a listener they go nowhere.
#include <string>

// The status text at rest: what the window shows before any work and again
// after work that ended without a closing text of its own.
inline constexpr const char* kIdleStatusTip = "提示信息";

class CTqStatusManager {
public:
    CTqStatusManager() = default;
    virtual ~CTqStatusManager();
    CTqStatusManager(const CTqStatusManager&) = delete;
    CTqStatusManager& operator=(const CTqStatusManager&) = delete;

    virtual void setStatusTips(std::string text);
    // Progress runs from 0 to 100.
    virtual void SetStatusBarTipAndProgress(std::string text, int progress);
};
