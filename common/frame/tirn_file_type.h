#pragma once
// The kind of file that filled a data set; also the open mode the
// graphical program's open dialog is asked for (0 is its initial mode).
enum TIRNFileType : int {
    TIRN_FILE_ANSYS_CDB = 1,  // ANSYS CDB text
    TIRN_FILE_RESULT = 2,     // the system's text model or result file, .3dtirn
    TIRN_FILE_ECON = 3,       // element-contour file, .econ
};
