/*
 * Turns XML bytes into a DOM tree and back. Loading from a file and from a string both go through
 * Parse, which settles the encoding, runs pugixml and then checks the document-level rules that
 * fragment parsing leaves open. A failure is returned as text beside an empty tree, so the loaded
 * handle is not null either way. Saving goes through ToString, so a saved file and the string form
 * hold the same bytes.
 */
#include "platform/xml/document.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

#include "declared_encoding.h"
#include "document_state.h"
#include "platform/system/encoding.h"
#include "xml_names.h"

namespace plat::xml {
namespace {

// Comments and processing instructions are kept as nodes, so that a walk
// over child nodes meets them where the file has them. Parsing as a fragment
// keeps text outside the root, so that it can be refused below.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_doctype | pugi::parse_fragment;

// A document's own declaration is written as it is; none is added.
constexpr unsigned kSaveOptions = pugi::format_indent | pugi::format_no_declaration;

std::string PositionText(std::string_view text, std::ptrdiff_t offset)
{
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    const auto line = std::count(text.begin(), end, '\n') + 1;
    // Searching backwards finds the last newline before the position, and base() turns it into the
    // character after that newline, or the start of the text when there is none.
    const auto lineStart = std::find(std::make_reverse_iterator(end), text.rend(), '\n').base();
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// The tree holds UTF-8 whatever the source was, so a declaration that names
// another encoding would make a saved file lie about its bytes.
void DeclareUtf8IfDeclared(pugi::xml_document& tree)
{
    // A text without a declaration, or with one that names no encoding, is left alone, since XML
    // then defaults to UTF-8.
    const pugi::xml_node first = tree.first_child();
    if (first.type() != pugi::node_declaration) return;
    if (pugi::xml_attribute encoding = first.attribute("encoding")) encoding.set_value("UTF-8");
}

// A document has exactly one root element and no text beside it.
std::string DocumentLevelError(const pugi::xml_document& tree)
{
    // Whitespace between top-level nodes does not count as text, because the parse options do not
    // keep it as nodes. Text is reported ahead of a wrong number of roots.
    int elements = 0;
    for (pugi::xml_node node : tree.children()) {
        if (node.type() == pugi::node_element) ++elements;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return "text outside the root element";
    }
    if (elements == 0) return "no root element";
    return elements > 1 ? "more than one root element" : "";
}

// The state is set even when the error is not empty; it then holds an empty tree.
struct Parsed {
    std::shared_ptr<detail::DocumentState> state;
    std::string error;
};

Parsed Parse(std::string_view bytes)
{
    auto state = std::make_shared<detail::DocumentState>();
    const detail::DeclaredEncoding declared = detail::FindDeclaredEncoding(bytes);
    if (declared.kind == detail::SourceEncoding::Unsupported) {
        return {state, "unsupported encoding \"" + declared.name + "\""};
    }
    const bool fromGbk = declared.kind == detail::SourceEncoding::Gbk;
    // GBK is converted before parsing, so error positions for such a source refer to the UTF-8
    // text.
    const std::string text = fromGbk ? plat::sys::GbkToUtf8(bytes) : std::string(bytes);
    // After the conversion the declaration still names GBK, so the parser is told the real
    // encoding. load_buffer works on its own copy, which lets the text go out of scope while the
    // tree lives on.
    const pugi::xml_parse_result parsed = state->tree.load_buffer(
        text.data(), text.size(), kParseOptions, fromGbk ? pugi::encoding_utf8 : pugi::encoding_auto);
    // The document-level check runs only on a tree that parsed completely.
    std::string error = parsed ? DocumentLevelError(state->tree)
                               : std::string(parsed.description()) + " at " + PositionText(text, parsed.offset);
    if (!error.empty()) {
        // A failed parse may leave part of a tree behind; callers expect none.
        state->tree.reset();
        return {state, std::move(error)};
    }
    DeclareUtf8IfDeclared(state->tree);
    return {state, {}};
}

std::string ReadWholeFile(const std::filesystem::path& file, std::string& error)
{
    std::error_code code;
    // The overload with an error code reports a failed query as false instead of throwing, and the
    // open below then deals with the path.
    if (std::filesystem::is_directory(file, code)) {
        error = "is a folder";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The reasons are worded to follow the quoted path, as in "'a.xml' does not exist".
        error = std::filesystem::exists(file, code) ? "cannot be read" : "does not exist";
        return {};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) error = "cannot be read";
    return bytes;
}

}  // namespace

Document::Document(std::shared_ptr<detail::DocumentState> state) : state_(std::move(state))
{
}

Document Document::Create(Declaration declaration)
{
    auto state = std::make_shared<detail::DocumentState>();
    if (declaration == Declaration::Utf8) {
        pugi::xml_node node = state->tree.append_child(pugi::node_declaration);
        node.append_attribute("version").set_value("1.0");
        node.append_attribute("encoding").set_value("UTF-8");
    }
    return Document(std::move(state));
}

LoadResult Document::LoadFile(const std::filesystem::path& file)
{
    std::string error;
    const std::string bytes = ReadWholeFile(file, error);
    // Reading stops here on failure, so a missing file is not reported as a text with no root
    // element.
    if (!error.empty()) return {Create(Declaration::None), "'" + file.string() + "' " + error};
    Parsed parsed = Parse(bytes);
    if (!parsed.error.empty()) parsed.error = "'" + file.string() + "': " + parsed.error;
    return {Document(std::move(parsed.state)), std::move(parsed.error)};
}

LoadResult Document::LoadString(std::string_view text)
{
    Parsed parsed = Parse(text);
    return {Document(std::move(parsed.state)), std::move(parsed.error)};
}

Element Document::Root() const
{
    if (!state_) return {};
    // With no root element the node pointer is null, which makes the result a null handle.
    return {state_, state_->tree.document_element().internal_object()};
}

Element Document::CreateRoot(std::string_view name)
{
    // An existing root is never replaced. The name is copied into a string because a string_view
    // need not end in a zero byte, which c_str() guarantees.
    if (!state_ || state_->tree.document_element() || !detail::IsValidName(name)) return {};
    return {state_, state_->tree.append_child(std::string(name).c_str()).internal_object()};
}

std::string Document::ToString() const
{
    if (!state_) return {};
    std::ostringstream out;
    state_->tree.save(out, "  ", kSaveOptions, pugi::encoding_utf8);
    return out.str();
}

bool Document::SaveFile(const std::filesystem::path& file, std::string* error) const
{
    // Returns false in every case, so a failing step can return its result directly; `error` is
    // left untouched on success.
    const auto fail = [&](const std::string& reason) {
        if (error) *error = "'" + file.string() + "' " + reason;
        return false;
    };
    // Checked before the file is opened, since opening truncates it and a null document would
    // otherwise wipe the existing content.
    if (!state_) return fail("not written: no document");
    const std::string text = ToString();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot be opened for writing");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, so a full disk may show only now. The stream is tested
    // after it because the destructor would drop that failure silently.
    out.close();
    if (!out) return fail("could not be written completely");
    return true;
}

}  // namespace plat::xml
