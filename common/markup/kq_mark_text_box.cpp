/*
 * Builds, stores, restores and restyles a framed text box. The property items hold the user's
 * settings, and four corners, a text matrix and some layout values complete the state. BuildParam
 * writes this as options on the mark's segment and ParseParam reads it back under the same keys,
 * so the two must change together. A new box draws its frame and text and then saves; a rebuilt
 * one parses its options first and then looks up its geometry. OnDataChanged styles the frame,
 * lays the box out and stores the options a second time.
 */
#include "markup/kq_mark_text_box.h"

#include <algorithm>
#include <iterator>

#include "foundation/com_function.h"
#include "markdefaults/kq_defualt_propty.h"
#include "markup/mark_style.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "propgrid/prop_collection.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_truetype_font.h"
#include "propgrid/quoted_option_text.h"

namespace scene = plat::scene;

PLAT_UI_IMPLEMENT_SERIAL(CKqMarkTextBox, CKqMark2DObject, CKqMarkTextBox::kTypeId)
PLAT_UI_REGISTER_CLASS(CKqMarkTextBox);

namespace {

// In these name tables the position of an entry is the value that BuildParam stores, so reordering
// one would change the meaning of boxes already saved. New names belong at the end.
const std::string strYesNo[] = {"否", "是"};
const std::string strTextHAlignment[] = {"左对齐", "文字居中", "右对齐"};
const std::string strTextVAlignment[] = {"上对齐", "文字居中", "下对齐"};
const std::string strEdgeShape[] = {"矩形",   "圆角矩形", "椭圆",   "菱形",   "云线框",     "倒角矩形", "下划线",
                                    "两端半圆", "圆形",   "六边形", "三角形", "八边形",     "梯形",     "平行四边形",
                                    "五角星形"};
// Stops the build when a shape is added to the names but not to the constants, or the other way
// round.
static_assert(std::size(strEdgeShape) == CKqMarkTextBox::kShapeCount);

// The array size is deduced, so the count given to SetEnumName cannot drift from the table. The
// result is a bare pointer that the caller passes on to AddProp.
template <std::size_t N>
CKqPropEnum* MakeEnum(const std::string (&names)[N], const char* display, const char* description, int value) {
    auto* item = new CKqPropEnum();
    item->SetEnumName(names, static_cast<int>(N));
    item->SetPropDisplayName(display);
    item->SetPropDescription(description);
    item->SetEditable(1);
    item->SetValue(value);
    return item;
}

// With percent set the item is limited to 0 to 100, before the value goes in; OnDataChanged
// divides the frame and fill percentages by 100 when it applies them.
CKqPropFloat* MakeFloat(const char* display, const char* description, float value, bool percent = false) {
    auto* item = new CKqPropFloat();
    item->SetPropDisplayName(display);
    item->SetPropDescription(description);
    item->SetEditable(1);
    if (percent) item->SetMinMax(0, 100);
    item->SetValue(value);
    return item;
}

CKqPropColor* MakeColor(const char* description, float r, float g, float b) {
    auto* item = new CKqPropColor();
    item->SetPropDisplayName("颜色");
    item->SetPropDescription(description);
    item->SetEditable(1);
    item->SetValue(r, g, b);
    return item;
}

// Packs red into the low byte, then green, then blue, as COLORREF wants. Fractions are cut, not
// rounded: (1, 0.5, 0) gives 255, 127 and 0, that is 0x007FFF. Components are expected in 0 to 1;
// the mask wraps larger ones instead of clamping them.
COLORREF ColourRef(float r, float g, float b) {
    const auto byte = [](float c) { return static_cast<COLORREF>(static_cast<int>(c * 255)) & 0xFF; };
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

// These readers take the option from the segment that is open at the moment, so they belong
// between an open and its close. A net lookup also sees options inherited from the segments above.
std::string NetOption(const char* name) { return scene::ToUtf8(scene::PShow_One_Net_Unicode_Opt(scene::ToUtf16(name))); }
int IntOption(const char* name) { return plat::sys::AtoI(NetOption(name)); }
float FloatOption(const char* name) { return static_cast<float>(plat::sys::AtoF(NetOption(name))); }

// Undoes the encoding that BuildParam applies to free text; an option that cannot be read gives an
// empty string.
std::string QuotedOption(const char* name) {
    std::string value;
    return CComFunction::Readstr(name, value) != 0 ? DecodeQuotedOptionText(value) : std::string();
}

// One row for each corner, in x, y, z order. Writer and reader share the table, so the key names
// cannot come apart.
const char* kCornerKeys[4][3] = {{"textbox0x", "textbox0y", "textbox0z"},
                                 {"textbox1x", "textbox1y", "textbox1z"},
                                 {"textbox2x", "textbox2y", "textbox2z"},
                                 {"textbox3x", "textbox3y", "textbox3z"}};

}  // namespace

// The items must exist before anything else touches the box, since parsing and saving use them
// without null tests. The text matrix stays the identity until ParseGeom finds a stored one.
CKqMarkTextBox::CKqMarkTextBox(HBaseView* view) : CKqMark2DObject(view) {
    m_nType = kTypeId;
    setName("文本框");
    CreateProperties();
    m_textMatrix = scene::kIdentityMatrix;
}

CKqMarkTextBox::~CKqMarkTextBox() = default;

// Starting values come from the shared text box defaults; a rebuilt box overwrites them in
// ParseParam. An item added here also needs a key in BuildParam and ParseParam, or its value is
// lost when the box is rebuilt.
void CKqMarkTextBox::CreateProperties() {
    const MarkTextBoxDefualPropty& d = CKqDefualtPropty::m_pMarkTextBoxDefualPropty;
    CKqPropCollection* props = GetPropCollection();

    m_pEdgeDisplay = MakeEnum(strYesNo, "是否有边框", "是否有边框", d.iEdgeDisplay);
    props->AddProp(m_pEdgeDisplay);
    m_pEdgeSizeByText = MakeEnum(strYesNo, "随文字变", "边框大小是否随文字大小的变化而变化", d.iEdgeSizeByText);
    props->AddProp(m_pEdgeSizeByText);

    CKqPropGroup* frame = props->AddGroup("边框属性设置");
    m_pEdgeShape = MakeEnum(strEdgeShape, "形状", "设置边框形状", d.iEdgeShape);
    frame->AddProp(m_pEdgeShape);
    m_pEdgeType = new CKqPropLineType();
    m_pEdgeType->SetPropDisplayName("线型");
    m_pEdgeType->SetPropDescription("设置边框线型");
    m_pEdgeType->SetEditable(1);
    m_pEdgeType->SetValue(d.iEdgeType);
    frame->AddProp(m_pEdgeType);
    m_pEdgeWeight = MakeFloat("线宽", "设置边框线宽。", d.fEdgeWeight);
    frame->AddProp(m_pEdgeWeight);
    m_pEdgeColor = MakeColor("设置边框显示颜色。", d.fEdgeColorR, d.fEdgeColorG, d.fEdgeColorB);
    frame->AddProp(m_pEdgeColor);
    m_pEdgeTransp = MakeFloat("透明度", "设置边框的透明度。", d.fEdgeTransp, true);
    frame->AddProp(m_pEdgeTransp);

    CKqPropGroup* fill = props->AddGroup("填充属性设置");
    m_pFilledDisplay = MakeEnum(strYesNo, "是否填充", "是否填充", d.iFilledDisplay);
    fill->AddProp(m_pFilledDisplay);
    m_pFillColor = MakeColor("设置填充颜色。", d.fFillColorR, d.fFillColorG, d.fFillColorB);
    fill->AddProp(m_pFillColor);
    m_pFillTransp = MakeFloat("透明度", "设置填充的透明度。", d.fFillTransp, true);
    fill->AddProp(m_pFillTransp);

    CKqPropGroup* text = props->AddGroup("文字属性设置");
    m_pFont = new CKqPropTrueTypeFont();
    m_pFont->SetPropDisplayName("字体设置");
    m_pFont->SetPropDescription("设置文字的字体。");
    m_pFont->SetEditable(1);
    // The font item takes the colour as one packed value and the height as a whole number, so a
    // fractional default height is cut.
    m_pFont->SetFontValue(ColourRef(d.fTextColorR, d.fTextColorG, d.fTextColorB), static_cast<long>(d.fFontHight),
                          d.iUnderLine, d.iStrikeOut, d.iItalic, d.iTextWeight, d.FontName);
    text->AddProp(m_pFont);
    m_pLineSpacing = new CKqTextLineSpacePropEnum();
    m_pLineSpacing->SetPropDisplayName("设置行间距");
    m_pLineSpacing->SetPropDescription("设置行间距");
    // The one item here that is set up as not editable; its value comes from the defaults or from
    // the stored options.
    m_pLineSpacing->SetEditable(0);
    m_pLineSpacing->SetValue(static_cast<int>(d.fTextLineSpacing));
    text->AddProp(m_pLineSpacing);
    m_pTextTransp = MakeFloat("透明度", "设置文字的透明度。", d.fTextTransp, true);
    text->AddProp(m_pTextTransp);
    // The text gets no default and is left out of SetDefualtPropty too: it is content, not style.
    m_pText = new CKqPropString();
    m_pText->SetPropDisplayName("文字");
    m_pText->SetPropDescription("文字内容");
    m_pText->SetEditable(1);
    text->AddProp(m_pText);

    CKqPropGroup* alignment = props->AddGroup("文字对齐方式设置");
    m_pTextHAlignment = MakeEnum(strTextHAlignment, "水平对齐", "水平对齐方式", d.iTextHAlignment);
    alignment->AddProp(m_pTextHAlignment);
    m_pTextVAlignment = MakeEnum(strTextVAlignment, "垂直对齐", "垂直对齐方式", d.iTextVAlignment);
    alignment->AddProp(m_pTextVAlignment);

    CKqPropGroup* topBottom = props->AddGroup("文字上下边距设置");
    m_pTextTopSpacing = MakeFloat("上间距", "设置文字距离边框上边的间距", d.fTextTopSpacing);
    topBottom->AddProp(m_pTextTopSpacing);
    m_pTextBottomSpacing = MakeFloat("下间距", "设置文字距离边框下边的间距", d.fTextBottomSpacing);
    topBottom->AddProp(m_pTextBottomSpacing);
    CKqPropGroup* leftRight = props->AddGroup("文字左右边距设置");
    m_pTextLeftSpacing = MakeFloat("左间距", "设置文字距离边框左边的间距", d.fTextLeftSpacing);
    leftRight->AddProp(m_pTextLeftSpacing);
    m_pTextRightSpacing = MakeFloat("右间距", "设置文字距离边框右边的间距", d.fTextRightSpacing);
    leftRight->AddProp(m_pTextRightSpacing);
}

// Accepts exactly five points, which RegularBox turns into the four corners; other counts or a
// null pointer give 0 with nothing made. The caller must have the target segment open, because the
// box's segment is created below it.
int CKqMarkTextBox::Create(int count, HPoint* points) {
    if (count != 5 || points == nullptr) return 0;
    HPoint box[4];
    CComFunction::RegularBox(points, box);
    std::copy(std::begin(box), std::end(box), m_corners.begin());
    // Opened just to obtain the key and closed at once; later steps such as BuildParam open it
    // again by that key.
    m_key = scene::Open_Segment("");
    scene::Close_Segment();
    CreateContralPoint();
    DrawShape();
    DrawTextA();
    // Save comes last because its OnDataChanged styles the frame through m_shapeKey and skips that
    // step when there is no frame.
    Save();
    return 1;
}

// Answers the segment's options as one text, the form CreateFromRecord takes. Since the corners
// are among the options, the record is enough to draw the box again without its geometry. Empty
// when there is no segment.
std::string CKqMarkTextBox::ProjectRecord() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return {};
    std::string options = scene::ToUtf8(scene::Show_Unicode_Options());
    scene::Close_Segment();
    return options;
}

