#pragma once
// What the program's 3D view does apart from drawing: its first initial
// update (the library's model view, the program's view and selection set,
// the set-up from the display settings, the document's segments), the later
// ones (the ribbon's data-set controls and a redraw) and its keys. The
// screen's view window holds one; tests drive it with a window of their own.
#include <memory>

#include "platform/ui/types.h"
#include "tirn3d_view_commands.h"

class CMainFrame;
class CTqDocument;
class CTqModelView;
class HTqBaseView;
class HTqBaseModel;
namespace plat::ui {
class Window;
}

class CTIRN3DViewCore {
public:
    CTIRN3DViewCore(plat::ui::Window& window, CMainFrame& frame);
    ~CTIRN3DViewCore();
    CTIRN3DViewCore(const CTIRN3DViewCore&) = delete;
    CTIRN3DViewCore& operator=(const CTIRN3DViewCore&) = delete;

    // The first call builds the view; every later one refreshes the ribbon's
    // data-set controls and redraws.
    void OnInitialUpdate(CTqDocument& document, HTqBaseModel& model);
    void RefreshFileControls();
    // True when the key was handled here; otherwise it goes on to the view's
    // operators.
    bool OnKeyDown(unsigned key);
    // A right click that did not move, with a mark picked, offers the mark's
    // menu next to the cursor (client pixels of the view window).
    void OnRButtonDown(plat::ui::Point point) { m_rightPress = point; }
    void OnRButtonUp(plat::ui::Point point);

    // The view's commands and their update rules; the view window forwards
    // what its own map does not answer.
    plat::ui::CommandTarget& GetCommands() { return m_commands; }
    HTqBaseView* GetHoopsView() const { return m_pHoopsView.get(); }
    CTqModelView* GetModelView() const { return m_pModelView; }
    int GetInitialUpdateCount() const { return m_nInitialUpdates; }
    int GetSavedLightScale() const { return m_nSavedLightScale; }

private:
    void CreateHoopsView(HTqBaseModel& model);
    // Delete: the mark picked last leaves the object pane and the document.
    void DeleteSelectedMark();
    // Several data sets: back to the kept camera; one: fitted to it.
    void ResetCameraByFileCount();

    plat::ui::Window& m_window;
    CMainFrame& m_frame;
    CTqModelView* m_pModelView = nullptr;
    // Kept until the program ends: the document's model view refers to it.
    std::unique_ptr<HTqBaseView> m_pHoopsView;
    int m_nInitialUpdates = 0;
    int m_nSavedLightScale = 0;
    plat::ui::Point m_rightPress{-1, -1};
    CTIRN3DViewCommands m_commands{*this, m_frame};
};
