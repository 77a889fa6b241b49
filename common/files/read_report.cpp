/*
 * Collects problems and notes during one read and joins them into a single text. Problems outrank
 * notes: once there is one, the notes are left out. The count runs on after the list of shown
 * problems is full, so the message gives the true total.
 */
#include "files/read_report.h"

#include "files/read_progress.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"

CReadReport::CReadReport(const std::filesystem::path& path) : m_fileName(path.filename().string()) {}

void CReadReport::AddProblem(std::size_t line, const std::string& what) {
    // Below the limit the other overload does the counting, hence the return before the increment;
    // past it no text is built.
    if (m_shownProblems.size() < kShownProblems) {
        AddProblem("line " + std::to_string(line) + ": " + what);
        return;
    }
    ++m_problemCount;
}

void CReadReport::AddProblem(const std::string& what) {
    ++m_problemCount;
    if (m_shownProblems.size() < kShownProblems) m_shownProblems.push_back(what);
}

void CReadReport::AddNote(const std::string& note) { m_notes.push_back(note); }

std::string CReadReport::MessageText() const {
    std::string text;
    if (HasProblems()) {
        text = plat::ui::ShownText(kMalformedFileMessage) + "\n" + m_fileName + ": " + std::to_string(m_problemCount) +
               (m_problemCount == 1 ? " problem" : " problems") + ", the file was not read";
        for (const std::string& problem : m_shownProblems) text += "\n" + problem;
        // Seven problems show five texts and then the dots.
        if (m_problemCount > m_shownProblems.size()) text += "\n...";
        return text;
    }
    for (const std::string& note : m_notes) text += (text.empty() ? "" : "\n") + m_fileName + ": " + note;
    return text;
}

void CReadReport::Show() const {
    if (HasProblems() || !m_notes.empty()) plat::ui::MessageBox(MessageText());
}
