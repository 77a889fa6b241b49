#include "platform/scene/view/io_manager.h"

#include <algorithm>

#include "image_output_handler.h"

namespace plat::scene {
namespace {

std::string CanonicalExtension(std::string_view extension) {
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    std::string lower(extension);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::unique_ptr<HIOManager> MakeManager() {
    auto manager = std::make_unique<HIOManager>();
    RegisterImageOutputHandlers(*manager);
    return manager;
}

std::unique_ptr<HIOManager>& Manager() {
    static std::unique_ptr<HIOManager> manager = MakeManager();
    return manager;
}

}  // namespace

void HIOManager::RegisterOutputHandler(std::unique_ptr<HOutputHandler> handler) {
    if (!handler) return;
    const std::string_view types = handler->GetOutputTypesString();
    std::size_t start = 0;
    while (start <= types.size()) {
        const std::size_t end = std::min(types.find(';', start), types.size());
        const std::string extension = CanonicalExtension(types.substr(start, end - start));
        if (!extension.empty()) byExtension_[extension] = handler.get();
        start = end + 1;
    }
    handlers_.push_back(std::move(handler));
}

HOutputHandler* HIOManager::GetOutputHandler(std::string_view extension) const {
    const auto found = byExtension_.find(CanonicalExtension(extension));
    return found == byExtension_.end() ? nullptr : found->second;
}

void HIOManager::UnRegisterOutputHandler(std::string_view extension) { byExtension_.erase(CanonicalExtension(extension)); }

HIOManager* HDB::GetHIOManager() { return Manager().get(); }

void HDB::ResetIOManager() { Manager() = MakeManager(); }

}  // namespace plat::scene
