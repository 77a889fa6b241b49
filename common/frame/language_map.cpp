/*
 * Translates captions by looking up the Chinese text itself as the key. The one shared map is
 * filled on the first GetInstance call, by the Init methods in turn, and has no method that
 * changes it afterwards. GetValue asks the configuration for the language at each call, so the map
 * holds the English texts whatever the language is, and a changed setting counts from the next
 * lookup on.
 */
#include "frame/language_map.h"

#include "frame/system_config.h"

LanguageMap* LanguageMap::GetInstance() {
    static LanguageMap map;
    return &map;
}

// The order matters only for a key that two of the methods set: insert_or_assign overwrites, so
// the later method's English text wins without any message.
LanguageMap::LanguageMap() {
    InitMainTreeLang();
    InitMaterialLang();
    InitSolveOutputLang();
    InitResourceLang();
    InitMessageLang();
    InitDrawingPromptLang();
    InitPropertyLang();
}

// Keys are compared as whole strings, so a short caption and a longer one that contains it, such
// as 计算 and 计算控制, need an entry each.
void LanguageMap::InitMainTreeLang() {
    m_map.insert_or_assign("工作目录", "Working Directory");
    m_map.insert_or_assign("未设定", "Not Set");
    m_map.insert_or_assign("前处理", "Preprocessor");
    m_map.insert_or_assign("导入新模型", "Import New Model");
    m_map.insert_or_assign("建立新模型", "Build New Model");
    m_map.insert_or_assign("矩形", "Rectangle");
    m_map.insert_or_assign("长方体", "Cuboid");
    m_map.insert_or_assign("网格划分", "Meshing");
    m_map.insert_or_assign("导入外部模型", "Import External Model");
    m_map.insert_or_assign("边界设置", "Boundary Setting");
    m_map.insert_or_assign("导入已有模型", "Import History Model");
    m_map.insert_or_assign("材料定义", "Material Definition");
    m_map.insert_or_assign("分析类型", "Analysis Type");
    m_map.insert_or_assign("求解模块", "Solution");
    // The tool-bar tip of the workflow pane looks up this key too, so a new English text shows
    // there as well.
    m_map.insert_or_assign("求解", "Solve");
    m_map.insert_or_assign("荷载控制", "Load Control");
    m_map.insert_or_assign("一般静力问题", "General Mechanical Problem");
    m_map.insert_or_assign("开挖问题", "Excavation Problem");
    m_map.insert_or_assign("计算控制", "Calculation Control");
    m_map.insert_or_assign("输出控制", "Output Control");
    m_map.insert_or_assign("计算", "Calculation");
    m_map.insert_or_assign("后处理", "Postprocessor");
    m_map.insert_or_assign("读取结果", "Read Results");
    m_map.insert_or_assign("绘制曲线", "Curve Plotting ");
    m_map.insert_or_assign("云图", "Contour");
    m_map.insert_or_assign("网格", "Mesh Plot");
    m_map.insert_or_assign("切面", "Section");
    m_map.insert_or_assign("剖面", "Blanking");
    m_map.insert_or_assign("单元显示", "Element Plot");
    m_map.insert_or_assign("动画显示", "Animation Display");
    m_map.insert_or_assign("系统设置", "System Settings");
    m_map.insert_or_assign("设置", "Settings");
    m_map.insert_or_assign("Morvane主菜单", "Morvane Menu");
}

void LanguageMap::InitMaterialLang() {
    m_map.insert_or_assign("力学模块", "Mechanical module");
    m_map.insert_or_assign("强度参数", "Multistrength parameter");
    m_map.insert_or_assign("变形和物理参数", "Deformation and physical parameters");
    m_map.insert_or_assign("非均质选项", "Heterogeneous options");
    m_map.insert_or_assign("本构模型", "Constitutive model");
}

// The full-width comma and exclamation mark belong to the key. A prompt whose punctuation differs
// from the entry is not found and appears in Chinese.
void LanguageMap::InitDrawingPromptLang() {
    m_map.insert_or_assign("请使用鼠标左键，确定矩形的第一点！", "Click the first corner of the rectangle");
    m_map.insert_or_assign("请使用鼠标左键，确定矩形的第二点！", "Click the second corner of the rectangle");
    m_map.insert_or_assign("请使用鼠标左键，确定长方体的第一点！", "Click the first corner of the box");
    m_map.insert_or_assign("请使用鼠标左键，确定长方体的第二点！", "Click the second corner of the box");
    m_map.insert_or_assign("请使用鼠标左键，确定直线的第一点！", "Click the first point of the line");
    m_map.insert_or_assign("请使用鼠标左键，确定直线的第二点！", "Click the second point of the line");
    m_map.insert_or_assign("请使用鼠标左键，确定圆心！", "Click the centre of the circle");
    m_map.insert_or_assign("请使用鼠标左键，确定圆的半径！", "Click a point on the circle to set its radius");
    m_map.insert_or_assign("请使用鼠标左键，确定圆柱底面的圆心！", "Click the centre of the cylinder's base");
    m_map.insert_or_assign("请使用鼠标左键，确定圆柱的半径！", "Click a point to set the cylinder's radius");
    m_map.insert_or_assign("请使用鼠标左键，确定圆柱的高度！", "Click a point to set the cylinder's height");
    m_map.insert_or_assign("请使用鼠标左键，确定马蹄形的第一点！", "Click the first point of the horseshoe");
    m_map.insert_or_assign("请使用鼠标左键，确定马蹄形的第二点！", "Click the second point of the horseshoe");
    // The English is freer than the key here: the key only says third point, the value tells where
    // to click.
    m_map.insert_or_assign("请使用鼠标左键，确定马蹄形的第三点！", "Click the side of the horseshoe's arch");
    m_map.insert_or_assign("已新建数据集", "New data set");
    m_map.insert_or_assign("当前数据集已有网格，是否替换？", "This data set already has a mesh. Replace it?");
}

// Never fails: a caption without an entry comes back unchanged, so a gap in the tables shows as
// Chinese text and not as a blank.
std::string LanguageMap::GetValue(std::string key) const {
    // The comparison is exact, so "eng" or an empty setting also leaves the captions in Chinese.
    if (CSystemConfig::GetInstance()->GetLanguage() != "ENG") return key;
    // Looked up with find because operator[] would add an empty entry for each unknown key, and
    // could not be used in a const method.
    const auto found = m_map.find(key);
    return found == m_map.end() ? key : found->second;
}
