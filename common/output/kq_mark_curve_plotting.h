#pragma once
// A curve chart on the drawing sheet: a canvas with a title, a legend, an x
// axis, a y axis, an optional second y axis and one polyline per series, all
// drawn from the columns of one curve table, which the mark owns.
//
// Series order: 0 is (x primary, y primary); then one series per further
// pair (x secondary[k], y secondary[k]); last, while a second-axis column is
// set, (x primary, y secondary) against the second y axis. A pair with a
// missing column is no series: it takes no entry in any per-series list.
//
// Segments under the mark segment: "Canvas", "Title", "Legend" (one entry
// per series with "line", "shape", "text"), "CurveLine" (one segment per
// series), "AixsText", "xAixs", "yAixs", "ySecondAixs", "AixFrame" and the
// control points. Each part is drawn by Create (first time), ReDraw (after
// a data change, keeping the part keys) or Update (after a handle drag).
//
// Only the base parameters are saved in the segment: a chart rebuilt from
// its segment starts without table or series. A project file keeps the
// whole chart in its record (kq_mark_curve_plotting_record.cpp).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "markup/kq_mark2d_object.h"
#include "output/curve_data.h"

class CDlgOperateCurve;
class CKqPropColor;
class CKqPropEnum;
class CKqPropFloat;
class CKqPropInt;
class CKqPropString;
class CKqPropTrueTypeFont;

class CKqMarkCurvePlotting : public CKqMark2DObject {
    PLAT_UI_DECLARE_DYNAMIC(CKqMarkCurvePlotting)

public:
    static constexpr int kTypeId = 171;

    explicit CKqMarkCurvePlotting(HBaseView* view = nullptr);
    ~CKqMarkCurvePlotting() override;

    // ---- Creation and redraw ----
    // With the parent segment open: a new nameless mark segment, once.
    void BuildHoopsData();
    // Canvas, legend, title, axes and curves, the first time.
    virtual int Create();
    // Rebuilds every part in place: the canvas returns to the window centre,
    // every series takes its palette colour and is shown again.
    void ReDrawCurve();
    // Lays every part out again after the canvas changed shape.
    void UpdateCurveObject(double dx, double dy, double dz);
    // out[0..3]: the bounding rectangle of in[0..3] from the lower left,
    // counter-clockwise; in and out may be the same array.
    static void ReOrderPoint(const HPoint* in, HPoint* out);
    int CreateContralPoint();
    int UpdateContralPoint();

    // ---- Mark overrides ----
    int AdjustCopyPaste(HPoint* point) override;
    void SetHightLight() override;
    void UnSetHightLight() override;
    int OnDataChanged() override;
    int ParseParam(const std::string& param) override;
    int ParseGeom() override;
    std::string BuildParam() override;
    int MoveContralPoint(const std::string& name, double x, double y, double z) override;
    bool MoveObjByKey(unsigned int key, float step) override;
    int MoveMark(double dx, double dy, double dz) override;
    void MoveDataObj(HPoint& delta) override;
    int IsInCircle(HPoint point) override;
    // Opens the edit dialog, made on the first double-click and kept.
    void OnLButtonDblClk() override;
    bool UseThisPropty(CKqMark2DObject*) override { return true; }
    // The chart as a project file keeps it, its table included; a chart
    // without a table is not kept.
    std::string ProjectRecord() override;
    int CreateFromRecord(const std::string& record) override;
    virtual int MoveMagneticForcePoint(HPoint point);

    // ---- Columns (no redraw; callers call ReDrawCurve) ----
    // Takes ownership of the table.
    void SetCurveObj(CCurveObject* table);
    CCurveObject* GetCurveObj() const { return m_pCurveObj.get(); }
    void SetXPrimary(CCurveData* column) { m_pXPrimary = column; }
    CCurveData* GetXPrimary() const { return m_pXPrimary; }
    void SetYPrimary(CCurveData* column) { m_pYPrimary = column; }
    CCurveData* GetYPrimary() const { return m_pYPrimary; }
    // Null removes the second axis; the second-axis series keeps its name
    // while a column stays set.
    void SetYSecondary(CCurveData* column);
    CCurveData* GetYSecondary() const { return m_pYSecondary; }
    // Replaces the further series, keeping the names of pairs that stay.
    void SetXSecondary(const std::vector<CCurveData*>& xs, const std::vector<CCurveData*>& ys);
    const std::vector<CCurveData*>& GetXSecondaryX() const { return m_XSecondaryX; }
    const std::vector<CCurveData*>& GetXSecondaryY() const { return m_XSecondaryY; }
    CCurveData* FindData(const std::string& name) const;
    // The first "系列<n>" no series bears.
    std::string GetDefualtCurveName() const;

