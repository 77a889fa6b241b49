#pragma once
// The program's frame: the Chinese or English ribbon by the configured
// language, the status bar with its tip, progress and one button, and the
// workflow pane docked on the left. It registers the listener through which
// the library reports to it, and keeps the ribbon's data-set and colour-bar
// controls filled for the listener and the view.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/frame_window.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/status_bar.h"

class CMainMenuParamDockPane;
class CTechDiagramDockablePane;
class CTirn3DListener;
class CWorkSpaceDimInformation;
class CTIRN3DViewCore;

class CMainFrame : public plat::ui::FrameWindow {
public:
    static constexpr int kChineseRibbon = 307;
    static constexpr int kEnglishRibbon = 308;
    static constexpr int kTipPane = 120;
    static constexpr int kProgressBar = 1000;
    static constexpr int kShowHideButton = 32000;
    static constexpr int kContourCombo = 32861;
    static constexpr int kCurrentFileCombo = 32962;
    static constexpr int kReferenceFileCombo = 32963;
    static constexpr int kColorBarWidthEdit = 32795;
    static constexpr int kColorBarHeightEdit = 32796;
    static constexpr int kTranslucencyEdit = 32920;
    static constexpr int kMainMenuCheck = 32809;
    static constexpr int kWorkflowPaneId = 369;
    static constexpr int kObjectPaneCheck = 32836;
    static constexpr int kObjectPaneId = 107;
    static constexpr int kPropertyPaneCheck = 32840;
    static constexpr int kPropertyMenuItem = 32812;
    static constexpr int kFirstLook = 205;
    static constexpr int kLastLook = 219;

    CMainFrame();
    ~CMainFrame() override;

    // Creates the window with its ribbon, panes and status bar; false when a
    // part cannot be created.
    bool Create();

    void SetStatusText(const std::string& text);
    // Ignored unless 0 <= percent <= 100; an empty text keeps the tip.
    void SetStatusProgress(int percent, const std::string& text);

    plat::ui::RibbonComboBox* GetContourTypeCombo();
    plat::ui::RibbonComboBox* GetCurrentFileCombo() const;
    plat::ui::RibbonComboBox* GetReferenceFileCombo() const;
    plat::ui::RibbonEdit* GetColorBarWidthEdit();
    plat::ui::RibbonEdit* GetColorBarHeightEdit();
    plat::ui::RibbonEdit* GetTranslucencyEdit();
    void FillContourTypeCombo();
    void FillCurrentFileCombo();
    void FillReferenceFileCombo();
    void FillColorBarSizeEdits();

    // Shows or hides the object pane, creating it (docked on the right and
    // registered with the UI manager) on first use; false only when its
    // window cannot be made.
    bool ShowObjectPane(bool show);
    bool IsObjectPaneVisible() const;
    CTechDiagramDockablePane* GetObjectPane() const { return m_pObjectPane.get(); }
    // The same for the markup property pane; every show or hide loads the
    // current selection into it.
    bool ShowPropertyPane(bool show);
    bool IsPropertyPaneVisible() const;
    CWorkSpaceDimInformation* GetPropertyPane() const { return m_pPropertyPane.get(); }

    // Ctrl+F enters the full-screen mode, Esc leaves it; other messages go on.
    bool PreTranslateMessage(const plat::ui::Message& msg) override;
    // The application menu lists the files opened or saved last.
    void ShowRecentFiles();
    // Keeps the window's place for the next start (the one before full
    // screen when the program ends in full-screen mode).
    // The close box and Exit: unsaved work is offered for saving first.
    void OnClose() override;
    void OnDestroy() override;
    // The view alone covers the screen, or the placement before comes back.
    void ToggleFullScreen();
    bool IsFullScreen() const { return m_bFullScreen; }

    // One flag per "1" or "0" of the text; other characters are skipped.
    static std::vector<int> ParseButtonFlags(const std::string& text);
    // The first panel with the name (without regard to case), categories in
    // order and, within one, from its last panel to its first.
    plat::ui::RibbonPanel* FindRibbonPanel(const std::string& name) const;
    void ApplyStructuralUnitUI();

    plat::ui::RibbonBar& GetRibbon() { return m_ribbon; }
    plat::ui::StatusBar& GetStatus() { return m_status; }
    CMainMenuParamDockPane* GetWorkflowPane() const { return m_pWorkflowPane.get(); }
    CTirn3DListener* GetListener() const { return m_pListener.get(); }
    unsigned GetApplicationLook() const { return m_nAppLook; }

    // The view's logic, set by the program's view when it is made.
    CTIRN3DViewCore* GetViewCore() const { return m_pViewCore; }
    void SetViewCore(CTIRN3DViewCore* core) { m_pViewCore = core; }

private:
    bool CreateMainMenuPane();
    void OnApplicationLook(unsigned look);
    void RemovePanelButtons(const std::string& panelName, const std::string& flagsText);

    unsigned m_nAppLook;
    bool m_bFullScreen = false;
    plat::ui::WindowPlacement m_savedPlacement;
    plat::ui::Rect m_fullScreenRect;
    plat::ui::RibbonBar m_ribbon;
    plat::ui::StatusBar m_status;
    plat::ui::RibbonComboBox* m_pContourCombo = nullptr;
    plat::ui::RibbonEdit* m_pTranslucencyEdit = nullptr;
    plat::ui::RibbonEdit* m_pColorBarWidthEdit = nullptr;
    plat::ui::RibbonEdit* m_pColorBarHeightEdit = nullptr;
    std::unique_ptr<CMainMenuParamDockPane> m_pWorkflowPane;
    std::unique_ptr<CTechDiagramDockablePane> m_pObjectPane;
    std::unique_ptr<CWorkSpaceDimInformation> m_pPropertyPane;
    std::unique_ptr<CTirn3DListener> m_pListener;
    CTIRN3DViewCore* m_pViewCore = nullptr;
};
