#pragma once
// The area tool: the elements of a 2D data set that lie, for every selection
// line, on the pointer's side form a region, outlined in yellow while the
// pointer moves. A left click freezes the region; the right button offers
// "设置单元材料", which gives all its elements one material, after which the
// outline follows the pointer again.
//
// The lines are kept by their GUIDs and looked up in the mark collection at
// every evaluation, so a line deleted meanwhile simply drops out. The side
// flags the tool writes into the lines are put back when it goes, as the
// line-cell dialog lists what they say.
#include <map>
#include <string>
#include <vector>

#include "foundation/geometry_hpoint.h"
#include "frame/my_base_op.h"

class CKqMarkSelectionLine;

class HIOpSelectAreaElement : public CMyBaseOp {
public:
    static constexpr int kMenu = 2114;
    static constexpr int kSetMaterialCommand = 32817;

    HIOpSelectAreaElement(CTqModelView* modelView, int id);
    ~HIOpSelectAreaElement() override;

    // Opens the outline segment "TempSelectAreaElement" in the sheet's 3D mark
    // segment; the region follows the pointer.
    void OnitialOp();
    // Deletes the outline segment.
    void ClearOp();
    // The material dialog for the region, modal; then the outline follows
    // the pointer again.
    void OnSettingMatrial();

    int OnLButtonDown(plat::scene::HEventInfo&) override { return 1; }
    int OnLButtonUp(plat::scene::HEventInfo& event) override;
    // The menu with the material command, at the cursor; its command goes to
    // the main window.
    int OnRButtonUp(plat::scene::HEventInfo& event) override;
    const char* GetName() override { return "HIOpSelectAreaElement"; }
    int OnLButtonDownAndMove(plat::scene::HEventInfo& event) override;
    int OnNoButtonDownAndMove(plat::scene::HEventInfo& event) override;

    const std::vector<int>& GetSelectedElements() const { return m_selected; }
    plat::scene::Key GetOutlineKey() const { return m_outlineKey; }
    bool IsFrozen() const { return m_nNoticeIndex > 0; }

    // Re-evaluates the sides at the pointer (local window coordinates) and,
    // when one changed, the region and its outline.
    void ComputeSelectAreaElementByPoint(HPoint point);

protected:
    // The selection lines of the collection, in its order.
    std::vector<CKqMarkSelectionLine*> GetAllSelectionLine() const;
    // Records the line's side before this move, then sets it to the side the
    // point is on.
    void ComputeSelectLineParam(std::map<std::string, bool>& before, CKqMarkSelectionLine* line, const HPoint& point);
    // True when no line changed side at this move.
    static bool IsUseToReCompute(const std::vector<CKqMarkSelectionLine*>& lines,
                                 const std::map<std::string, bool>& before);
    // The elements on the chosen side of every line.
    static std::vector<int> Evaluate(const std::vector<CKqMarkSelectionLine*>& lines);
    // The members of a, in a's order, that occur in b.
    static std::vector<int> intersection(std::vector<int> a, std::vector<int> b);
    // Draws the edges met once by the elements; an empty region clears it.
    void BuildFor2DBoundarymesh(const std::vector<int>& ids);

private:
    // The kept lines still in the collection; forgets the others.
    std::vector<CKqMarkSelectionLine*> LiveLines();
    void DrawOutline(const std::vector<HPoint>& pairs);

    plat::scene::Key m_outlineKey = plat::scene::kNoKey;
    std::vector<std::string> m_lineGuids;
    // Each line's side flag when the tool first set it, put back at the end.
    std::map<std::string, bool> m_originalSides;
    bool m_bReCompute = true;
    std::vector<int> m_selected;
};
