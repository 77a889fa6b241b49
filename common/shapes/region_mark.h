#pragma once
// What every region shape (line, circle, cylinder, horseshoe, plane and the
// reinforced circle, horseshoe and rectangle) shares: a magenta outline in
// a nameless segment under the sheet's "3DSymbol", a highlight colour, the
// material dialog, and editing only through its numbers — the arrow keys
// and a drag leave it where it is, and nothing is read back from its
// segment when marks are rebuilt.
#include <functional>
#include <string>

#include "markup/kq_mark2d_object.h"

// The looks of one kind of region shape, as set on its segment.
struct RegionMarkStyle {
    const char* visibility;
    const char* color;
    const char* renderingOption;
    double lineWeight;  // 0: none set
    const char* highlightColor;
    const char* restoredColor;
    bool lockColorOnHighlight;
    const char* secondVisibility = nullptr;  // set after the first, when the kind has one
};

class CKqRegionMark : public CKqMark2DObject {
public:
    CKqRegionMark(HBaseView* view, int typeId, const std::string& name, const RegionMarkStyle& style);

    // Runs the material dialog for this mark: a picked material goes to the
    // elements ComputeCrossElement answers.
    void SetMaterial() override;
    void SetHightLight() override;
    void UnSetHightLight() override;
    // As every mark, and a shown shape keeps its own visibility: the base
    // turns everything on, which would fill a circle's or cylinder's outline.
    void Redraw() override;
    int ParseParam(const std::string&) override { return HasSegment() ? 1 : 0; }
    int ParseGeom() override { return HasSegment() ? 1 : 0; }
    // Handled, and nothing moves: a region shape changes through its numbers.
    bool MoveObjByKey(unsigned int key, float step) override;
    void MoveDataObj(HPoint&) override {}

    int CreateContralPoint() { return 1; }
    int UpdateContralPoint() { return GetContralPoints() != nullptr ? 1 : 0; }

    const RegionMarkStyle& GetStyle() const { return m_style; }

protected:
    bool HasSegment() const { return m_key != plat::scene::kNoKey; }
    // Ends a Create: a new nameless segment in the open one, with the kind's
    // looks and filled by `insert`, becomes the mark's segment; then the
    // control points and the save that stores the mark.
    int CreateSegment(const std::function<void()>& insert);
    // Opens the mark's segment emptied of geometry; false without one.
    bool OpenForRedraw() const;
    // Refills the mark's segment through `insert`; nothing without one.
    void RefillSegment(const std::function<void()>& insert) const;

    bool MoveObjByUp(float) const { return HasSegment(); }
    bool MoveObjByDown(float) const { return HasSegment(); }
    bool MoveObjByLeft(float) const { return HasSegment(); }
    bool MoveObjByRight(float) const { return HasSegment(); }

private:
    void SetVisibility() const;
    void OpenNewStyledSegment();

    const RegionMarkStyle& m_style;
};
