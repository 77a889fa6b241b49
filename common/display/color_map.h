#pragma once
// The colour legend's data and the colour lookup table of the contour
// display: colour stops with the fraction of the ratio range that each
// segment covers, the range and the level texts of the variable shown, and
// the RGB table (4096 texels) from which the model takes its colours.
// CColorMap itself is a grey ramp without stops; the built-in maps derive
// from it (builtin_color_maps.h). The legend is a 2D mark of its own kind:
// it is picked, shown selected and dragged like the other marks, and a
// double click on it opens the colour-bar settings.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hueband/builtin_maps.h"
#include "hueband/color_stops.h"
#include "markup/kq_mark2d_object.h"
#include "platform/scene/types.h"

class CColorBar;

// Display modes of the document, as the colour table reads them.
enum ColorTableShowMode {
    kShowNodeContour = 0,
    kShowMaterial = 1,
    kShowStrength = 2,
    kShowElementContour = 3,
    kShowNodeContourAlt = 4,  // treated like node contours
};

// How the legend lies on the drawing sheet.
enum Orientation_Type {
    ORIENTATION_HORIZONTAL = 0,
    ORIENTATION_VERTICAL = 1,
};

class CColorMap : public CKqMark2DObject {
    PLAT_UI_DECLARE_DYNAMIC(CColorMap)

public:
    // The mark kind of every legend, whatever its map.
    static constexpr int kTypeId = 170;

    explicit CColorMap(HBaseView* view = nullptr);
    // Deletes the legend's segment.
    ~CColorMap() override;

    // Fills the stops and spans; nothing in CColorMap.
    virtual void OnitialColorMap() {}
    // Grey ramp: trunc(255 * ratio) in every channel for ratios in 0..1, black outside.
    virtual COLORREF getColor(float ratio) const;
    // Empties the stops (the spans stay).
    virtual void ClearColorMap();

    // The colour-bar type 0..5 of a built-in map, 170 for CColorMap itself.
    // The mark kind (GetTypeId) stays 170: it is what a saved legend is
    // rebuilt from.
    int GetColorMapType() const { return m_nColorMapType; }
    // The bar that owns the map and follows its moves (not owned).
    void SetColorBar(CColorBar* bar) { m_pColorBar = bar; }
    CColorBar* GetColorBar() const { return m_pColorBar; }

    // ---- The legend as a mark ----
    // Cell outlines and frame in red while selected.
    void SetHightLight() override;
    void UnSetHightLight() override;
    // Moves the legend by a sheet distance; the bar keeps the new place.
    void MoveDataObj(HPoint& delta) override;
    // 1 when the sheet point lies inside the legend's frame (its box
    // without a frame).
    int IsInCircle(HPoint p) override;
    // Opens the colour-bar settings.
    void OnLButtonDblClk() override;

    // ---- The legend on the drawing sheet ----
    // Draws the legend into its segment, made in the open segment at the
    // first draw and refilled at every draw: one cell per band between two
    // levels (the end cells half wide), a label per level, the range text,
    // the title and the background. 0, drawing nothing, without an active
    // view, with a non-positive size or configured bar size, or without levels.
    virtual int DrawColorMap();
    // The range text below the bar and the title above it.
    virtual int DrawColorBarTips();
    // The frame and fill behind the legend, as the display settings ask.
    virtual int DrawColorBarBK();
    // A level text in the document's number format and precision.
    void AdjustTextValue(std::string& text) const;

    int GetOrientationType() const { return m_nOrientation; }
    void SetOrientationType(int orientation) { m_nOrientation = orientation; }
    int IsMesh() const { return m_nMesh; }
    void SetMesh(int mesh) { m_nMesh = mesh; }
    int GetSpareSetting() const { return m_nSpare; }
    void SetSpareSetting(int spare) { m_nSpare = spare; }
    // Text extents of the last draw, in sheet units.
    float GetLabelWidth() const { return m_fLabelWidth; }
    float GetLabelHeight() const { return m_fLabelHeight; }
    float GetTipWidth() const { return m_fTipWidth; }
    float GetTipHeight() const { return m_fTipHeight; }
    float GetTitleHeight() const { return m_fTitleHeight; }
    // The background polygon of the last draw, -1 when there is none.
    plat::scene::Key GetBackgroundKey() const { return m_backgroundKey; }