// Refuses a box that already has a segment, as a second one would replace the key and leave the
// first without an owner. An empty record is refused as well.
int CKqMarkTextBox::CreateFromRecord(const std::string& record) {
    if (m_key != scene::kNoKey || record.empty()) return 0;
    m_key = scene::Open_Segment("");
    // The record has to be on the segment before ParseParam runs, because the box's values are
    // read from there; that is why the argument can be empty.
    scene::Set_Unicode_Options(scene::ToUtf16(record));
    scene::Close_Segment();
    ParseParam({});
    // As Create draws a new box: the frame must stand before the save
    // gives it its style.
    CreateContralPoint();
    DrawShape();
    DrawTextA();
    Save();
    return 1;
}

// The settings go straight onto the segment as options, in the form
// "textlinespace=1,pretextlinespace=0.000000,edgedisplay=1", and the returned text is the base's.
// With another version or without a segment this part is skipped and the base still runs.
std::string CKqMarkTextBox::BuildParam() {
    if (GetVersion() == kVersion && m_key != scene::kNoKey) {
        // %f keeps six decimals, so 0.12345678 comes back as 0.123457. Corners and sizes are
        // rounded in the same way.
        const auto real = [](double value) { return plat::sys::Format("%f", value); };
        const auto whole = [](int value) { return plat::sys::Format("%d", value); };
        // Text typed by the user may hold commas or quotes, which would break up the option list;
        // encoding and quoting keep it one value.
        const auto quoted = [](const std::string& text) { return "'" + EncodeQuotedOptionText(text) + "'"; };
        std::string options;
        const auto add = [&](const char* key, const std::string& value) {
            // The separator goes in front of each option except the first, so the list starts
            // without a comma.
            if (!options.empty()) options += ',';
            options += key;
            options += '=';
            options += value;
        };
        add("textlinespace", whole(m_pLineSpacing->GetValue()));
        add("pretextlinespace", real(m_fPreLineSpacing));
        add("edgedisplay", whole(m_pEdgeDisplay->GetValue()));
        add("edgeshape", whole(m_pEdgeShape->GetValue()));
        add("edgesizebytext", whole(m_pEdgeSizeByText->GetValue()));
        add("edgetype", whole(m_pEdgeType->GetValue()));
        add("edgeweight", real(m_pEdgeWeight->GetValue()));
        add("edgecolorr", real(m_pEdgeColor->GetR()));
        add("edgecolorg", real(m_pEdgeColor->GetG()));
        add("edgecolorb", real(m_pEdgeColor->GetB()));
        add("edgetransp", real(m_pEdgeTransp->GetValue()));
        add("filleddisplay", whole(m_pFilledDisplay->GetValue()));
        add("fillcolorr", real(m_pFillColor->GetR()));
        add("fillcolorg", real(m_pFillColor->GetG()));
        add("fillcolorb", real(m_pFillColor->GetB()));
        add("filltransp", real(m_pFillTransp->GetValue()));
        // The spelling of this key, like that of "textlenght" and "texthight" below, is part of
        // the stored format. ParseParam asks for the same letters; correcting one side alone would
        // lose the value.
        add("texttranps", real(m_pTextTransp->GetValue()));
        add("texttopspace", real(m_pTextTopSpacing->GetValue()));
        add("textrightspace", real(m_pTextRightSpacing->GetValue()));
        add("textleftspace", real(m_pTextLeftSpacing->GetValue()));
        add("textbottomspace", real(m_pTextBottomSpacing->GetValue()));
        add("textvalignment", whole(m_pTextVAlignment->GetValue()));
        add("texthalignment", whole(m_pTextHAlignment->GetValue()));
        for (int i = 0; i < 4; ++i) {
            add(kCornerKeys[i][0], real(m_corners[i].x));
            add(kCornerKeys[i][1], real(m_corners[i].y));
            add(kCornerKeys[i][2], real(m_corners[i].z));
        }
        add("strprecontent", quoted(m_strPreContent));
        add("textlenght", real(m_fTextLength));
        add("texthight", real(m_fTextHeight));
        add("textcontent", quoted(m_pText->GetValue()));
        add("strprefontname", quoted(m_strPreFontName));
        add("fprefontshowhight", real(m_fPreFontShowHight));
        // The font item writes its own group of options and reads it back in ReadStringByKey, so
        // its keys do not appear in this list.
        options += "," + m_pFont->WriteString();
        if (scene::Open_Segment_By_Key(m_key)) {
            scene::Set_Unicode_Options(scene::ToUtf16(options));
            scene::Close_Segment();
        }
    }
    return CKqMarkObject::BuildParam();
}

