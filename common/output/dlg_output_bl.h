#pragma once
// The probe dialog: the line page and the point page on one tab control,
// and the reading of probe lines and points from a request file (line tab)
// or a point table (point tab). It lives until the program's dialogs are
// cleared; closing it only hides it, so its probes stay.
#include <filesystem>

#include "output/dlg_output_bl_line.h"
#include "output/dlg_output_bl_point.h"
#include "platform/ui/dialog.h"
#include "platform/ui/tab_ctrl.h"

class CDlgOutPutBL : public plat::ui::Dialog {
public:
    static constexpr int IDD = 411;
    static constexpr const char* kReadFailedMessage = "读取文件失败!";

    explicit CDlgOutPutBL(plat::ui::Window* parent = nullptr);

    // Probe lines and points asked for by a request file; probe points of a
    // point table. A missing file does nothing.
    void ReadBLFile(const std::filesystem::path& path);
    void ReadPointFile(const std::filesystem::path& path);
    // Draws the probes again when the document's root segment was rebuilt.
    void RedrawWhenRootChanged();

    CDlgOutPutBLDFLine& GetLinePage() { return m_linePage; }
    CDlgOutPutBLByPoint& GetPointPage() { return m_pointPage; }
    int GetCurrentTab() const { return m_nCurTab; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void InitEngEdition();
    void ShowCurrentPage();
    void OnReadFile();

    CDlgOutPutBLDFLine m_linePage;
    CDlgOutPutBLByPoint m_pointPage;
    plat::ui::TabCtrl m_tab;  // 1225
    std::filesystem::path m_folder;
    int m_nCurTab = 0;
};
