/*
 * Fills two dialogs with text built at run time: a version line, and a sample line file assembled
 * from a constant table of polylines. Each OnInitDialog runs the base class first and then sets
 * one control from a static text function.
 */
#include "about_dlg.h"

#include <vector>

#include "platform/system/command_line.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"

namespace {

struct Polyline {
    int number;
    int material;
    // Kept as strings so that the sample shows the digits exactly as written. Each x needs its y
    // after it; SampleText leaves out an unpaired last entry.
    std::vector<const char*> points;  // x, y, x, y, ...
};

const std::vector<Polyline>& SamplePolylines() {
    static const std::vector<Polyline> lines = {
        {1, 2, {"0.0088", "3.4", "0.87", "2.6526", "1.8548", "1.8863", "3.0784", "1.0581"}},
        {2, 2, {"0.9871", "3.4", "1.2738", "2.8124", "1.9587", "2.2224", "3.4", "2.0058"}},
        {3, 2, {"0.0045", "1.7374", "1.8647", "3.4"}},
        {4, 2, {"1.5897", "3.2618", "1.7671", "3.1393"}},
        {5, 3, {"1.4675", "2.9123", "1.6507", "2.9285", "1.9111", "2.7833", "2.1406", "2.7102"}},
        {6, 3, {"1.9111", "2.7833", "2.0951", "2.7678"}},
    };
    return lines;
}

}  // namespace

std::string CAboutDlg::VersionText() {
    return plat::sys::FormatC(plat::ui::ShownText("Morvane，%s 版").c_str(), plat::sys::ProjectVersion());
}

bool CAboutDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    SetDlgItemText(kVersionId, VersionText());
    return true;
}

std::string CDlgLineFileLookUp::SampleText() {
    // The column titles in the language shown; the numbers are the file's.
    std::string text = plat::ui::ShownText("序号") + "\t" + plat::ui::ShownText("材料号") + "\t" +
                       plat::ui::ShownText("x坐标") + "\t" + plat::ui::ShownText("y坐标");
    bool first = true;
    for (const Polyline& line : SamplePolylines()) {
        // With the break that starts every row, this puts one blank line between polylines, while
        // the first polyline follows the titles directly.
        if (!first) text += "\r\n";
        first = false;
        for (std::size_t i = 0; i + 1 < line.points.size(); i += 2) {
            text += "\r\n";
            // Only a polyline's first row carries number and material. Later rows start with a tab
            // instead, which together with the next one leaves two empty columns and keeps x in
            // the third.
            text += i == 0 ? std::to_string(line.number) + "\t" + std::to_string(line.material) : "\t";
            text += std::string("\t") + line.points[i] + "\t" + line.points[i + 1];
        }
    }
    return text;
}

bool CDlgLineFileLookUp::OnInitDialog() {
    Dialog::OnInitDialog();
    SetDlgItemText(kTextId, SampleText());
    return true;
}
