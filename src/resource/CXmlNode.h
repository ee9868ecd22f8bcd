#pragma once

#include <memory>
#include <string>
#include <string_view>

// A small reader for the client's few XML files (the client-info file and
// some talk and skill tables). It builds a tree of elements over its own copy
// of the document and answers three questions: the first child with a name,
// the next sibling with a name, and the text of an element. Attributes are
// not read.
//
// The reader is forgiving: an unmatched closing tag is skipped, and an
// element without a closing tag takes the rest of the document as its
// content. Nothing in a document can make it fail other than finding no
// element at all.
//
// A root node is made with a name of the caller's choice and stays above the
// document's elements; it owns the copy and the whole tree.
class CXmlNode {
public:
    explicit CXmlNode(std::string_view name);
    ~CXmlNode();

    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    // Drops a previous tree, copies the bytes [begin, end) and parses them.
    // True when at least one element was found.
    bool Parse(const char* begin, const char* end);

    // The first child whose name equals `name` (bytes compared exactly), or null.
    CXmlNode* FindChild(std::string_view name) const;
    // The first following sibling whose name equals `name`, or null.
    CXmlNode* FindSibling(std::string_view name) const;

    // The element's own text: child elements are left out, CR and LF are
    // dropped, the entities lt, gt and amp are decoded (other entities give
    // nothing), and a self-closing child ends the text. Inside an element
    // named "registrationweb" a '&' is kept as it is. Spaces are kept.
    // Computed once and cached.
    const std::string& GetText();

    std::string_view GetName() const { return m_name; }

private:
    CXmlNode(std::string_view name, const std::string* document);

    void FreeTree();
    CXmlNode* AppendChild(std::string_view name);
    bool KeepsAmpersands() const { return m_name == "registrationweb"; }

    std::string m_ownName;  // the name of a root node
    std::string_view m_name;
    // The '<' of the opening tag; null for a root and for a self-closing element.
    const char* m_start = nullptr;
    // Just after the '>' of the closing tag; null while none was found.
    const char* m_end = nullptr;
    std::string m_text;
    std::unique_ptr<CXmlNode> m_nextSibling;
    std::unique_ptr<CXmlNode> m_firstChild;
    CXmlNode* m_lastChild = nullptr;

    // The document the node lies in: the root's copy.
    const std::string* m_document = nullptr;
    std::string m_documentCopy;  // held by the root only
};
