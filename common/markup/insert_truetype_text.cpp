/*
 * Writes a text into a given segment and measures it. Insert_TrueType_UniCode_Text empties the
 * segment and sets its font attributes, then Insert_MulText_No_SpecialText reopens it, has
 * InsertPlainText add the text in a sub-segment, and measures that item by its key.
 * IsHasTextOnSegment relies on this layout when it looks for a sub-segment.
 */
#include "markup/insert_truetype_text.h"

#include "foundation/com_function.h"
#include "frame/truetype_func.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "propgrid/truetype_font_table.h"

namespace scene = plat::scene;


void CInsertTrueTypeText::Insert_TrueType_UniCode_Text(scene::HBaseView*, const std::string& text, Key segment,
                                                       const std::string& fontName, float showHeight,
                                                       float lineSpacing, float& length, float& height) {
    // Both limits are allowed: 1000 is kept, while 1000.5 or -1 becomes 0.
    if (lineSpacing < 0 || lineSpacing > 1000) lineSpacing = 0;
    if (text.empty() || segment == scene::kNoKey) return;
    const float weight = CKqTrueTypeFontTable::GetInstance()->GetFontShxWeightFromTextHight(showHeight);
    if (!scene::Open_Segment_By_Key(segment)) return;
    // The old contents go first, so repeated calls replace the text instead of piling up
    // sub-segments.
    scene::Flush_Contents(".", "everything");
    CComFunction::SetTextFont(fontName);
    scene::Set_Text_Font(plat::sys::Format("size=%f sru", static_cast<double>(showHeight)));
    scene::Set_Text_Alignment("<^");
    scene::Set_Variable_Line_Weight(plat::sys::Format("%f pt", static_cast<double>(weight)));
    CComFunction::SetTextFontLineSpacing(lineSpacing);
    scene::Close_Segment();
    // Zeroed only once the segment has been prepared, so if it can't be reopened for the text, the
    // caller gets 0 sizes rather than old ones.
    length = 0;
    height = 0;
    Insert_MulText_No_SpecialText(text, segment, length, height);
}

int CInsertTrueTypeText::IsHasTextOnSegment(const Key& segment) {
    if (segment == scene::kNoKey) {
        plat::ui::MessageBox("判断是否为旧有文字时，传入的key参数不正确!");
        return 1;
    }
    if (!scene::Open_Segment_By_Key(segment)) return 0;
    int count = 0;
    // Counts sub-segments only; a text item lying directly in the segment does not add to the
    // count.
    scene::Begin_Segment_Search("*");
    scene::Show_Segment_Count(count);
    scene::End_Segment_Search();
    scene::Close_Segment();
    return count != 0 ? 1 : 0;
}

// Appends to `rows` without clearing it. "a\n\nb" gives "a", "" and "b"; "a\n" gives "a" and "";
// an empty text gives one empty row.
void CInsertTrueTypeText::SpliceTextByRow(const std::string& text, std::list<std::string>& rows) {
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    rows.push_back(text.substr(start));
}

void CInsertTrueTypeText::Insert_MulText_No_SpecialText(const std::string& text, const Key& segment, float& length,
                                                        float& height) {
    if (segment == scene::kNoKey || text.empty() || !scene::Open_Segment_By_Key(segment)) return;
    Key textKey = scene::kNoKey;
    InsertPlainText(text, &textKey);
    scene::Close_Segment();
    // Measured after the segment is closed, through the item key that InsertPlainText handed back.
    CTirn3DCommonTrueTypeFunc::GetInstance()->ComputeTextLengthByTextkey(textKey, length, height);
}

// The caller must have the target segment open and close it afterwards; only the sub-segment is
// opened and closed here.
CInsertTrueTypeText::Key CInsertTrueTypeText::InsertPlainText(const std::string& text, Key* textKey) {
    const Key segment = scene::Open_Segment("");
    scene::Set_Unicode_Options(scene::ToUtf16(plat::sys::Format("specialtype=%d", 0)));
    const Key item = scene::Insert_Unicode_Text(0, 0, 0, scene::ToUtf16(text));
    if (textKey != nullptr) *textKey = item;
    scene::Close_Segment();
    return segment;
}
