// The curve chart as a mark: properties, handles, moves, hit test,
// highlight, property edits and the two redraw sequences.
#include "output/kq_mark_curve_plotting.h"

#include <algorithm>
#include <cmath>

#include "foundation/com_function.h"
#include "frame/tq_resource_guard.h"
#include "output/dlg_operate_curve.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/scene/unicode.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "propgrid/prop_collection.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_truetype_font.h"
#include "propgrid/truetype_font_table.h"
#include "platform/ui/desktop.h"

namespace scene = plat::scene;

PLAT_UI_IMPLEMENT_SERIAL(CKqMarkCurvePlotting, CKqMark2DObject, CKqMarkCurvePlotting::kTypeId)
PLAT_UI_REGISTER_CLASS(CKqMarkCurvePlotting);

namespace {

const std::string kAixsFontNames[] = {"Times New Roman", "仿宋",     "黑体",     "华文仿宋",  "华文行楷", "华文楷体",
                                      "华文彩云",        "华文隶书", "华文宋体", "华文细黑",  "华文新魏", "华文中宋",
                                      "楷体 常规",       "隶书 常规", "宋体 常规", "微软雅黑", "幼圆 常规"};
// The index is the property's value: 0 means the title is shown, and OnDataChanged tests for 0.
const std::string kTitleShowNames[] = {"是", "否"};
// The digits are indexes into m_CanvasPoints, counter-clockwise from the lower left; the words
// name edge middles and the centre. MoveContralPoint and NamedPoint compare with these lower-case
// spellings.
const char* const kHandleNames[] = {"0", "1", "2", "3", "left", "right", "bottom", "top", "center"};

CKqMarkCurvePlotting::HPoint Middle(const CKqMarkCurvePlotting::HPoint& a, const CKqMarkCurvePlotting::HPoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// Returns its argument, so a property can be made, labelled and stored in one expression.
template <class Prop>
Prop* Described(Prop* prop, const char* display, const char* description) {
    prop->SetPropDisplayName(display);
    if (description != nullptr) prop->SetPropDescription(description);
    return prop;
}

}  // namespace

CKqMarkCurvePlotting::CKqMarkCurvePlotting(HBaseView* view) : CKqMark2DObject(view) {
    m_nType = kTypeId;
    setName(plat::ui::ShownText("曲线"));
    CreateProperties();
}

// The dialog was given this mark as a raw pointer, so its window goes before the mark's members
// do.
CKqMarkCurvePlotting::~CKqMarkCurvePlotting() {
    if (m_pOperateDlg) m_pOperateDlg->DestroyWindow();
}

// The title's starting values agree with the defaults of m_LastTitleShow, m_TitleFontHight and
// m_TitleText, with which OnDataChanged compares them; change both together.
void CKqMarkCurvePlotting::CreateProperties() {
    CKqPropCollection* props = GetPropCollection();
    CKqPropGroup* back = props->AddGroup("背景");
    m_pBackColorProp = Described(new CKqPropColor(), "颜色", "设置附加线显示颜色。");
    m_pBackColorProp->SetValue(1.0f, 1.0f, 1.0f);
    m_pBackColorProp->SetEditable(1);
    back->AddProp(m_pBackColorProp);
    m_pTransparencyProp = Described(new CKqPropFloat(), "透明度", "设置附加线透明度。");
    m_pTransparencyProp->SetMinMax(0, 100);
    m_pTransparencyProp->SetValue(0);
    m_pTransparencyProp->SetEditable(1);
    back->AddProp(m_pTransparencyProp);

    CKqPropGroup* title = props->AddGroup("标题");
    m_pTitleShowProp = Described(new CKqPropEnum(), "是否显示", "是否显示");
    m_pTitleShowProp->SetEnumName(kTitleShowNames, static_cast<int>(std::size(kTitleShowNames)));
    m_pTitleShowProp->SetValue(0);
    m_pTitleShowProp->SetEditable(0);
    title->AddProp(m_pTitleShowProp);
    m_pTitleTextProp = Described(new CKqPropString(), "内容", "内容");
    m_pTitleTextProp->SetValue(plat::ui::ShownText("曲线"));
    m_pTitleTextProp->SetEditable(1);
    title->AddProp(m_pTitleTextProp);
    InitialTitleFont();
    title->AddProp(m_pTitleFontProp);

    CKqPropGroup* axis = props->AddGroup("坐标轴字体");
    m_pAixsFontProp = Described(new CKqPropEnum(), "字体", "字体");
    m_pAixsFontProp->SetEnumName(kAixsFontNames, static_cast<int>(std::size(kAixsFontNames)));
    m_pAixsFontProp->SetValue(0);
    m_pAixsFontProp->SetEditable(0);
    axis->AddProp(m_pAixsFontProp);
    m_pAixsFontHightProp = Described(new CKqPropInt(), "字高", "字高");
    m_pAixsFontHightProp->SetValue(12);
    m_pAixsFontHightProp->SetEntryRange(plat::ui::NumberRange::Positive());
    m_pAixsFontHightProp->SetEditable(1);
    axis->AddProp(m_pAixsFontHightProp);
    // What the axes measure, in the user's words; none until he gives them.
    CKqPropGroup* titles = props->AddGroup("坐标轴标题");
    for (auto [prop, name] : {std::pair{&m_pXTitleProp, "横轴标题"}, {&m_pYTitleProp, "纵轴标题"}}) {
        *prop = Described(new CKqPropString(), name, name);
        (*prop)->SetEditable(1);
        titles->AddProp(*prop);
    }

    InitialLegendLineFont();
    props->AddProp(m_pLegendFontProp);
}

// Does nothing once the property exists, so the pointer and any value edited since are kept. The
// weight is cut to a flag at 700: 400 -> 0, 700 -> 1.
void CKqMarkCurvePlotting::InitialTitleFont() {
    if (m_pTitleFontProp != nullptr) return;
    m_pTitleFontProp = Described(new CKqPropTrueTypeFont(), "字体", nullptr);
    // The weight is a weight, not a bold flag: 400 is a regular face.
    m_pTitleFontProp->SetFontValue(static_cast<COLORREF>(m_TitleFontColor), static_cast<long>(m_TitleFontHight),
                                   m_TitleFontUnderline, m_TitleFontStrikeOut, m_TitleFontItalic,
                                   m_TitleFontWeight >= 700 ? 1 : 0, m_TitleFontName);
}

void CKqMarkCurvePlotting::InitialLegendLineFont() {
    if (m_pLegendFontProp != nullptr) return;
    m_pLegendFontProp = Described(new CKqPropTrueTypeFont(), "字体", nullptr);
    m_pLegendFontProp->SetFontValue(0, 12, 0, 0, 0, 0, "宋体");
}

// Deletes the previous table. The column pointers are raw, so those taken from the old table have
// to be replaced before the next drawing.
void CKqMarkCurvePlotting::SetCurveObj(CCurveObject* table) { m_pCurveObj.reset(table); }

void CKqMarkCurvePlotting::BuildHoopsData() {
    if (m_key != scene::kNoKey) return;
    m_key = scene::Open_Segment("");
    scene::Close_Segment();
}

int CKqMarkCurvePlotting::Create() {
    CreateCanvas();
    CreateLegend();
    CreateCanvasTitle();
    DrawAix();
    CreateCurveLine();
    return 1;
}

// Puts the stored symbols back after the polylines were rebuilt. The loop stops at the shorter
// list, so a series without a polyline or a symbol entry is passed over.
void CKqMarkCurvePlotting::RestyleSymbols() {
    for (std::size_t i = 0; i < m_CurveLineKeys.size() && i < m_CurveSymbols.size(); ++i) {
        ModifyCurveStytle(static_cast<int>(i), m_CurveSymbols[i]);
    }
}

void CKqMarkCurvePlotting::ReDrawCurve() {
    // Flushing empties the segments but keeps their keys valid, so the same segments are filled
    // again below. The axis titles lie under the axis-text segment and go with it.
    for (Key key : {m_CanvasKey, m_LegendKey, m_TitleKey, m_AixsTextKey, m_CurveLineKey, m_xAixsKey, m_yAixsKey,
                    m_ySecondAixsKey, m_AixFrameKey}) {
        if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) continue;
        scene::Flush_Contents(".", "everything");
        scene::Close_Segment();
    }
    ReDrawCanvas();
    ReDrawLegend();
    ReDrawCanvasTitle();
    ReDrawAix();
    ReDrawCurveLine();
    RestyleSymbols();
}

