/*
 * Keeps plug-in objects together with the libraries that hold their code, and hands out message
 * numbers. loadPlugins opens each library file not loaded before and calls its register function,
 * which calls back into addPlugin; onCommand and getPlugin then work on the resulting list.
 */
#include "frame/tq_plugin_manager.h"

#include <algorithm>
#include <system_error>

#include "frame/plugin_library.h"
#include "frame/tq_base_tool.h"

namespace fs = std::filesystem;

CTqPluginBase::~CTqPluginBase() = default;

std::string CTqPluginBase::getName() { return {}; }

bool CTqPluginBase::load() { return true; }

void CTqPluginBase::onCommand(unsigned int) {}

CTqPluginManager::CTqPluginManager() = default;

CTqPluginManager::~CTqPluginManager() {
    // The plug-ins' code lives in their libraries: delete them, in the
    // order they came, while the libraries are still loaded.
    for (std::unique_ptr<CTqPluginBase>& plugin : m_plugins) plugin.reset();
    m_plugins.clear();
    m_messageIds.clear();
}

void CTqPluginManager::addPlugin(CTqPluginBase* plugin) {
    if (plugin != nullptr) m_plugins.emplace_back(plugin);
}

void CTqPluginManager::loadPlugins() {
    std::vector<std::string> files;
    CTqBaseTool::findFileInPath(CTqBaseTool::getPluginPath(), "so", files);
    for (const std::string& name : files) {
        std::error_code error;
        // The canonical form makes different spellings of one path compare equal, so a second
        // loadPlugins does not register the same file again.
        const fs::path file = fs::weakly_canonical(name, error);
        if (std::find(m_loadedFiles.begin(), m_loadedFiles.end(), file) != m_loadedFiles.end()) continue;
        std::unique_ptr<CPluginLibrary> library = CPluginLibrary::Open(file);
        if (library == nullptr) continue;
        void* symbol = library->Find(kRegisterPluginName);
        if (symbol == nullptr) continue;
        // addPlugin appends, so the plug-ins from this index on came from this library: with 2
        // before and 5 after, load runs on 2, 3 and 4.
        const std::size_t registeredBefore = m_plugins.size();
        reinterpret_cast<RegisterPluginFunction>(symbol)(this);
        m_libraries.push_back(std::move(library));
        m_loadedFiles.push_back(file);
        // The size is read again on each pass, so plug-ins added from within load are loaded too.
        for (std::size_t i = registeredBefore; i < m_plugins.size(); ++i) m_plugins[i]->load();
    }
}

void CTqPluginManager::onCommand(unsigned int id) {
    for (const std::unique_ptr<CTqPluginBase>& plugin : m_plugins) plugin->onCommand(id);
}

int CTqPluginManager::getMessageId() {
    // The number follows from the list's length: after two calls it holds 2 entries and the next
    // id is 3. Removing entries would repeat numbers.
    const int id = static_cast<int>(m_messageIds.size()) + 1;
    m_messageIds.push_back(id);
    return id;
}

CTqPluginBase* CTqPluginManager::getPlugin(int index) const {
    // An index outside the list gives null. The manager still owns the plug-in it returns.
    if (index < 0 || index >= getPluginCount()) return nullptr;
    return m_plugins[static_cast<std::size_t>(index)].get();
}
