#pragma once
// Where a fit puts the model: on the drawing sheet, beside the colour
// legend rather than under it.
class CColorBar;
class CKqPaper;

struct WindowArea {
    float left = -1, bottom = -1, right = 1, top = 1;  // window units, -1 to 1
};

// The sheet of the active view less the side of it that the shown legend
// takes (the largest part of the sheet the legend leaves free); the whole
// sheet without a shown legend, the whole window without a sheet.
WindowArea FreeSheetArea(const CKqPaper* paper, const CColorBar* legend);