// Only the legend takes the shift; the other parts are laid out from the members. The symbols come
// last, once the curve lines are drawn.
void CKqMarkCurvePlotting::UpdateCurveObject(double dx, double dy, double dz) {
    UpdateCanvas();
    UpdateLegend(dx, dy, dz);
    UpdateCanvasTitle();
    UpdateDrawAix();
    UpdateCurveLine();
    RestyleSymbols();
}

// All four extremes are taken before the first write, which is what allows in and out to be one
// array. If the left edge is dragged from 0 to 170, past a right edge at 160, the corners come
// back with left 160 and right 170. z is set to 0.
void CKqMarkCurvePlotting::ReOrderPoint(const HPoint* in, HPoint* out) {
    float left = in[0].x, right = in[0].x, bottom = in[0].y, top = in[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, in[i].x), right = std::max(right, in[i].x);
        bottom = std::min(bottom, in[i].y), top = std::max(top, in[i].y);
    }
    out[0] = HPoint(left, bottom, 0);
    out[1] = HPoint(right, bottom, 0);
    out[2] = HPoint(right, top, 0);
    out[3] = HPoint(left, top, 0);
}

// Works on the corners before the segment's matrix is applied. A name outside kHandleNames must
// not get here, since the last branch turns its first character into an index: "2" -> 2. For
// corners (0, 0), (160, 0), (160, 96), (0, 96), "top" gives (80, 96).
CKqMarkCurvePlotting::HPoint CKqMarkCurvePlotting::NamedPoint(const std::string& name) const {
    const auto& c = m_CanvasPoints;
    HPoint p;
    if (name == "left") p = Middle(c[0], c[3]);
    else if (name == "right") p = Middle(c[1], c[2]);
    else if (name == "bottom") p = Middle(c[0], c[1]);
    else if (name == "top") p = Middle(c[2], c[3]);
    else if (name == "center") p = Middle(c[0], c[2]);
    else p = c[static_cast<std::size_t>(name[0] - '0')];
    p.z = (c[0].z + c[1].z + c[2].z + c[3].z) / 4;
    return p;
}

