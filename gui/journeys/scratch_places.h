#pragma once
// Where the model-from-scratch journey finds the controls it uses, in the
// pixels of the window that holds them, and the titles it waits for, as the
// program lays them out in each language. Read off the journey's
// screenshots.
namespace journey {

struct Point {
    int x, y;
};

struct Places {
    // The main window: ribbon tabs and buttons.
    Point fileTab, newButton, modellingTab, rectangleButton, meshButton, objectTab, reinforcedCircleButton;
    // The workflow pane's items; the compute item as it stands once the
    // loading item is open.
    Point materialsItem, analysisTypeItem, boundaryItem, loadingOpener, generalLoadingItem, computeItem;
    int viewTop;  // the view runs from here down to y = 826, between x = 207 and the colour legend
    // The mark menu's "设置材料", from the right click that opens it.
    Point setMaterialOffset;

    // The rectangle dialog: the two corners' x and y, Apply.
    Point firstX, firstY, secondX, secondY, rectangleApply;
    // The circle dialog: the centre's x and y, the radius, Apply and Cancel.
    Point centreX, centreY, radius, circleApply, circleCancel;
    // The material dialog: its Material menu and the menu's Add Material;
    // the records of material 1 and, once added, of material 2; the strength
    // and deformation records available.
    Point materialMenu, addMaterial, strength1, deformation1, availableStrength, availableDeformation;
    // The strength record: initial cohesion, OK; the deformation record:
    // Young's modulus, Poisson's ratio, OK.
    Point cohesion, strengthOK, modulus, poisson, deformationOK;
    // The boundary dialog: node picking, the x and y direction boxes, Add of
    // the displacements; face picking, Add of the surface loads, OK.
    Point pickNodes, xDirection, yDirection, addDisplacement, pickFaces, addSurfaceLoad, boundaryOK;
    // The analysis-type dialog: plane stress, plane strain, OK.
    Point planeStress, planeStrain, analysisOK;
    // The loading dialog: the x pressure, its increment, the load steps, OK.
    Point xPressure, xIncrement, loadSteps, loadingOK;
    // The solver's console: Open results, Close.
    Point openResults, closeConsole;

    const char *rectangleTitle, *meshTitle, *circleTitle, *materialPickTitle, *materialsTitle, *boundaryTitle,
        *analysisTypeTitle, *loadingTitle, *consoleTitle, *finishedTitle, *openQuestionTitle;

    // Where the reinforced-element panel is minimised (the object page is
    // wider than the window), reinforcedCircleButton opens it, and its
    // circle is here in the dropped-down panel's window of this title.
    const char* reinforcedPanelTitle;
    Point circleInReinforcedPanel;
};

inline constexpr Places kChinese{
    {69, 13}, {33, 75}, {154, 13}, {25, 75}, {176, 75}, {238, 13}, {467, 75},
    {85, 436}, {85, 466}, {85, 496}, {30, 556}, {85, 586}, {73, 706},
    226,
    {77, 43},
    {86, 68}, {86, 101}, {189, 68}, {189, 101}, {111, 162},
    {100, 47}, {202, 47}, {150, 80}, {122, 116}, {210, 116},
    {34, 11}, {60, 34}, {78, 81}, {97, 99}, {436, 85}, {448, 105},
    {252, 72}, {579, 342}, {185, 44}, {185, 77}, {183, 214},
    {175, 76}, {170, 163}, {170, 196}, {60, 264}, {147, 326}, {57, 407}, {84, 450},
    {27, 42}, {27, 69}, {53, 148},
    {190, 45}, {190, 201}, {358, 389}, {277, 457},
    {156, 372}, {366, 372},
    "绘制矩形", "网格划分", "绘制圆", "修改材质", "Define Material Model Behavior", "边界条件",
    "分析类型", "一般加载过程模拟", "求解器控制台", "计算完成", "打开文件提示",
    nullptr, {}};

// The open question has an English caption of its own.
inline constexpr Places kEnglish{
    {69, 13}, {33, 75}, {235, 13}, {39, 67}, {203, 67}, {393, 13}, {558, 75},
    {100, 430}, {100, 460}, {100, 490}, {30, 550}, {100, 580}, {90, 700},
    221,
    {77, 43},
    {86, 68}, {86, 101}, {189, 68}, {189, 101}, {111, 162},
    {100, 47}, {202, 47}, {150, 80}, {122, 116}, {210, 116},
    {34, 11}, {60, 34}, {78, 81}, {97, 99}, {436, 85}, {448, 105},
    {252, 72}, {579, 342}, {185, 44}, {185, 77}, {183, 214},
    {245, 76}, {168, 163}, {168, 196}, {56, 265}, {177, 328}, {56, 408}, {159, 451},
    {27, 42}, {27, 69}, {53, 148},
    {205, 44}, {275, 199}, {456, 387}, {373, 454},
    {156, 372}, {366, 372},
    "Draw Rectangle", "Meshing", "Draw Circle", "Modify Material", "Define Material Model Behavior", "Boundary Setting",
    "Analysis Type", "General loading process", "Solver Console", "finished", "Open file warning",
    "Reinforced Element", {80, 40}};

}  // namespace journey
