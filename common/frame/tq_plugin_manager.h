#pragma once
// Plug-ins: shared libraries in the folder "plugin" beside the library,
// each exporting
//     extern "C" void registerPlugin(CTqPluginManager* manager);
// which hands its plug-in objects (created with new) to addPlugin. The
// manager owns the plug-ins and deletes them before it unloads their
// libraries. Nothing loads plug-ins at start-up; loadPlugins is offered to
// whoever wants them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CPluginLibrary;

class CTqPluginBase {
public:
    CTqPluginBase() = default;
    virtual ~CTqPluginBase();
    CTqPluginBase(const CTqPluginBase&) = delete;
    CTqPluginBase& operator=(const CTqPluginBase&) = delete;

    virtual std::string getName();
    // Called once after the plug-in was registered.
    virtual bool load();
    virtual void onCommand(unsigned int id);
};

class CTqPluginManager {
public:
    using RegisterPluginFunction = void (*)(CTqPluginManager*);
    static constexpr const char* kRegisterPluginName = "registerPlugin";

    CTqPluginManager();
    ~CTqPluginManager();
    CTqPluginManager(const CTqPluginManager&) = delete;
    CTqPluginManager& operator=(const CTqPluginManager&) = delete;

    // Takes ownership; null is ignored.
    void addPlugin(CTqPluginBase* plugin);
    // Loads every library of the plug-in folder not loaded yet (sub-folders
    // named *.so included, in name order) and calls load on each plug-in it
    // registers. A file that cannot be loaded, or has no registerPlugin, is
    // skipped and the others still load.
    void loadPlugins();
    // Passes the id to every plug-in, in the order they were registered.
    void onCommand(unsigned int id);
    // 1, 2, 3, ... in the order of the calls.
    int getMessageId();

    int getPluginCount() const { return static_cast<int>(m_plugins.size()); }
    CTqPluginBase* getPlugin(int index) const;

private:
    std::vector<std::unique_ptr<CPluginLibrary>> m_libraries;
    std::vector<std::filesystem::path> m_loadedFiles;
    std::vector<std::unique_ptr<CTqPluginBase>> m_plugins;
    std::vector<int> m_messageIds;
};