    // ---- Series styles ----
    bool IsSymboFill() const { return m_bSymboFill; }
    void SetSymboFill(bool fill) { m_bSymboFill = fill; }
    float GetSymboSize() const { return m_SymboSize; }
    void SetSymboSize(float size) { m_SymboSize = size; }
    HPoint GetCurveColor(int i) const;
    bool GetCurveVisible(int i) const;
    float GetLegendWidth(int i) const;
    std::string GetCurveStytle(int i) const;
    std::string GetCurveName(int i) const;
    const std::vector<std::string>& GetCurveNames() const { return m_CurveNames; }
    const std::vector<std::string>& GetCurveKeys() const { return m_CurveKeys; }
    void ModfiyCurveLineWidth(int i, float width);
    void ModifyCurveStytle(int i, int kind);
    void ModifyCurveName(int i, const std::string& name);
    // Red in the low byte, then green, then blue.
    void ModifyCurveColor(int i, unsigned long color);
    void ModifyCurveVisible(int i, bool shown);
    static std::string FormatValue(double value);

    // ---- Drawing (tests and the dialogs) ----
    const std::array<HPoint, 4>& GetCanvasPoints() const { return m_CanvasPoints; }
    float GetCanvasWidth() const { return m_CanvasWidth; }
    float GetCanvasHeight() const { return m_CanvasHeight; }
    Key GetCanvasKey() const { return m_CanvasKey; }
    Key GetTitleKey() const { return m_TitleKey; }
    Key GetLegendKey() const { return m_LegendKey; }
    Key GetCurveLineKey() const { return m_CurveLineKey; }
    Key GetXAixsKey() const { return m_xAixsKey; }
    Key GetYAixsKey() const { return m_yAixsKey; }
    Key GetYSecondAixsKey() const { return m_ySecondAixsKey; }
    Key GetAixFrameKey() const { return m_AixFrameKey; }
    const std::vector<Key>& GetCurveLineKeys() const { return m_CurveLineKeys; }
    const std::vector<Key>& GetLegendItemKeys() const { return m_LegendItemKeys; }
    const std::vector<std::string>& GetXAixsTexts() const { return m_xAixsTexts; }
    const std::vector<std::string>& GetYAixsTexts() const { return m_yAixsTexts; }
    const std::vector<std::string>& GetYSecondAixsTexts() const { return m_ySecondAixsTexts; }
    HPoint GetXAixsStart() const { return m_xAixsStart; }
    HPoint GetXAixsEnd() const { return m_xAixsEnd; }
    HPoint GetYAixsStart() const { return m_yAixsStart; }
    float GetYAixsLength() const { return m_yAixsLength; }
    float GetTitleHeight() const { return m_TitleHeight; }
    float GetLegendWidth() const { return m_LegendWidth; }
    float GetLegendHeight() const { return m_LegendHeight; }
    CDlgOperateCurve* GetOperateDlg() const { return m_pOperateDlg.get(); }
    float GetXCoord(const CCurveData* column, double value) const;
    float GetYCoord(const CCurveData* column, double value) const;
    float GetYSecondCoord(const CCurveData* column, double value) const;

    CKqPropColor* m_pBackColorProp = nullptr;
    CKqPropFloat* m_pTransparencyProp = nullptr;
    CKqPropEnum* m_pTitleShowProp = nullptr;
    CKqPropString* m_pTitleTextProp = nullptr;
    CKqPropTrueTypeFont* m_pTitleFontProp = nullptr;
    CKqPropEnum* m_pAixsFontProp = nullptr;
    CKqPropInt* m_pAixsFontHightProp = nullptr;
    CKqPropTrueTypeFont* m_pLegendFontProp = nullptr;
    CKqPropString* m_pXTitleProp = nullptr;
    CKqPropString* m_pYTitleProp = nullptr;
    Key GetAxisTitlesKey() const { return m_AxisTitlesKey; }

protected:
    void InitialTitleFont();
    void InitialLegendLineFont();

    // ---- Canvas, title, legend, curves ----
    void CreateCanvas();
    void ReDrawCanvas();
    void UpdateCanvas();
    void CreateCanvasTitle();
    void ReDrawCanvasTitle() { CreateCanvasTitle(); }
    void UpdateCanvasTitle() { SetTitlePosition(m_TitleHeight); }
    void SetTitlePosition(const float& height);
    void CreateLegend();
    void ReDrawLegend();
    void UpdateLegend(double dx, double dy, double dz);
    void CreateEachLegend(CCurveData* first, CCurveData* labelColumn, const Key& legend);
    void SetEachLegendTransform(const Key& legend);
    void CreateCurveLine();
    void ReDrawCurveLine() { CreateCurveLine(); }
    void UpdateCurveLine() { CreateCurveLine(); }
    void DrawCurveData(CCurveData* x, CCurveData* y, Key parent);
    void DrawySecondCurveData(CCurveData* x, CCurveData* y, Key parent);

