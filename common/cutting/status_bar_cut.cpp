/*
 * Runs a mark's cut through its record, turning the pass's counts into a status bar percentage and
 * handing a stop request back to it as false. A stopped run is then dropped from the record.
 */
#include "cutting/status_bar_cut.h"

#include <string>

#include "output/export_progress.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"

void CutCurrentDataSetOnceShowingProgress(CMarkCutRecord& record, const ProgressedCut& cut, std::vector<int>& ids) {
    bool stopped = false;
    record.CutCurrentDataSetOnce(
        [&](std::vector<int>& made) {
            CExportProgress progress;
            cut(made, [&](std::size_t done, std::size_t total) {
                // An empty total shows 0 instead of dividing by zero.
                const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
                progress.Report(plat::sys::Format(plat::ui::ShownText("正在切割网格... %d%%").c_str(), percent), percent);
                stopped = progress.StopRequested();
                return !stopped;
            });
            progress.Done(stopped ? "网格切割已取消，模型未改变" : "网格切割完成");
        },
        ids);
    if (stopped) record.Forget();
}