// Gives 0 without a segment or when the base fails. A different version, or a segment that does
// not open, still gives 1, and the items then keep the values they had.
int CKqMarkTextBox::ParseParam(const std::string& param) {
    if (m_key == scene::kNoKey || CKqMarkObject::ParseParam(param) == 0) return 0;
    if (GetVersion() != kVersion || !scene::Open_Segment_By_Key(m_key)) return 1;
    // The lookups from here to the close depend on the mark's segment being open.
    m_pLineSpacing->SetValue(IntOption("textlinespace"));
    m_fPreLineSpacing = FloatOption("pretextlinespace");
    m_pEdgeDisplay->SetValue(IntOption("edgedisplay"));
    m_pEdgeShape->SetValue(IntOption("edgeshape"));
    m_pEdgeSizeByText->SetValue(IntOption("edgesizebytext"));
    m_pEdgeType->SetValue(IntOption("edgetype"));
    m_pEdgeWeight->SetValue(FloatOption("edgeweight"));
    m_pEdgeColor->SetValue(FloatOption("edgecolorr"), FloatOption("edgecolorg"), FloatOption("edgecolorb"));
    m_pEdgeTransp->SetValue(FloatOption("edgetransp"));
    m_pFilledDisplay->SetValue(IntOption("filleddisplay"));
    m_pFillColor->SetValue(FloatOption("fillcolorr"), FloatOption("fillcolorg"), FloatOption("fillcolorb"));
    m_pFillTransp->SetValue(FloatOption("filltransp"));
    m_pTextTransp->SetValue(FloatOption("texttranps"));
    m_pTextTopSpacing->SetValue(FloatOption("texttopspace"));
    m_pTextRightSpacing->SetValue(FloatOption("textrightspace"));
    m_pTextLeftSpacing->SetValue(FloatOption("textleftspace"));
    m_pTextBottomSpacing->SetValue(FloatOption("textbottomspace"));
    m_pTextVAlignment->SetValue(IntOption("textvalignment"));
    m_pTextHAlignment->SetValue(IntOption("texthalignment"));
    for (int i = 0; i < 4; ++i) {
        m_corners[i] = HPoint(FloatOption(kCornerKeys[i][0]), FloatOption(kCornerKeys[i][1]),
                              FloatOption(kCornerKeys[i][2]));
    }
    // The two texts and the font name were encoded when written and must be decoded here; the
    // numeric options need no such step.
    m_strPreContent = QuotedOption("strprecontent");
    m_pText->SetValue(QuotedOption("textcontent"));
    m_fTextLength = FloatOption("textlenght");
    m_fTextHeight = FloatOption("texthight");
    m_strPreFontName = QuotedOption("strprefontname");
    m_fPreFontShowHight = FloatOption("fprefontshowhight");
    scene::Close_Segment();
    // Runs after the close because the font item is given the key instead of relying on the open
    // segment.
    m_pFont->ReadStringByKey(m_key);
    return 1;
}

