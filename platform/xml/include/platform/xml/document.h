#pragma once
// An XML document held in memory as a DOM tree. A Document is a shared
// handle: copies refer to the same tree, and a default-constructed Document
// is null ("none"). Text is UTF-8 in memory; files are written as UTF-8.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/element.h"

namespace plat::xml {

struct LoadResult;

class Document {
public:
    enum class Declaration { Utf8, None };

    Document() = default;

    // An empty document (no root element), headed by
    // <?xml version="1.0" encoding="UTF-8"?> unless Declaration::None.
    static Document Create(Declaration declaration = Declaration::Utf8);

    // Reads and parses a whole file. UTF-8, UTF-16 and UTF-32 (told by a byte
    // order mark or the declaration) and GBK/GB2312/GB18030 and Latin-1 (told by
    // the declaration) are read; the tree always holds UTF-8 afterwards.
    static LoadResult LoadFile(const std::filesystem::path& file);
    static LoadResult LoadString(std::string_view text);

    bool IsNull() const { return state_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }

    // The root (document) element; null when the document has none.
    Element Root() const;
    // Creates the root element; null when there is one already or the name is
    // not a valid XML name.
    Element CreateRoot(std::string_view name);

    // Writes the document as UTF-8, indented. False, with the reason in
    // `error` when given, when the file cannot be written.
    bool SaveFile(const std::filesystem::path& file, std::string* error = nullptr) const;
    std::string ToString() const;

private:
    explicit Document(std::shared_ptr<detail::DocumentState> state);

    std::shared_ptr<detail::DocumentState> state_;
};

// On failure `document` is an empty document (not null), so a reader that
// only asks for the root sees a missing or broken file as "no root".
struct LoadResult {
    Document document;
    std::string error;

    bool ok() const { return error.empty(); }
};

}  // namespace plat::xml
