#pragma once
// The point page of the probe dialog: typed probe points, their colour, the
// list of points and the output of their values.
#include "foundation/mpoint3.h"
#include "output/output_bl_point_list_ctrl.h"
#include "platform/ui/color_button.h"
#include "platform/ui/dialog.h"

class CDlgOutPutBLByPoint : public plat::ui::Dialog {
public:
    static constexpr int IDD = 414;

    CDlgOutPutBLByPoint();

    // Creates and draws a point named after the number of points ever made here.
    void AddPoint(const MPoint3& point);
    COutPutBLPointListCtrl& GetList() { return m_list; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void InitInput();
    void InitEngEdition();
    void OnCreate();
    void OnOutPut();

    COutPutBLPointListCtrl m_list;       // 1227
    plat::ui::ColorButton m_pointColor;  // 1221
    int m_nCreated = 0;
    int m_nMultiple = 0;                 // 2053
};
