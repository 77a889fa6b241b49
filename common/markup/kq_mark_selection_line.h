#pragma once
// A straight line drawn over a 2D data set that divides its elements into
// the two sides of the line: side one above the line (left of a vertical
// one), side two below (right); a node on the line counts as side two. It
// carries a numbered label ("Line1", "Line2", ...) and, on demand, an arrow
// that points to the chosen side. The segment lies in the data set's mesh
// segment; nothing is read back from it.
#include <string>
#include <vector>

#include "foundation/mpoint3.h"
#include "markup/kq_mark2d_object.h"

class CElementTable;
class CKqPropDouble;

class CKqMarkSelectionLine : public CKqMark2DObject {
    PLAT_UI_DECLARE_DYNAMIC(CKqMarkSelectionLine)

public:
    static constexpr int kTypeId = 178;

    explicit CKqMarkSelectionLine(HBaseView* view = nullptr);
    ~CKqMarkSelectionLine() override;

    // Draws the line in the open segment, labels it and saves the mark; 1.
    int Create(MPoint3 first, MPoint3 second);
    int OnDataChanged() override;
    void SetHightLight() override;
    void UnSetHightLight() override;
    // Appends every element of the current data set the line crosses.
    void ComputeCrossElement(std::vector<int>& ids) override;
    // The material dialog for the elements ComputeCrossElement answers.
    void SetMaterial() override;
    int ParseParam(const std::string&) override { return m_key != plat::scene::kNoKey ? 1 : 0; }
    int ParseGeom() override { return m_key != plat::scene::kNoKey ? 1 : 0; }
    bool MoveObjByKey(unsigned int, float) override { return true; }

    MPoint3 GetFirstPoint() const { return m_first; }
    MPoint3 GetSecondPoint() const { return m_second; }
    bool GetDirection() const { return m_bDirection; }
    void SetDirection(bool direction) { m_bDirection = direction; }
    // Flips the chosen side and redraws the arrow.
    void Reverse();
    void ShowArrow();
    void HideArrow();
    std::string GetDisplayName() const { return m_displayName; }
    // "Line" and one more than the largest number ending a selection line's label.
    void GenerateName();
    void CreateDisplayName();

    // Fills both side lists for the current data set from the end points.
    void ComputeDivideElement();
    // The division itself; element ids are their slots in the table.
    static void DivideCell(CElementTable* table, MPoint3 first, MPoint3 second, std::vector<int>& sideOne,
                           std::vector<int>& sideTwo);
    // The chosen side's element ids.
    std::vector<int> GetCells() const { return m_bDirection ? m_sideOne : m_sideTwo; }

    // The coordinate items, as the drawing dialog fills them; nothing else changes.
    void setFirstxValue(double value);
    void setFirstyValue(double value);
    void setFirstzValue(double value);
    void setSecondxValue(double value);
    void setSecondyValue(double value);
    void setSecondzValue(double value);

private:
    MPoint3 m_first;
    MPoint3 m_second;
    CKqPropDouble* m_pStartX = nullptr;  // the items are owned by the collection
    CKqPropDouble* m_pStartY = nullptr;
    CKqPropDouble* m_pStartZ = nullptr;
    CKqPropDouble* m_pEndX = nullptr;
    CKqPropDouble* m_pEndY = nullptr;
    CKqPropDouble* m_pEndZ = nullptr;
    Key m_labelKey = plat::scene::kNoKey;
    std::string m_displayName = "line";
    Key m_arrowKey = plat::scene::kNoKey;
    bool m_bDirection = true;
    std::vector<int> m_sideOne;
    std::vector<int> m_sideTwo;
};
