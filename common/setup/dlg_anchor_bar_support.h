#pragma once
// The modeless rock-bolt dialog: reads the user's bolt file into the
// current data set, lists the bolts, shows them as a whole or by group,
// scales their drawn radius, and writes the bolt report and the list of
// crossed elements.
#include <filesystem>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "setup/anchor_bar_list_ctrl.h"

class CDlgAnchorBarSupport : public plat::ui::Dialog {
public:
    static constexpr int IDD = 361;
    static constexpr const char* kFormatMessage = "读取文件失败,请输入正确的锚杆文件格式!";

    explicit CDlgAnchorBarSupport(plat::ui::Window* parent = nullptr);

    // Reads the bolt file into the current data set; a malformed file is
    // refused with a message and changes nothing.
    void ReadAnchorBarFile(const std::filesystem::path& path);
    // Lists the bolts of the current data set (a result's own bolts when no
    // bolt file was read into it) and offers their groups.
    void ShowDataSetBolts();
    // Draws the current data set's bolts with the ratio text as last exchanged.
    void ApplyRatio();

    CAnchorBarListCtrl& GetList() { return m_list; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void InitEngEdition();
    void RefillGroups();
    void OnBnClickedOk();
    void OnReadAnchorBarFile();
    void SaveAnchorBarFile();
    void OnShowAnchorBars();
    void OnSelchangeAnchorGroup();
    void OnDeltaposRatioSpin(plat::ui::NotifyHeader& header, plat::ui::LResult& result);
    void OnOutputCrossedElements();
    void OnInputFormatHelp();

    CAnchorBarListCtrl m_list;
    int m_show = 1;
    std::string m_ratio = "0";
    std::string m_growth = "1";
    plat::ui::ComboBox m_groups;
};
