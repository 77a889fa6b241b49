#pragma once
// The run log SSt.txt, written with CR LF line ends, and the console beside it.
// Most progress lines go to both; a log that is not open writes to the console
// only. The log gains whole lines only, and a line that cannot be written
// ends the run.
#include <filesystem>
#include <string>
#include <string_view>

#include "kernel/result_file.h"

namespace tirn {

class RunLog {
public:
    // Creates or empties the log.
    plat::sys::WriteResult Open(const std::filesystem::path& file) { return m_file.Open(file); }
    bool IsOpen() const { return m_file.IsOpen(); }
    void Close();

    // SSt.txt only.
    void Write(std::string_view text);
    // SSt.txt and the console.
    void WriteAndPrint(std::string_view text);
    // SSt.txt when it can still be written, then closed; never fails.
    void WriteLastWords(std::string_view text) { m_file.AppendLastWords(text); }

private:
    GrowingFile m_file{"the run log"};
};

// The console of the run (standard output, flushed so a long run shows progress).
void PrintToConsole(std::string_view text);
// The last line that was not empty of what the console was given: where a
// process whose console goes nowhere had got to.
std::string LastConsoleLine();

}  // namespace tirn
