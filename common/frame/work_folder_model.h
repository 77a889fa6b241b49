#pragma once
// Whether a work folder holds another model than the one about to be
// computed. A model is told by its mesh: the node and element files the
// solver reads. The numbers of the folder's input/Nodes.txt and
// input/elements.txt are compared with those the data set would write now
// (however they are written); the same mesh is the same
// model (its loads, materials or boundary conditions may have changed). A
// folder without those files but with results in data/ holds a model that
// cannot be told, and counts as another.
#include <filesystem>

class CFileObject;

struct WorkFolderContents {
    int inputFiles = 0;  // solver input files the run writes anew
    int dataFiles = 0;   // files of data/, the results a run replaces
};

// The files a run would replace when the folder holds another model than
// `file`; nothing (both counts 0) when it holds the same model or none.
WorkFolderContents AnotherModelsFiles(const CFileObject& file, const std::filesystem::path& inputFolder,
                                      const std::filesystem::path& dataFolder);
