/*
 * Finds file handlers by extension. The manager owns its handlers in vectors and keeps maps from
 * extension to plain pointer beside them, one pair for output and one for input. The shared
 * manager is built with the image handlers on first use. ResetIOManager puts a new one in its
 * place, so pointers to the old manager or its handlers must not be used after that.
 */
#include "platform/scene/view/io_manager.h"

#include <algorithm>

#include "image_input_handler.h"
#include "image_output_handler.h"

namespace plat::scene {
namespace {

// Makes extensions comparable: ".PNG" and "png" both become "png". One leading dot is dropped.
std::string CanonicalExtension(std::string_view extension) {
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    std::string lower(extension);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Files each extension of the ';'-separated list to the handler.
template <class Handler>
void FileByExtensions(std::string_view types, Handler* handler, std::map<std::string, Handler*>& byExtension) {
    std::size_t start = 0;
    while (start <= types.size()) {
        const std::size_t end = std::min(types.find(';', start), types.size());
        const std::string extension = CanonicalExtension(types.substr(start, end - start));
        // A later handler takes the extension over; the earlier one stays owned but is no longer
        // found by it.
        if (!extension.empty()) byExtension[extension] = handler;
        // With "jpg;jpeg" the ends are 3 and 8, and start = 9 then stops the loop.
        start = end + 1;
    }
}

template <class Handler>
Handler* Lookup(const std::map<std::string, Handler*>& byExtension, std::string_view extension) {
    const auto found = byExtension.find(CanonicalExtension(extension));
    return found == byExtension.end() ? nullptr : found->second;
}

std::unique_ptr<HIOManager> MakeManager() {
    auto manager = std::make_unique<HIOManager>();
    RegisterImageOutputHandlers(*manager);
    RegisterImageInputHandlers(*manager);
    return manager;
}

std::unique_ptr<HIOManager>& Manager() {
    static std::unique_ptr<HIOManager> manager = MakeManager();
    return manager;
}

}  // namespace

void HIOManager::RegisterOutputHandler(std::unique_ptr<HOutputHandler> handler) {
    if (!handler) return;
    // Must come before the move, which empties handler; the object itself stays where it is, so
    // the filed pointer holds.
    FileByExtensions(handler->GetOutputTypesString(), handler.get(), byExtension_);
    handlers_.push_back(std::move(handler));
}

HOutputHandler* HIOManager::GetOutputHandler(std::string_view extension) const { return Lookup(byExtension_, extension); }

// Only the entry of this extension goes; the handler lives on and can still be found by its
// others.
void HIOManager::UnRegisterOutputHandler(std::string_view extension) { byExtension_.erase(CanonicalExtension(extension)); }

void HIOManager::RegisterInputHandler(std::unique_ptr<HInputHandler> handler) {
    if (!handler) return;
    FileByExtensions(handler->GetInputTypesString(), handler.get(), inputByExtension_);
    inputHandlers_.push_back(std::move(handler));
}

HInputHandler* HIOManager::GetInputHandler(std::string_view extension) const { return Lookup(inputByExtension_, extension); }

void HIOManager::UnRegisterInputHandler(std::string_view extension) { inputByExtension_.erase(CanonicalExtension(extension)); }

HIOManager* HDB::GetHIOManager() { return Manager().get(); }

void HDB::ResetIOManager() { Manager() = MakeManager(); }

}  // namespace plat::scene
