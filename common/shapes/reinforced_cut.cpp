/*
 * Runs a shape's cut through the once-only wrapper, with the lambda passing progress on to
 * CutCurrentDataSet.
 */
#include "shapes/reinforced_cut.h"

#include "cutting/status_bar_cut.h"

void CutCurrentDataSetOnce(CMarkCutRecord& record, const ElementCut& cut, std::vector<int>& ids) {
    CutCurrentDataSetOnceShowingProgress(
        record, [&](std::vector<int>& made, const CutProgress& progress) { CutCurrentDataSet(cut, made, progress); },
        ids);
}
