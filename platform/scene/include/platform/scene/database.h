#pragma once
// One retained scene: the segment tree, what is open (the facade's current
// segment), searches in progress, text metrics and the display hook. Tests
// make one per test; the facade (kit.h) works on the current one.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/selection_hit.h"
#include "platform/scene/text_extent.h"
#include "platform/scene/tree.h"

namespace plat::scene {

class Database {
public:
    // An open segment, an open geometry, or one vertex of an open shell.
    struct OpenEntry {
        Key key = kNoKey;
        int vertex = -1;
    };
    // The keys a search found and how far Find has got.
    struct KeySearch {
        std::vector<Key> keys;
        std::size_t next = 0;
    };
    // Renders the segment's display (a driver segment); false when nothing was drawn.
    using DisplayHandler = std::function<bool(Database& database, Key segment)>;

    Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    SegmentTree& Tree() { return tree_; }
    const SegmentTree& Tree() const { return tree_; }
    const Logger& Log() const { return logger_; }
    void SetLogSink(LogSink sink) { logger_.SetSink(std::move(sink)); }

    std::vector<OpenEntry>& OpenItems() { return open_; }
    const std::vector<OpenEntry>& OpenItems() const { return open_; }
    // The innermost open segment, or null when a geometry (or nothing) is open on top.
    Segment* CurrentSegment() const;
    // Where relative paths start: the innermost open segment, else the root.
    Segment& PathBase();
    // Whether the item, or something inside it, is open.
    bool IsOpenWithin(const Item& item) const;

    std::vector<KeySearch>& ContentsSearches() { return contentsSearches_; }
    std::vector<KeySearch>& SegmentSearches() { return segmentSearches_; }

    void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics);
    const FontMetrics& Metrics() const { return *fontMetrics_; }
    void SetMeasureWindow(MeasureWindow window) { measureWindow_ = window; }
    MeasureWindow GetMeasureWindow() const { return measureWindow_; }

    // The window a view shows its segment in; segments below that segment are
    // seen in the same window. Without one, the measure window stands in.
    void SetWindowSize(Key segment, MeasureWindow size) { windowSizes_[segment] = size; }
    void ForgetWindowSize(Key segment) { windowSizes_.erase(segment); }
    MeasureWindow WindowOf(const Segment& segment) const;

    // The hits of the last selection computed, and the one being shown.
    std::vector<SelectionHit>& SelectionHits() { return selectionHits_; }
    std::size_t& SelectionIndex() { return selectionIndex_; }

    void SetDisplayHandler(DisplayHandler handler) { displayHandler_ = std::move(handler); }
    const DisplayHandler& GetDisplayHandler() const { return displayHandler_; }
    // Calls the display handler; false without one.
    bool UpdateDisplay(Key segment);
    // The last update control asked for a segment ("redraw everything"), until taken.
    void RequestUpdate(Key segment, std::string options) { updateRequests_[segment] = std::move(options); }
    std::optional<std::string> TakeUpdateRequest(Key segment);

private:
    SegmentTree tree_;
    Logger logger_;
    std::vector<OpenEntry> open_;
    std::vector<KeySearch> contentsSearches_;
    std::vector<KeySearch> segmentSearches_;
    std::shared_ptr<const FontMetrics> fontMetrics_;
    MeasureWindow measureWindow_;
    std::map<Key, MeasureWindow> windowSizes_;
    std::vector<SelectionHit> selectionHits_;
    std::size_t selectionIndex_ = 0;
    DisplayHandler displayHandler_;
    std::map<Key, std::string> updateRequests_;
};

}  // namespace plat::scene
