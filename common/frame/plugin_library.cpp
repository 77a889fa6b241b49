/*
 * Wraps one dlopen handle, which is non-null for the object's whole life because Open builds it
 * only on success.
 */
#include "frame/plugin_library.h"

#include <dlfcn.h>

std::unique_ptr<CPluginLibrary> CPluginLibrary::Open(const std::filesystem::path& file, std::string* error) {
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        if (error != nullptr) {
            const char* reason = dlerror();
            *error = reason != nullptr ? reason : "cannot be loaded";
        }
        return nullptr;
    }
    return std::unique_ptr<CPluginLibrary>(new CPluginLibrary(handle));
}

// Addresses obtained from Find must not be used after this.
CPluginLibrary::~CPluginLibrary() { dlclose(m_handle); }

void* CPluginLibrary::Find(const char* symbol) const { return dlsym(m_handle, symbol); }
