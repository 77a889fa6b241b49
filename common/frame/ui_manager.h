#pragma once
// The process-wide owner of the library's modeless dialogs and the register
// of the docking panes the graphical program builds. A Show method creates
// its dialog once, from its template and under the library's resource
// module, and shows the same dialog again on later calls; ClearUI deletes
// the dialogs the manager owns, so that the next Show builds a fresh one.
#include <memory>
#include <vector>

class CDlgAnchorBarSupport;
class CDlgAnchorContour;
class CDlgBlanking;
class CDlgDispScale;
class CDlgSelectVariables;
class CDlgBoundarySettings;
class CDlgColorBarSetting;
class CDlgContourEquation;
class CDlgCurvePlotting;
class CDlgCurvePlottingNew;
class CDlgFileManager;
class CDlgImageOutPut;
class CDlgTIRNAnimate;
class CDlgText2D;
class CDlgDisplacement;
class CSolverConsoleDlg;
class CSolverRun;
class CDlgDraw3DBox;
class CDlgDraw3DPlane;
class CDlgDrawRectangle;
class CDlgInsertSphere;
class CDlgJGElement;
class CDlgSlices;
class CDlgMaterialFilter;
class CDlgMemory;
class CDlgOutPutBL;
class CDlgMeshRectangle;
class CDlgSelectCellNode;
class CDlgSystemSetting;
class CDlgDrawLine;
class CDlgDrawZQLine;
class CDlgDrawSelectionLine;
class CDlgDrawCircle;
class CDlgDrawZQCircle;
class CDlgDrawCircleModel;
class CDlgDrawCylinder;
class CDlgDrawMTShape;
class CDlgDrawZQMTShape;
class CDlgDrawJGZQRectangle;
class CDlgSelectCellByLine;
class CMainMenuParamDockPane;
class CTechDiagramDockablePane;
class CWorkSpaceDimInformation;
namespace plat::ui {
class RibbonBar;
class Window;
}  // namespace plat::ui

class CTqUIManager {
public:
    CTqUIManager();
    ~CTqUIManager();
    CTqUIManager(const CTqUIManager&) = delete;
    CTqUIManager& operator=(const CTqUIManager&) = delete;

    // Deletes the owned dialogs (their windows with them); a second call
    // deletes nothing.
    void ClearUI();

    // Not owned: the main frame owns the ribbon and the panes.
    plat::ui::RibbonBar* getMainRibbonBar() const { return m_pRibbonBar; }
    void setMainRibbonBar(plat::ui::RibbonBar* ribbon) { m_pRibbonBar = ribbon; }
    CMainMenuParamDockPane* GetMenuParamDockPane() const { return m_pMenuParamDockPane; }
    void SetMenuParamDockPane(CMainMenuParamDockPane* pane) { m_pMenuParamDockPane = pane; }
    // The object pane, owned by the graphical program's frame.
    CTechDiagramDockablePane* GetTechDiagramDockPane() const { return m_pTechDiagramDockPane; }
    void SetTechDiagramDockPane(CTechDiagramDockablePane* pane) { m_pTechDiagramDockPane = pane; }
    // The markup property pane, owned by the graphical program's frame.
    CWorkSpaceDimInformation* GetMarkupPropPane() const { return m_pMarkupPropPane; }
    void SetMarkupPropPane(CWorkSpaceDimInformation* pane) { m_pMarkupPropPane = pane; }

    // Both need an active document; the view window is their parent.
    void ShowFileManagerDlg();
    void ShowMemoryDlg();

    // The colour-bar settings dialog; the three names show the same dialog.
    void ShowModifyColorMapDlg();
    void ShowColorMapDlg() { ShowModifyColorMapDlg(); }
    void ShowMoveColorMapDlg() { ShowModifyColorMapDlg(); }