int CKqMarkCurvePlotting::CreateContralPoint() {
    return CreateNamedContralPoints(kHandleNames, [this](const std::string& name) { return NamedPoint(name); });
}

int CKqMarkCurvePlotting::UpdateContralPoint() {
    return UpdateNamedContralPoints(kHandleNames, [this](const std::string& name) { return NamedPoint(name); });
}

// The matrix set on the mark's own segment, or identity when there is none. It turns points of
// m_CanvasPoints into sheet points.
scene::Matrix CKqMarkCurvePlotting::MarkMatrix() const {
    scene::Matrix matrix = scene::kIdentityMatrix;
    if (m_key != scene::kNoKey && scene::Open_Segment_By_Key(m_key)) {
        if (scene::Show_Existence("modelling matrix") > 0) scene::Show_Modelling_Matrix(matrix);
        scene::Close_Segment();
    }
    return matrix;
}

// x and y are the sheet position wanted for the handle, not a shift. The shift is that position
// minus where the handle now stands, matrix applied, and is added to the corners. Returns 0 for an
// unknown name or a handle not yet created, with nothing changed.
int CKqMarkCurvePlotting::MoveContralPoint(const std::string& nameGiven, double x, double y, double) {
    const std::string name = plat::sys::ToLowerAscii(nameGiven);
    if (std::find(std::begin(kHandleNames), std::end(kHandleNames), name) == std::end(kHandleNames)) return 0;
    const scene::Matrix matrix = MarkMatrix();
    auto& c = m_CanvasPoints;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    float dx = 0, dy = 0;
    if (name == "center") {
        // The centre is measured in the same frame as the handles: a whole-mark
        // move lives in the segment's matrix and must not add to the shift.
        const HPoint centre = scene::TransformPoint(Middle(c[0], c[2]), matrix);
        dx = fx - centre.x, dy = fy - centre.y;
        for (HPoint& corner : c) corner.x += dx, corner.y += dy;
    } else {
        CKqContralPoints* points = GetContralPoints();
        const CKqContralPoint* handle = points ? points->FindContralPointByName(name) : nullptr;
        if (handle == nullptr) return 0;
        const HPoint stored(static_cast<float>(handle->X()), static_cast<float>(handle->Y()), 0);
        const HPoint at = scene::TransformPoint(stored, matrix);
        // A corner handle sets one horizontal and one vertical flag, an edge handle just one, so
        // edges move along one axis. Handle "1" taken from (160, 0) to (170, -5) gives dx 10 and
        // dy -5: corners 1 and 2 move right, corners 0 and 1 move down, and corner 3 stays.
        const bool left = name == "0" || name == "3" || name == "left";
        const bool right = name == "1" || name == "2" || name == "right";
        const bool bottom = name == "0" || name == "1" || name == "bottom";
        const bool top = name == "2" || name == "3" || name == "top";
        if (left || right) dx = fx - at.x;
        if (bottom || top) dy = fy - at.y;
        if (left) c[0].x += dx, c[3].x += dx;
        if (right) c[1].x += dx, c[2].x += dx;
        if (bottom) c[0].y += dy, c[1].y += dy;
        if (top) c[2].y += dy, c[3].y += dy;
    }
    UpdateCurveObject(dx, dy, 0);
    // Dragging an edge past the opposite one swaps the corners; sorting them makes index 0 the
    // lower left again. The handles follow after that because NamedPoint reads the corners by
    // index.
    ReOrderPoint(c.data(), c.data());
    UpdateContralPoint();
    return 1;
}

