#pragma once
// The boundary-condition dialog: prescribed displacements on picked nodes
// and surface loads on picked element faces (3D) or boundary edges (2D) of
// the current data set. The conditions live in the data set; the dialog
// holds only the last pick, which the view's pickers hand over through the
// setters. OK writes DN.txt and SFELI.lis into the input folder.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"

class CBoundaryPicker;
class CCell;
class CElement;
class CFileObject;
class CTqDocument;
class CTqModelView;

class CDlgBoundarySettings : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3024;
    static constexpr int kAddSelectId = 2286;
    static constexpr int kRemoveSelectId = 2287;
    static constexpr int kPickStyleId = 2412;
    static constexpr int kBoundaryNodesId = 2280;
    static constexpr int kAllNodesId = 2281;
    static constexpr int kValueIds[3] = {2270, 2271, 2272};
    static constexpr int kDirectionIds[3] = {2273, 2274, 2275};
    static constexpr int kAddDisplacementId = 2203;
    static constexpr int kDeleteDisplacementId = 2029;
    static constexpr int kLabelId = 2290;
    static constexpr int kAddSurfaceLoadId = 2294;
    static constexpr int kDeleteSurfaceLoadId = 2195;
    static constexpr int kSelectNodesId = 2199;
    static constexpr int kSelectFacesId = 2291;

    explicit CDlgBoundarySettings(plat::ui::Window* parent = nullptr);

    // ---- Picks handed over by the pickers; each replaces the last pick ----
    void SetSelectNodeData(const std::map<int, CCell*>& nodes, const std::map<int, CElement*>& nodeElements);
    // Elements without a list, or with an empty one, are left out.
    void SetSelectFaceData(const std::map<CElement*, std::vector<int>*>& faces);
    void Set2DFaceData(const std::vector<CCell*>& starts, const std::vector<CCell*>& ends,
                       const std::vector<CElement*>& elements);
    // 1 adds to the pick, anything else removes from it; the view's
    // boundary picker follows.
    void SetSelectFunction(int mode);
    // 1 boundary nodes, 2 all nodes.
    int GetSelectMode() const { return m_selectMode; }
    // 0 box pick, 1 point pick.
    int GetPickStyle() const { return m_pickStyle; }
    int GetSelectFunction() const { return m_selectFunction; }

    // Drops the pick (also the view's boundary picker's) and empties the
    // value boxes and direction boxes.
    void ResetSelection();

    std::size_t PickedNodeCount() const { return m_pickedNodes.size(); }
    std::size_t PickedFaceCount() const { return m_pickedFaces.size(); }
    std::size_t PickedEdgeCount() const { return m_pickedEdgeStarts.size(); }

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnNodeChoice();
    void OnPickStyleChange();
    // Installs a new boundary picker bound to the dialog in the view; the
    // dialog stays shown while the user picks.
    void StartPicking(CTqModelView& modelView, const std::function<std::unique_ptr<CBoundaryPicker>()>& make);
    void StartNodePicking();
    void StartFacePicking();
    void AddDisplacements();
    void DeleteDisplacements();
    void AddSurfaceLoads();
    void DeleteSurfaceLoads();
    void Add3DFaceLoads(CFileObject& file, const std::string& label);
    void Add2DEdgeLoads(CFileObject& file, const std::string& label);
    void Delete2DEdgeLoads(CFileObject& file);
    // The current data set when the pick still belongs to it; otherwise the
    // pick is dropped (its nodes and elements may be gone) and null returned.
    CFileObject* DataSetOfPick();
    void RememberPickOwner();
    void ClearPicks();
    // After an add or delete: the pick is gone, the view's picker stays.
    void FinishEdit();
    void ShowSelectFunction();

    std::map<int, CCell*> m_pickedNodes;
    std::map<int, CElement*> m_pickedNodeElements;
    std::map<CElement*, std::vector<int>> m_pickedFaces;
    std::vector<CCell*> m_pickedEdgeStarts;
    std::vector<CCell*> m_pickedEdgeEnds;
    std::vector<CElement*> m_pickedEdgeElements;
    int m_boundaryNodes = 1;
    int m_allNodes = 0;
    int m_selectFunction = 1;
    int m_selectMode = 1;
    int m_pickStyle = 0;
    // Whose data set the pick came from, to tell a pick of another or of a
    // closed data set.
    const CTqDocument* m_pickDocument = nullptr;
    unsigned m_pickVersion = 0;
    plat::ui::ComboBox m_labelCombo;
    plat::ui::ComboBox m_pickStyleCombo;
};
