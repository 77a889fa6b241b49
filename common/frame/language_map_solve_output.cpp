// The texts of the compute command's checks, of the solver's console and of the outputs that may have nothing to write.
#include "frame/language_map.h"

// Fills in the texts around a solver run. Many are only parts of a message: some end in a colon
// and a space, or in a format placeholder, so that a path, a list or a count can be added. Both
// languages must leave the same room, since GetValue may return either one to the same caller.
void LanguageMap::InitSolveOutputLang() {
    m_map.insert_or_assign("求解器控制台", "Solver Console");
    m_map.insert_or_assign("没有输出任何帧", "no frame was written");
    m_map.insert_or_assign("文件没有写出", "the file was not written");
    m_map.insert_or_assign("不支持的图片格式", "a picture format that is not supported");
    m_map.insert_or_assign("文件无法写入", "the file cannot be written");
    m_map.insert_or_assign("图片尺寸有误", "a wrong picture size");
    m_map.insert_or_assign("没有可输出的视图", "no view to write");
    m_map.insert_or_assign("图片写入失败", "the picture could not be written");
    m_map.insert_or_assign("停止", "Stop");
    m_map.insert_or_assign("打开结果", "Open results");
    m_map.insert_or_assign("回放", "Play back");
    m_map.insert_or_assign("关闭", "Close");
    m_map.insert_or_assign("已用时间", "Elapsed");
    // The ellipsis is the single character …, in the key as in the value; three full stops would
    // make another key.
    m_map.insert_or_assign("计算中…", "Computing…");
    m_map.insert_or_assign("计算完成", "finished");
    m_map.insert_or_assign("已被用户停止", "stopped by the user");
    // The closing colon and space are part of the key. A caller that looks up the text without
    // them gets the key back untranslated.
    m_map.insert_or_assign("计算出错停止: ", "stopped with an error: ");
    m_map.insert_or_assign("求解器仍在运行。停止计算并关闭窗口吗？",
                           "The solver is still running. Stop it and close the window?");
    // The key ends in a colon, the value in "in ", so what is added after it has to be a place,
    // such as the folder that was searched.
    m_map.insert_or_assign("没有找到计算结果文件 (stress_strain*.3dtirn): ",
                           "No result file (stress_strain*.3dtirn) in ");
    m_map.insert_or_assign("求解器输入文件写入失败，计算未启动: ",
                           "Writing a solver input file failed; the calculation was not started: ");
    m_map.insert_or_assign("求解器程序无法启动: ", "The solver program cannot be started: ");
    m_map.insert_or_assign("并行计算需要 mpiexec，系统中没有找到该程序",
                           "The parallel calculation needs mpiexec, which was not found on this system");
    m_map.insert_or_assign("并行计算程序不存在: ", "The parallel solver program does not exist: ");
    m_map.insert_or_assign("并行计算无法启动: ", "The parallel calculation cannot be started: ");
    // Adjacent literals join into one key, which ends at the comma. The placeholders %s, %d, %d
    // stand in the same order in both languages, because the same arguments (folder, input files,
    // result files) are put into whichever text comes back; swapping them in one language would
    // pair an argument with the wrong type.
    m_map.insert_or_assign("工作目录 %s 中是另一个模型的文件：input 中 %d 个输入文件，data 中 %d 个结果文件。"
                           "计算将替换这些文件，是否继续？",
                           "The work folder %s holds another model's files: %d input files in input and %d result "
                           "files in data. The calculation replaces them. Continue?");
    m_map.insert_or_assign("求解器正在此工作目录上计算，请等它结束或在求解器窗口中停止它: ",
                           "A solver run is still going on this workspace; wait for its end or stop it in its console: ");
    // Both texts stop at "data sets loaded" without a full stop, which leaves room for the number
    // after it.
    m_map.insert_or_assign(
        "没有可输出的动画：动画由已加载的数据集逐个组成，至少需要两个。请先用“读取结果”加载两个或更多结果文件（例如各计算步的 "
        "stress_strain*.3dtirn），或用“单元显示”回放计算步。已加载的数据集个数",
        "Nothing to animate: an animation shows the loaded data sets one after the other, so it needs at least two. "
        "Load two or more result files first with “Result Output” (e.g. the stress_strain*.3dtirn of the steps), or play "
        "the steps back with “Element Plot”. Data sets loaded");
    m_map.insert_or_assign("此次计算没有输出单元等效应变 (eqstn*.txt)，回放只显示各步的位移。",
                           "This run wrote no element strains (eqstn*.txt): the playback shows the displacements of the "
                           "steps only.");
    // The quoted names repeat the captions that InitMainTreeLang gives for 导入已有模型 and 建立新模型. When
    // one of those captions changes, this text has to change with it, or it sends the user to an
    // item that does not exist.
    m_map.insert_or_assign("请先用“导入已有模型”读入一个输入文件夹，或在“建立新模型”中建立模型。",
                           "Read an input folder with “Import History Model” or build a model under “Build New Model” first.");
    m_map.insert_or_assign("请在功能区的“当前显示”中选择要计算的数据集。",
                           "Choose the data set to compute in the ribbon's “Current Display”.");
    m_map.insert_or_assign("计算未启动：模型中没有定义材料。请在“材料定义”中为模型添加材料。",
                           "Nothing was computed: the model has no material. Add materials under “Material Definition”.");
    // Concerns numbers without any material record; the next entry concerns numbers that have a
    // place in the model but lie beyond the material count.
    m_map.insert_or_assign(
        "计算未启动：下列单元的材料编号没有对应的材料记录（材料编号: 单元）。请在“材料定义”中添加这些材料。",
        "Nothing was computed: these elements use material numbers that have no material (material: elements). "
        "Add the materials under “Material Definition”.");
    // With three materials numbered 1, 2 and 5, for example, number 5 is beyond the count of 3, as
    // the solver would know the third material as 3.
    m_map.insert_or_assign(
        "计算未启动：求解器按顺序读取材料，材料须从 1 起连续编号，下列材料编号超出了材料个数（材料编号: 单元）。请在“材料定义”中重新编号。",
        "Nothing was computed: the solver reads the materials in order, so they must be numbered from 1 without gaps; "
        "these material numbers are beyond the material count (material: elements). Renumber them under “Material "
        "Definition”.");
    m_map.insert_or_assign("模型没有任何边界条件（位移约束、节点力或面荷载）。请在“边界设置”中施加边界条件。仍要计算吗？",
                           "The model has no boundary condition at all (no displacement constraint, nodal force or "
                           "surface load); they are set under “Boundary Settings”. Compute anyway?");
    // Ends in a colon because the reasons follow: the entries after it name one kind of load each,
    // and the separate question "Compute anyway?" closes the message. The text on missing boundary
    // conditions above carries its question within itself.
    m_map.insert_or_assign("模型没有任何荷载，每一步的结果都将为零：",
                           "The model has no load at all, so every step will give zero results:");
    m_map.insert_or_assign("没有面压力（边界设置中没有施加面荷载）", "no surface pressure (none set under “Boundary Settings”)");
    // The one %s takes the load codes concerned. This text is for loads that are set but have a
    // zero target or increment, the one before it for a model where none is set.
    m_map.insert_or_assign("没有施加的面压力：面荷载代码 %s 在“一般加载过程”中的目标值或每步增量为 0",
                           "no surface pressure applied: the load codes %s have a target or an increment of 0 under "
                           "“General loading process”");
    m_map.insert_or_assign("没有初始地应力", "no initial stress");
    m_map.insert_or_assign("没有非零的指定位移", "no prescribed displacement other than 0");
    m_map.insert_or_assign("没有开挖", "no excavation");
    m_map.insert_or_assign("仍要计算吗？", "Compute anyway?");
}
