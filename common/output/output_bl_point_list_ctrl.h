#pragma once
// The list of probe points: it owns the point records, draws each into its
// own segment below "OutPutBLPoint" under the document's root segment, and
// shows, hides and deletes the selected points. When the document's root
// segment was built anew, the points are drawn again under the new one.
#include <cstdint>
#include <memory>
#include <vector>

#include "output/probe_list_ctrl.h"
#include "output/probe_records.h"
#include "platform/scene/types.h"

class COutPutBLPointListCtrl : public CProbeListCtrl {
public:
    COutPutBLPointListCtrl();

    // Appends a row for the record (owned from now on) and draws it.
    void AddPoint(std::unique_ptr<OutPutBLPointData> point, std::uint32_t colour);
    // One row per record, in creation order.
    void UpdateList();
    std::vector<const OutPutBLPointData*> GetPoints() const;
    // Draws every point again when the document's root segment changed.
    void RedrawWhenRootChanged();

protected:
    bool HasDrawnProbe(int row) const override;
    bool IsProbeShown(int row) const override;
    void ToggleProbe(int row) override;
    void PrepareMenu(plat::ui::Menu& popup) const override;

private:
    OutPutBLPointData* RecordOf(int row) const;
    // The "OutPutBLPoint" segment under the current root; kNoKey without one.
    plat::scene::Key PointRoot();
    void OnDelete();
    void ShowSelected(bool show);

    std::vector<std::unique_ptr<OutPutBLPointData>> m_points;
    plat::scene::Key m_documentRoot = plat::scene::kNoKey;
    plat::scene::Key m_pointRoot = plat::scene::kNoKey;
};
