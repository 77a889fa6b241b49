#pragma once
// The curve plotting dialog: loads a curve table file and shows chosen
// columns in its curve window (x, y, second y and further x series), with
// each axis's range, gap and crossing, the axis lengths, the titles and
// whether title and legend show. It touches neither the model nor the sheet.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "output/curve_data.h"
#include "output/curve_table_reader.h"
#include "output/curve_wnd.h"
#include "platform/ui/dialog.h"

class CDlgCurvePlotting : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2070;

    explicit CDlgCurvePlotting(plat::ui::Window* parent = nullptr);

    // Reads the file into the dialog's table (the columns of the previous
    // file are deleted when the new header is read).
    void ReadTxtTable(const std::filesystem::path& path);
    // Loads a file as the "读取文件" button does once the user has chosen it.
    void LoadTable(const std::filesystem::path& path);
    void FillVariableLists();

    CCurveObject& GetCurveObject() { return m_curveObj; }
    CCurveWnd& GetCurveWnd() { return m_wndCurve; }

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    void OnLoad();
    void OnCenter();
    void OnXSelChange();
    void OnYSelChange();
    void OnSecondYSelChange();
    void OnXSecondarySelChange();
    void OnXSecondaryTextChange();
    void OnApplyRange(CCurveData* column, const std::string& minimum, const std::string& maximum,
                      const std::string& gap);
    void OnApplyOrigin();
    void OnApplySecondOrigin();
    void OnApplyAxisLength();
    void OnTitleShown(bool shown);
    void OnLegendShown(bool shown);
    void OnTextChange(void (CCurveWnd::*set)(const std::string&), std::string CDlgCurvePlotting::*field);
    CCurveData* SelectedColumn(int listId) const;
    void ShowRange(const CCurveData& column, std::string& minimum, std::string& maximum, std::string& gap);
    void SetXSecondary(const std::vector<std::string>& names);
    void Repaint();

    CCurveWnd m_wndCurve;
    CCurveObject m_curveObj;
    CCurveTableReader::ColorTable m_ColorTable;
    std::string m_strXSecondary;
    std::string m_strTitle, m_strLegend;
    std::string m_strXMax, m_strXMin, m_strXGap;
    std::string m_strYMax, m_strYMin, m_strYGap;
    std::string m_strSecondYMax, m_strSecondYMin, m_strSecondYGap;
    std::string m_strXOrigin, m_strYOrigin;
    std::string m_strSecondOriginX, m_strSecondOriginY;
    std::string m_strXLength, m_strYLength;
    std::string m_strXTitle, m_strYTitle, m_strSecondYTitle;
};
