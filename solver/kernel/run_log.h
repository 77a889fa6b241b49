#pragma once
// The run log SSt.txt, written with CR LF line ends, and the console beside it.
// Most progress lines go to both; a log that is not open writes to the console only.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/system/text_file.h"

namespace tirn {

class RunLog {
public:
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return m_file != nullptr; }
    void Close();

    // SSt.txt only.
    void Write(std::string_view text);
    // SSt.txt and the console.
    void WriteAndPrint(std::string_view text);

private:
    std::unique_ptr<plat::sys::CrLfWriter> m_file;
};

// The console of the run (standard output, flushed so a long run shows progress).
void PrintToConsole(std::string_view text);

}  // namespace tirn
