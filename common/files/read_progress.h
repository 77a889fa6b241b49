#pragma once
// What the readers share: the progress texts on the status bar, the
// message of a malformed file, and the steps that complete a data set.
#include <filesystem>
#include <string>

#include "frame/show_prop.h"

class CFileObject;

inline constexpr const char* kMalformedFileMessage = "读取文件错误，请仔细检查文件的数据格式!";
// A file of bytes that no text holds (a NUL among its first bytes), "%s" its name.
inline constexpr const char* kNotATextModelMessage = "%s不是文本格式的模型文件，不能打开。";
// An element contour file with the values of the elements but no mesh.
inline constexpr const char* kEconWithoutMeshMessage =
    "该单元云图文件只有单元的值，没有网格，不能单独打开。请打开同一计算步的结果文件 stress_strain*.3dtirn，它含有网格和这些值。";

// Shows the text with the percentage when the application is there.
void ReportReadProgress(const std::string& text, int percent);
// The status text of a reading step in the language shown: `format` is the
// Chinese text with "%s" where the file-name part of the path goes.
std::string ReadingText(const std::string& format, const std::filesystem::path& file);
// Shows the message of a malformed file.
void ReportMalformedFile();
// True when the file's first bytes hold a NUL, which no text model file
// does (GBK and UTF-8 never use it); the file is then not read.
bool LooksBinary(const std::filesystem::path& file);
// True when `rows` rows of at least one character and a line feed each
// could stand in `remainingBytes` (the last one may lack its line feed): a
// header's count must not size a table the file cannot fill.
bool RowsFit(long long rows, std::size_t remainingBytes);
// Sets the show mode of the active document, when there is one.
void SetDocumentShowMode(MShowMode mode);
