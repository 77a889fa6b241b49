#pragma once
// Static helpers over XML documents, used by every reader and writer of the
// library's small XML files (default styles, material catalogue, font
// table). Failures never throw: they show as a null document or element, or
// as an empty text. Texts are UTF-8 in memory and in the documents.
//
// The reading walk is FirstChild(document) for the root, then
// FirstChild(element) and NextNode(element): both give the next node only
// when it is an element, so a comment, processing instruction or non-blank
// text between two elements ends a walk there.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/xml/document.h"

class CKqFile {
public:
    using Document = plat::xml::Document;
    using Element = plat::xml::Element;

    // A new empty document without declaration.
    static Document CreateXmlDoc();
    // The document of the file; a missing or broken file gives a document
    // without a root, so a caller sees both as "no root".
    static Document LoadXMLFile(const std::filesystem::path& path);
    // The document of the text, or null when the text does not parse.
    static Document LoadXMLFileFromString(std::string_view text);

    // A new element as the last child of `parent`, or as the root when
    // `parent` is null; null for a name the document refuses.
    static Element XmlAddChild(Document& document, const Element& parent, std::string_view name);
    // The same with its text: given, "%f" of a real, "%d" of a whole number.
    static Element XmlAddChild(Document& document, const Element& parent, std::string_view name,
                               std::string_view text);
    static Element XmlAddChild(Document& document, const Element& parent, std::string_view name, double value);
    static Element XmlAddChild(Document& document, const Element& parent, std::string_view name, float value);
    static Element XmlAddChild(Document& document, const Element& parent, std::string_view name, long value);
    static Element XmlAddChild(Document& document, const Element& parent, std::string_view name, int value);

    static void XmlSetAttribute(Element element, std::string_view name, std::string_view value);
    // The root element; null for a null document or one without root.
    static Element XmlGetFirstChild(const Document& document);
    static Element XmlGetFirstChild(const Element& element);
    static Element XmlGetNextNode(const Element& element);
    static std::string XmlGetElementName(const Element& element);
    static std::string XmlGetElementText(const Element& element);
    // Empty for an absent attribute as for an empty one; names match with case.
    static std::string XmlGetElementAttribute(const Element& element, std::string_view name);
};
