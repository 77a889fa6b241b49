/*
 * Answers questions about what is open and what applies to a segment. The back of open_ is the
 * innermost entry, so searches for the current place start there, while searches for inherited
 * state climb from an item through its owners. Fallbacks end each search: the root segment or the
 * general measure window.
 */
#include "platform/scene/database.h"

#include <algorithm>

namespace plat::scene {

Database::Database() : fontMetrics_(std::make_shared<FixedFontMetrics>()) {}

Segment* Database::CurrentSegment() const {
    if (open_.empty() || open_.back().vertex >= 0) return nullptr;
    return tree_.FindSegment(open_.back().key);
}

Segment& Database::PathBase() {
    for (auto entry = open_.rbegin(); entry != open_.rend(); ++entry) {
        if (Segment* segment = tree_.FindSegment(entry->key)) return *segment;
    }
    return tree_.Root();
}

// True when the item is open itself or owns, at whatever depth, something that is open.
bool Database::IsOpenWithin(const Item& item) const {
    return std::any_of(open_.begin(), open_.end(), [&](const OpenEntry& entry) {
        for (const Item* open = tree_.Find(entry.key); open; open = open->Owner()) {
            if (open == &item) return true;
        }
        return false;
    });
}

// The nearest level with a size of its own wins, starting with the segment itself.
MeasureWindow Database::WindowOf(const Segment& segment) const {
    for (const Item* level = &segment; level; level = level->Owner()) {
        const auto found = windowSizes_.find(level->GetKey());
        if (found != windowSizes_.end()) return found->second;
    }
    return measureWindow_;
}

void Database::SetFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
    // Null restores the default metrics, so fontMetrics_ is not left null.
    fontMetrics_ = metrics ? std::move(metrics) : std::make_shared<FixedFontMetrics>();
}

bool Database::UpdateDisplay(Key segment) { return displayHandler_ && displayHandler_(*this, segment); }

std::optional<std::string> Database::TakeUpdateRequest(Key segment) {
    const auto found = updateRequests_.find(segment);
    if (found == updateRequests_.end()) return std::nullopt;
    // Moved out before the erase destroys the string. A request is handed out once; asking again
    // gives nullopt.
    std::string options = std::move(found->second);
    updateRequests_.erase(found);
    return options;
}

}  // namespace plat::scene
