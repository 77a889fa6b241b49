#pragma once
// The keys selected in a view, shown in the selection colours. Selecting a
// segment or a piece of geometry sets the selection colours on it (locked,
// so that what lies below shows them too) and remembers what it had;
// deselecting puts that back.
#include <string>
#include <vector>

#include "platform/scene/types.h"
#include "platform/scene/view/view_modes.h"

namespace plat::scene {

class HBaseView;

// A colour of 8-bit channels.
class HPixelRGBA {
public:
    HPixelRGBA(unsigned char r = 0, unsigned char g = 0, unsigned char b = 0, unsigned char a = 255)
        : r_(r), g_(g), b_(b), a_(a) {}
    void Set(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255) { r_ = r, g_ = g, b_ = b, a_ = a; }
    // From fractions 0 to 1 (clamped, rounded).
    void Setf(float r, float g, float b, float a = 1);
    unsigned char r() const { return r_; }
    unsigned char g() const { return g_; }
    unsigned char b() const { return b_; }
    unsigned char a() const { return a_; }
    friend bool operator==(const HPixelRGBA&, const HPixelRGBA&) = default;

private:
    unsigned char r_, g_, b_, a_;
};

class HSelectionSet {
public:
    // `referenceSelection` is kept for the kit's signature; highlighting here
    // always works on the selected items' own attributes.
    explicit HSelectionSet(HBaseView* view, bool referenceSelection = false);
    virtual ~HSelectionSet();
    HSelectionSet(const HSelectionSet&) = delete;
    HSelectionSet& operator=(const HSelectionSet&) = delete;

    virtual void Init() {}
    HBaseView* GetView() const { return view_; }

    // Selects a segment or a piece of geometry, reached through the include
    // keys given (innermost first; kept with the selection). Selecting what
    // is selected changes nothing. With `emitMessage` the view is updated.
    virtual void Select(Key key, int includeCount, const Key* includeKeys, bool emitMessage);
    // Selects each key of the list, with the same include keys.
    virtual void Select(const Key* keys, int count, int includeCount, const Key* includeKeys, bool emitMessage);
    // False when the key was not selected.
    virtual bool DeSelect(Key key, bool emitMessage);
    virtual void DeSelectAll();
    bool IsSelected(Key key) const;
    int GetSize() const { return static_cast<int>(selected_.size()); }
    // The selected key at `index` in selection order; kNoKey outside.
    Key GetAt(int index) const;
    // The include keys the selection of `key` came with.
    std::vector<Key> GetIncludeKeys(Key key) const;

    // Selection colours of faces, of edges (also lines and text) and of
    // markers. Their alpha is the highlight's transparency, as the display
    // settings give it: 0 opaque, 255 clear (faces only).
    void SetSelectionFaceColor(const HPixelRGBA& colour);
    void SetSelectionEdgeColor(const HPixelRGBA& colour);
    void SetSelectionMarkerColor(const HPixelRGBA& colour);
    const HPixelRGBA& GetSelectionFaceColor() const { return faceColour_; }
    const HPixelRGBA& GetSelectionEdgeColor() const { return edgeColour_; }
    const HPixelRGBA& GetSelectionMarkerColor() const { return markerColour_; }
    // Shows the selected items again in the current colours.
    void UpdateHighlightStyle();

    void SetHighlightMode(int mode) { highlightMode_ = mode; }
    int GetHighlightMode() const { return highlightMode_; }
    void SetHighlightTransparency(float transparency) { highlightTransparency_ = transparency; }
    float GetHighlightTransparency() const { return highlightTransparency_; }
    // HSelectLevel: what clicks select.
    void SetSelectionLevel(int level) { level_ = level; }
    int GetSelectionLevel() const { return level_; }

    // The attribute text the highlight sets ("faces=(diffuse=(r=1 g=0.98 b=0)),...").
    std::string HighlightColourText() const;

private:
    struct Selected {
        Key key;
        std::vector<Key> includes;
        std::string colour;          // the item's own colour before the highlight
        std::string colourLock;      // its own "attribute lock" before the highlight
    };
    void Highlight(Selected& item) const;
    void Restore(const Selected& item) const;
    void Refresh(bool emitMessage) const;

    HBaseView* view_;
    std::vector<Selected> selected_;
    HPixelRGBA faceColour_{255, 249, 0, 0};
    HPixelRGBA edgeColour_{255, 249, 0, 0};
    HPixelRGBA markerColour_{255, 249, 0, 0};
    int highlightMode_ = HighlightDefault;
    float highlightTransparency_ = 0.9f;
    int level_ = 0;
};

}  // namespace plat::scene
