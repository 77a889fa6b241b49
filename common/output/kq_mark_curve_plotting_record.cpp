// The curve chart as a project file keeps it: its segment holds only the
// base parameters, so the record carries what the user built — the table,
// the columns chosen, the series' names and styles, the title and the
// axis titles, the background and the axis numbers' font, the canvas where it was left —
// and the chart is drawn again from it.
#include <cstdio>
#include <sstream>

#include "output/curve_table_reader.h"
#include "output/kq_mark_curve_plotting.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_object.h"

namespace scene = plat::scene;

namespace {

// A free text on one line of the record.
std::string Escaped(const std::string& text) {
    // Doubling the backslash keeps a typed backslash followed by n apart from a real line break.
    // Without the escapes for line breaks, a two-line title would split the record line, and its
    // second half would be read as a new keyword.
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

// Reverses Escaped. A backslash with nothing after it is kept as it stands, and one before a
// character other than n or r is dropped while that character stays, which is how a doubled
// backslash becomes one again.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Stepping over the escaped character here means the second backslash of a pair can't
        // start another escape: two backslashes and an n give one backslash and a plain n.
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Every digit a double needs to read back equal.
std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// A column that was not chosen is written as nothing after its keyword, and the reader then leaves
// its name empty.
std::string Name(const CCurveData* column) { return column != nullptr ? column->GetName() : std::string(); }

// The rest of the line after its keyword and one blank.
std::string RestOf(const std::string& line, const std::string& keyword) {
    // Cutting by length rather than reading words keeps the blanks inside the text. For "title A"
    // the size 7 exceeds 6, so the text starts at index 6; "title " has size 6 and gives an empty
    // string.
    return line.size() > keyword.size() + 1 ? line.substr(keyword.size() + 1) : std::string();
}

}  // namespace

// Gives an empty string for a chart without a segment or a data object. Each line starts with a
// keyword that CreateFromRecord branches on, so a keyword changed here must change there too.
std::string CKqMarkCurvePlotting::ProjectRecord() {
    if (m_key == scene::kNoKey || m_pCurveObj == nullptr) return {};
    std::ostringstream out;
    out << "canvas";
    for (const HPoint& corner : m_CanvasPoints) out << ' ' << Number(corner.x) << ' ' << Number(corner.y) << ' ' << Number(corner.z);
    out << "\nmatrix";
    for (float value : MarkMatrix()) out << ' ' << Number(value);
    out << "\ntitle " << Escaped(m_pTitleTextProp->GetValue()) << "\ntitleshown " << m_pTitleShowProp->GetValue()
        << "\nxtitle " << Escaped(m_pXTitleProp->GetValue()) << "\nytitle " << Escaped(m_pYTitleProp->GetValue())
        << "\nbackground " << Number(m_pBackColorProp->GetR()) << ' ' << Number(m_pBackColorProp->GetG()) << ' '
        << Number(m_pBackColorProp->GetB()) << "\ntransparency " << Number(m_pTransparencyProp->GetValue())
        << "\naxisfont " << m_pAixsFontProp->GetValue() << "\naxisheight " << m_pAixsFontHightProp->GetValue()
        << "\nsymbols " << (m_bSymboFill ? 1 : 0) << ' ' << Number(m_SymboSize) << "\nx " << Name(m_pXPrimary)
        << "\ny " << Name(m_pYPrimary) << "\nsecond " << Name(m_pYSecondary) << '\n';
    // A pair with a missing column leaves fewer than two names on its line, so the reader's
    // two-name read fails and the pair is dropped.
    for (std::size_t k = 0; k < m_XSecondaryX.size() && k < m_XSecondaryY.size(); ++k) {
        out << "pair " << Name(m_XSecondaryX[k]) << ' ' << Name(m_XSecondaryY[k]) << '\n';
    }
    // Lines follow the order of m_CurveNames, and the reader applies them by position. A series
    // without a stored style is written with the getters' fallbacks. The name stands last because
    // it may hold blanks, as in "series 1 255 0 0 2 0 Flow rate".
    for (int i = 0; i < static_cast<int>(m_CurveNames.size()); ++i) {
        const HPoint colour = GetCurveColor(i);
        const auto k = static_cast<std::size_t>(i);
        out << "series " << (GetCurveVisible(i) ? 1 : 0) << ' ' << Number(colour.x) << ' ' << Number(colour.y) << ' '
            << Number(colour.z) << ' ' << Number(GetLegendWidth(i)) << ' '
            << (k < m_CurveSymbols.size() ? m_CurveSymbols[k] : 0) << ' ' << Escaped(m_CurveNames[k]) << '\n';
    }
    // The table last, as the draw-curve reader reads it.
    out << "table\n";
    // The shortest column sets the number of rows, since each row needs a value from every column:
    // columns of 5 and 3 values give 3 rows. The first column assigns the count, because a minimum
    // taken against the starting 0 would stay 0.
    std::size_t rows = 0;
    bool first = true;
    for (const CCurveData* column : m_pCurveObj->GetDatas()) {
        out << (first ? "" : " ") << column->GetName();
        rows = first ? column->GetDatas().size() : std::min(rows, column->GetDatas().size());
        first = false;
    }
    out << '\n';
    for (std::size_t r = 0; r < rows; ++r) {
        first = true;
        for (const CCurveData* column : m_pCurveObj->GetDatas()) {
            out << (first ? "" : " ") << Number(column->GetDatas()[r]);
            first = false;
        }
        out << '\n';
    }
    return out.str();
}

// Returns 1 once the chart is built, 0 when this object already has a segment or the record yields
// no table columns. Texts and plain settings go into the properties while the lines are read;
// columns, series styles, canvas and matrix wait in locals until the table is complete.
int CKqMarkCurvePlotting::CreateFromRecord(const std::string& record) {
    if (m_key != scene::kNoKey) return 0;
    std::istringstream in(record);
    std::string line;
    std::array<HPoint, 4> corners{};
    scene::Matrix matrix{};
    bool hasCorners = false, hasMatrix = false;
    std::string x, y, second;
    std::vector<std::pair<std::string, std::string>> pairs;
    struct Style {
        bool visible;
        HPoint colour;
        float width;
        int symbol;
        std::string name;
    };
    std::vector<Style> styles;
    auto table = std::make_unique<CCurveObject>();
    while (std::getline(in, line)) {
        // Each line has its own stream, so a value that can't be read spoils that line alone, and
        // the setting it names keeps its current value.
        std::istringstream fields(line);
        std::string keyword;
        fields >> keyword;
        if (keyword == "canvas") {
            hasCorners = true;
            // The first failed read clears the flag and stops further reads, so a half-read canvas
            // is never applied.
            for (HPoint& corner : corners) hasCorners = hasCorners && static_cast<bool>(fields >> corner.x >> corner.y >> corner.z);
        } else if (keyword == "matrix") {
            hasMatrix = true;
            for (float& value : matrix) hasMatrix = hasMatrix && static_cast<bool>(fields >> value);
        } else if (keyword == "title") {
            m_pTitleTextProp->SetValue(Unescaped(RestOf(line, keyword)));
        } else if (keyword == "xtitle" || keyword == "ytitle") {
            (keyword == "xtitle" ? m_pXTitleProp : m_pYTitleProp)->SetValue(Unescaped(RestOf(line, keyword)));
        } else if (keyword == "titleshown") {
            int shown = 0;
            if (fields >> shown) m_pTitleShowProp->SetValue(shown);
        } else if (keyword == "background") {
            float r = 1, g = 1, b = 1;
            if (fields >> r >> g >> b) m_pBackColorProp->SetValue(r, g, b);
        } else if (keyword == "transparency") {
            float value = 0;
            if (fields >> value) m_pTransparencyProp->SetValue(value);
        } else if (keyword == "axisfont") {
            int font = 0;
            if (fields >> font) m_pAixsFontProp->SetValue(font);
        } else if (keyword == "axisheight") {
            int height = 0;
            if (fields >> height) m_pAixsFontHightProp->SetValue(height);
        } else if (keyword == "symbols") {
            int fill = 0;
            float size = 2;
            if (fields >> fill >> size) m_bSymboFill = fill != 0, m_SymboSize = size;
        } else if (keyword == "x" || keyword == "y" || keyword == "second") {
            std::string name;
            fields >> name;
            (keyword == "x" ? x : keyword == "y" ? y : second) = name;
        } else if (keyword == "pair") {
            std::string a, b;
            if (fields >> a >> b) pairs.emplace_back(a, b);
        } else if (keyword == "series") {
            Style style{};
            int visible = 1;
            if (!(fields >> visible >> style.colour.x >> style.colour.y >> style.colour.z >> style.width >> style.symbol)) continue;
            style.visible = visible != 0;
            std::string name;
            // Skipping the blank after the symbol number and then taking the rest of the line
            // keeps a name of several words whole.
            std::getline(fields >> std::ws, name);
            style.name = Unescaped(name);
            styles.push_back(style);
        } else if (keyword == "table") {
            // This branch reads on from the record itself until its end, which is why the table
            // must be the last entry: a keyword line after it would be taken for a row. The first
            // line that isn't empty is the header.
            CCurveTableReader reader(*table);
            bool header = true;
            while (std::getline(in, line)) {
                if (line.empty()) continue;
                if (header) {
                    reader.ReadTableHeader(line);
                } else {
                    reader.ReadTableRow(line);
                }
                header = false;
            }
            for (CCurveData* column : table->GetDatas()) column->InitCoord();
        }
    }
    if (table->GetDatas().empty()) return 0;
    BuildHoopsData();
    // FindData searches the chart's data object, so the table is handed over, and its ownership
    // given up here, before any column is looked up by name.
    SetCurveObj(table.release());
    SetXPrimary(FindData(x));
    SetYPrimary(FindData(y));
    // Set after the X column, which goes into this series' key, and before SetXSecondary, which
    // keeps the last name and key for the second Y column only when that column is already set.
    SetYSecondary(FindData(second));
    std::vector<CCurveData*> xs, ys;
    for (const auto& [a, b] : pairs) {
        // A pair is dropped whole when either name is not in the table, so that xs and ys stay
        // aligned.
        if (FindData(a) == nullptr || FindData(b) == nullptr) continue;
        xs.push_back(FindData(a));
        ys.push_back(FindData(b));
    }
    SetXSecondary(xs, ys);
    // The style edits below return without effect for a series that has no line and legend
    // segments, so drawing has to come before them.
    Create();
    Save();
    for (int i = 0; i < static_cast<int>(styles.size()); ++i) {
        const Style& style = styles[static_cast<std::size_t>(i)];
        ModifyCurveName(i, style.name);
        // Red goes into the low byte, green into the next and blue into the third, as
        // ModifyCurveColor unpacks them: 255, 128, 0 becomes 0x0080FF. A component above 255 would
        // spill into its neighbour.
        ModifyCurveColor(i, static_cast<unsigned long>(style.colour.x) | static_cast<unsigned long>(style.colour.y) << 8 |
                                static_cast<unsigned long>(style.colour.z) << 16);
        ModfiyCurveLineWidth(i, style.width);
        // The symbols on the curve take the series colour at the moment they are drawn, so the
        // colour must already be set.
        ModifyCurveStytle(i, style.symbol);
        ModifyCurveVisible(i, style.visible);
    }
    // The canvas where the user left it: laid out as after a handle drag.
    if (hasCorners) {
        m_CanvasPoints = corners;
        UpdateCurveObject(0, 0, 0);
    }
    if (hasMatrix && scene::Open_Segment_By_Key(m_key)) {
        scene::Set_Modelling_Matrix(matrix);
        scene::Close_Segment();
    }
    return 1;
}
