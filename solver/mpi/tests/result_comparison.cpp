/*
 * Compares result files number by number, with a tolerance relative to the largest expected value
 * of the same quantity, and collects the differences as text instead of stopping at the first.
 * Lines are split into words, numbers are paired and given a field from the header, scales are
 * gathered from the expected side, and only then are the pairs checked. A folder comparison shares
 * its scales across all files. Two separate helpers mask the numbers in a text or extract them
 * from chosen lines.
 */
#include "result_comparison.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace tirn::testing {

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    // Binary mode leaves line ends as they are; a carriage return at the end later counts as white
    // space when the line is split. A file that does not open gives no lines, like an empty one.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool AsNumber(const std::string& token, double& value)
{
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    // The whole token must be consumed, so "12" is a number and "12mm" is a word. The value is
    // written even when the answer is false.
    return !token.empty() && end == token.c_str() + token.size();
}

std::vector<std::string> Words(const std::string& line)
{
    std::string spaced = line;
    // Separators become blanks, so VARIABLES = "X","Y" gives the three words VARIABLES, X and Y.
    // An empty entry between two commas leaves no word.
    std::replace_if(spaced.begin(), spaced.end(), [](char c) { return c == ',' || c == '"' || c == '='; }, ' ');
    std::istringstream in(spaced);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The quantity a column name stands for; names of no known quantity are a
// field of their own.
std::string FieldOf(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Patterns must match the whole lower-case name: DISP-X, disp_x and dx are all displacement.
    // Components of one quantity thus share a scale, and a tiny shear stress is measured against
    // the largest stress.
    static const std::regex displacement("disp[-_]?[xyz]?|d[xyz]");
    static const std::regex stress("s[xyz123]|sxy|syz|szx");
    static const std::regex strain("e[xyz]");
    static const std::regex force("f[xyz]");
    if (std::regex_match(name, displacement))
        return "displacement";
    if (std::regex_match(name, stress))
        return "stress";
    if (std::regex_match(name, strain))
        return "strain";
    if (std::regex_match(name, force))
        return "force";
    return "column " + name;
}

// The header: the first line whose words are mostly not numbers and that
// names several columns ("VARIABLES = X, Y, ..." or "Steps ex Sx ...").
std::vector<std::string> HeaderNames(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        const std::string first = words[0];
        // The keyword is no column; left in, it would shift the names against the values.
        if (first == "VARIABLES" || first == "variable")
            words.erase(words.begin());
        double value = 0.0;
        const auto names = std::count_if(words.begin(), words.end(), [&](const auto& w) { return !AsNumber(w, value); });
        if (names >= 3 && names == static_cast<long>(words.size()))
            return words;
        // Only the first line that has words is judged. If it holds a number or fewer than three
        // names, the file counts as having no header.
        return {};
    }
    return {};
}

// The field of column `column` of a line of `count` words: header names
// align with the last columns of a row (element and node ids come first).
std::string FieldOfColumn(const std::vector<std::string>& header, std::size_t column, std::size_t count)
{
    // Without names the first column keeps a scale of its own, so large values there do not loosen
    // the tolerance of the others.
    if (header.empty())
        return column == 0 ? "first column" : "values";
    // With 5 words under 3 names the offset is 2, so column 3 takes name 1 and column 4 takes name
    // 2.
    if (count >= header.size() && column >= count - header.size())
        return FieldOf(header[column - (count - header.size())]);
    if (column < header.size())
        return FieldOf(header[column]);
    return "column " + std::to_string(column);
}

bool Skipped(const std::string& line, const std::vector<std::string>& prefixes)
{
    // A match counts only at the start of the line. An empty prefix would skip every line.
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const auto& p) { return line.rfind(p, 0) == 0; });
}

}  // namespace

namespace {

struct NumberPair {
    std::size_t line;
    std::string field;
    double expected, actual;
};

// The numbers of one file side by side with their fields; words that differ
// and lines that do not match go to `problems`.
std::vector<NumberPair> PairNumbers(const std::filesystem::path& expected, const std::filesystem::path& actual,
                                    const std::vector<std::string>& skippedPrefixes,
                                    std::vector<std::string>& problems)
{
    const std::string name = expected.filename().string();
    std::vector<std::string> a = ReadLines(expected), b = ReadLines(actual);
    const auto drop = [&](std::vector<std::string>& lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const auto& l) { return Skipped(l, skippedPrefixes); }),
                    lines.end());
    };
    // Dropping comes before the counts are compared, so the two files may differ in how many
    // skipped lines they have.
    drop(a);
    drop(b);
    if (a.size() != b.size()) {
        problems.push_back(name + ": " + std::to_string(b.size()) + " lines, expected " + std::to_string(a.size()));
        // Lines are paired by position, so with unequal counts a comparison would only produce
        // follow-on differences.
        return {};
    }
    const std::vector<std::string> header = HeaderNames(a);
    std::vector<NumberPair> pairs;
    for (std::size_t l = 0; l < a.size(); ++l) {
        const std::vector<std::string> wa = Words(a[l]), wb = Words(b[l]);
        if (wa.size() != wb.size()) {
            problems.push_back(name + " line " + std::to_string(l + 1) + ": \"" + b[l] + "\", expected \"" + a[l] + "\"");
            continue;
        }
        for (std::size_t c = 0; c < wa.size(); ++c) {
            double x = 0.0, y = 0.0;
            // Two numbers are paired whatever their spelling, so 1.0 and 1e0 agree. If either side
            // is not a number, the texts must be identical.
            if (AsNumber(wa[c], x) && AsNumber(wb[c], y)) {
                pairs.push_back({l, FieldOfColumn(header, c, wa.size()), x, y});
            } else if (wa[c] != wb[c]) {
                problems.push_back(name + " line " + std::to_string(l + 1) + ": \"" + wb[c] + "\", expected \"" +
                                   wa[c] + "\"");
            }
        }
    }
    return pairs;
}

