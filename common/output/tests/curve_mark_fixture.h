#pragma once
// Curve charts on the sheet of a headless view: tables built from columns
// of values, charts created in the sheet's symbol segment, and readers of
// the geometry the chart drew.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/document.h"
#include "markup/kq_paper.h"
#include "output/kq_mark_curve_plotting.h"
#include "foundation/com_function.h"
#include "output/tests/output_fixture.h"
#include "platform/imaging/image.h"
#include "platform/scene/kit.h"

namespace output_test {

class CurveMarkFixture : public OutputFixture {
protected:
    using Column = std::pair<std::string, std::vector<double>>;
    using Point = plat::scene::Point;
    using Key = plat::scene::Key;

    CurveMarkFixture() { LoadDataSets({"plate.3dtirn"}); }

    static CCurveObject* Table(const std::vector<Column>& columns) {
        auto* table = new CCurveObject();
        int id = 0;
        for (const auto& [name, values] : columns) {
            auto* column = new CCurveData(id++, name);
            for (double v : values) column->AddData(v);
            column->InitCoord();
            table->Add(column);
        }
        return table;
    }
    // The load-displacement history of the solver's uniaxial compression.
    static CCurveObject* DispLoad() {
        return Table({{"ex", {0, 1.25e-5, 2.5e-5, 3.75e-5}},
                      {"Sx", {0, 0.625, 1.25, 1234.5}},
                      {"ey", {0, 5e-5, 1e-4, 1.5e-4}},
                      {"Sy", {0, 2.5, 5, 4}}});
    }

    Key SymbolKey() const { return document_.getModelView()->GetPaper()->GetSymbolKey(); }

    // A chart of the table's columns x and y, created on the sheet.
    std::unique_ptr<CKqMarkCurvePlotting> MakeChart(CCurveObject* table, const std::string& x = "ey",
                                                    const std::string& y = "Sy") {
        auto mark = std::make_unique<CKqMarkCurvePlotting>(&view_);
        plat::scene::Open_Segment_By_Key(SymbolKey());
        mark->BuildHoopsData();
        plat::scene::Close_Segment();
        mark->SetCurveObj(table);
        mark->SetXPrimary(mark->FindData(x));
        mark->SetYPrimary(mark->FindData(y));
        mark->Create();
        return mark;
    }

    // The points of the first polyline in the segment.
    static std::vector<Point> Polyline(Key segment) {
        std::vector<Point> points;
        if (!plat::scene::Open_Segment_By_Key(segment)) return points;
        plat::scene::Begin_Contents_Search(".", "polyline");
        std::string type;
        Key key = plat::scene::kNoKey;
        const bool found = plat::scene::Find_Contents(type, key);
        plat::scene::End_Contents_Search();
        plat::scene::Close_Segment();
        if (found) plat::scene::Show_Polyline(key, points);
        return points;
    }
    // Every line of the segment, as its two ends.
    static std::vector<std::pair<Point, Point>> Lines(Key segment) {
        std::vector<std::pair<Point, Point>> lines;
        if (!plat::scene::Open_Segment_By_Key(segment)) return lines;
        plat::scene::Begin_Contents_Search(".", "line");
        std::string type;
        Key key = plat::scene::kNoKey;
        std::vector<Key> keys;
        while (plat::scene::Find_Contents(type, key)) keys.push_back(key);
        plat::scene::End_Contents_Search();
        plat::scene::Close_Segment();
        for (Key line : keys) {
            Point a, b;
            if (plat::scene::Show_Line(line, a, b)) lines.emplace_back(a, b);
        }
        return lines;
    }
    // Pixels of the first palette colour (190, 75, 22), the first series'
    // line, within two pixels of the sheet point.
    int SeriesPixelsNear(const plat::img::Image& picture, const Point& sheetPoint) {
        const Point w = CComFunction::NoCamaraPtToWindowPt(sheetPoint);
        const int px = static_cast<int>((w.x + 1) / 2 * view_.GetWindowWidth());
        const int py = static_cast<int>((1 - w.y) / 2 * view_.GetWindowHeight());
        int count = 0;
        for (int y = py - 2; y <= py + 2; ++y) {
            for (int x = px - 2; x <= px + 2; ++x) {
                if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                const std::uint8_t* rgb = picture.Pixel(x, y);
                count += rgb[0] > 140 && rgb[1] < 120 && rgb[2] < 80;
            }
        }
        return count;
    }
    static int Count(Key segment, const char* types) {
        if (segment == plat::scene::kNoKey || !plat::scene::Open_Segment_By_Key(segment)) return 0;
        plat::scene::Begin_Contents_Search(".", types);
        int count = 0;
        plat::scene::Show_Contents_Count(count);
        plat::scene::End_Contents_Search();
        plat::scene::Close_Segment();
        return count;
    }
};

}  // namespace output_test
