#pragma once
// A shared library loaded at run time, unloaded when the object goes.
// Kept here until the platform layer offers dynamic loading.
#include <filesystem>
#include <memory>
#include <string>

class CPluginLibrary {
public:
    // Null when the file is not a loadable library; `error` then says why.
    static std::unique_ptr<CPluginLibrary> Open(const std::filesystem::path& file, std::string* error = nullptr);
    ~CPluginLibrary();
    CPluginLibrary(const CPluginLibrary&) = delete;
    CPluginLibrary& operator=(const CPluginLibrary&) = delete;

    // The address of an exported symbol; null when there is none.
    void* Find(const char* symbol) const;

private:
    explicit CPluginLibrary(void* handle) : m_handle(handle) {}
    void* m_handle;
};
