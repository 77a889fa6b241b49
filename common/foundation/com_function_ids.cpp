// Identifiers, profile values, pictures, folders and temporary names of CComFunction.
#include <algorithm>
#include <cstdio>
#include <system_error>

#include "foundation/com_function.h"
#include "foundation/session_temp.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/utility.h"
#include "platform/system/encoding.h"
#include "platform/system/guid.h"
#include "platform/system/profile_store.h"
#include "platform/system/folders.h"

namespace fs = std::filesystem;
namespace scene = plat::scene;

namespace {

// Saving and reading share this section; a change here would hide the values stored under the old
// one.
constexpr const char* kProfileSection = "SystemValue";

// The picture extensions the view reads, letter case counting.
bool IsReadablePicture(const std::string& extension) {
    return extension == "png" || extension == "jpeg" || extension == "jpg" || extension == "bmp";
}

// A nameless segment in the view's overwrite segment that holds a picture
// while it is read; deleted with the guard.
class TemporaryImageSegment {
public:
    // When the overwrite segment can't be opened, the key stays kNoKey. ReadImage tests for that,
    // and the destructor then deletes nothing.
    explicit TemporaryImageSegment(scene::HBaseView& view) {
        if (!scene::Open_Segment_By_Key(view.GetOverwriteKey())) return;
        key_ = scene::Open_Segment("");
        scene::Set_Rendering_Options("depth range = (0,0),mask transform =(camera=(scale,rotation,translation))");
        scene::Set_Visibility("everything = on");
        // Two closes answer the two opens above: the first leaves the nameless segment, the second
        // the overwrite segment. The caller's open segment is current again afterwards.
        scene::Close_Segment();
        scene::Close_Segment();
    }
    // The picture read into the segment goes with it, so its pixels must be copied out while the
    // guard is alive.
    ~TemporaryImageSegment() {
        if (key_ != scene::kNoKey) scene::Delete_By_Key(key_);
    }
    // A copy would delete the same key a second time.
    TemporaryImageSegment(const TemporaryImageSegment&) = delete;
    TemporaryImageSegment& operator=(const TemporaryImageSegment&) = delete;

    scene::Key Key() const { return key_; }

private:
    scene::Key key_ = scene::kNoKey;
};

}  // namespace

// Returns an empty text on failure, which callers have to check; AppendMarkUp, for one, refuses a
// mark with an empty identifier.
std::string CComFunction::CreateGuid() {
    std::string braced = plat::sys::NewGuid();
    // A braced identifier has 36 characters plus two braces. Any other length is refused, since
    // the fixed positions used below would not hold.
    if (braced.size() != 38) {
        std::fputs("create guid error\n", stderr);
        return {};
    }
    // Without the braces the groups are 8, 4, 4, 4 and 12 characters long with hyphens between.
    // The third one therefore starts at 8 + 1 + 4 + 1 = 14 and ends before 18.
    std::string guid = braced.substr(1, 36);
    // The third group is written in lower case, as identifiers always were.
    std::transform(guid.begin() + 14, guid.begin() + 18, guid.begin() + 14,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return guid;
}

bool CComFunction::SaveValueToRegistry(const std::string& name, const std::string& value) {
    return plat::sys::ProfileStore::Instance().WriteString(kProfileSection, name, value);
}

std::string CComFunction::GetValueFromRegistry(const std::string& name) {
    return plat::sys::ProfileStore::Instance().GetString(kProfileSection, name);
}

// The output parameters are written only after the last check has passed, so a false result leaves
// all of them as the caller had them. An active view is needed even though nothing is shown,
// because the picture is first loaded into a segment of that view.
bool CComFunction::ReadImage(const fs::path& file, std::string& format, int& width, int& height,
                             std::vector<scene::HPixelRGBA>& pixels) {
    std::error_code error;
    // The overload with an error code reports a missing or unreachable file as false instead of
    // throwing.
    if (file.empty() || !fs::is_regular_file(file, error)) return false;
    scene::HBaseView* view = GetBaseView();
    if (!view) return false;
    // Created ahead of the remaining checks so that each later return, failed or not, deletes the
    // segment.
    TemporaryImageSegment holder(*view);
    const std::string extension = scene::HUtility::FindFileNameExtension(file.string());
    if (holder.Key() == scene::kNoKey || !IsReadablePicture(extension)) return false;
    scene::HInputHandler* handler = scene::HDB::GetHIOManager()->GetInputHandler(extension);
    if (!handler) return false;
    scene::HInputHandlerOptions options;
    options.imageName = "Image";
    options.localImage = true;
    scene::Key image = scene::kNoKey;
    if (handler->FileInputToImageKey(file, &image, holder.Key(), &options) != scene::HIO_OK) return false;
    scene::Point position;
    std::string imageFormat;
    int imageWidth = 0, imageHeight = 0;
    std::vector<std::uint8_t> bytes;
    if (!scene::Show_Image(image, position, imageFormat, imageWidth, imageHeight, bytes)) return false;
    const std::size_t count = static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(imageHeight);
    // Four bytes per pixel are required, so a 2 by 3 picture must bring exactly 24. The loop below
    // indexes by the pixel count alone and would otherwise run past the end.
    if (bytes.size() != count * 4) return false;
    pixels.clear();
    pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        pixels.emplace_back(bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]);
    }
    // The image options are joined to the format text, so callers receive a format with options
    // and not a bare format name.
    format = imageFormat + ",down-sample=on,local=on";
    width = imageWidth;
    height = imageHeight;
    return true;
}

int CComFunction::CreateMultiDirectory(const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error)) return 1;
    fs::create_directories(path, error);
    // The folder's presence decides, not the return value of create_directories, which is also
    // false when there was nothing left to create.
    return fs::is_directory(path, error) ? 1 : 0;
}

// The counter rises before each use, so successive calls on one object pass different numbers. The
// suffix is joined to the file name itself and not added as a further path part, so it must bring
// its own dot.
fs::path CComFunction::GetTempFileNameA(const std::string& suffix) {
    ++m_nFileIndex;
    fs::path name = plat::sys::FormTempFileName(SessionTempFolder(), "3D_", static_cast<unsigned>(m_nFileIndex));
    name += suffix;
    return name;
}

// Walks the tree depth first and appends to files without clearing it, which is what lets the
// recursion collect into one list. The extension must include its dot, as in ".txt", because
// path::extension() returns it that way; letter case does not matter.
void CComFunction::getFolderFile(const fs::path& folder, const std::string& extension, std::list<fs::path>& files) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) entries.push_back(*it);
    // A directory iterator promises no order, so sorting is what makes the result repeatable.
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        // Links are skipped before the folder test, which would follow them; a link to a parent
        // folder would otherwise make the recursion go round in circles.
        if (entry.is_symlink(error)) continue;
        if (entry.is_directory(error)) {
            getFolderFile(entry.path(), extension, files);
        } else if (entry.is_regular_file(error) &&
                   plat::sys::EqualsNoCase(entry.path().extension().string(), extension)) {
            files.push_back(entry.path());
        }
    }
}