// Finds the parts again under the mark's segment: geom/text for the text and its matrix,
// geom/rectgeom for the frame. ParseParam must have run before, because the search for the frame
// depends on the stored shape, and the check at the end on the stored text.
int CKqMarkTextBox::ParseGeom() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return 0;
    scene::Open_Segment("geom");
    m_textKey = scene::Open_Segment("text");
    scene::Matrix matrix{};
    // Where the text segment has no matrix to show, the one already held is kept.
    if (scene::Show_Modelling_Matrix(matrix)) m_textMatrix = matrix;
    scene::Close_Segment();
    scene::Open_Segment("rectgeom");
    ParseGeomShap();
    // Three closes in a row, for rectgeom, geom and the mark's own segment; an unbalanced count
    // would leave later drawing in the wrong segment.
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    // A text stored in the older form, directly in the text segment, is
    // inserted again in the current form; an empty text has nothing to move.
    if (!m_pText->GetValue().empty() && CInsertTrueTypeText::IsHasTextOnSegment(m_textKey) == 0) {
        CreateText();
        UpdateGraph();
    }
    return 1;
}

// Expects rectgeom to be open. The shape decides what to look for: lines for an underline, an
// ellipse for the ellipse, polygons for the rest. The key is cleared first, so a missing frame
// leaves kNoKey and OnDataChanged then skips the styling.
int CKqMarkTextBox::ParseGeomShap() {
    const int shape = m_pEdgeShape->GetValue();
    const char* type = shape == kShapeUnderline ? "lines" : shape == kShapeEllipse ? "ellipse" : "polygons";
    m_shapeKey = scene::kNoKey;
    scene::Begin_Contents_Search(".", type);
    std::string found;
    scene::Key key = scene::kNoKey;
    if (scene::Find_Contents(found, key)) m_shapeKey = key;
    scene::End_Contents_Search();
    return 1;
}

