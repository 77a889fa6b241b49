#include "files/text_scan.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/system/encoding.h"

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view SkipWhiteSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    return text.substr(i);
}

// Drops the '+' that atof accepts and from_chars does not; keeps a '-'.
std::string_view DropPlusSign(std::string_view text) {
    if (!text.empty() && text[0] == '+' && (text.size() == 1 || text[1] != '-')) return text.substr(1);
    return text;
}

}  // namespace

bool CTextScan::Load(const std::filesystem::path& path) {
    m_text.clear();
    m_position = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return false;
    m_text.resize(static_cast<std::size_t>(size));
    in.read(m_text.data(), static_cast<std::streamsize>(size));
    m_text.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

void CTextScan::Assign(std::string text) {
    m_text = std::move(text);
    m_position = 0;
}

void CTextScan::DropUnterminatedLastLine() {
    const std::size_t lastFeed = m_text.rfind('\n');
    m_text.resize(lastFeed == std::string::npos ? 0 : lastFeed + 1);
    m_position = std::min(m_position, m_text.size());
}

bool CTextScan::NextLine(std::string_view& line) {
    if (m_position >= m_text.size()) return false;
    const char* begin = m_text.data() + m_position;
    const std::size_t left = m_text.size() - m_position;
    const void* feed = std::memchr(begin, '\n', left);
    std::size_t length = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - begin) : left;
    m_position += feed ? length + 1 : length;
    if (length > 0 && begin[length - 1] == '\r') --length;
    line = std::string_view(begin, length);
    return true;
}

namespace {

template <bool kTabSeparates>
bool CutToken(std::string_view& rest, std::string_view& token) {
    const char* at = rest.data();
    const char* const end = at + rest.size();
    auto separates = [](char c) { return c == ' ' || (kTabSeparates && c == '\t'); };
    while (at != end && separates(*at)) ++at;
    if (at == end) {
        rest = {};
        return false;
    }
    const char* const start = at;
    while (at != end && !separates(*at)) ++at;
    token = std::string_view(start, static_cast<std::size_t>(at - start));
    rest = std::string_view(at, static_cast<std::size_t>(end - at));
    return true;
}

}  // namespace