    // The result display's dialogs, parented to the main ribbon bar and kept
    // for the life of the process. Both need an active document.
    void ShowContourEquationDlg();
    void ShowInsertSphereDlg();
    // The vector dialog; needs an active document.
    void ShowInsertVectorDlg();
    CDlgSelectVariables* GetInsertVectorDlg() const { return m_pInsertVectorDlg.get(); }
    // The bolt contour dialog; needs a current data set.
    void ShowAnchorContourDlg();
    CDlgAnchorContour* GetAnchorContourDlg() const { return m_pAnchorContourDlg.get(); }
    // The displacement-scale dialog; needs a data set.
    void ShowDispScaleDlg();
    CDlgDispScale* GetDispScaleDlg() const { return m_pDispScaleDlg.get(); }
    // The blanking dialog, made by the blanking command.
    CDlgBlanking* GetBlankDlg() const { return m_pBlankDlg.get(); }
    void SetBlankDlg(std::unique_ptr<CDlgBlanking> dialog);
    // The rock-bolt dialog: needs a current data set; the view window is its parent.
    void ShowAnchorBarDlg();
    CDlgAnchorBarSupport* GetAnchorBarDlg() const { return m_pAnchorBarDlg.get(); }
    // The slice dialog, made by the slice command.
    CDlgSlices* GetSlicesDlg() const { return m_pSlicesDlg.get(); }
    void SetSlicesDlg(std::unique_ptr<CDlgSlices> dialog);

    // The set-up's picking dialogs; each needs an active document and has
    // the view window as parent.
    void ShowBoundarySettingsDlg();
    void ShowSelectCellDlg();
    void ShowMaterialFilterDlg();
    CDlgBoundarySettings* GetBoundarySettingsDlg() const { return m_pBoundarySettingsDlg.get(); }
    CDlgSelectCellNode* GetSelectCellDlg() const { return m_pSelectCellDlg.get(); }
    CDlgMaterialFilter* GetMaterialFilterDlg() const { return m_pMaterialFilterDlg.get(); }
    // The picture-output dialog; needs an active document, the view window is its parent.
    void ShowImageOutputDlg();
    CDlgImageOutPut* GetImageOutputDlg() const { return m_pImageOutputDlg.get(); }

    // The probe dialog, without a parent and without a precondition.
    void ShowOutPutBLDlg();
    CDlgOutPutBL* GetOutPutBLDlg() const { return m_pOutPutBLDlg.get(); }
    // The probes are drawn again under a rebuilt root segment.
    void RedrawOutPutBL();

    void ShowCurvePlottingDlg();
    CDlgCurvePlotting* GetCurvePlottingDlg() const { return m_pCurvePlottingDlg.get(); }
    // The draw-curve dialog, which places curve charts on the sheet; needs an
    // active document, the view window is its parent.
    void ShowCurvePlottingDlg1();
    CDlgCurvePlottingNew* GetCurvePlottingNewDlg() const { return m_pCurvePlottingNewDlg.get(); }
    // The animation dialog, refilled from the document at every showing.
    void ShowAnimateDlg();
    CDlgTIRNAnimate* GetAnimateDlg() const { return m_pAnimateDlg.get(); }
    // The result playback dialog, made by the element-display command.
    CDlgDisplacement* GetDisplaceDlg() const { return m_pDisplacementDlg.get(); }
    void SetDisplacementDlg(std::unique_ptr<CDlgDisplacement> dialog);
    // The consoles of solver runs, kept for the life of the process (a run
    // still going ends with its console). A run is shown in a console whose
    // run has ended, or in a new one: a run going on elsewhere keeps its own.
    CSolverConsoleDlg* ShowSolverConsole(std::unique_ptr<CSolverRun> run);
    // The console of the latest run, or null before the first.
    CSolverConsoleDlg* GetSolverConsole() const { return m_pSolverConsole; }

    CDlgFileManager* GetFileManagerDlg() const { return m_pFileManagerDlg.get(); }
    CDlgColorBarSetting* GetColorBarSettingDlg() const { return m_pColorBarSettingDlg.get(); }
    CDlgMemory* GetMemoryDlg() const { return m_pMemoryDlg.get(); }
    // The settings window, without a parent: one window shown again on every call.
    void ShowSystemSettingDlg();

