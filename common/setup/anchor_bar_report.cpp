/*
 * Builds two texts from the bolts' crossings with a data set's elements and writes each to its
 * file: a fixed-width table with a line per crossed element, and a bare list of element numbers
 * under their total. Both builders call ComputeIntersectPoints on a bolt before reading its
 * records or elements, so they can change the bolts they are given. The writers encode and store
 * the result and return whether that worked.
 */
#include "setup/anchor_bar_report.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/geometry.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/system/text_file.h"
#include "setup/anchor_bar.h"

namespace {

constexpr const char* kHeader =
    "//锚杆支护输出:序号、单元号、直线起点坐标(x、y、z)、直线终点坐标(x、y、z)、直线的方位角、直线的倾斜角(如果是二维文件，"
    "那么倾斜角度为0)、第一个交点坐标(x、y、z)、第二个交点坐标(x、y、z)(注意:如果没有两个交点，那么直接表示为NULL)";

std::string Field(const std::string& text, int width) { return CComFunction::AdjustStringToTargetLength(text, width); }

std::string Number(double value) { return Field(plat::sys::Format(" %f", value), 13); }

std::string PointFields(const MPoint3& p) { return Number(p.x) + Number(p.y) + Number(p.z); }

}  // namespace

void AnchorBarAngles(const MPoint3& start, const MPoint3& end, bool threeD, double& azimuth, double& inclination) {
    const MPoint3 d = end - start;
    // A vertical bolt, or one whose ends coincide, has no direction in the XY plane. Returning
    // here also avoids a division by zero length below.
    if (std::fabs(d.x) < 1e-8 && std::fabs(d.y) < 1e-8) {
        azimuth = 0.0;
        inclination = 90.0;
        return;
    }
    const double toDegrees = 180.0 / std::numbers::pi;
    azimuth = AngleOfVectors(MPoint3(d.x, d.y, 0.0), MPoint3(1.0, 0.0, 0.0)) * toDegrees;
    // The absolute value gives rising and falling bolts the same angle: d = (3, 0, -4) has length
    // 5 and yields asin(0.8), about 53.13 degrees.
    inclination = threeD ? std::asin(std::fabs(d.z) / d.length()) * toDegrees : 0.0;
}

std::string AnchorBarReportText(CAnchorBarCollect& bolts, const CFileObject& file) {
    std::string text = std::string(kHeader) + "\n";
    int serial = 0;
    for (CAnchorBar* bolt : bolts.GetAnchorBars()) {
        if (bolt == nullptr) continue;
        bolt->ComputeIntersectPoints(file);
        double azimuth = 0.0, inclination = 0.0;
        AnchorBarAngles(bolt->GetStartPoint(), bolt->GetEndPoint(), file.Is3DMode() != 0, azimuth, inclination);
        for (const AnchorBarData* record : bolt->GetAnChorBardataList()) {
            const std::size_t count = record->m_vecPoints.size();
            // Skipped before serial is raised, so the serial numbers count printed lines without
            // gaps.
            if (count != 1 && count != 2) continue;
            text += Field(plat::sys::Format("%d", ++serial), 11) + Field(plat::sys::Format("%d", record->m_nElementID), 13) +
                    PointFields(bolt->GetStartPoint()) + PointFields(bolt->GetEndPoint()) + Number(azimuth) +
                    Number(inclination) + PointFields(record->m_vecPoints[0]);
            if (count == 2) {
                text += PointFields(record->m_vecPoints[1]);
            } else {
                // Each filler is 13 characters wide, the width Number asks for, so the columns
                // still line up.
                for (int i = 0; i < 3; ++i) text += "         NULL";
            }
            text += "\n";
        }
    }
    return text;
}

bool WriteAnchorBarReport(const std::filesystem::path& path, CAnchorBarCollect& bolts, const CFileObject& file) {
    plat::sys::CrLfWriter out(path);
    if (!out.IsOpen()) return false;
    out.Write(plat::sys::Utf8ToGbk(AnchorBarReportText(bolts, file)));
    return out.Close();
}

std::string CrossedElementListBytes(CAnchorBarCollect& bolts, const CFileObject& file) {
    // The total opens the text, so a first pass has to compute every bolt. An element crossed by
    // two bolts counts twice: lists of 3 and 2 elements give 5.
    std::size_t total = 0;
    for (CAnchorBar* bolt : bolts.GetAnchorBars()) {
        if (bolt == nullptr) continue;
        bolt->ComputeIntersectPoints(file);
        total += bolt->GetElementList().size();
    }
    // The lines as a text-mode file turns "%d\r\n", "\n", "%d\n" and "\r\n" into bytes.
    std::string bytes = std::to_string(total) + "\r\r\n" + "\r\n";
    for (const CAnchorBar* bolt : bolts.GetAnchorBars()) {
        if (bolt == nullptr) continue;
        for (int id : bolt->GetElementList()) bytes += std::to_string(id) + "\r\n";
    }
    return bytes + "\r\r\n";
}

bool WriteCrossedElementList(const std::filesystem::path& path, CAnchorBarCollect& bolts, const CFileObject& file) {
    // Binary, because the bytes already carry their line ends and a text-mode stream on Windows
    // would expand each LF again.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << CrossedElementListBytes(bolts, file);
    return static_cast<bool>(out.flush());
}
