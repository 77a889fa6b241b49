#pragma once
// TrueType text in a segment of the drawing sheet: the segment gets the
// font, size, alignment "<^" (top-left corner at the insertion point), line
// weight and line spacing, and one nameless sub-segment marked
// "specialtype=0" holds the whole text as one item at the origin. The text
// is measured in sheet millimetres of the active view.
//
// A segment whose text lies in it directly, without such a sub-segment, is
// a text of the older form.
#include <list>
#include <string>

#include "platform/scene/types.h"

namespace plat::scene {
class HBaseView;
}

class CInsertTrueTypeText {
public:
    using Key = plat::scene::Key;

    // Replaces the contents of `segment` by `text` and measures it. A line
    // spacing outside 0..1000 is none; an empty text or no segment changes
    // nothing (the sizes stay as they were). `view` is not used.
    static void Insert_TrueType_UniCode_Text(plat::scene::HBaseView* view, const std::string& text, Key segment,
                                             const std::string& fontName, float showHeight, float lineSpacing,
                                             float& length, float& height);
    // 1 when the segment has a sub-segment (a text of the current form);
    // key -1 is reported and answers 1.
    static int IsHasTextOnSegment(const Key& segment);
    // Special texts are not supported: no text holds one.
    static int IsHasSpecialText(const std::string&) { return 0; }

    // In the open segment: a new nameless sub-segment marked
    // "specialtype=0" with the text at the origin. Gives the sub-segment's
    // key and, when asked, the text item's.
    static Key InsertPlainText(const std::string& text, Key* textKey = nullptr);

    // The text cut at each "\n"; what follows the last break comes last,
    // even when empty.
    static void SpliceTextByRow(const std::string& text, std::list<std::string>& rows);

protected:
    static void Insert_MulText_No_SpecialText(const std::string& text, const Key& segment, float& length,
                                              float& height);
};