    // The 2D text dialog, made once and kept across replacing opens; null
    // without an active document.
    CDlgText2D* ShowText2DDlg();
    CDlgSystemSetting* GetSystemSettingDlg() const { return m_pSystemSettingDlg.get(); }

    // The outline dialogs of a new model, shown cleared each time their
    // drawing tool starts; null without an active document with a model view.
    CDlgDrawRectangle* ShowDrawRectangle();
    CDlgDraw3DBox* ShowDraw3DBox();
    CDlgDrawRectangle* GetDrawRectangleDlg() const { return m_pDrawRectangleDlg.get(); }
    CDlgDraw3DBox* GetDraw3DBoxDlg() const { return m_pDraw3DBoxDlg.get(); }
    // The plane mark dialog of the plane tool.
    CDlgDraw3DPlane* ShowDraw3DPlane();
    CDlgDraw3DPlane* GetDraw3DPlaneDlg() const { return m_pDraw3DPlaneDlg.get(); }
    // The meshing dialog, finding the current data set's outlines anew.
    void ShowRectMeshDlg();
    CDlgMeshRectangle* GetRectMeshDlg() const { return m_pRectMeshDlg.get(); }
    // The structural-element plane dialog; needs an active document.
    void ShowJGElementDlg();
    CDlgJGElement* GetJGElementDlg() const { return m_pJGElementDlg.get(); }
    // The entry dialogs of the region shapes, fed by the drawing tools. Each
    // needs an active document, has the view window as parent and is shown
    // with its boxes empty; null without a document. The Get forms answer
    // the dialog while it exists, without making or showing it.
    CDlgDrawLine* ShowDrawLineDlg();
    CDlgDrawZQLine* ShowDrawZQLineDlg();
    CDlgDrawSelectionLine* ShowDrawSelectionLineDlg();
    CDlgDrawCircle* ShowDrawCircleDlg();
    CDlgDrawZQCircle* ShowDrawZQCircleDlg();
    CDlgDrawCircleModel* ShowDrawCircleModelDlg();
    CDlgDrawCylinder* ShowDrawCylinderDlg();
    CDlgDrawMTShape* ShowDrawMTShape();
    CDlgDrawZQMTShape* ShowDrawZQMTShape();
    CDlgDrawJGZQRectangle* ShowDrawJGZQRectangle();
    CDlgDrawLine* GetDrawLineDlg() const { return m_pDrawLineDlg.get(); }
    CDlgDrawZQLine* GetDrawZQLineDlg() const { return m_pDrawZQLineDlg.get(); }
    CDlgDrawSelectionLine* GetDrawSelectionLineDlg() const { return m_pDrawSelectionLineDlg.get(); }
    CDlgDrawCircle* GetDrawCircleDlg() const { return m_pDrawCircleDlg.get(); }
    CDlgDrawZQCircle* GetDrawZQCircleDlg() const { return m_pDrawZQCircleDlg.get(); }
    CDlgDrawCircleModel* GetDrawCircleModelDlg() const { return m_pDrawCircleModelDlg.get(); }
    CDlgDrawCylinder* GetDrawCylinderDlg() const { return m_pDrawCylinderDlg.get(); }
    CDlgDrawMTShape* GetDrawMTShapeDlg() const { return m_pDrawMTShapeDlg.get(); }
    CDlgDrawZQMTShape* GetDrawZQMTShapeDlg() const { return m_pDrawZQMTShapeDlg.get(); }
    CDlgDrawJGZQRectangle* GetDrawJGZQRectangleDlg() const { return m_pDrawJGZQRectangleDlg.get(); }
    // The elements-by-selection-lines dialog, kept for the process: refilled
    // and shown on every call (it says so and stays hidden without selection
    // lines); null without an active document.
    CDlgSelectCellByLine* ShowSelectCellByLineDlg();
    CDlgSelectCellByLine* GetSelectCellByLineDlg() const { return m_pSelectCellByLineDlg.get(); }

private:
    plat::ui::RibbonBar* m_pRibbonBar = nullptr;
    CMainMenuParamDockPane* m_pMenuParamDockPane = nullptr;
    CTechDiagramDockablePane* m_pTechDiagramDockPane = nullptr;
    CWorkSpaceDimInformation* m_pMarkupPropPane = nullptr;
    std::unique_ptr<CDlgFileManager> m_pFileManagerDlg;
    std::unique_ptr<CDlgColorBarSetting> m_pColorBarSettingDlg;
    std::unique_ptr<CDlgAnchorBarSupport> m_pAnchorBarDlg;
    // Kept across a replacing open, for the life of the process.
    std::unique_ptr<CDlgMemory> m_pMemoryDlg;
    std::unique_ptr<CDlgContourEquation> m_pContourEquationDlg;
    std::unique_ptr<CDlgInsertSphere> m_pInsertSphereDlg;
    std::unique_ptr<CDlgSlices> m_pSlicesDlg;
    std::unique_ptr<CDlgSelectVariables> m_pInsertVectorDlg;
    std::unique_ptr<CDlgAnchorContour> m_pAnchorContourDlg;
    std::unique_ptr<CDlgDispScale> m_pDispScaleDlg;
    std::unique_ptr<CDlgBlanking> m_pBlankDlg;
    std::unique_ptr<CDlgBoundarySettings> m_pBoundarySettingsDlg;
    std::unique_ptr<CDlgSelectCellNode> m_pSelectCellDlg;
    std::unique_ptr<CDlgMaterialFilter> m_pMaterialFilterDlg;
    std::unique_ptr<CDlgImageOutPut> m_pImageOutputDlg;
    std::unique_ptr<CDlgCurvePlotting> m_pCurvePlottingDlg;
    std::unique_ptr<CDlgOutPutBL> m_pOutPutBLDlg;
    std::unique_ptr<CDlgCurvePlottingNew> m_pCurvePlottingNewDlg;
    std::unique_ptr<CDlgTIRNAnimate> m_pAnimateDlg;
    std::unique_ptr<CDlgDisplacement> m_pDisplacementDlg;
    std::vector<std::unique_ptr<CSolverConsoleDlg>> m_solverConsoles;
    CSolverConsoleDlg* m_pSolverConsole = nullptr;
    std::unique_ptr<CDlgSystemSetting> m_pSystemSettingDlg;
    std::unique_ptr<CDlgText2D> m_pText2DDlg;
    std::unique_ptr<CDlgDrawRectangle> m_pDrawRectangleDlg;
    std::unique_ptr<CDlgDraw3DBox> m_pDraw3DBoxDlg;
    std::unique_ptr<CDlgDraw3DPlane> m_pDraw3DPlaneDlg;
    std::unique_ptr<CDlgMeshRectangle> m_pRectMeshDlg;
    std::unique_ptr<CDlgJGElement> m_pJGElementDlg;
    std::unique_ptr<CDlgDrawLine> m_pDrawLineDlg;
    std::unique_ptr<CDlgDrawZQLine> m_pDrawZQLineDlg;
    std::unique_ptr<CDlgDrawCircle> m_pDrawCircleDlg;
    std::unique_ptr<CDlgDrawCylinder> m_pDrawCylinderDlg;
    std::unique_ptr<CDlgDrawMTShape> m_pDrawMTShapeDlg;
    std::unique_ptr<CDlgDrawZQCircle> m_pDrawZQCircleDlg;
    std::unique_ptr<CDlgDrawJGZQRectangle> m_pDrawJGZQRectangleDlg;
    std::unique_ptr<CDlgDrawCircleModel> m_pDrawCircleModelDlg;
    // Kept across a replacing open, for the life of the process.
    std::unique_ptr<CDlgDrawZQMTShape> m_pDrawZQMTShapeDlg;
    std::unique_ptr<CDlgDrawSelectionLine> m_pDrawSelectionLineDlg;
    std::unique_ptr<CDlgSelectCellByLine> m_pSelectCellByLineDlg;
};
