/*
 * Checks the application root, the managers it owns and the paths that lead through it: log file,
 * status texts and caption translation. Each test builds its own CTqApplication on the stack,
 * because getApp and the log manager's instance answer null once the root is gone. Status texts
 * travel from the status manager to the listener set on the root, where RecordingListener notes
 * them for comparison. Tests that touch the log or the language create a Sandbox before the root,
 * so that it outlives the root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "frame/tq_log_manager.h"
#include "frame/tq_plugin_manager.h"
#include "frame/tq_status_manager.h"
#include "services_sandbox.h"
#include "setup/caption_translator.h"

namespace {

class RecordingListener : public CTqCommonListener {
public:
    // The prefix names the callback that was used, so one list shows both the route of a text and
    // the order of arrival.
    bool setStatusTips(std::string text) override {
        calls.push_back("tips " + text);
        return true;
    }
    bool SetStatusBarTipAndProgress(std::string text, int progress) override {
        calls.push_back("progress " + text + " " + std::to_string(progress));
        return true;
    }
    std::vector<std::string> calls;
};

TEST(Application, RootLivesFromConstructionToDestruction) {
    // Fails if an earlier test in the same process left a root alive.
    EXPECT_EQ(CTqApplication::getApp(), nullptr);
    {
        CTqApplication app;
        EXPECT_EQ(CTqApplication::getApp(), &app);
        EXPECT_EQ(app.getActiveDocument(), nullptr);
        EXPECT_EQ(app.getListener(), nullptr);
        ASSERT_NE(app.getFEAComputePara(), nullptr);
        EXPECT_EQ(app.getFEAComputePara()->m_nRunMode, 1);
        EXPECT_EQ(app.getFEAComputePara()->m_nProcessCount, -1);
        ASSERT_NE(app.getPluginManager(), nullptr);
        EXPECT_EQ(app.getPluginManager()->getPluginCount(), 0);
        ASSERT_NE(app.getStatusManager(), nullptr);
        ASSERT_NE(app.getLogManager(), nullptr);
        EXPECT_EQ(CTqLogManager::instance(), app.getLogManager());
    }
    EXPECT_EQ(CTqApplication::getApp(), nullptr);
    EXPECT_EQ(CTqLogManager::instance(), nullptr);
}

TEST(Application, EveryEnableLogFileStartsAnEmptyLog) {
    const services_test::Sandbox sandbox;
    CTqApplication app;
    // Reads the file again at each call, so the checks see what has reached the disk while the log
    // is still on.
    const auto logText = [&] { return services_test::ReadFile(sandbox.Bin() / "TIRN3D.log"); };
    app.enableLogFile(true);
    EXPECT_TRUE(app.getLogManager()->write("Build File Success!"));
    EXPECT_NE(logText(), "");
    // Switching on a log that is already on empties it, so the line written above is gone.
    app.enableLogFile(true);
    EXPECT_EQ(logText(), "");
    app.getLogManager()->write("again");
    // Switching off empties the file too but does not remove it, and from then on write answers
    // false.
    app.enableLogFile(false);
    EXPECT_TRUE(std::filesystem::exists(sandbox.Bin() / "TIRN3D.log"));
    EXPECT_EQ(logText(), "");
    EXPECT_FALSE(app.getLogManager()->write("not written"));
    EXPECT_EQ(logText(), "");
}

TEST(Application, StatusReachesTheListener) {
    CTqApplication app;
    // A text sent without a listener is dropped, not queued: the list below begins with the next
    // one.
    app.getStatusManager()->setStatusTips("lost: no listener yet");
    RecordingListener listener;
    app.setListener(&listener);
    app.getStatusManager()->setStatusTips("读取中");
    app.getStatusManager()->SetStatusBarTipAndProgress("打开完成!", 100);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"tips 读取中", "progress 打开完成! 100"}));
}

TEST(Application, StatusTextsAreShownInTheInterfaceLanguage) {
    const services_test::Sandbox sandbox;
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    CTqApplication app;
    RecordingListener listener;
    app.setListener(&listener);
    app.getStatusManager()->setStatusTips("打开完成!");
    app.getStatusManager()->SetStatusBarTipAndProgress("打开完成!", 100);
    // A text without a translation reaches the listener unchanged.
    app.getStatusManager()->SetStatusBarTipAndProgress("no entry", 5);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"tips Opening finished!", "progress Opening finished! 100", "progress no entry 5"}));
}

TEST(Application, ListenerDefaultsDoNothing) {
    CTqCommonListener listener;
    // The base class answers false to each callback, so a listener needs to override just those it
    // handles.
    EXPECT_FALSE(listener.new3DBodyDocument(true));
    EXPECT_FALSE(listener.setStatusTips("x"));
    EXPECT_FALSE(listener.OnInitSetting());
    EXPECT_FALSE(listener.SetYTComboxEnable(true));
    EXPECT_FALSE(listener.SetStatusBarTipAndProgress("x", 5));
    EXPECT_FALSE(listener.OpenFile(TIRN_FILE_RESULT));
    EXPECT_FALSE(listener.OnitialTabFile());
    EXPECT_FALSE(listener.SetNextFileToCurrentFile());

    CTqApplication app;
    app.setListener(&listener);
    app.getStatusManager()->SetStatusBarTipAndProgress("x", 50);  // answers ignored
}

TEST(Application, SetUpCaptionsFollowTheLanguageWhileTheRootLives) {
    const services_test::Sandbox sandbox;
    {
        CTqApplication app;
        CSystemConfig::GetInstance()->SetLanguage("ENG");
        EXPECT_EQ(TranslateCaption("本构模型"), "Constitutive model");
        CSystemConfig::GetInstance()->SetLanguage("CHS");
        EXPECT_EQ(TranslateCaption("本构模型"), "本构模型");
        // English is set again for the check after the scope: under CHS the caption would come
        // back unchanged with or without a root.
        CSystemConfig::GetInstance()->SetLanguage("ENG");
    }
    EXPECT_EQ(TranslateCaption("本构模型"), "本构模型");
}

}  // namespace
