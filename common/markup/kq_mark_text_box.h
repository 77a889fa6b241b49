#pragma once
// A text box on the drawing sheet: a frame of one of 15 shapes with one
// block of TrueType text inside it. Everything the user can change is one
// of twenty property items, initialised from the text-box default record;
// every change ends in Save, which writes the box's options into its
// segment and lays it out again (OnDataChanged).
//
// Segments: the mark segment (options, control points) holds "geom", which
// holds "text" (the inserted text, moved by its modelling matrix) and
// "rectgeom" (the frame geometry and its style).
//
// The four corners are the master geometry (0 lower left, 1 lower right,
// 2 upper right, 3 upper left, sheet millimetres, z 0); the frame, the text
// anchor and the nine control points ("0".."3", "left", "right", "bottom",
// "top", "center") follow them.
#include <array>
#include <string>

#include "markup/insert_truetype_text.h"
#include "markup/kq_mark2d_object.h"
#include "platform/scene/types.h"

class CKqPropColor;
class CKqPropEnum;
class CKqPropFloat;
class CKqPropLineType;
class CKqPropString;
class CKqPropTrueTypeFont;
class CKqTextLineSpacePropEnum;

class CKqMarkTextBox : public CKqMark2DObject {
    PLAT_UI_DECLARE_DYNAMIC(CKqMarkTextBox)

public:
    static constexpr int kTypeId = 6;
    static constexpr int kShapeCount = 15;
    static constexpr int kShapeEllipse = 2;
    static constexpr int kShapeUnderline = 6;

    explicit CKqMarkTextBox(HBaseView* view = nullptr);
    ~CKqMarkTextBox() override;

    // With the sheet's symbol segment open: the box over the bounding
    // rectangle of the first four of five points, saved. 0 unless count is 5.
    int Create(int count, HPoint* points);

    std::string BuildParam() override;
    int ParseParam(const std::string& param) override;
    int ParseGeom() override;
    int ParseGeomShap();
    // Restyles the frame and fill and lays the box out again.
    int OnDataChanged() override;
    void SetHightLight() override;
    // Makes this box's style (not its text) the default of later text boxes
    // and rewrites the settings file.
    void SetDefualtPropty() override;
    // Copies the style (not the text or line spacing) of another text box.
    bool UseThisPropty(CKqMarkObject* source);
    int GetStringPropText(CKqPropString*& prop) override;
    // The box's record is the options of its segment, every property and
    // its corners among them.
    std::string ProjectRecord() override;
    int CreateFromRecord(const std::string& record) override;

    // ---- Layout ----
    int UpdateGraph();
    int DrawTextA();
    int CreateText();
    int UpdateText();
    // Where the centre of the text goes; 0 while there is no text.
    int GetTextPosition(float& x, float& y, float& z) const;
    void FrameByText(int follow, float dLength, float dHeight);
    int DrawShape();
    int CreateShape();
    int UpdateShape();
    int CreateContralPoint();
    int UpdateContralPoint();

    // ---- Moves ----
    int MoveContralPoint(const std::string& name, double x, double y, double z) override;
    // Moves one corner of the drawn frame only (index "0".."3"); 0 for any
    // other index or without a frame.
    int MoveCornerCP(const std::string& index, double dx, double dy, double dz);
    int MoveEdgeCP(const std::string&, double, double, double) { return 0; }
    int MoveText(double, double, double) const { return m_textKey != plat::scene::kNoKey ? 1 : 0; }
    int MoveMark(double dx, double dy, double dz) override;
    void MoveDataObj(HPoint& delta) override;
    int MoveMagneticForcePoint(HPoint point);
    int AdjustCopyPaste(HPoint* point) override;
    // Arrow keys 37..40 move the box by `step`; other keys do nothing.
    bool MoveObjByKey(unsigned int key, float step) override;
    bool MoveObjByUp(float step);
    bool MoveObjByDown(float step);
    bool MoveObjByLeft(float step);
    bool MoveObjByRight(float step);
    int IsInCircle(HPoint point) override;

    // ---- State (tests and the property pane) ----
    const std::array<HPoint, 4>& GetCorners() const { return m_corners; }
    void SetCorners(const std::array<HPoint, 4>& corners) { m_corners = corners; }
    float GetTextLength() const { return m_fTextLength; }
    float GetTextHeight() const { return m_fTextHeight; }
    Key GetTextKey() const { return m_textKey; }
    Key GetShapeKey() const { return m_shapeKey; }
    const float* GetTextMatrix() const { return m_textMatrix.data(); }

    CKqPropEnum* m_pEdgeDisplay = nullptr;
    CKqPropEnum* m_pEdgeSizeByText = nullptr;
    CKqPropEnum* m_pEdgeShape = nullptr;
    CKqPropLineType* m_pEdgeType = nullptr;
    CKqPropFloat* m_pEdgeWeight = nullptr;
    CKqPropColor* m_pEdgeColor = nullptr;
    CKqPropFloat* m_pEdgeTransp = nullptr;
    CKqPropEnum* m_pFilledDisplay = nullptr;
    CKqPropColor* m_pFillColor = nullptr;
    CKqPropFloat* m_pFillTransp = nullptr;
    CKqPropTrueTypeFont* m_pFont = nullptr;
    CKqTextLineSpacePropEnum* m_pLineSpacing = nullptr;
    CKqPropFloat* m_pTextTransp = nullptr;
    CKqPropString* m_pText = nullptr;
    CKqPropEnum* m_pTextHAlignment = nullptr;
    CKqPropEnum* m_pTextVAlignment = nullptr;
    CKqPropFloat* m_pTextTopSpacing = nullptr;
    CKqPropFloat* m_pTextBottomSpacing = nullptr;
    CKqPropFloat* m_pTextLeftSpacing = nullptr;
    CKqPropFloat* m_pTextRightSpacing = nullptr;

private:
    void CreateProperties();
    // The line spacing of an insertion: a factor, or a fixed distance over
    // the font's print height.
    float LineSpacing() const;
    void InsertText(const std::string& text);
    void PlaceText();
    // The named point of the table of control points, from the corners.
    HPoint NamedPoint(const std::string& name) const;
    bool MoveCentreBy(float dx, float dy);

    Key m_shapeKey = plat::scene::kNoKey;
    Key m_textKey = plat::scene::kNoKey;
    std::array<HPoint, 4> m_corners{};
    std::array<float, 16> m_textMatrix{};
    float m_fPreLineSpacing = 0;
    std::string m_strPreContent;
    std::string m_strPreFontName;
    float m_fPreFontShowHight = 0;
    int m_nLastShape = -1;

protected:
    // The measured size of the inserted text, sheet millimetres.
    float m_fTextLength = 0;
    float m_fTextHeight = 0;
};
