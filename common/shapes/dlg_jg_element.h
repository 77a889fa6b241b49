#pragma once
// The structural-element dialog: loads plane files into the current data
// set, creates a plane from up to four typed corners, draws the data set's
// planes and shows the corners of the plane picked in the plane list.
#include <optional>
#include <vector>

#include "foundation/mpoint3.h"
#include "platform/ui/dialog.h"
#include "shapes/jg_element_list_ctrl.h"

class CFileObject;
class PlaneParam;

// The plane list tells the dialog of a picked plane: WPARAM the PlaneParam*.
inline constexpr unsigned WM_SELECT_JGPLANE = 21056;

class CDlgJGElement : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2090;
    static constexpr int kLoadCommand = 32802;
    static constexpr int kHelpCommand = 32807;
    // The corner edits, row by row x, y, z.
    static constexpr int kFirstCornerEdit = 1472;

    explicit CDlgJGElement(plat::ui::Window* parent = nullptr);

    void OnLoadPlaneFile();
    void OnCreatePlane();
    void OnPlaneSelected(const PlaneParam* plane);
    void OnShowHelp();
    CJGElementListCtrl& GetPlaneList() { return m_planeList; }

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    // The rows with any text, in row order, by the number rule (an empty
    // edit reads 0); nullopt once an edit is refused.
    std::optional<std::vector<MPoint3>> ReadCorners();
    // The edits of the row (0..3) show the point, or are emptied.
    void ShowRow(int row, const MPoint3& point);
    void ClearRow(int row);
    // Draws the data set's planes and shows the last one's outline.
    void DrawAndShowLast(CFileObject& file);

    CJGElementListCtrl m_planeList;
};
