#include "markdefaults/kq_file.h"

#include "platform/system/numbers.h"

namespace xml = plat::xml;

CKqFile::Document CKqFile::CreateXmlDoc() { return Document::Create(Document::Declaration::None); }

CKqFile::Document CKqFile::LoadXMLFile(const std::filesystem::path& path) {
    xml::LoadResult loaded = Document::LoadFile(path);
    // A failed load still answers an (empty) document: readers only ask for its root.
    return loaded.document ? loaded.document : CreateXmlDoc();
}

CKqFile::Document CKqFile::LoadXMLFileFromString(std::string_view text) {
    xml::LoadResult loaded = Document::LoadString(text);
    return loaded.ok() ? loaded.document : Document();
}

CKqFile::Element CKqFile::XmlAddChild(Document& document, const Element& parent, std::string_view name) {
    if (!document) return {};
    return parent ? Element(parent).AppendChild(name) : document.CreateRoot(name);
}

CKqFile::Element CKqFile::XmlAddChild(Document& document, const Element& parent, std::string_view name,
                                      std::string_view text) {
    Element child = XmlAddChild(document, parent, name);
    if (child) child.SetText(text);
    return child;
}

CKqFile::Element CKqFile::XmlAddChild(Document& document, const Element& parent, std::string_view name,
                                      double value) {
    return XmlAddChild(document, parent, name, std::string_view(plat::sys::Format("%f", value)));
}

CKqFile::Element CKqFile::XmlAddChild(Document& document, const Element& parent, std::string_view name,
                                      float value) {
    return XmlAddChild(document, parent, name, static_cast<double>(value));
}

CKqFile::Element CKqFile::XmlAddChild(Document& document, const Element& parent, std::string_view name,
                                      long value) {
    return XmlAddChild(document, parent, name, std::string_view(plat::sys::Format("%ld", value)));
}

CKqFile::Element CKqFile::XmlAddChild(Document& document, const Element& parent, std::string_view name,
                                      int value) {
    return XmlAddChild(document, parent, name, static_cast<long>(value));
}

void CKqFile::XmlSetAttribute(Element element, std::string_view name, std::string_view value) {
    element.SetAttribute(name, value);
}

CKqFile::Element CKqFile::XmlGetFirstChild(const Document& document) { return document ? document.Root() : Element(); }

CKqFile::Element CKqFile::XmlGetFirstChild(const Element& element) { return element.FirstChildNodeIfElement(); }

CKqFile::Element CKqFile::XmlGetNextNode(const Element& element) { return element.NextSiblingNodeIfElement(); }

std::string CKqFile::XmlGetElementName(const Element& element) { return element.Name(); }

std::string CKqFile::XmlGetElementText(const Element& element) { return element.Text(); }

std::string CKqFile::XmlGetElementAttribute(const Element& element, std::string_view name) {
    return element.Attribute(name);
}
