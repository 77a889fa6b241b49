#include "shapes/reinforced_cut.h"

#include <string>

#include "output/export_progress.h"
#include "platform/system/numbers.h"

void CutCurrentDataSetOnce(CMarkCutRecord& record, const ElementCut& cut, std::vector<int>& ids) {
    bool stopped = false;
    record.CutCurrentDataSetOnce(
        [&](std::vector<int>& made) {
            // A large mesh takes a while: the status bar counts, Escape stops the pass.
            CExportProgress progress;
            CutCurrentDataSet(cut, made, [&](std::size_t done, std::size_t total) {
                const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
                progress.Report(plat::sys::Format("正在切割网格... %d%%", percent), percent);
                stopped = progress.StopRequested();
                return !stopped;
            });
            progress.Done(stopped ? "网格切割已取消，模型未改变" : "网格切割完成");
        },
        ids);
    if (stopped) record.Forget();
}
