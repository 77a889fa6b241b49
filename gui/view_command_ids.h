#pragma once
// The numbers of the commands that reach the 3D view, by their resource
// names in the ribbons.
namespace view_ids {

// Home tab.
inline constexpr int ID_BUTTON_CELL_MODE = 32779;
inline constexpr int ID_CHECK_MESH = 32837;
inline constexpr int ID_CHECK_Contour = 32838;
inline constexpr int ID_CHECK_Boundary = 32970;
inline constexpr int ID_COMBO_CONTOUR_TYPE = 32861;
inline constexpr int ID_BUTTON_MATERIAL_MODE = 32900;
inline constexpr int ID_BUTTON_ELEMENT_MODE1 = 32801;
inline constexpr int ID_VIEW_XY = 32894;
inline constexpr int ID_VIEW_XZ = 32896;
inline constexpr int ID_VIEW_YZ = 32897;
inline constexpr int ID_VIEW_ISO = 32771;
inline constexpr int ID_VIEW_RESET = 32898;
inline constexpr int ID_BUTTON_ReCord_Camera = 32791;
inline constexpr int ID_BUTTON_SCALE_ALL_WINDOW = 32775;
inline constexpr int ID_BUTTON_VIEW_PANE = 32782;
inline constexpr int ID_BUTTON_VIEW_SCALE = 32774;
inline constexpr int ID_BUTTON_FILE_ROTATE = 32778;
inline constexpr int ID_BUTTON_Rotate_x = 32784;
inline constexpr int ID_BUTTON_Rotate_y = 32780;
inline constexpr int ID_BUTTON_Rotate_z = 32785;
inline constexpr int ID_BTN_FILE_MANAGER = 32799;
inline constexpr int ID_BUTTON_SELECT_CELL_1 = 32800;
inline constexpr int ID_BUTTON_Boundary_Setting = 32813;
inline constexpr int ID_BTN_MATERIAL_FILTER = 32910;
inline constexpr int ID_BUTTON_FIRST_FILE = 32956;
inline constexpr int ID_BUTTON_PRE_FILE = 32909;
inline constexpr int ID_BUTTON_NEXT_FILE = 32957;
inline constexpr int ID_BUTTON_LAST_FILE = 32958;
inline constexpr int ID_COMBO_CURRENT_FILE = 32962;
inline constexpr int ID_COMBO_CONTOUR_PEFERENCE = 32963;

// Function tab.
inline constexpr int ID_SHOW_AIXS = 32879;
inline constexpr int ID_CHECK_BIAOCHI = 32975;
inline constexpr int ID_CHECK_SHOW_ELEMENT_ID = 32806;
inline constexpr int ID_CHECK_SHOW_CELL_ID = 32807;
inline constexpr int ID_CHECK_DISPALY_SIDE = 32815;
inline constexpr int ID_CHECK_FACE_DISPALY = 32816;
inline constexpr int ID_BUTTON_COLOR_MAP = 32853;
inline constexpr int ID_CHECK_SHOW_COLOR_MAP = 32855;
inline constexpr int ID_CHECK_HORIZONTAL = 32856;
inline constexpr int ID_CHECK_VERTICAL = 32858;
inline constexpr int ID_CHECK_COLOR_MAP_MESH = 32859;
inline constexpr int ID_SPIN_COLORBAR_WIDTH = 32795;
inline constexpr int ID_SPIN_COLORBAR_HIGHT = 32796;
inline constexpr int ID_BUTTON_ADD_COLOR_LEVEL = 32790;
inline constexpr int ID_CHECK_LIGHT = 32843;
inline constexpr int ID_BTN_LIGHT_SCALE = 32926;
inline constexpr int ID_CHECK_TRANSPARENCY = 32844;
inline constexpr int ID_SPIN_TRANSLUCENCY = 32920;

// Output: playback of step results, animation and pictures of the view.
inline constexpr int ID_BUTTON_ELEMENT_SHOW = 32789;
inline constexpr int ID_BUTTON_ANIMATE_OUTPUT = 32908;
inline constexpr int ID_BUTTON_IMAGE_OUTPUT = 32955;
// The probe dialog (变量输出).
inline constexpr int IDD_DIALOG_OUT_PUT_BL = 32981;
// The curve plotting dialog: a command without a ribbon element or menu item.
inline constexpr int ID_CURVE_PLOTTING = 32810;
// Object tab, 曲线绘制: the draw-curve dialog, which places curve charts.
inline constexpr int ID_BUTTON_CURVE_PLOTTING_1 = 32811;

// Object tab: the line-file sample in the drop-down of 直线.
inline constexpr int ID_LINE_FILE_SAMPLE = 32849;
inline constexpr int ID_BUTTON_LOAD_FROM_FILE = 32841;
inline constexpr int ID_BUT_SEL_CELL_BY_LINE = 32845;

// Object and Modelling tabs: the drawing tools.
inline constexpr int ID_BUTTON_DRAW_LINE = 32820;
inline constexpr int ID_BUTTON_DRAW_CIRCLE = 32822;
inline constexpr int ID_BUTTON_DRAW_GSHAPE = 32823;
inline constexpr int ID_BUTTON_DRAW_CYLINDER = 32831;
inline constexpr int ID_BUTTON_DRAW_PLANE = 32847;
inline constexpr int ID_BUTTONDRAW_ZQ_LINE = 32862;
inline constexpr int ID_BUTTON_DRAW_ZQ_CIRCLE = 32834;
inline constexpr int ID_BUTTON_DRAWZQ_JGDY = 32833;
inline constexpr int ID_BUTTON_ZQJG_RECT = 32842;
inline constexpr int ID_BUT_DRAW_SEL_LINE = 32848;
inline constexpr int ID_BUTTON_DRAW_RECTANGE = 32825;
inline constexpr int ID_BUTTON_BUILD_CIRCLE_2D = 32846;
inline constexpr int ID_BUTTON_DRAW_3DRECTAGNLE = 32830;

// Result display: slices, contour lines, spheres and formula variables.
inline constexpr int ID_BTN_SLICES = 32867;
inline constexpr int ID_CHECK_SANE_VALUE_LINE = 32974;
inline constexpr int ID_CHECK_SHOW_SHPERE = 32966;
inline constexpr int ID_BTN_CONTOUR_EQUATION = 32803;
inline constexpr int ID_BUTTON_INSERT_SPERE_CELL = 32871;
inline constexpr int ID_BUTTON_ANCHORBAR_OP = 32927;

// Result display: vector arrows, blanking, bolt contours, displacement scale.
inline constexpr int ID_CHECK_SHOW_VECTOR = 32839;
inline constexpr int ID_BUTTON_INSERT_VECTOR = 32969;
inline constexpr int ID_BTN_BLANKING = 32868;
inline constexpr int ID_BTN_ANCHOR_DISPLACEMENT = 32911;
inline constexpr int ID_BTN_DISPLACEMENT_SCALE = 32804;

// Object tab: text on the sheet and the region between selection lines.
inline constexpr int ID_BUTTON_RECTANGE_TEXTBOX = 32773;
inline constexpr int ID_BUTTON_TEXT2D = 32850;
inline constexpr int ID_BUTTON_SELECT_AREA_ELEMENT = 32851;
// "设置单元材料" of the area tool's menu, sent to the main window.
inline constexpr int ID_SET_AREA_ELEMENT_MATERIAL = 32817;

// The status bar's drawing-sheet button.
inline constexpr int ID_SHOW_HIDE_PAPER = 32000;

// The view's menu of the picked mark.
inline constexpr int IDR_MARK_MENU = 317;
inline constexpr int ID_MARK_PROPERTY = 32812;
inline constexpr int ID_MARK_SET_MATERIAL = 32824;

// The class library's print commands.
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;

}  // namespace view_ids
