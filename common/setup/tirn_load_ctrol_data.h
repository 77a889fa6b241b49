#pragma once
// The excavation scheme of a data set: the initial-stress mode and field,
// the total step count and the ordered excavation groups, written for the
// solver as Exca_support.txt.
//
// What the file means to the solver: its first number is the total step
// count (the number of groups when the total is 0); then each group is a
// line "rows<TAB>steps" followed by its rows "material<TAB>axis<TAB>start
// <TAB>step length" and an empty line. A group stands for `steps`
// consecutive excavation steps; in its k-th step a row with axis 1, 2 or 3
// removes the elements of its material whose centre lies strictly between
// start + k * length and start + (k + 1) * length along X, Y or Z, and a
// row with axis 0 removes all elements of its material.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value converted toward zero, as the solver files print counts and
// codes held as doubles; saturated at the int range, 0 for NaN.
int TruncatedTowardZero(double value);

class CtrolDataKW {
public:
    double m_dStepCount = 0;
    std::vector<double> m_vecMaterial;
    std::vector<double> m_vecAxis;
    std::vector<double> m_vecStart;
    std::vector<double> m_vecStepLength;

    int GetRowCount() const { return static_cast<int>(m_vecMaterial.size()); }
    void AppendRow(double material, double axis, double start, double stepLength);
    // Step count and rows become those of `other`; null does nothing.
    void Copy(const CtrolDataKW* other);
    // Equal as the scheme file writes them: step count, material and axis
    // truncated to integers, start and step length at six decimals.
    bool Compare(const CtrolDataKW* other) const;
    // The last row stands twice; a group without rows stays unchanged.
    void CopyLastGroup();
    // Removes one row; nothing for a row outside the table.
    void Delete(int row);
};

// What a scheme text holds, read line by line (LF or CR LF, a last line
// without a line end included, blank lines skipped): the value of its last
// single-value line, and the groups begun by two-value lines with the
// four-value rows that follow each. Other lines, and rows before the first
// group line, are ignored.
struct KWTextContent {
    std::optional<double> totalSteps;
    std::vector<CtrolDataKW> groups;
};
KWTextContent ParseKWText(std::string_view text);

class CTirnLoadCtrolData {
public:
    // Mode 1, total 0, no groups; the stresses from UISetting.ini.
    CTirnLoadCtrolData();
    CTirnLoadCtrolData(const CTirnLoadCtrolData&) = delete;
    CTirnLoadCtrolData& operator=(const CTirnLoadCtrolData&) = delete;

    int m_nStressMode = 1;
    double m_dSxx = 0;
    double m_dSyy = 0;
    double m_dSzz = 0;
    double m_dSxy = 0;
    double m_dSzx = 0;
    double m_dSyz = 0;
    double m_dTotalSteps = 0;

    int GetKWDataCount() const { return static_cast<int>(m_vecKWData.size()); }
    // Appends a copy; null does nothing.
    void AppendKWData(const CtrolDataKW* group);
    // Drops every group; mode, stresses and total stay.
    void Clear() { m_vecKWData.clear(); }
    // Null outside 0 .. count - 1.
    CtrolDataKW* GetKWDataByIndex(int index) const;
    // Row count of the group for 1 <= index < count; 0 otherwise (also for 0).
    int GetKWDataZSCount(int index) const;
    // 1 after doubling the last row of the group (a group without rows stays); 0 outside the list.
    long CopyKwLastGroupDateByIndex(int index);
    // 1 after removing the row; 0 when the group or the row does not exist.
    long DeleteKwGroupDateByIndex(int index, int row);
    void DeleteKWDataByIndex(int index);
    void ModifyKWDataByIndex(int index, const CtrolDataKW* group);

    // The scheme as edit text (CR LF line ends; a zero total shows the sum of the step counts).
    std::string GetKWBufferToEdit() const;
    // The scheme as file text (LF line ends; a zero total writes the group count).
    std::string GetKWBuffer() const;
    // Writes Exca_support.txt into the configured input folder (created,
    // one level, when missing). False when nothing could be written.
    bool WriteKWTxt() const;
    bool WriteKWTxt(const std::filesystem::path& inputFolder) const;
    // Appends the groups of a scheme file; a missing file changes nothing.
    void ReadKWText(const std::filesystem::path& path);
    // The text's total step count (when it has one) becomes the scheme's;
    // its groups follow the scheme's.
    void AppendKWText(const KWTextContent& content);
    // Appends the numbers of one tab-separated line, read in double precision.
    static void ParseData(const std::string& line, std::vector<double>& values);

protected:
    void readUISetting();

private:
    std::string GetKWText(bool forEdit) const;

    std::vector<std::unique_ptr<CtrolDataKW>> m_vecKWData;
    std::string m_strSection = "DlgLoadCtrol2";
};