// Turns a shift into the absolute target that MoveContralPoint expects. The centre is taken with
// the matrix applied, so the difference found there is dx, dy again. The corners change, not the
// matrix.
bool CKqMarkCurvePlotting::MoveCentreBy(float dx, float dy) {
    if (m_key == scene::kNoKey) return false;
    const HPoint centre = scene::TransformPoint(Middle(m_CanvasPoints[0], m_CanvasPoints[2]), MarkMatrix());
    MoveContralPoint("center", centre.x + dx, centre.y + dy, 0);
    return true;
}

// Up adds to y, as y grows upwards on the sheet. Other keys move nothing, and the result is true
// for them as well.
bool CKqMarkCurvePlotting::MoveObjByKey(unsigned int key, float step) {
    switch (key) {
        case plat::ui::VK_UP: MoveCentreBy(0, step); break;
        case plat::ui::VK_DOWN: MoveCentreBy(0, -step); break;
        case plat::ui::VK_LEFT: MoveCentreBy(-step, 0); break;
        case plat::ui::VK_RIGHT: MoveCentreBy(step, 0); break;
        default: break;
    }
    return true;
}

int CKqMarkCurvePlotting::AdjustCopyPaste(HPoint* point) { return PasteByCentre(point); }

int CKqMarkCurvePlotting::MoveMagneticForcePoint(HPoint point) {
    MoveContralPoint("center", point.x, point.y, point.z);
    return 1;
}

int CKqMarkCurvePlotting::MoveMark(double dx, double dy, double dz) {
    if (CKqContralPoints* points = GetContralPoints()) points->MoveAll(dx, dy, dz);
    return 1;
}

// Moves the whole mark through its matrix: elements 12, 13 and 14 hold the x, y and z translation.
// Adding to the matrix read back makes successive moves accumulate. The corners keep their values,
// which is why code that compares them with sheet points applies MarkMatrix first.
void CKqMarkCurvePlotting::MoveDataObj(HPoint& delta) {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    scene::Matrix matrix = scene::kIdentityMatrix;
    if (scene::Show_Existence("modelling matrix") > 0) scene::Show_Modelling_Matrix(matrix);
    matrix[12] += delta.x, matrix[13] += delta.y, matrix[14] += delta.z;
    scene::Set_Modelling_Matrix(matrix);
    scene::Close_Segment();
}

// Tests the canvas rectangle, edges included. Two opposite corners are enough, and they may come
// in either order. With corners (0, 0) and (160, 96) and a matrix shift of (10, 10), x must lie in
// 10 to 170 and y in 10 to 106.
int CKqMarkCurvePlotting::IsInCircle(HPoint point) {
    if (m_pView == nullptr || m_key == scene::kNoKey) return 0;
    const scene::Matrix matrix = MarkMatrix();
    const HPoint a = scene::TransformPoint(m_CanvasPoints[0], matrix), b = scene::TransformPoint(m_CanvasPoints[2], matrix);
    const auto between = [](float v, float p, float q) { return v >= std::min(p, q) && v <= std::max(p, q); };
    return between(point.x, a.x, b.x) && between(point.y, a.y, b.y) ? 1 : 0;
}

// The lock keeps line and edge colours set deeper in the canvas segment from hiding the red.
// m_highlight changes only if the segment could be opened.
void CKqMarkCurvePlotting::SetHightLight() {
    if (m_CanvasKey == scene::kNoKey || !scene::Open_Segment_By_Key(m_CanvasKey)) return;
    scene::Set_Rendering_Options("attribute lock =(color =(lines,edges))");
    scene::UnSet_One_Color("edges=black");
    scene::Set_Color("edges=red");
    scene::Close_Segment();
    m_highlight = 1;
}

void CKqMarkCurvePlotting::UnSetHightLight() {
    if (m_CanvasKey == scene::kNoKey || !scene::Open_Segment_By_Key(m_CanvasKey)) return;
    scene::UnSet_One_Rendering_Option("attribute lock =(color =(lines,edges))");
    scene::UnSet_One_Color("edges=black");
    scene::Set_Color("edges=black");
    scene::Close_Segment();
    m_highlight = 0;
}

