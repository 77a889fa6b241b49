/*
 * Wraps single pugixml nodes as handles for reading, changing and walking an XML tree. Each handle
 * pairs a raw node pointer with shared ownership of the tree, so the tree lives on while a handle
 * to one of its nodes remains. Methods rebuild a pugi::xml_node from the pointer and lean on
 * pugixml's null nodes: a null handle reads as empty, refuses changes and finds nothing. Lookups
 * wrap the node they find in a new handle on the same document.
 */
#include "platform/xml/element.h"

#include <pugixml.hpp>

#include "document_state.h"
#include "xml_names.h"

namespace plat::xml {
namespace {

// Names and values cross pugixml as zero-terminated strings.
std::string Terminated(std::string_view text)
{
    // A view may be a slice with no zero behind it, hence the copy.
    return std::string(text);
}

void AppendTextOf(pugi::xml_node node, std::string& out)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            // Recursing at the child's place keeps document order: text inside an element lands
            // between the texts before and after it.
            AppendTextOf(child, out);
        }
    }
}

// The given node counts too: if it is an element it is returned, so callers moving on pass its
// next sibling. Past the last sibling the result is a null node.
pugi::xml_node NextElement(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

pugi::xml_node NextElementNamed(pugi::xml_node node, std::string_view name, NameMatch match)
{
    for (node = NextElement(node); node; node = NextElement(node.next_sibling())) {
        if (detail::NamesMatch(node.name(), name, match)) return node;
    }
    return {};
}

}  // namespace

// Without a node the document is dropped too, so a failed lookup keeps no tree alive.
Element::Element(std::shared_ptr<detail::DocumentState> document, pugi::xml_node_struct* node)
    : document_(node ? std::move(document) : nullptr), node_(node)
{
}

std::string Element::Name() const
{
    return pugi::xml_node(node_).name();
}

std::string Element::Text() const
{
    std::string text;
    AppendTextOf(pugi::xml_node(node_), text);
    return text;
}

// The old children are destroyed with their subtrees, so handles into them must not be used
// afterwards.
void Element::SetText(std::string_view text)
{
    pugi::xml_node node(node_);
    if (!node) return;
    while (node.first_child()) node.remove_child(node.first_child());
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(Terminated(text).c_str());
}

bool Element::HasAttribute(std::string_view name) const
{
    return static_cast<bool>(pugi::xml_node(node_).attribute(Terminated(name).c_str()));
}

std::string Element::Attribute(std::string_view name) const
{
    return pugi::xml_node(node_).attribute(Terminated(name).c_str()).value();
}

bool Element::SetAttribute(std::string_view name, std::string_view value)
{
    pugi::xml_node node(node_);
    // The name check also refuses a zero byte, which would cut the key short at c_str().
    if (!node || !detail::IsValidName(name)) return false;
    const std::string key = Terminated(name);
    pugi::xml_attribute attribute = node.attribute(key.c_str());
    if (!attribute) attribute = node.append_attribute(key.c_str());
    return attribute.set_value(Terminated(value).c_str());
}

bool Element::RemoveAttribute(std::string_view name)
{
    return pugi::xml_node(node_).remove_attribute(Terminated(name).c_str());
}

std::vector<Element> Element::Children() const
{
    std::vector<Element> children;
    for (Element child = FirstChild(); child; child = child.NextSibling()) children.push_back(child);
    return children;
}

Element Element::FirstChild() const
{
    return {document_, NextElement(pugi::xml_node(node_).first_child()).internal_object()};
}

Element Element::FirstChild(std::string_view name, NameMatch match) const
{
    return {document_, NextElementNamed(pugi::xml_node(node_).first_child(), name, match).internal_object()};
}

Element Element::NextSibling() const
{
    return {document_, NextElement(pugi::xml_node(node_).next_sibling()).internal_object()};
}

Element Element::NextSibling(std::string_view name, NameMatch match) const
{
    return {document_, NextElementNamed(pugi::xml_node(node_).next_sibling(), name, match).internal_object()};
}

Element Element::FirstChildNodeIfElement() const
{
    const pugi::xml_node child = pugi::xml_node(node_).first_child();
    // A comment or text in first place gives a null handle here, where FirstChild() would pass
    // over it.
    return {document_, child.type() == pugi::node_element ? child.internal_object() : nullptr};
}

Element Element::NextSiblingNodeIfElement() const
{
    const pugi::xml_node sibling = pugi::xml_node(node_).next_sibling();
    return {document_, sibling.type() == pugi::node_element ? sibling.internal_object() : nullptr};
}

Element Element::AppendChild(std::string_view name)
{
    pugi::xml_node node(node_);
    if (!node || !detail::IsValidName(name)) return {};
    return {document_, node.append_child(Terminated(name).c_str()).internal_object()};
}

bool Element::RemoveChild(const Element& child)
{
    pugi::xml_node node(node_);
    const pugi::xml_node target(child.node_);
    // The parent test refuses deeper descendants, elements of other trees and the element itself.
    if (!node || !target || target.parent() != node || target.type() != pugi::node_element) return false;
    return node.remove_child(target);
}

}  // namespace plat::xml
