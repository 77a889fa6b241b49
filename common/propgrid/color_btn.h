#pragma once
// The colour picker button: a raised button with a swatch of its colour;
// a click drops down the twenty-colour popup (dialog 5100) under it. Every
// closing of the popup, with or without a new colour, is told to the
// listener. And CColorButton: a plain button painted in one colour.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hueband/color_stops.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"

class CColorChangeListener;
class CColorBtn;

class CColorBtnDlg : public plat::ui::Dialog {
public:
    static constexpr int IDD = 5100;
    static constexpr int kFirstCell = 5101;
    static constexpr int kLastCell = 5120;
    static constexpr int kOtherButton = 5121;
    static constexpr int kRestoreButton = 5122;

    explicit CColorBtnDlg(plat::ui::Window* parent = nullptr);
    ~CColorBtnDlg() override;

    CColorBtn* m_pParent = nullptr;
    int m_nColorIndex = -1;
    bool m_bRestore = false;

    // The cell's swatch: its rectangle widened by one pixel right and down.
    void DrawCell(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnCommand(plat::ui::WParam w, plat::ui::LParam l) override;
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnLButtonUp(unsigned flags, plat::ui::Point point) override;

private:
    class Cell;
    void OnCell(int id);
    void OnOther();
    void Close(int result);

    std::array<std::unique_ptr<Cell>, kLastCell - kFirstCell + 1> m_cells;
};

class CColorBtn : public plat::ui::Button {
public:
    CColorBtn();
    ~CColorBtn() override;

    COLORREF currentcolor = 0xFFFFFF;
    // Shows the popup's "恢复" button.
    bool m_bIsRestoreBtn = false;

    void SetColorChangeListener(CColorChangeListener* listener) { m_pListener = listener; }
    void DrawItem(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) override;
    // Runs the popup; with a cell or a custom colour picked, that colour.
    void OnClicked();
    // The shared table in its 100-byte archive form; a load that does not
    // fit keeps the table and answers false.
    static bool Serialize(std::vector<std::uint8_t>& archive, bool storing);

protected:
    int OnCreate(const plat::ui::CreateParams& params) override;

private:
    CColorChangeListener* m_pListener = nullptr;
};

class CColorButton : public plat::ui::Button {
public:
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    void DrawButton(plat::ui::Painter& painter);
    void DrawItem(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) override;

protected:
    int OnCreate(const plat::ui::CreateParams& params) override;

private:
    COLORREF m_color = 0;
};
