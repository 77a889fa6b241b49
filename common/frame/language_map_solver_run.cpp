// The texts of the compute command's checks and of the solver's console.
#include "frame/language_map.h"

// Each key here also stands in InitSolveOutputLang with the same English text, so the order of the
// two makes no difference as long as they agree. Change a text in both places.
void LanguageMap::InitSolverRunLang() {
    m_map.insert_or_assign("求解器控制台", "Solver Console");
    m_map.insert_or_assign("停止", "Stop");
    m_map.insert_or_assign("打开结果", "Open results");
    m_map.insert_or_assign("回放", "Play back");
    m_map.insert_or_assign("关闭", "Close");
    m_map.insert_or_assign("已用时间", "Elapsed");
    m_map.insert_or_assign("计算中…", "Computing…");
    m_map.insert_or_assign("计算完成", "finished");
    m_map.insert_or_assign("已被用户停止", "stopped by the user");
    m_map.insert_or_assign("计算出错停止: ", "stopped with an error: ");
    m_map.insert_or_assign("求解器仍在运行。停止计算并关闭窗口吗？",
                           "The solver is still running. Stop it and close the window?");
    // The value ends in "in " where the key ends in a colon, so only a place can sensibly follow.
    m_map.insert_or_assign("没有找到计算结果文件 (stress_strain*.3dtirn): ",
                           "No result file (stress_strain*.3dtirn) in ");
    m_map.insert_or_assign("求解器正在此工作目录上计算，请等它结束或在求解器窗口中停止它: ",
                           "A solver run is still going on this workspace; wait for its end or stop it in its console: ");
}
