#pragma once
// The draw-curve dialog: each load reads a curve table and places a new
// curve chart "曲线" on the drawing sheet, plotting "ey" against "Sy" when
// the table has them; the lists then choose the newest chart's columns.
#include <filesystem>
#include <string>

#include "output/dlg_curve_columns.h"

class CCurveObject;

class CDlgCurvePlottingNew : public CDlgCurveColumns {
public:
    static constexpr int IDD = 5102;
    static constexpr int kLoadCommand = 32795;

    explicit CDlgCurvePlottingNew(plat::ui::Window* parent = nullptr);

    // Reads the file into the new table: a row with another number of values
    // than the header has names is skipped.
    static void ReadTxtTable(const std::filesystem::path& path, CCurveObject& table);
    // Loads a file as the menu's "加载" does once the user has chosen it.
    void LoadTable(const std::filesystem::path& path);
    // The chart made by the last load, or null once it was deleted.
    CKqMarkCurvePlotting* FindCurveMark();

protected:
    bool OnInitDialog() override;
    CKqMarkCurvePlotting* CurveMark() override { return FindCurveMark(); }

private:
    void InitEngEdition();
    void OnLoad();
    // Takes ownership of the table.
    void CreateCurveMark(CCurveObject* table);

    std::string m_strMarkGuid;
};