bool NextToken(std::string_view& rest, std::string_view& token, bool tabSeparates) {
    return tabSeparates ? CutToken<true>(rest, token) : CutToken<false>(rest, token);
}

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Appends the decimal digits at `at` to `digits` (wrapping as digit after
// digit would) and returns their end. Millions of numbers of a result file
// have six or seven digits in a row: eight bytes are looked at together,
// their leading digits found and converted at once.
const char* AppendDigits(const char* at, const char* end, std::uint64_t& digits) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0ull, kZeros = 0x3030303030303030ull;
        while (end - at >= 8) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, at, sizeof chunk);
            // A byte is a digit when its high half is 3 and stays 3 with 6 added
            // (a byte's carry only reaches bytes after a non-digit).
            const std::uint64_t notDigits = ((chunk & kHighHalves) ^ kZeros) |
                                            (((chunk + 0x0606060606060606ull) & kHighHalves) ^ kZeros);
            const int count = notDigits == 0 ? 8 : __builtin_ctzll(notDigits) / 8;
            if (count == 0) return at;
            // The digits to the top bytes, zeros before them; a borrow of the
            // subtraction starts at a non-digit and leaves with the shift.
            std::uint64_t value = (chunk - kZeros) << (8 * (8 - count));
            value = value * 10 + (value >> 8);
            value = (((value & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
                     (((value >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
                    32;
            digits = digits * kPowersOfTen[count] + value;
            at += count;
            if (count < 8) return at;
        }
    }
    while (at != end && IsDigit(*at)) digits = digits * 10 + static_cast<std::uint64_t>(*at++ - '0');
    return at;
}

// The numbers the solver writes ("%e": "-1.234560e+05"), whole numbers and
// most others of a result file, converted without from_chars: when the
// digits make a whole number below 10^15 and the power of ten is exact, one
// multiplication or division rounds once, to the very double from_chars
// gives. The end of the number; null, with nothing decided, for any other
// form (the general conversion takes it then).
const char* ScanShortDecimal(const char* at, const char* end, double& value) {
    const bool negative = at != end && *at == '-';
    at += negative ? 1 : 0;
    const char* const first = at;
    std::uint64_t digits = 0;
    at = AppendDigits(at, end, digits);
    long count = at - first, exponent = 0;
    if (at != end && *at == '.') {
        const char* const fraction = ++at;
        at = AppendDigits(at, end, digits);
        exponent = fraction - at;
        count -= exponent;
    }
    constexpr long kMostDigits = 15;
    if (count == 0 || count > kMostDigits) return nullptr;
    if (at != end && (*at == 'e' || *at == 'E')) {
        const bool down = ++at != end && *at == '-';
        if (at != end && (*at == '-' || *at == '+')) ++at;
        const char* const power = at;
        long written = 0;
        constexpr long kMostPowerDigits = 3;
        while (at != end && IsDigit(*at) && at - power < kMostPowerDigits) written = written * 10 + (*at++ - '0');
        if (at == power || (at != end && IsDigit(*at))) return nullptr;
        exponent += down ? -written : written;
    }
    constexpr long kLargestExactPower = 22;
    if (exponent < -kLargestExactPower || exponent > kLargestExactPower) return nullptr;
    const double whole = static_cast<double>(digits);
    const double magnitude = exponent < 0 ? whole / kExactPowersOfTen[-exponent] : whole * kExactPowersOfTen[exponent];
    value = negative ? -magnitude : magnitude;
    return at;
}

}  // namespace

bool TryScanDouble(std::string_view text, double& value) {
    const std::string_view number = DropPlusSign(SkipWhiteSpace(text));
    const char* const numberEnd = number.data() + number.size();
    if (ScanShortDecimal(number.data(), numberEnd, value) == numberEnd) return true;
    value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large gives infinity and too small zero, as atof does.
        const std::string copy(number.substr(0, static_cast<std::size_t>(end - number.data())));
        value = std::strtod(copy.c_str(), nullptr);
        return true;
    }
    if (error != std::errc()) value = 0.0;
    return error == std::errc();
}

bool ScanNumberRow(std::string_view row, std::vector<double>& values) {
    const char* at = row.data();
    const char* const end = at + row.size();
    while (true) {
        while (at != end && *at == ' ') ++at;
        if (at == end) return true;
        double value = 0.0;
        const char* const after = ScanShortDecimal(at, end, value);
        if (after != nullptr && (after == end || *after == ' ')) {
            at = after;
        } else {
            const char* const start = at;
            while (at != end && *at != ' ') ++at;
            const bool number = TryScanDouble(std::string_view(start, static_cast<std::size_t>(at - start)), value);
            values.push_back(value);
            if (!number) return false;
            continue;
        }
        values.push_back(value);
    }
}

double ScanDouble(std::string_view text) {
    double value = 0.0;
    TryScanDouble(text, value);
    return value;
}

namespace {

// The integer at the start of the number and where it ends; false when
// there is none.
bool ScanLeadingInt(std::string_view number, int& value, const char*& end) {
    long long wide = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), wide);
    end = result.ptr;
    if (result.ec == std::errc::result_out_of_range) {
        value = !number.empty() && number[0] == '-' ? INT_MIN : INT_MAX;
        return true;
    }
    value = result.ec == std::errc() ? static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX)) : 0;
    return result.ec == std::errc();
}

}  // namespace

bool TryScanInt(std::string_view text, int& value) {
    // Node numbers, millions of them in a large file: nine digits at most
    // always fit.
    constexpr std::size_t kAlwaysFitting = 9;
    if (!text.empty() && text.size() <= kAlwaysFitting && std::all_of(text.begin(), text.end(), IsDigit)) {
        value = 0;
        for (char c : text) value = value * 10 + (c - '0');
        return true;
    }
    const char* end = nullptr;
    return ScanLeadingInt(DropPlusSign(SkipWhiteSpace(text)), value, end);
}

int ScanInt(std::string_view text) {
    int value = 0;
    TryScanInt(text, value);
    return value;
}

bool ScanFieldInt(std::string_view field, int& value) {
    const std::string_view number = DropPlusSign(TrimBlanks(field));
    const char* end = nullptr;
    if (!ScanLeadingInt(number, value, end)) return false;
    if (end == number.data() + number.size()) return true;
    value = 0;
    return false;
}

int TruncateToInt(double value) {
    value = std::trunc(value);
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int ScanTruncatedCount(std::string_view text) { return TruncateToInt(ScanDouble(text)); }

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

namespace {

bool IsValidGbk(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) continue;
        if (lead == 0x80 || lead == 0xFF || i + 1 == text.size()) return false;
        const auto trail = static_cast<unsigned char>(text[++i]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
    }
    return true;
}

// Chinese in UTF-8 takes three bytes a character.
bool HasThreeByteSequence(std::string_view text) {
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xF0) == 0xE0) return true;
    }
    return false;
}

}  // namespace

std::string DecodeName(std::string_view text) {
    const bool utf8 = plat::sys::IsValidUtf8(text);
    // Short GBK names may also be valid UTF-8 (two-byte Latin or Greek
    // letters); the system's files are GBK, so such names are taken as GBK.
    if (utf8 && (!IsValidGbk(text) || HasThreeByteSequence(text))) return std::string(text);
    return plat::sys::GbkToUtf8(text);
}
