#pragma once
// The list of probe lines. The records belong to the line page; the list
// shows, hides, deletes and writes out the selected ones.
#include <filesystem>
#include <vector>

#include "output/probe_list_ctrl.h"
#include "output/probe_records.h"
#include "platform/scene/types.h"

class CDlgOutPutBLDFLine;

class COutPutBLLineListCtrl : public CProbeListCtrl {
public:
    COutPutBLLineListCtrl();

    void SetOwner(CDlgOutPutBLDFLine* page) { m_pOwner = page; }
    // One row per line, in the given order.
    void UpdateList(const std::vector<const OutPutBLLineData*>& lines);

    // Whether the segment or the division points of the line are visible.
    static bool IsLineShow(plat::scene::Key key);
    static void SetLineShow(plat::scene::Key key, bool line, bool marker);

    // Asks for a file and writes the values of all lines, in one file or
    // one file per data set.
    void OutPutFile(int multiple);

protected:
    bool HasDrawnProbe(int row) const override;
    bool IsProbeShown(int row) const override;
    void ToggleProbe(int row) override;
    void PrepareMenu(plat::ui::Menu&) const override {}

private:
    OutPutBLLineData* RecordOf(int row) const;
    std::vector<OutPutBLLineData*> SelectedRecords() const;
    void ShowSelected(bool line, bool marker);
    void OnDelete();
    void OnOutPut();

    CDlgOutPutBLDFLine* m_pOwner = nullptr;
};