int CKqMarkTextBox::OnDataChanged() {
    // A box always lays itself out again, whatever its frame; only the
    // frame's style needs the frame.
    if (m_shapeKey != scene::kNoKey && scene::Open_Segment_By_Key(scene::Show_Owner_By_Key(m_shapeKey))) {
        // Edges and lines are switched together, because the frame is made of edges for a polygon
        // and of plain lines for an underline.
        CComFunction::SetEdgeVisible(m_pEdgeDisplay->GetValue());
        CComFunction::SetLineVisible(m_pEdgeDisplay->GetValue());
        const std::string pattern = CMarkStyle::GetLineTypeProp(m_pEdgeType->GetValue());
        // An underline has no face, so it takes line attributes and no fill; the other shapes take
        // edge attributes plus the fill settings.
        if (m_pEdgeShape->GetValue() == kShapeUnderline) {
            scene::Set_Variable_Line_Weight(CMarkStyle::FrameWeightText(m_pEdgeWeight->GetValue()));
            // An empty pattern text leaves the segment's present pattern in place.
            if (!pattern.empty()) scene::Set_Line_Pattern(pattern);
            // The item holds a percentage and the call gets a fraction: 25 becomes 0.25.
            CComFunction::SetLineTransp(m_pEdgeTransp->GetValue() / 100.0);
            CComFunction::SetVariantLineColor(m_pEdgeColor->GetValue());
        } else {
            CComFunction::SetEdgeColor(m_pEdgeColor->GetValue());
            scene::Set_Variable_Edge_Weight(CMarkStyle::FrameWeightText(m_pEdgeWeight->GetValue()));
            if (!pattern.empty()) scene::Set_Edge_Pattern(pattern);
            CComFunction::SetEdgeTransp(m_pEdgeTransp->GetValue() / 100.0);
            CComFunction::SetFaceVisible(m_pFilledDisplay->GetValue());
            CComFunction::SetFillColor(m_pFillColor->GetValue());
            CComFunction::SetFillTransp(m_pFillTransp->GetValue() / 100.0);
        }
        scene::Close_Segment();
    }
    UpdateGraph();
    // Save wrote the options before this layout; the corners, text size and
    // inserted-text record it changed must be in the segment too, or a box
    // rebuilt from it comes back as it was one edit earlier.
    SetMarkParam();
    return 1;
}

