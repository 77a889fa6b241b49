// CComFileFunc: rescaling and converting picture files.
#include <cstdint>

#include "foundation/com_file_func.h"
#include "platform/imaging/image_file.h"
#include "platform/imaging/scale.h"
#include "platform/system/encoding.h"

namespace fs = std::filesystem;

namespace {

// Composes the picture over black and makes it opaque, as drawing it into a
// 24-bit bitmap does.
void DropAlpha(plat::img::Image& image) {
    // Steps over whole RGBA pixels; testing i + 3 keeps the loop out of an empty buffer without
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 200 at alpha 130 gives 26127 / 255 = 102,
            // where plain division would give 101. The result never exceeds 255, so the cast loses
            // nothing.
            image.rgba[i + c] = static_cast<std::uint8_t>((image.rgba[i + c] * alpha + 127) / 255);
        }
        image.rgba[i + 3] = 255;
    }
}

}  // namespace

bool CComFileFunc::AdjustImageSize(const fs::path& source, const fs::path& target, int width, int height) {
    plat::img::LoadResult loaded = plat::img::Load(source);
    if (!loaded.image) return false;
    plat::img::Image scaled = plat::img::Scale(*loaded.image, width, height);
    if (scaled.empty()) return false;
    DropAlpha(scaled);
    return plat::img::Save(scaled, target);
}

fs::path CComFileFunc::TransformImageFormat(const fs::path& source, std::string extension) {
    // Both "png" and ".png" are accepted; the dot is needed because GetFilePathExtension returns
    // its result with one.
    if (!extension.empty() && extension.front() != '.') extension.insert(0, ".");
    if (plat::sys::EqualsNoCase(GetFilePathExtension(source), extension)) return source;
    if (extension.empty()) extension = ".bmp";
    const plat::img::LoadResult loaded = plat::img::Load(source);
    if (!loaded.image) return {};
    fs::path converted = GetTempFileNameA("");
    // Swaps the .TMP ending for the wanted one, 3D_5.TMP becoming 3D_5.png, since the extension
    // decides the format written. The counter in the stem keeps the name distinct.
    converted.replace_extension(extension);
    return plat::img::Save(*loaded.image, converted) ? converted : fs::path();
}
