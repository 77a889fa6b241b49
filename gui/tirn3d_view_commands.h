#pragma once
// The 3D view's command vocabulary: every ribbon, status-bar and print
// command that reaches the view ends in this table, which either sends a
// command type id to the document's command manager, shows a library
// dialog, or works on the document's display switches, the program's view,
// the list of data sets and the program operators. Its update rules set the
// ribbon's checks, radio marks and enabled states; a command without a row
// here shows disabled. The view window forwards its commands to it, so it
// works (and is tested) without a screen.
#include <vector>

#include "platform/scene/view/base_view.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_map.h"

class CColorBar;
class CFileObject;
class CMainFrame;
class CMyBaseOp;
class CSystemConfig;
class CTIRN3DViewCore;
class CTqDocument;
class CTqModelView;
namespace plat::ui {
class RibbonEdit;
}

class CTIRN3DViewCommands : public plat::ui::CommandMap {
public:
    CTIRN3DViewCommands(CTIRN3DViewCore& view, CMainFrame& frame);

private:
    // Forwarded commands and library dialogs.
    void AddForwardedRows();
    // Show modes, contour variable, axis triad, numbers, boundary displays,
    // drawing sheet.
    void AddDisplayRows();
    // View directions, recorded camera, fit and the camera tools.
    void AddCameraRows();
    // Lights, brightness, transparency.
    void AddLightRows();
    // The colour-bar legend, its size and its settings dialog.
    void AddColorBarRows();
    // Paging through the data sets and the reference data set.
    void AddFileRows();
    // The line-file sample and printing.
    void AddOtherRows();
    // The drawing tools of the Object and Modelling tabs.
    void AddDrawingRows();
    // The text-box tool and the area tool's material command.
    void AddMarkToolRows();
    // A program tool's button: it installs the tool `make` builds, or ends
    // the tool when it is the one named; its radio mark shows the tool of
    // that number.
    void AddToolToggle(int id, const char* name, CMyBaseOp* (*make)(CTqModelView*));

    void SendToDocument(int type) const;
    // Hides or shows every data set's spheres once they were drawn.
    void ToggleSpheres();
    // Hides or shows the current data set's arrows once they were drawn;
    // before that, opens the vector dialog.
    void ToggleVectors();
    void SetShowMode(int mode);
    void SelectContourVariable();
    void SetViewDirection(int mode, bool fit);
    void ToggleBoundaryDisplay(const char* name, bool (CFileObject::*isShown)() const,
                               void (CFileObject::*setShown)(bool));
    void ToggleDrawingSheet();
    template <class Operator>
    void AddCameraTool(int id, const char* name);
    void CommitTranslucency();
    void CommitColorBarSize(plat::ui::RibbonEdit* edit, void (*store)(CSystemConfig&, int));
    void ShowFile(int id, bool updateContourMap);
    void SelectCurrentFileItem(int item) const;
    void Print(plat::ui::PrintKind kind);

    // What the commands act on; null while it does not exist.
    CTqDocument* Document() const;
    CFileObject* CurrentFile() const;
    std::vector<CFileObject*> ActiveFiles() const;
    CColorBar* ColorBar() const;

    CTIRN3DViewCore& m_view;
    CMainFrame& m_frame;
    // The camera kept by 记录相机 for 复位.
    int m_nRecordedCamera = 0;
    plat::scene::HCamera m_recordedCamera;
};
