/*
 * Folds kind names through an exact-match alias table and hands out two fixed lists, each built on
 * first use and returned by reference.
 */
#include "kinds.h"

#include <utility>

#include "text.h"

namespace plat::scene::kinds {

std::string Canonical(std::string_view name) {
    // Aliases are compared after CanonicalName has run, so write them in its output form.
    static const std::pair<const char*, const char*> kAliases[] = {
        {"face", "faces"},
        {"edge", "edges"},
        {"line", "lines"},
        {"polyline", "lines"},
        {"polylines", "lines"},
        {"marker", "markers"},
        {"image", "images"},
        {"vertex", "vertices"},
        {"window", "windows"},
        {"light", "lights"},
        {"cutting plane", "cutting planes"},
        {"cut edge", "cut edges"},
        {"cut face", "cut faces"},
        {"shadow", "shadows"},
        {"string", "text"},
    };
    std::string canonical = text::CanonicalName(name);
    for (const auto& [alias, kind] : kAliases) {
        if (canonical == alias) return kind;
    }
    // An unlisted name is not an error: it comes back normalised, and "faces" stays "faces".
    return canonical;
}

const std::vector<std::string>& GeometryColourKinds() {
    static const std::vector<std::string> kKinds = {"faces", "edges", "lines", "markers", "text"};
    return kKinds;
}

const std::vector<std::string>& GeometrySwitchKinds() {
    // Images can be switched but are absent from the colour list.
    static const std::vector<std::string> kKinds = {"faces", "edges", "lines", "markers", "text", "images"};
    return kKinds;
}

}  // namespace plat::scene::kinds
