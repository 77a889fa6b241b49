/*
 * Turns the text of a plane file into new records at the end of a plane list. Each line is cut
 * into tokens, and the number of tokens alone decides its meaning: one is the count, two a header
 * that starts a plane, four a point line for the plane last started. LoadJGPlaneFile finds the
 * data set, reads the file whole and hands its text to the parser.
 */
#include "shapes/plane_file.h"

#include <fstream>
#include <iterator>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "platform/scene/types.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

const char* const kPlaneFileHelpText =
    "2\t\t\t\t//表示加载的平面数量;\r\n"
    "4\t0\t\t\t//4:表示加载第一个平面需要读取的点数量;0:表示用点坐标描述平面;\r\n"
    "0\t-0.025\t-0.025\t0.058\t\t//表示第一个点的坐标;\r\n"
    "1\t0.025\t-0.025\t0.058\t\t//表示第二个点的坐标;\r\n"
    "2\t0.025\t0.025\t0.058\t\t//表示第三个点的坐标;\r\n"
    "3\t-0.025\t0.025\t0.058\t\t//表示第四个点的坐标;\r\n"
    "4\t0\t\t\t//4:表示加载第二个平面需要读取的点数量;0:表示用点坐标描述平面;\r\n"
    "0\t-0.025\t-0.025\t0.015\r\n"
    "1\t0.025\t-0.025\t0.015\r\n"
    "2\t0.025\t0.025\t0.035\r\n"
    "3\t-0.025\t0.025\t0.035\r\n"
    "注释:三维由4点表示平面，二维由2点表示平面!";

namespace {

// With nothing but blanks the search gives npos, and erasing that many characters empties the
// text.
void TrimLeadingBlanks(std::string& text) { text.erase(0, text.find_first_not_of(' ')); }

// Type 1 stores three ids per point line, so four declared lines are complete at 12 ids. A plane
// of another type is never complete and so cannot end the reading.
bool IsComplete(const PlaneParam& plane, int declared) {
    if (plane.m_nType == 0) return static_cast<int>(plane.m_Points.size()) == declared;
    if (plane.m_nType == 1) return static_cast<int>(plane.m_CellIds.size() / 3) == declared;
    return false;
}

// Needs four tokens; the first, the line's own index, is not used, so points keep the order of
// their lines.
void AddPointLine(PlaneParam& plane, const std::vector<std::string>& tokens) {
    if (plane.m_nType == 0) {
        plane.m_Points.emplace_back(CComFunction::atod_Tool(tokens[1]), CComFunction::atod_Tool(tokens[2]),
                                    CComFunction::atod_Tool(tokens[3]));
    } else if (plane.m_nType == 1) {
        for (int n = 1; n <= 3; ++n) plane.m_CellIds.push_back(CComFunction::atoi_Tool(tokens[n]));
    }
}

}  // namespace

// "0\t1\t2\t3" gives four tokens, while "a\tb c" gives "a\tb" and "c", because a blank anywhere in
// the rest is taken before a tab.
std::vector<std::string> SplitPlaneLine(const std::string& line) {
    std::vector<std::string> tokens;
    const std::size_t begin = line.find_first_not_of(' ');
    if (begin == std::string::npos) return tokens;
    std::string rest = line.substr(begin, line.find_last_not_of(' ') - begin + 1);
    for (;;) {
        std::size_t at = rest.find(' ');
        if (at == std::string::npos) at = rest.find('\t');
        // A separator at the very front stops the splitting, and what is left becomes the last
        // token. Otherwise each pass removes at least two characters, so the loop ends.
        if (at == std::string::npos || at == 0) break;
        tokens.push_back(rest.substr(0, at));
        rest.erase(0, at + 1);
        TrimLeadingBlanks(rest);
    }
    if (!rest.empty()) tokens.push_back(rest);
    return tokens;
}

int AppendPlanesFromText(std::string_view text, PlaneParamList& planes) {
    int count = 0;
    int declared = 0;
    int appended = 0;
    // Points at the record itself, which its unique_ptr owns, so it stays valid when the list
    // grows.
    PlaneParam* current = nullptr;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(begin, end - begin));
        begin = end + 1;
        // A file written on Windows reads as its twin with bare line feeds.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> tokens = SplitPlaneLine(line);
        if (tokens.empty()) continue;
        if (current != nullptr) {
            if (count < 1) break;
            // Completion is looked for when the next non-empty line arrives, before that line is
            // interpreted. An unfinished plane is simply replaced by the next header and stays in
            // the list as it is.
            if (IsComplete(*current, declared)) {
                // Only the planes of this file count: planes already in the list must not end it early.
                if (appended == count) break;
                // From here to the next header, four-token lines are dropped, so surplus points
                // cannot enter a finished plane.
                current = nullptr;
                declared = 0;
            }
        }
        if (tokens.size() == 1) {
            // The first count other than 0 holds; later one-token lines change nothing.
            if (count == 0) count = CComFunction::atoi_Tool(tokens[0]);
        } else if (tokens.size() == 2) {
            planes.push_back(std::make_unique<PlaneParam>());
            current = planes.back().get();
            ++appended;
            declared = CComFunction::atoi_Tool(tokens[0]);
            current->m_nType = CComFunction::atoi_Tool(tokens[1]);
        } else if (tokens.size() == 4 && current != nullptr) {
            AddPointLine(*current, tokens);
        }
    }
    return appended;
}

void LoadJGPlaneFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form reports a missing or unreadable path as false and does not throw.
    if (!std::filesystem::is_regular_file(path, error)) return;
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (file == nullptr || file->GetKey() == plat::scene::kNoKey) return;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AppendPlanesFromText(text, *file->GetJGElementPlaneParam());
}

std::optional<std::filesystem::path> ChoosePlaneFile() {
    plat::ui::FileDialog dialog(true, ".txt", {},
                                plat::ui::OFN_PATHMUSTEXIST | plat::ui::OFN_HIDEREADONLY | plat::ui::OFN_OVERWRITEPROMPT,
                                "文本 file (*.txt)|*.txt|");
    if (dialog.DoModal() != plat::ui::IDOK) return std::nullopt;
    return dialog.GetPathName();
}