using FieldScales = std::map<std::string, double>;

// Only expected values set the scale, so a wildly wrong actual value cannot widen its own
// tolerance. Repeated calls accumulate into the same map.
void AddScales(const std::vector<NumberPair>& pairs, FieldScales& scale)
{
    for (const NumberPair& p : pairs)
        scale[p.field] = std::max(scale[p.field], std::fabs(p.expected));
}

void CheckPairs(const std::string& name, const std::vector<NumberPair>& pairs, double relative,
                const FieldScales& scale, std::vector<std::string>& problems)
{
    std::set<std::string> reported;
    for (const NumberPair& p : pairs) {
        // Throws for an unknown field, so AddScales must have seen these pairs first.
        const double largest = scale.at(p.field);
        // With relative 1e-3 and a largest value of 200, a difference of 0.2 passes even where
        // 0.01 is expected. A field whose expected values are all zero allows no difference, and
        // NaN on either side is never close.
        const bool close = std::fabs(p.expected - p.actual) <= relative * largest;
        // Only the first failing number of each field is reported per file; the set is touched
        // only on a failure.
        if (!close && reported.insert(p.field).second) {
            std::ostringstream message;
            message << name << " line " << p.line + 1 << ", " << p.field << ": " << p.actual << ", expected "
                    << p.expected << " (field's largest " << largest << ")";
            problems.push_back(message.str());
        }
    }
}

}  // namespace

// Scales come from this one file alone. Problems are appended, so one list can serve several
// calls.
void CompareResultFile(const std::filesystem::path& expected, const std::filesystem::path& actual, double relative,
                       const std::vector<std::string>& skippedPrefixes, std::vector<std::string>& problems)
{
    const std::vector<NumberPair> pairs = PairNumbers(expected, actual, skippedPrefixes, problems);
    FieldScales scale;
    AddScales(pairs, scale);
    CheckPairs(expected.filename().string(), pairs, relative, scale, problems);
}

FolderDifference CompareDataFolders(const std::filesystem::path& expected, const std::filesystem::path& actual,
                                    double relative, const std::vector<std::string>& skippedPrefixes)
{
    FolderDifference difference;
    const auto names = [](const std::filesystem::path& folder) {
        // Sorted names make the report independent of the order in which the directory is read.
        // Subfolders are not entered.
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    };
    const std::set<std::string> a = names(expected), b = names(actual);
    for (const std::string& name : a)
        if (!b.count(name))
            difference.problems.push_back("missing: " + name);
    for (const std::string& name : b)
        if (!a.count(name))
            difference.problems.push_back("not expected: " + name);
    // A field's scale is its largest value in the whole run: a step whose
    // displacement is zero in one solver and rounding noise in the other agrees.
    std::map<std::string, std::vector<NumberPair>> pairsOf;
    FieldScales scale;
    for (const std::string& name : a) {
        if (!b.count(name))
            continue;
        pairsOf[name] = PairNumbers(expected / name, actual / name, skippedPrefixes, difference.problems);
        AddScales(pairsOf[name], scale);
    }
    // Checking waits until every common file has added to the scales; otherwise the tolerance of
    // an early file would depend on which files came before it.
    for (const auto& [name, pairs] : pairsOf)
        CheckPairs(name, pairs, relative, scale, difference.problems);
    return difference;
}

namespace {

const std::regex& NumberPattern()
{
    // Sign and exponent belong to the number, so -1.5E-03 is a single match, and a leading or
    // trailing decimal point is accepted.
    static const std::regex number("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?");
    return number;
}

}  // namespace

// "node 12: 3.5e-2" becomes "node #: #", so texts can be compared for wording alone.
std::string WithoutNumbers(const std::string& text)
{
    return std::regex_replace(text, NumberPattern(), "#");
}

std::vector<double> LineFigures(const std::string& text, const std::string& prefix)
{
    std::vector<double> figures;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        // The search covers the whole line, so digits within the prefix are returned too. Figures
        // of all matching lines follow one another in a single list, with no mark where a line
        // ends.
        for (std::sregex_iterator m(line.begin(), line.end(), NumberPattern()), end; m != end; ++m)
            figures.push_back(std::stod(m->str()));
    }
    return figures;
}

}  // namespace tirn::testing