    // ---- Axes ----
    void DrawAix();
    void ReDrawAix() { DrawAix(); }
    void UpdateDrawAix() { DrawAix(); }
    void DrawxAixText();
    void ComputexAixsCenter();
    void ComputeAixsBasePt();
    void DrawXAix();
    void DrawYAix();
    void ComputeXYMaxValue(double& xMin, double& xMax, double& yMin, double& yMax) const;
    // The axis titles typed, under the axis numbers' segment.
    void DrawAxisTitles();
    static std::string AdjustDoubleData(double value);

private:
    struct Series {
        CCurveData* x;
        CCurveData* y;
        bool second;
    };
    // The complete pairs in series order.
    std::vector<Series> SeriesList() const;
    void CreateProperties();
    void DrawCanvasPolygon();
    void FitCanvasIntoQuarter();
    void PlaceCanvasInWindowCorner();
    void DrawSeries(CCurveData* x, CCurveData* y, Key parent, bool secondAxis);
    // The sheet point of the named handle, from the corners.
    HPoint NamedPoint(const std::string& name) const;
    bool MoveCentreBy(float dx, float dy);
    plat::scene::Matrix MarkMatrix() const;
    // The labels of one axis from the top down, widened to span the range.
    std::vector<std::string> AxisLabels(double maximum, double minimum, int count) const;
    void RestyleSymbols();
    float MapY(const std::vector<std::string>& labels, const CCurveData* column, double value) const;
    void MeasureText(Key textKey, float& width, float& height) const;
    void SetSeriesColor(int i);
    // Whether series i has a style entry, a polyline and a legend entry.
    bool IsSeriesDrawn(std::size_t styleCount, int i) const;

    std::array<HPoint, 4> m_CanvasPoints{};
    std::unique_ptr<CCurveObject> m_pCurveObj;
    CCurveData* m_pXPrimary = nullptr;
    std::vector<CCurveData*> m_XSecondaryX;
    std::vector<CCurveData*> m_XSecondaryY;
    CCurveData* m_pYPrimary = nullptr;
    CCurveData* m_pYSecondary = nullptr;
    std::vector<HPoint> m_DefaultColors{HPoint(190, 75, 22), HPoint(74, 126, 187), HPoint(152, 185, 84)};
    Key m_CanvasKey = plat::scene::kNoKey;
    Key m_CanvasPolygonKey = plat::scene::kNoKey;
    static constexpr float kCanvasMargin = 6;  // off the sheet's edges
    float m_CanvasWidth = 160;
    float m_CanvasHeight = 96;
    float m_CanvasEdgeColor[3] = {0.25f, 0.25f, 0.25f};
    float m_CanvasEdgeWeight = 0.5f;
    Key m_TitleKey = plat::scene::kNoKey;
    Key m_TitleTextKey = plat::scene::kNoKey;
    float m_TitleHeight = 0;
    int m_LastTitleShow = 0;
    unsigned long m_TitleFontColor = 0;
    float m_TitleFontHight = 16;
    int m_TitleFontUnderline = 0;
    int m_TitleFontStrikeOut = 0;
    int m_TitleFontItalic = 0;
    int m_TitleFontWeight = 400;
    std::string m_TitleFontName = "宋体";
    std::string m_TitleText = "曲线";
    Key m_LegendKey = plat::scene::kNoKey;
    std::vector<Key> m_LegendItemKeys;
    std::vector<float> m_LegendItemWidths;
    std::vector<float> m_LegendItemHeights;
    std::vector<HPoint> m_CurveColors;
    std::vector<float> m_CurveLineWidths;
    std::vector<int> m_CurveSymbols;
    float m_LegendLineLength = 15;
    float m_LegendHeight = 0;
    float m_LegendWidth = 0;
    float m_LegendRatioX = 0;
    float m_LegendRatioY = 0;
    bool m_bSymboFill = false;
    std::vector<bool> m_CurveVisible;
    std::vector<Key> m_CurveLineKeys;
    Key m_AixsTextKey = plat::scene::kNoKey;
    std::vector<std::string> m_xAixsTexts;
    std::vector<Key> m_xAixsTextKeys;
    HPoint m_xAixsCenter;
    HPoint m_xAixsStart;
    HPoint m_xAixsEnd;
    float m_yAixsLength = 0;
    float m_xAixsTextHeight = 0;
    std::vector<std::string> m_yAixsTexts;
    std::vector<Key> m_yAixsTextKeys;
    float m_yAixsTextWidth = 0;
    float m_yAixsTextHeight = 0;
    std::vector<std::string> m_ySecondAixsTexts;
    std::vector<Key> m_ySecondAixsTextKeys;
    HPoint m_yAixsStart;
    HPoint m_ZeroPoint;
    HPoint m_yAixsEnd;
    Key m_CurveLineKey = plat::scene::kNoKey;
    Key m_xAixsKey = plat::scene::kNoKey;
    Key m_yAixsKey = plat::scene::kNoKey;
    Key m_ySecondAixsKey = plat::scene::kNoKey;
    Key m_AixFrameKey = plat::scene::kNoKey;
    Key m_AxisTitlesKey = plat::scene::kNoKey;
    std::string m_DrawnXTitle, m_DrawnYTitle;
    std::unique_ptr<CDlgOperateCurve> m_pOperateDlg;
    float m_SymboSize = 2;
    std::vector<std::string> m_CurveKeys;
    std::vector<std::string> m_CurveNames;
};