// Carries the property values over to the segments already drawn. A changed title height or title
// visibility rebuilds the chart; the rest is restyled in place. The rebuilds run first because
// they flush the part segments, and the colours and fonts below are then set on the new contents.
int CKqMarkCurvePlotting::OnDataChanged() {
    if (static_cast<float>(m_pTitleFontProp->GetPropHight()) != m_TitleFontHight) {
        ReDrawCurve();
        m_TitleFontHight = static_cast<float>(m_pTitleFontProp->GetPropHight());
    }
    if (m_pTitleShowProp->GetValue() != m_LastTitleShow) {
        ReDrawCurve();
        m_LastTitleShow = m_pTitleShowProp->GetValue();
    }
    if (m_CanvasKey != scene::kNoKey && scene::Open_Segment_By_Key(m_CanvasKey)) {
        scene::Set_Color(plat::sys::Format("edges=(r=%f g=%f b=%f),faces=(r=%f g=%f b=%f)", m_CanvasEdgeColor[0],
                                           m_CanvasEdgeColor[1], m_CanvasEdgeColor[2], m_pBackColorProp->GetR(),
                                           m_pBackColorProp->GetG(), m_pBackColorProp->GetB()));
        // A percentage as a fraction: 25 gives a transmission of 0.25 in each channel. Equal
        // channels let light through without a tint.
        const double t = m_pTransparencyProp->GetValue() / 100.0;
        scene::Set_Color(plat::sys::Format("faces = (transmission = (r=%f g=%f b=%f))", t, t, t));
        scene::Close_Segment();
    }
    if (m_TitleKey != scene::kNoKey && scene::Open_Segment_By_Key(m_TitleKey)) {
        scene::Set_Visibility(m_pTitleShowProp->GetValue() == 0 ? "everything = on" : "everything = off");
        CComFunction::SetTextFont(CKqTrueTypeFontTable::GetInstance()->GetTextFontName(m_pTitleFontProp));
        float r = 0, g = 0, b = 0;
        m_pTitleFontProp->GetTextColor(r, g, b);
        scene::Set_Color(plat::sys::Format("text=(r=%f g=%f b=%f)", r, g, b));
        if (!plat::sys::EqualsNoCase(m_pTitleTextProp->GetValue(), m_TitleText)) {
            m_TitleText = m_pTitleTextProp->GetValue();
            // Removes the old text but leaves the font and colour just set, so the new text takes
            // them.
            scene::Flush_Contents(".", "geometry");
            m_TitleTextKey = scene::Insert_Unicode_Text(0, 0, 0, scene::ToUtf16(m_TitleText));
        }
        scene::Close_Segment();
    }
    if (m_pXTitleProp->GetValue() != m_DrawnXTitle || m_pYTitleProp->GetValue() != m_DrawnYTitle) DrawAxisTitles();
    if (m_AixsTextKey != scene::kNoKey && scene::Open_Segment_By_Key(m_AixsTextKey)) {
        const std::string face = m_pAixsFontProp->GetIndexName(m_pAixsFontProp->GetValue());
        CComFunction::SetTextFont(CComFunction::GetTextFontName(face, 0, 0, 0, 400));
        scene::Set_Text_Font(plat::sys::Format(
            "size=%f sru", CKqTrueTypeFontTable::GetInstance()->GetTextFontShowHight(m_pAixsFontHightProp->GetValue())));
        scene::Close_Segment();
    }
    return 1;
}

std::string CKqMarkCurvePlotting::BuildParam() { return CKqMarkObject::BuildParam(); }

int CKqMarkCurvePlotting::ParseParam(const std::string& param) {
    if (m_key == scene::kNoKey) return 0;
    return CKqMarkObject::ParseParam(param);
}

// Opens the segment just to find out whether it exists; no geometry is read back, so members such
// as the canvas corners keep their values.
int CKqMarkCurvePlotting::ParseGeom() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return 0;
    scene::Close_Segment();
    return 1;
}

void CKqMarkCurvePlotting::OnLButtonDblClk() {
    // Lives until the method returns, so it covers both making and showing the dialog.
    const CTqResourceGuard guard;
    if (!m_pOperateDlg) {
        m_pOperateDlg = std::make_unique<CDlgOperateCurve>(this, nullptr);
        m_pOperateDlg->Create(CDlgOperateCurve::IDD);
    }
    m_pOperateDlg->ShowWindow(plat::ui::SW_SHOW);
}
