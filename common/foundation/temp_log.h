#pragma once
// A time-stamped line appended to MorvaneLog.txt in the folder named by the
// environment variable TEMP, else TMP. Exported for host programs; nothing
// in the system calls it.
#include <ctime>
#include <string>
#include <string_view>

// Writes nothing, silently, when neither variable is set or the file cannot
// be opened. The file is GBK text with CR LF line ends, never truncated.
void Print_Log(std::string text);

// The record "minute:second<TAB>text" followed by an empty line, the numbers
// without leading zeros: 13:05:07 and "abc" give "5:7\tabc\n\n".
std::string MakeLogRecord(const std::tm& utc, std::string_view text);