// The colour lock keeps the colours set on the frame's own segment from showing through. The faces
// are given the fill colour again, so the highlight turns lines, markers and edges red without
// changing the fill.
void CKqMarkTextBox::SetHightLight() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    scene::Set_Rendering_Options("attribute lock = color");
    scene::Set_Color(plat::sys::Format("faces = (r=%f g=%f b=%f),lines=red,markers=red,edges=red",
                                       static_cast<double>(m_pFillColor->GetR()),
                                       static_cast<double>(m_pFillColor->GetG()),
                                       static_cast<double>(m_pFillColor->GetB())));
    scene::Close_Segment();
    m_highlight = 1;
}

// Passes the look of this box on as defaults, without its text or corners. The arguments go by
// position and many neighbours share a type, so a swapped pair would still compile; check the
// order against SetDefualt when adding one.
void CKqMarkTextBox::SetDefualtPropty() {
    float text[3] = {};
    m_pFont->GetTextColor(text[0], text[1], text[2]);
    CKqMarkTextBoxDefualtPropty::SetDefualt(
        m_pEdgeSizeByText->GetValue(), m_pEdgeDisplay->GetValue(), m_pEdgeShape->GetValue(), m_pEdgeType->GetValue(),
        m_pEdgeWeight->GetValue(), m_pEdgeColor->GetValue(), m_pEdgeTransp->GetValue(), m_pFilledDisplay->GetValue(),
        m_pFillColor->GetValue(), m_pFillTransp->GetValue(), text, m_pTextTransp->GetValue(),
        static_cast<float>(m_pLineSpacing->GetValue()), m_pFont->GetFontName(), m_pFont->GetUnderLine(),
        m_pFont->GetStrikeOut(), m_pFont->GetItalic(), m_pFont->GetWeight(),
        static_cast<float>(m_pFont->GetPropHight()), m_pTextTopSpacing->GetValue(), m_pTextLeftSpacing->GetValue(),
        m_pTextRightSpacing->GetValue(), m_pTextBottomSpacing->GetValue(), m_pTextVAlignment->GetValue(),
        m_pTextHAlignment->GetValue());
}

