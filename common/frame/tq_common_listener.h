#pragma once
// The one channel through which the library calls back into the graphical
// program. Every operation answers whether it did something; the library
// never looks at the answer. The defaults do nothing, so a program (or a
// test) overrides only what it shows.
#include <filesystem>
#include <string>

#include "files/file_types.h"

class CTqCommonListener {
public:
    CTqCommonListener() = default;
    virtual ~CTqCommonListener();
    CTqCommonListener(const CTqCommonListener&) = default;
    CTqCommonListener& operator=(const CTqCommonListener&) = default;

    // No meaning is fixed; nothing in the library calls it.
    virtual bool new3DBodyDocument(bool create);
    // Shows the text in the status bar.
    virtual bool setStatusTips(std::string text);
    // The document's contour variables were replaced: refill the ribbon's
    // contour-variable box and select the current variable.
    virtual bool OnInitSetting();
    // Enables or disables the ribbon's contour-variable box.
    virtual bool SetYTComboxEnable(bool enable);
    // Shows the text and the progress (0 to 100) in the status bar.
    virtual bool SetStatusBarTipAndProgress(std::string text, int progress);
    // Runs the program's open dialog for the type and opens the chosen files.
    virtual bool OpenFile(TIRNFileType type);
    // Opens that file as the type, as if it had been chosen in the open dialog.
    virtual bool OpenFilePath(TIRNFileType type, const std::filesystem::path& path);
    // The list of data sets changed: rebuild the data-set selector.
    virtual bool OnitialTabFile();
    // Makes the next data set the current one.
    virtual bool SetNextFileToCurrentFile();
};
