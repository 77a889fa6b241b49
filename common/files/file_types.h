#pragma once
// The two enumerations that describe a data set.

// Two- or three-dimensional model; fixed once per data set.
enum TIRNModeType { TIRN_MODE_2D = 0, TIRN_MODE_3D = 1 };

// The kind of file that filled a data set. The graphical program's open mode
// uses the same numbers, with 0 for its initial mode.
enum TIRNFileType { TIRN_FILE_ANSYS = 1, TIRN_FILE_RESULT = 2, TIRN_FILE_ECON = 3 };
