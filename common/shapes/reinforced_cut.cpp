#include "shapes/reinforced_cut.h"

void CutCurrentDataSetOnce(CMarkCutRecord& record, const ElementCut& cut, std::vector<int>& ids) {
    record.CutCurrentDataSetOnce([&cut](std::vector<int>& made) { CutCurrentDataSet(cut, made); }, ids);
}