// Copies the look of another box onto this one and keeps this box's own text and corners. A source
// of another type brings a message; null or the box itself is turned down silently. Each refusal
// comes before the first change, so a false answer means nothing was altered.
bool CKqMarkTextBox::UseThisPropty(CKqMarkObject* source) {
    if (source == nullptr) return false;
    if (source->GetTypeId() != GetTypeId()) {
        plat::ui::MessageBox("使用格式刷的两个对象类型不同,无法进行格式刷操作。");
        return false;
    }
    // The type number alone does not prove the class, since numbers can be shared; the cast does,
    // and it gives access to the other box's items.
    auto* box = dynamic_cast<CKqMarkTextBox*>(source);
    if (box == nullptr || box == this) return false;
    m_pEdgeSizeByText->SetValue(box->m_pEdgeSizeByText->GetValue());
    m_pEdgeDisplay->SetValue(box->m_pEdgeDisplay->GetValue());
    m_pEdgeShape->SetValue(box->m_pEdgeShape->GetValue());
    m_pEdgeType->SetValue(box->m_pEdgeType->GetValue());
    m_pEdgeWeight->SetValue(box->m_pEdgeWeight->GetValue());
    m_pEdgeColor->SetValue(box->m_pEdgeColor->GetValue());
    m_pEdgeTransp->SetValue(box->m_pEdgeTransp->GetValue());
    m_pFilledDisplay->SetValue(box->m_pFilledDisplay->GetValue());
    m_pFillColor->SetValue(box->m_pFillColor->GetValue());
    m_pFillTransp->SetValue(box->m_pFillTransp->GetValue());
    m_pTextTransp->SetValue(box->m_pTextTransp->GetValue());
    // Font and colour travel separately because LOGFONTA has no field for a colour.
    const LOGFONTA font = box->m_pFont->GetFontValue();
    m_pFont->SetFontValue(box->m_pFont->GetTextColor(), &font);
    m_pTextTopSpacing->SetValue(box->m_pTextTopSpacing->GetValue());
    m_pTextBottomSpacing->SetValue(box->m_pTextBottomSpacing->GetValue());
    m_pTextLeftSpacing->SetValue(box->m_pTextLeftSpacing->GetValue());
    m_pTextRightSpacing->SetValue(box->m_pTextRightSpacing->GetValue());
    m_pTextVAlignment->SetValue(box->m_pTextVAlignment->GetValue());
    m_pTextHAlignment->SetValue(box->m_pTextHAlignment->GetValue());
    // Setting the items changes nothing on screen; Save stores them and has OnDataChanged apply
    // them to the segment.
    Save();
    return true;
}

// Hands out the live text item, not a copy: what the caller sets there is what the next BuildParam
// writes.
int CKqMarkTextBox::GetStringPropText(CKqPropString*& prop) {
    prop = m_pText;
    return 1;
}
