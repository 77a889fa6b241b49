#pragma once
// What one read of a model or result file has to tell the user, gathered
// while the file is read and shown as one message when the read ends: a file
// with a hundred bad rows opens one message box, not a hundred.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class CReadReport {
public:
    // Problems shown in full; the others are only counted.
    static constexpr std::size_t kShownProblems = 5;

    explicit CReadReport(const std::filesystem::path& path);

    // Something the file gets wrong, at a line (counted from 1); any
    // problem fails the read.
    void AddProblem(std::size_t line, const std::string& what);
    // The same for the file as a whole.
    void AddProblem(const std::string& what);
    bool HasProblems() const { return m_problemCount > 0; }
    std::size_t ProblemCount() const { return m_problemCount; }
    // Something the user should know about a read that succeeded.
    void AddNote(const std::string& note);

    // One message: the problems (their count and the first few) when there
    // are any, else the notes; nothing when there is neither.
    void Show() const;
    std::string MessageText() const;

private:
    std::string m_fileName;
    std::size_t m_problemCount = 0;
    std::vector<std::string> m_shownProblems;
    std::vector<std::string> m_notes;
};
