#pragma once
// The marks a data set carries on the sheet (text boxes, curve charts),
// kept in a file beside its model file: the model file's format has no
// place for them, and without it a saved project came back without them.
//
// The marks file, "<model file>.marks", is UTF-8 text: the line
// "Morvane marks 1", then per mark a line "mark <type id> <GUID> <n1> <n2>
// <n3>" followed by n1 bytes of its name, n2 bytes of its type text and n3
// bytes of the record the mark writes of itself, each ended by a line end.
#include <filesystem>

class CFileObject;

std::filesystem::path ProjectMarksPath(const std::filesystem::path& model);
// Writes the marks of the data set that the file keeps; a data set
// without any leaves no marks file (an older one is removed). False when
// the file could not be written or removed; an older file is then kept.
bool WriteProjectMarks(const CFileObject& file, const std::filesystem::path& model);
// The marks kept beside the model drawn again on the sheet of the active
// document and given to the data set; a mark still on the sheet (the same
// GUID) is given to it as it is. False when the marks file is damaged: the
// marks before the damage are drawn.
bool ReadProjectMarks(CFileObject& file, const std::filesystem::path& model);
