#pragma once
// Passes status texts and progress values on to the application's
// listener; without an application or a listener they go nowhere.
#include <string>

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
