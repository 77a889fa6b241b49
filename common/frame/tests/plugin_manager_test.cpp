/*
 * Checks how the plug-in manager numbers messages, owns plug-ins, passes commands on and loads
 * libraries from the "plugin" folder. The loading tests build that folder in a scratch
 * installation from ready-made good and bad libraries, then read the plug-ins' names, which carry
 * their load count and last command.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/tq_plugin_manager.h"
#include "services_sandbox.h"

namespace fs = std::filesystem;

namespace {

// Lists the names in registration order, so one comparison covers order, load counts and commands.
std::vector<std::string> Names(const CTqPluginManager& manager) {
    std::vector<std::string> names;
    for (int i = 0; i < manager.getPluginCount(); ++i) names.push_back(manager.getPlugin(i)->getName());
    return names;
}

// Counts destructions in the caller's variable, which must outlive the manager.
class CountingPlugin : public CTqPluginBase {
public:
    explicit CountingPlugin(int& deleted) : m_deleted(deleted) {}
    ~CountingPlugin() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(PluginManager, MessageIdsCountUp) {
    CTqPluginManager manager;
    EXPECT_EQ(manager.getMessageId(), 1);
    EXPECT_EQ(manager.getMessageId(), 2);
    EXPECT_EQ(manager.getMessageId(), 3);
}

TEST(PluginManager, OwnsWhatItIsGiven) {
    int deleted = 0;
    {
        // The inner scope ends the manager before the count is read; both plug-ins must be deleted
        // by then.
        CTqPluginManager manager;
        manager.addPlugin(nullptr);
        EXPECT_EQ(manager.getPluginCount(), 0);
        manager.onCommand(5);  // nobody to tell
        manager.addPlugin(new CountingPlugin(deleted));
        manager.addPlugin(new CountingPlugin(deleted));
        EXPECT_EQ(manager.getPluginCount(), 2);
        // With two plug-ins the valid indexes are 0 and 1, so 2 gives null.
        EXPECT_EQ(manager.getPlugin(2), nullptr);
        EXPECT_EQ(manager.getPlugin(0)->getName(), "");
        EXPECT_TRUE(manager.getPlugin(0)->load());
    }
    EXPECT_EQ(deleted, 2);
}

TEST(PluginManager, MissingFolderLoadsNothing) {
    const services_test::Sandbox sandbox;
    CTqPluginManager manager;
    manager.loadPlugins();
    EXPECT_EQ(manager.getPluginCount(), 0);
}

TEST(PluginManager, LoadsEveryGoodLibraryOnce) {
    const services_test::Sandbox sandbox;
    const fs::path built = SERVICES_TEST_PLUGIN_DIR;
    const fs::path folder = sandbox.Bin() / "plugin";
    fs::create_directories(folder / "sub");
    fs::copy_file(built / "plugin_a.so", folder / "a_plugin.so");
    // The bad files sort between the good ones, so loading has to carry on past a failure.
    services_test::WriteFile(folder / "b_broken.so", "not a library");
    fs::copy_file(built / "plugin_b.so", folder / "c_plugin.so");
    fs::copy_file(built / "no_register.so", folder / "d_no_register.so");
    fs::copy_file(built / "plugin_b.so", folder / "sub" / "e_plugin.so");  // "sub" does not match *.so

    CTqPluginManager manager;
    manager.loadPlugins();
    EXPECT_EQ(Names(manager),
              (std::vector<std::string>{"A1 load=1 command=0", "A2 load=1 command=0", "B load=1 command=0"}));

    manager.onCommand(42);
    manager.loadPlugins();  // nothing new: nothing registered or loaded twice
    // The load counts stay at 1 after the second pass, while command 42 reached the three
    // plug-ins.
    EXPECT_EQ(Names(manager),
              (std::vector<std::string>{"A1 load=1 command=42", "A2 load=1 command=42", "B load=1 command=42"}));
}

}  // namespace
