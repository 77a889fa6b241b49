/*
 * Stores excavation groups as parallel columns and converts them to text and back. Text enters
 * through ReadKWText, ParseKWText and AppendKWText; it leaves through GetKWText, which serves both
 * the edit text and the solver file. Counts and codes stay doubles in memory and are cut to
 * integers when compared or printed. Row code indexes the four vectors of a group together, so
 * they must keep equal length; code that fills them directly has to keep this too.
 */
#include "setup/tirn_load_ctrol_data.h"

#include <cmath>
#include <system_error>

#include "display/ui_setting.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "mesh/solver_files.h"
#include "platform/system/numbers.h"
#include "platform/system/text_file.h"

namespace {

std::string ShortFixed(double value) {
    std::string text = plat::sys::FormatC("%f", value);
    CComFunction::AdjustStrvalue(text);
    // A tiny negative such as -0.0000001 comes out of %f as -0.000000; if the adjusted text is
    // then -0, the sign is dropped so that a zero carries none.
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

// The tests run before the cast because converting NaN or an out-of-range double to int is
// undefined in C++. 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
int TruncatedTowardZero(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

void CtrolDataKW::AppendRow(double material, double axis, double start, double stepLength) {
    m_vecMaterial.push_back(material);
    m_vecAxis.push_back(axis);
    m_vecStart.push_back(start);
    m_vecStepLength.push_back(stepLength);
}

void CtrolDataKW::Copy(const CtrolDataKW* other) {
    if (!other || other == this) return;
    *this = *other;
}

bool CtrolDataKW::Compare(const CtrolDataKW* other) const {
    if (!other || TruncatedTowardZero(m_dStepCount) != TruncatedTowardZero(other->m_dStepCount)) return false;
    // The row counts must agree before the lambdas run, because they index b by the size of a.
    if (m_vecMaterial.size() != other->m_vecMaterial.size()) return false;
    const auto sameWhole = [](const std::vector<double>& a, const std::vector<double>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (TruncatedTowardZero(a[i]) != TruncatedTowardZero(b[i])) return false;
        return true;
    };
    // A change the file would carry (1.2 to 1.7) is a change; one beyond its
    // six decimals is not.
    const auto sameFixed = [](const std::vector<double>& a, const std::vector<double>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (ShortFixed(a[i]) != ShortFixed(b[i])) return false;
        return true;
    };
    // Materials 1.2 and 1.7 count as equal here because both are cut to 1, while starts 1.2 and
    // 1.7 differ.
    return sameWhole(m_vecMaterial, other->m_vecMaterial) && sameWhole(m_vecAxis, other->m_vecAxis) &&
           sameFixed(m_vecStart, other->m_vecStart) && sameFixed(m_vecStepLength, other->m_vecStepLength);
}

void CtrolDataKW::CopyLastGroup() {
    // Calling back() on an empty vector is undefined, so a group without rows leaves here.
    if (m_vecMaterial.empty()) return;
    // AppendRow takes its doubles by value, so the copies exist before push_back can reallocate
    // the columns.
    AppendRow(m_vecMaterial.back(), m_vecAxis.back(), m_vecStart.back(), m_vecStepLength.back());
}

void CtrolDataKW::Delete(int row) {
    if (row < 0 || row >= GetRowCount()) return;
    m_vecMaterial.erase(m_vecMaterial.begin() + row);
    m_vecAxis.erase(m_vecAxis.begin() + row);
    m_vecStart.erase(m_vecStart.begin() + row);
    m_vecStepLength.erase(m_vecStepLength.begin() + row);
}

// The default member initializers, m_strSection among them, have run before this body, so
// readUISetting already has its section name.
CTirnLoadCtrolData::CTirnLoadCtrolData() { readUISetting(); }

void CTirnLoadCtrolData::readUISetting() {
    const auto stress = [this](const char* key) {
        return CComFunction::atod_Tool(GetUISettingString(m_strSection, key, ""));
    };
    m_dSxx = stress("SXX");
    m_dSyy = stress("SYY");
    m_dSzz = stress("SZZ");
    m_dSxy = stress("SXY");
    m_dSzx = stress("SYZ_1");
    m_dSyz = stress("SYZ_2");
}

void CTirnLoadCtrolData::AppendKWData(const CtrolDataKW* group) {
    if (!group) return;
    // Each group has its own allocation: a pointer from GetKWDataByIndex survives growth of the
    // list and dies when its group is erased or cleared. The caller keeps its own object.
    m_vecKWData.push_back(std::make_unique<CtrolDataKW>(*group));
}

// The pointer is borrowed, and the group can be changed through it even when the scheme is const.
CtrolDataKW* CTirnLoadCtrolData::GetKWDataByIndex(int index) const {
    if (index < 0 || index >= GetKWDataCount()) return nullptr;
    return m_vecKWData[static_cast<std::size_t>(index)].get();
}

int CTirnLoadCtrolData::GetKWDataZSCount(int index) const {
    if (index < 1 || index >= GetKWDataCount()) return 0;
    return m_vecKWData[static_cast<std::size_t>(index)]->GetRowCount();
}

long CTirnLoadCtrolData::CopyKwLastGroupDateByIndex(int index) {
    CtrolDataKW* group = GetKWDataByIndex(index);
    if (!group) return 0;
    group->CopyLastGroup();
    return 1;
}

long CTirnLoadCtrolData::DeleteKwGroupDateByIndex(int index, int row) {
    CtrolDataKW* group = GetKWDataByIndex(index);
    // Delete ignores a bad row silently, so the row is tested here as well to let the return value
    // tell the difference.
    if (!group || row < 0 || row >= group->GetRowCount()) return 0;
    group->Delete(row);
    return 1;
}

void CTirnLoadCtrolData::DeleteKWDataByIndex(int index) {
    if (!GetKWDataByIndex(index)) return;
    m_vecKWData.erase(m_vecKWData.begin() + index);
}

void CTirnLoadCtrolData::ModifyKWDataByIndex(int index, const CtrolDataKW* group) {
    CtrolDataKW* target = GetKWDataByIndex(index);
    // The values go into the existing object, so pointers to this group held elsewhere stay valid.
    if (target && group) target->Copy(group);
}

std::string CTirnLoadCtrolData::GetKWText(bool forEdit) const {
    const char* end = forEdit ? "\r\n" : "\n";
    // The test for zero follows truncation, so a total of 0.6 also takes the fallback. Two groups
    // of 3 and 5 steps then give 8 in the edit text and 2 in the file.
    int header = TruncatedTowardZero(m_dTotalSteps);
    if (header == 0) {
        if (forEdit) {
            for (const auto& group : m_vecKWData) header += TruncatedTowardZero(group->m_dStepCount);
        } else {
            header = GetKWDataCount();
        }
    }
    std::string text = plat::sys::FormatC("%d", header) + end + end;
    for (const auto& group : m_vecKWData) {
        text += plat::sys::FormatC("%d\t%d", group->GetRowCount(), TruncatedTowardZero(group->m_dStepCount)) + end;
        for (int row = 0; row < group->GetRowCount(); ++row) {
            const auto i = static_cast<std::size_t>(row);
            text += plat::sys::FormatC("%d\t%d", TruncatedTowardZero(group->m_vecMaterial[i]), TruncatedTowardZero(group->m_vecAxis[i]));
            text += "\t" + ShortFixed(group->m_vecStart[i]) + "\t" + ShortFixed(group->m_vecStepLength[i]) + end;
        }
        text += end;
    }
    return text;
}

std::string CTirnLoadCtrolData::GetKWBufferToEdit() const { return GetKWText(true); }

std::string CTirnLoadCtrolData::GetKWBuffer() const { return GetKWText(false); }

bool CTirnLoadCtrolData::WriteKWTxt() const { return WriteKWTxt(CSystemConfig::GetInstance()->GetInputPath()); }

bool CTirnLoadCtrolData::WriteKWTxt(const std::filesystem::path& inputFolder) const {
    return WriteSolverInputFile(inputFolder, "Exca_support.txt", GetKWBuffer());
}

// Values are appended to what the vector already holds, so a caller that counts them must pass it
// empty. With T for a tab, 4T7T gives 4 and 7, 4TT7 gives just 4, and T4 gives nothing.
void CTirnLoadCtrolData::ParseData(const std::string& line, std::vector<double>& values) {
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            values.push_back(CComFunction::atod_Tool(line.substr(start)));
            return;
        }
        if (tab == start) return;  // a leading tab or two tabs in a row end the line
        values.push_back(CComFunction::atod_Tool(line.substr(start, tab - start)));
        start = tab + 1;
    }
}

KWTextContent ParseKWText(std::string_view text) {
    KWTextContent content;
    std::optional<CtrolDataKW> building;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        // Without a further line feed the rest of the text was the last line, so nothing remains;
        // otherwise end + 1 is at most the size, which substr accepts.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line of nothing but blanks and tabs carries no value: read as a
        // number it would set the total step count to 0.
        if (line.find_first_not_of(" \t\r\v\f") == std::string::npos) continue;
        std::vector<double> values;
        CTirnLoadCtrolData::ParseData(line, values);
        // The number of values alone decides what a line is.
        if (values.size() == 1) {
            content.totalSteps = values[0];
        } else if (values.size() == 2) {
            if (building) content.groups.push_back(std::move(*building));
            // Moving from the optional leaves it engaged with a moved-from group; emplace replaces
            // that with a fresh one.
            building.emplace();
            // The row count in values[0] is not used, because the rows are counted as they are
            // appended.
            building->m_dStepCount = values[1];
        } else if (values.size() == 4 && building) {
            // A row before any group line has no group to join and is dropped.
            building->AppendRow(values[0], values[1], values[2], values[3]);
        }
    }
    // No later group line pushes the last group, so it is added here.
    if (building) content.groups.push_back(std::move(*building));
    return content;
}

void CTirnLoadCtrolData::AppendKWText(const KWTextContent& content) {
    if (content.totalSteps) m_dTotalSteps = *content.totalSteps;
    for (const CtrolDataKW& group : content.groups) AppendKWData(&group);
}

void CTirnLoadCtrolData::ReadKWText(const std::filesystem::path& path) {
    std::error_code error;
    // With the error code argument a failed file query returns false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return;
    // Groups are added to those present, so reading a file twice doubles them unless Clear is
    // called between.
    if (std::optional<std::string> text = plat::sys::ReadWholeFile(path)) AppendKWText(ParseKWText(*text));
}
