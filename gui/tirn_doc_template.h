#pragma once
// The road from chosen files to loaded data sets: with data sets loaded,
// the user chooses to replace them (resetting or keeping the display
// settings) or to add to them; then each file is read into the one document
// in turn, and the view refreshes its data-set controls after each.
#include <filesystem>
#include <functional>
#include <vector>

#include "files/file_types.h"

class CTIRN3DDoc;

class CTirnSingleDocTemplate {
public:
    CTirnSingleDocTemplate(CTIRN3DDoc& document, std::function<TIRNFileType()> openMode,
                           std::function<void()> afterOpen);

    // The paths come as a list: "|" may stand in a file name here. Answers
    // the document when the last file was read, null when it was not or
    // when the question was cancelled.
    CTIRN3DDoc* OpenDocumentFile(const std::vector<std::filesystem::path>& paths);

private:
    CTIRN3DDoc& m_document;
    std::function<TIRNFileType()> m_openMode;
    std::function<void()> m_afterOpen;
};
