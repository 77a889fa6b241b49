#pragma once
// The plane list of the structural-element dialog: one row per plane of the
// current data set with a bulb in column 0 that a click toggles without
// selecting, a click on the name that marks the plane in yellow and tells
// the dialog, and the context commands over the first selected plane: give
// its crossed elements a material, list them, and delete the selected planes.
// A row's item data is its plane; a row whose plane the current data set no
// longer holds draws and does nothing.
#include <memory>
#include <vector>

#include "output/list_ctrl_base.h"

class CDlgModifyMatrial;
class PlaneParam;

class CJGElementListCtrl : public CListCtrlBase {
public:
    static constexpr int IDC = 2299;
    static constexpr int kChineseMenu = 3023;
    static constexpr int kEnglishMenu = 2093;
    enum Command { kSetMaterial = 32803, kShowElements = 32804, kDelete = 32805 };

    CJGElementListCtrl();
    ~CJGElementListCtrl() override;

    // Report view, full-row selection and check boxes; state and name columns.
    void InitColumns();
    // A row "Plane%d" per plane of the current data set, in list order.
    void UpdateList();

    // Made by the first set-material command that finds elements; null before.
    CDlgModifyMatrial* GetMaterialDlg() const { return m_pDlgMaterial.get(); }

    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;

private:
    // The row's plane when the current data set holds it, else null.
    PlaneParam* PlaneOf(int row) const;
    // The plane of the first selected row when the data set has elements.
    PlaneParam* FirstSelectedPlane() const;
    // Every drawn plane in its own colours, the clicked one in the highlight's.
    void HighlightPlane(const PlaneParam& clicked) const;
    void OnSetMaterial();
    void OnShowElements();
    void OnDelete();

    std::unique_ptr<CDlgModifyMatrial> m_pDlgMaterial;
};
