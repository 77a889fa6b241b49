#pragma once
// What the readers share: the progress texts on the status bar, the
// message of a malformed file, and the steps that complete a data set.
#include <filesystem>
#include <string>

#include "frame/show_prop.h"

class CFileObject;

inline constexpr const char* kMalformedFileMessage = "读取文件错误，请仔细检查文件的数据格式!";

// Shows the text with the percentage when the application is there.
void ReportReadProgress(const std::string& text, int percent);
// The status text of a reading step in the language shown: `format` is the
// Chinese text with "%s" where the file-name part of the path goes.
std::string ReadingText(const std::string& format, const std::filesystem::path& file);
// Shows the message of a malformed file.
void ReportMalformedFile();
// True when `rows` rows of at least one character and a line feed each
// could stand in `remainingBytes` (the last one may lack its line feed): a
// header's count must not size a table the file cannot fill.
bool RowsFit(long long rows, std::size_t remainingBytes);
// Sets the show mode of the active document, when there is one.
void SetDocumentShowMode(MShowMode mode);
