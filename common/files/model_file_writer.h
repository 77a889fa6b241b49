#pragma once
// Saves a data set as a model file in the system's own text format (the
// format CTirn3DFileIO reads): the variables line, one BRICK zone, a row of
// every variable's value per node, and the node ids of each element.
#include <filesystem>

class CFileObject;

// Writes the data set; false when the file cannot be written completely or
// an element names a node the data set does not hold (nothing is then left
// at the path that could pass for the model). Present nodes are numbered
// 1, 2, ... in ascending id order, so a mesh with gaps in its ids is saved
// densely; values keep every digit they need to read back equal.
bool WriteModelFile(const CFileObject& file, const std::filesystem::path& path);
// The current data set of the active document; false without one.
bool WriteModelFile(const std::filesystem::path& path);
