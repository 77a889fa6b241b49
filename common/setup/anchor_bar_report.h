#pragma once
// The bolt report (one row per crossing record with one or two points) and
// the list of crossed elements, as the files hold them.
#include <filesystem>
#include <string>

#include "foundation/mpoint3.h"

class CAnchorBarCollect;
class CFileObject;

// Computes the crossings of every bolt against the data set first. UTF-8,
// lines ending in LF (the writer makes them CR LF).
std::string AnchorBarReportText(CAnchorBarCollect& bolts, const CFileObject& file);
// GBK with CR LF line ends; false when the file cannot be written.
bool WriteAnchorBarReport(const std::filesystem::path& path, CAnchorBarCollect& bolts, const CFileObject& file);

// The exact bytes: the total "T\r\r\n", an empty line, one id a line in
// bolt order (an element crossed by two bolts twice), and "\r\r\n" last.
std::string CrossedElementListBytes(CAnchorBarCollect& bolts, const CFileObject& file);
bool WriteCrossedElementList(const std::filesystem::path& path, CAnchorBarCollect& bolts, const CFileObject& file);

// Degrees: the azimuth from 0 to 180 (a bolt has no direction) and the
// inclination from 0 to 90, which is 0 in a plane model; a vertical bolt
// has 0 and 90.
void AnchorBarAngles(const MPoint3& start, const MPoint3& end, bool threeD, double& azimuth,
                     double& inclination);
