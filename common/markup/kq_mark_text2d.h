#pragma once
// A plain text on the drawing sheet: one Unicode text item in a segment of
// its own, without frame, style items or control points; font, size and
// colour come from the segments around it. The text's segment is the mark
// segment, so the text is stored, found, highlighted, deleted and rebuilt
// like any mark.
#include <string>

#include "markup/kq_mark2d_object.h"

class CKqmarkText2D : public CKqMark2DObject {
    PLAT_UI_DECLARE_DYNAMIC(CKqmarkText2D)

public:
    static constexpr int kTypeId = 179;

    explicit CKqmarkText2D(HBaseView* view = nullptr);

    void SetTextContent(std::string text) { m_text = std::move(text); }
    std::string GetTextContent() const { return m_text; }
    // With the target segment open: the text in a new segment marked
    // "specialtype=0", saved as the mark. False (nothing made) for an empty
    // text.
    bool Create();

    void SetHightLight() override;
    void UnSetHightLight() override;
    int ParseParam(const std::string& param) override;
    // Reads the text back from the segment.
    int ParseGeom() override;
    int MoveContralPoint(const std::string&, double, double, double) override { return 1; }
    bool MoveObjByKey(unsigned int, float) override { return true; }

private:
    std::string m_text;
};
