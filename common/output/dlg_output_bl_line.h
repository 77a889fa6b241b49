#pragma once
// The line page of the probe dialog: typed probe lines divided into equal
// parts, their colours, the list of lines and the output of their values.
// The page owns the line records; each line is drawn into a segment of its
// own below the page's line root, under the document's root segment.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/mpoint3.h"
#include "output/output_bl_line_list_ctrl.h"
#include "output/probe_records.h"
#include "platform/scene/types.h"
#include "platform/ui/color_button.h"
#include "platform/ui/dialog.h"

class CDlgOutPutBLDFLine : public plat::ui::Dialog {
public:
    static constexpr int IDD = 412;

    CDlgOutPutBLDFLine();

    // Creates and draws the line in the current colours; false after the
    // message that refuses it (equal ends, a count outside 1 ... 10,000).
    bool AddLine(const MPoint3& start, const MPoint3& end, long long count);
    void DrawLine(OutPutBLLineData* line, std::uint32_t lineColour, std::uint32_t pointColour);
    // Removes the record, when held, and its segment.
    void DeleteLine(OutPutBLLineData* line);
    std::vector<const OutPutBLLineData*> GetLines() const;
    // Draws every line again when the document's root segment changed.
    void RedrawWhenRootChanged();

    COutPutBLLineListCtrl& GetList() { return m_list; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void InitInput();
    void InitEngEdition();
    // The line colour follows the number of lines; division points are red.
    void ResetColors();
    void OnCreate();
    void OnOutPut();
    void OnModify();
    void OnDeltaPosSpin(plat::ui::NotifyHeader& header, plat::ui::LResult& result);

    std::vector<std::unique_ptr<OutPutBLLineData>> m_lines;
    plat::scene::Key m_documentRoot = plat::scene::kNoKey;
    plat::scene::Key m_lineRootKey = plat::scene::kNoKey;
    COutPutBLLineListCtrl m_list;            // 1215
    plat::ui::ColorButton m_lineColor;       // 1213
    plat::ui::ColorButton m_pointColor;      // 1214
    int m_nMultiple = 0;                     // 2053
};
