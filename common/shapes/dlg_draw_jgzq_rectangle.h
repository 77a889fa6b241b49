#pragma once
// The reinforced rectangle dialog: two corners, always in z = 0. The hidden
// width and height boxes hold the second corner at that distance from the
// first: the width to the right, the height downwards.
#include "shapes/dlg_draw_mark.h"

class CDlgDrawJGZQRectangle : public CDlgDrawMarkBase {
public:
    static constexpr int IDD = 7330;
    enum : int {
        kFirstX = 2366,
        kFirstY = 2369,
        kFirstZ = 2326,
        kSecondX = 2367,
        kSecondY = 2368,
        kSecondZ = 2329,
        kWidth = 2320,
        kHeight = 2321,
    };
    CDlgDrawJGZQRectangle(CTqModelView* owner, plat::ui::Window* parent);

    void SetFirstPoint(HPoint p);
    void SetSecondPoint(HPoint p);
    void CreateFromInput() override;

protected:
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;
    // The buttons keep the width and height.
    void ClearInput() override;

private:
    void OnCornerChanged();
    // Lays the second corner off from the first by the typed size along one axis.
    void OnSizeChanged(int sizeId, int firstId, int secondId, int sign);
};