    const std::vector<COLORREF>& GetColorMapList() const { return m_vecColor; }
    const std::vector<double>& GetColorRadio() const { return m_vecRadio; }
    const std::vector<std::string>& GetList() const { return m_vecLevel; }
    void SetList(const std::vector<std::string>& levels) { m_vecLevel = levels; }
    int getLastIndex() const { return static_cast<int>(m_vecLevel.size()); }
    std::string Getname() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }
    double GetMax() const { return m_dMax; }
    double GetMin() const { return m_dMin; }
    void SetMaxMinValue(double max, double min);
    // Sets the flag only; the stops are listed mirrored at the next OnitialColorMap.
    void SetReserve(int reverse) { m_nReverse = reverse; }
    int IsReserve() const { return m_nReverse; }
    int getColorCount() const { return m_nColorCount; }

    // Stop editing. rgb points to red, green and blue; the low byte of each is used.
    void AppendColorToColorMap(const long* rgb);
    // An index outside the stops changes nothing.
    void SetSplinePointColorByIndex(const long* rgb, const int& index);
    void UpdateColorMapRadio(std::vector<double> spans) { m_vecRadio = std::move(spans); }
    void CopyColorMapList(std::vector<COLORREF>& out) const;
    void CopyColorVectorList(std::vector<double>& out) const;

    // The RGB table (3 bytes per texel, owned by the map and replaced at
    // every call) for a display mode. Material mode splits the table into
    // equal bands, one per material; the contour modes give each texel the
    // colour of the band between two levels that its value lies in, the
    // value of texel t being the one whose colour-bar ratio (the range
    // minimum to maximum) is (t + 0.5) / texel count. Strength mode does
    // the same on all but the last 10 texels, which take the failure colour.
    // Null in strength mode without levels; unfilled (black) in other modes.
    const unsigned char* BuildColorMap(int showMode, int materialCount, COLORREF failureColor);

    // 0 at or below the first level, the level count at or above the last,
    // else the k of the first pair level[k-1] <= x <= level[k].
    int getIndexByValue(double x) const;
    // The texel coordinate of a ratio: colour count * ratio - 0.4999.
    float getColorIndexByValue(double ratio) const;

protected:
    CColorMap(HBaseView* view, int mapType);
    // The text of a range end, in the configured range-text format (chosen
    // from the range when the configuration holds none).
    std::string AdjustByValue(double value) const;
    // Width and height of an inserted text in sheet units; 0 for no text.
    int ComputeTextLengthByTextkey(const plat::scene::Key& key, float& width, float& height) const;
    // The strength legend's fixed levels 0 to 1 and range.
    void OnitialColorValueList();
    // Replaces stops and spans by a built-in table; the stops run from the
    // high end when the reverse flag is set.
    void FillStops(const hueband::MapStops& stops);
    // The same for the stops only.
    void FillStopsOnly(const std::vector<COLORREF>& stops);

    std::vector<COLORREF> m_vecColor;  // low end of the range first
    std::vector<double> m_vecRadio;    // span i: from stop i to stop i + 1
    float m_fRadioLow = 0.0f;          // the ratio interval the stops spread over
    float m_fRadioHigh = 1.0f;

private:
    struct CellGeometry;
    std::vector<double> LevelValues() const;
    float CellWidth(int cells) const;
    // The colour ratio of a cell between levels: its middle value on the range.
    float CellRatio(int cell, int cells) const;
    void DrawCell(int cell, int cells, const CellGeometry& geometry, const plat::scene::Matrix& turn);
    void DrawLabel(int level, const plat::scene::Point& at);
    // A text in a named subsegment of the open legend segment.
    plat::scene::Key InsertTip(const char* segment, const std::string& text, float size, const std::string& face,
                               long weight, const plat::scene::Point& at, std::optional<double> lineSpacing);
    bool HasSegment() const;
    void FillMaterialBands(int materialCount);
    void FillContourBands(int texels);
    void SetTexel(int texel, COLORREF color);

    int m_nColorMapType;
    CColorBar* m_pColorBar = nullptr;
    int m_nReverse = 0;
    double m_dMax = 100.0;
    double m_dMin = 0.0;
    int m_nColorCount = 4096;
    std::unique_ptr<unsigned char[]> m_pRGB;
    std::string m_strName;
    std::vector<std::string> m_vecLevel;  // ascending level texts

    plat::scene::Key m_backgroundKey = -1;
    float m_fLabelWidth = 0;
    float m_fLabelHeight = 0;
    float m_fTipWidth = 0;
    float m_fTipHeight = 0;
    float m_fTitleHeight = 0;
    int m_nOrientation = ORIENTATION_VERTICAL;
    int m_nSpare = 10;
    int m_nMesh = 1;
    int m_nSize = 256;
};
