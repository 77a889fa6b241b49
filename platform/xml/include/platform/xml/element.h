#pragma once
// A handle of one element of a Document. Handles are cheap to copy, compare
// by identity and share the document: the document stays alive while any of
// its handles does. A null handle ("none") is safe to use: queries give
// empty results and changes do nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace plat::xml {

namespace detail {
struct DocumentState;
}

// Element names of some files are matched without regard to case
// (ASCII letters only); attribute names always match exactly.
enum class NameMatch { Exact, IgnoreCase };

class Element {
public:
    Element() = default;

    bool IsNull() const { return node_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    friend bool operator==(const Element& a, const Element& b) { return a.node_ == b.node_; }

    std::string Name() const;

    // The text of the element and all its descendants, in document order.
    std::string Text() const;
    // Replaces every child of the element by one text node (none for "").
    void SetText(std::string_view text);

    bool HasAttribute(std::string_view name) const;
    // Empty both when the attribute is absent and when its value is empty.
    std::string Attribute(std::string_view name) const;
    // Adds the attribute or replaces its value; false for a null handle or a
    // name that is not a valid XML name.
    bool SetAttribute(std::string_view name, std::string_view value);
    bool RemoveAttribute(std::string_view name);

    // Child elements in document order; text, comments and other nodes are
    // passed over.
    std::vector<Element> Children() const;
    Element FirstChild() const;
    Element FirstChild(std::string_view name, NameMatch match = NameMatch::Exact) const;
    Element NextSibling() const;
    Element NextSibling(std::string_view name, NameMatch match = NameMatch::Exact) const;

    // An element-only DOM walk: the first child node, or the next sibling
    // node, only when that node is an element. A comment or non-blank
    // text therefore ends such a walk. Whitespace between elements is not kept
    // as nodes, so indentation never does.
    Element FirstChildNodeIfElement() const;
    Element NextSiblingNodeIfElement() const;

    // Appends a new element as the last child; null when this handle is null
    // or the name is not a valid XML name.
    Element AppendChild(std::string_view name);
    // Removes a direct child element with everything under it. Handles of the
    // removed element and its descendants must not be used afterwards.
    bool RemoveChild(const Element& child);

private:
    friend class Document;
    Element(std::shared_ptr<detail::DocumentState> document, pugi::xml_node_struct* node);

    std::shared_ptr<detail::DocumentState> document_;
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace plat::xml
