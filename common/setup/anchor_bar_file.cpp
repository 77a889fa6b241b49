/*
 * Turns the text of a bolt file into rows and, once the whole text has parsed, swaps them into a
 * data set. ReadAnchorBarFileInto loads the bytes, folds the line ends and hands the text to
 * ParseAnchorBarFile, which draws number after number from one NumberReader whose position is the
 * only state. The parse ends before the data set is touched, so a failed read leaves its stored
 * text and bolts as they were.
 */
#include "setup/anchor_bar_file.h"

#include <cctype>
#include <charconv>

#include "files/file_object.h"
#include "platform/system/text_file.h"
#include "setup/anchor_bar.h"

namespace {

// Formatted input over a text: white space skipped before each number, the
// number's longest valid beginning taken, the rest left for the next read.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : m_text(text) {}

    std::optional<long long> Int() {
        SkipSpace();
        std::size_t at = m_at;
        if (at < m_text.size() && (m_text[at] == '+' || m_text[at] == '-')) ++at;
        const std::size_t digits = at;
        while (at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[at]))) ++at;
        if (at == digits) return std::nullopt;
        const bool negative = m_text[m_at] == '-';
        long long value = 0;
        if (std::from_chars(m_text.data() + digits, m_text.data() + at, value).ec != std::errc()) {
            value = 1LL << 62;  // far beyond any count or kind
        }
        m_at = at;
        return negative ? -value : value;
    }

    std::optional<double> Double() {
        SkipSpace();
        const char* first = m_text.data() + m_at;
        const char* last = m_text.data() + m_text.size();
        // from_chars takes no leading '+'.
        const bool plus = first != last && *first == '+';
        double value = 0.0;
        const auto [end, error] = std::from_chars(first + (plus ? 1 : 0), last, value);
        if (end == first + (plus ? 1 : 0)) return std::nullopt;
        m_at = static_cast<std::size_t>(end - m_text.data());
        // A number such as 1e999 is consumed but yields nothing, which fails the parse.
        if (error == std::errc::result_out_of_range) return std::nullopt;
        return value;
    }

    std::size_t Remaining() const { return m_text.size() - m_at; }

private:
    void SkipSpace() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// Every number takes at least one character and a separator, so a count the
// rest of the text cannot hold is refused before anything is reserved.
bool CountsFit(long long kinds, long long bolts, std::size_t remaining) {
    if (kinds < 0 || bolts < 0 || kinds > (1LL << 40) || bolts > (1LL << 40)) return false;
    // One kind and one bolt make 3 + 8 = 11 numbers, at least 11 characters and 10 separators, so
    // 20 remaining characters pass and 19 do not. The 2^40 limits above keep these products within
    // long long.
    const long long numbers = kinds * 3 + bolts * 8;
    return numbers == 0 || numbers * 2 - 1 <= static_cast<long long>(remaining) + 1;
}

}  // namespace

std::optional<std::vector<AnchorBarFileRow>> ParseAnchorBarFile(std::string_view text) {
    NumberReader in(text);
    const std::optional<long long> kinds = in.Int();
    const std::optional<long long> bolts = in.Int();
    if (!kinds || !bolts || !CountsFit(*kinds, *bolts, in.Remaining())) return std::nullopt;
    std::vector<double> radii;
    radii.reserve(static_cast<std::size_t>(*kinds));
    for (long long k = 0; k < *kinds; ++k) {
        // Number and modulus must be readable, but only the radius is kept: a kind is known by its
        // row's position, whatever number the row carries.
        const std::optional<long long> number = in.Int();
        const std::optional<double> modulus = in.Double();
        const std::optional<double> radius = in.Double();
        if (!number || !modulus || !radius) return std::nullopt;
        radii.push_back(*radius);
    }
    std::vector<AnchorBarFileRow> rows;
    rows.reserve(static_cast<std::size_t>(*bolts));
    for (long long n = 0; n < *bolts; ++n) {
        const std::optional<long long> number = in.Int();
        const std::optional<long long> kind = in.Int();
        // Keeps the index kind - 1 inside radii: with 3 kinds, kind 3 takes radii[2], while 0 or 4
        // rejects the whole text.
        if (!number || !kind || *kind < 1 || *kind > *kinds) return std::nullopt;
        double xyz[6];
        for (double& value : xyz) {
            const std::optional<double> read = in.Double();
            if (!read) return std::nullopt;
            value = *read;
        }
        rows.push_back(AnchorBarFileRow{static_cast<int>(*kind), radii[static_cast<std::size_t>(*kind - 1)],
                                        MPoint3(xyz[0], xyz[1], xyz[2]), MPoint3(xyz[3], xyz[4], xyz[5])});
    }
    // The text "0 0" arrives here with no rows. That is a successful parse, and the caller then
    // clears the bolts.
    return rows;
}

std::string AnchorBarFileText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Drops just the CR directly before an LF: CR CR LF becomes CR LF, and a lone or final CR
        // stays.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text.push_back(bytes[i]);
    }
    return text;
}

AnchorBarFileRead ReadAnchorBarFileInto(const std::filesystem::path& path, CFileObject& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return AnchorBarFileRead::Missing;
    const std::optional<std::string> bytes = plat::sys::ReadWholeFile(path);
    if (!bytes) return AnchorBarFileRead::Missing;
    std::string text = AnchorBarFileText(*bytes);
    const std::optional<std::vector<AnchorBarFileRow>> rows = ParseAnchorBarFile(text);
    if (!rows) return AnchorBarFileRead::Malformed;
    file.SetAnchorFileInfo(std::move(text));
    CAnchorBarCollect& bolts = *file.GetAnchorBarCol();
    // Append names each bolt after the count held, so the old bolts must go first for the names to
    // start again from the beginning.
    bolts.Clear();
    for (const AnchorBarFileRow& row : *rows) {
        auto* bolt = new CAnchorBar(row.start, row.end, row.kind);
        bolt->SetRadius(row.radius);
        bolts.Append(bolt);
    }
    return AnchorBarFileRead::Read;
}
