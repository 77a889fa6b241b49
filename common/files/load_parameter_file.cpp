// loadparameter.txt: the solver's analysis mode, load stepping and output
// choices as one line of 36 right-aligned fields.
#include <system_error>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "mesh/solver_files.h"
#include "platform/system/numbers.h"
#include "platform/system/text_file.h"

namespace {

// The reader accepts only lines with this many values, so a field added to the writer has to be
// counted here too.
constexpr int kFieldCount = 36;
// A negative number in the " %.3e" form, such as " -1.000e-06", takes exactly 11 characters with
// its leading blank.
constexpr int kFieldWidth = 11;

std::string Field(const std::string& printed) { return SolverColumn(printed, kFieldWidth); }
std::string Exp(double value) { return Field(plat::sys::FormatC(" %.3e", value)); }
std::string Fixed(double value) { return Field(plat::sys::FormatC(" %f", value)); }
std::string Integer(int value) { return Field(plat::sys::FormatC(" %d", value)); }
std::string Flag(double value) { return Integer(value == 0.0 ? 0 : 1); }

// The first entry equal to 1 decides, so {0, 0, 1, 0} gives 2. A list of another size gives 0, and
// four entries with none set give 1.
int ChoiceCode(const std::vector<double>& choice) {
    if (choice.size() != 4) return 0;
    if (choice[0] == 1.0) return 1;
    if (choice[1] == 1.0) return 0;
    if (choice[2] == 1.0) return 2;
    if (choice[3] == 1.0) return 0;
    return 1;
}

}  // namespace

bool CFileObject::WriteLoadParameterFile() const {
    return WriteLoadParameterFile(CSystemConfig::GetInstance()->GetInputPath());
}

bool CFileObject::WriteLoadParameterFile(const std::filesystem::path& inputFolder) const {
    // Each default list stands in as a whole when the stored list has a different size; the two
    // are never mixed.
    std::vector<double> load{0, 0, 0, 0, 0, 0, -1e-6, 1000, 320, -1e-4, 10};
    std::vector<double> compute{1.0, 0.0, 1.0, 500};
    std::vector<double> output{0, 1, 1, 1, 0.0};
    if (m_loadControl.size() == load.size()) load = m_loadControl;
    if (m_computeControl.size() == compute.size()) compute = m_computeControl;
    if (m_outputControl.size() == output.size()) output = m_outputControl;
    const CTirnLoadCtrolData& scheme = m_loadCtrol;

    // Fields 1 to 13. Their order differs from that of the lists, and ReadLoadParameterFile picks
    // them by number, so both functions have to change together.
    std::string line = Exp(load[6]) + Exp(load[9]) + Fixed(1) + Fixed(0) + Fixed(compute[2]) +
                       Integer(TruncatedTowardZero(compute[3])) + Integer(TruncatedTowardZero(load[8])) +
                       Field(plat::sys::FormatC(" %0.3f", load[7])) + Integer(3) + Integer(TruncatedTowardZero(load[10])) +
                       Fixed(0.023) + Fixed(0.1383) + Fixed(0.8);
    // Fields 14 to 19 are the first six load values in order.
    for (int i = 0; i < 6; ++i) line += Exp(load[static_cast<std::size_t>(i)]);
    line += Fixed(0.002) + Fixed(0.004) + Integer(0) + Integer(ChoiceCode(m_choice));
    // A common load is written as mode 0, and the reader turns mode 0 back into m_commonLoad = 1.
    line += Integer(m_commonLoad != 0 ? 0 : scheme.m_nStressMode) + Integer(TruncatedTowardZero(scheme.m_dTotalSteps));
    // The first three become 0 or 1, while the fourth keeps its whole number, so 5 stays 5.
    line += Flag(output[0]) + Flag(output[1]) + Flag(output[2]) + Integer(TruncatedTowardZero(output[3])) + Fixed(output[4]);
    const bool threeD = Is3DMode() != 0;
    line += Exp(scheme.m_dSxx) + Exp(scheme.m_dSyy);
    // Fields 33 and 34 change places in a two-dimensional model; the reader makes the same
    // exchange.
    line += threeD ? Exp(scheme.m_dSzz) + Exp(scheme.m_dSxy) : Exp(scheme.m_dSxy) + Exp(scheme.m_dSzz);
    line += Exp(scheme.m_dSyz) + Exp(scheme.m_dSzx);
    return WriteSolverInputFile(inputFolder, "loadparameter.txt", line);
}

// Appends one number for each run of characters between blanks, so " 1.0  2" adds two values.
// Existing values stay in the vector.
void CFileObject::ParseData(const std::string& text, std::vector<double>& values) {
    std::size_t start = 0;
    while (start < text.size()) {
        start = text.find_first_not_of(" \t\r\n", start);
        if (start == std::string::npos) return;
        std::size_t end = text.find_first_of(" \t\r\n", start);
        // The last token may end with the text itself, without a blank after it.
        if (end == std::string::npos) end = text.size();
        values.push_back(CComFunction::atod_Tool(text.substr(start, end - start)));
        start = end;
    }
}

// A file that is absent or cannot be read leaves the present settings as they are. If several
// lines have the full number of fields, the last one wins.
void CFileObject::ReadLoadParameterFile(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path file = folder / "loadparameter.txt";
    if (!std::filesystem::is_regular_file(file, error)) return;
    std::optional<std::vector<std::string>> lines = plat::sys::ReadLines(file);
    if (!lines) return;
    for (const std::string& line : *lines) {
        std::vector<double> f;
        ParseData(line, f);
        if (f.size() != kFieldCount) continue;
        // f[n - 1] is field n of the file.
        const auto field = [&f](int n) { return f[static_cast<std::size_t>(n - 1)]; };
        CTirnLoadCtrolData& scheme = m_loadCtrol;
        scheme.m_dSxx = field(31);
        scheme.m_dSyy = field(32);
        scheme.m_dSzz = Is3DMode() ? field(33) : field(34);
        scheme.m_dSxy = Is3DMode() ? field(34) : field(33);
        scheme.m_dSyz = field(35);
        scheme.m_dSzx = field(36);
        m_outputControl = {static_cast<double>(TruncatedTowardZero(field(26))), static_cast<double>(TruncatedTowardZero(field(27))),
                           static_cast<double>(TruncatedTowardZero(field(28))), static_cast<double>(TruncatedTowardZero(field(29))),
                           field(30)};
        // Puts the fields back at the writer's positions: field 1 returns to index 6, field 8 to
        // 7, field 7 to 8, field 2 to 9 and field 10 to 10.
        m_loadControl = {field(14), field(15), field(16), field(17), field(18), field(19),
                         field(1),  field(8),  static_cast<double>(TruncatedTowardZero(field(7))),
                         field(2),  static_cast<double>(TruncatedTowardZero(field(10)))};
        // The first two entries are not in the file, so they come back as 0.
        m_computeControl = {0.0, 0.0, field(5), static_cast<double>(TruncatedTowardZero(field(6)))};
        scheme.m_nStressMode = TruncatedTowardZero(field(24));
        m_commonLoad = scheme.m_nStressMode == 0 ? 1 : 0;
        scheme.m_dTotalSteps = TruncatedTowardZero(field(25));
        // The code keeps less than the list: a choice with only its fourth entry set is written as
        // 0 and comes back with the second one set.
        switch (TruncatedTowardZero(field(23))) {
            case 1: m_choice = {1, 0, 0, 0}; break;
            case 2: m_choice = {0, 0, 1, 0}; break;
            default: m_choice = {0, 1, 0, 0}; break;
        }
    }
}
