#include "resource/CXmlNode.h"

#include <utility>
#include <vector>

namespace {

// Where a tag name ends: at a tab, space, '/' or '>'.
bool EndsTagName(char c) { return c == '\t' || c == ' ' || c == '/' || c == '>'; }

// The position of the first `c` in [from, size) of `text`, or npos.
size_t FindFrom(std::string_view text, char c, size_t from) {
    return from < text.size() ? text.find(c, from) : std::string_view::npos;
}

// The tag name starting at `from`, ending before `limit` at the latest.
std::string_view TagName(std::string_view text, size_t from, size_t limit) {
    size_t end = from;
    while (end < limit && !EndsTagName(text[end])) ++end;
    return text.substr(from, end - from);
}

}  // namespace

CXmlNode::CXmlNode(std::string_view name) : m_ownName(name), m_name(m_ownName), m_document(&m_documentCopy) {}

CXmlNode::CXmlNode(std::string_view name, const std::string* document) : m_name(name), m_document(document) {}

CXmlNode::~CXmlNode() { FreeTree(); }

// Frees children and siblings one by one, so that long sibling chains and
// deep nesting do not recurse.
void CXmlNode::FreeTree() {
    std::vector<std::unique_ptr<CXmlNode>> pending;
    if (m_firstChild) pending.push_back(std::move(m_firstChild));
    if (m_nextSibling) pending.push_back(std::move(m_nextSibling));
    while (!pending.empty()) {
        std::unique_ptr<CXmlNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->m_firstChild) pending.push_back(std::move(node->m_firstChild));
        if (node->m_nextSibling) pending.push_back(std::move(node->m_nextSibling));
    }
    m_lastChild = nullptr;
}

CXmlNode* CXmlNode::AppendChild(std::string_view name) {
    auto child = std::unique_ptr<CXmlNode>(new CXmlNode(name, m_document));
    CXmlNode* added = child.get();
    if (m_lastChild != nullptr) {
        m_lastChild->m_nextSibling = std::move(child);
    } else {
        m_firstChild = std::move(child);
    }
    m_lastChild = added;
    return added;
}

// The elements being read are kept on a stack instead of recursing, so that
// deeply nested documents cannot exhaust the call stack. Only the innermost
// open element decides what a tag means: a closing tag ends it only when
// the names match, and is skipped otherwise.
bool CXmlNode::Parse(const char* begin, const char* end) {
    FreeTree();
    m_text.clear();
    m_end = nullptr;
    if (begin != nullptr && end > begin) {
        m_documentCopy.assign(begin, end);
    } else {
        m_documentCopy.clear();
    }

    const std::string_view text(m_documentCopy);
    const char* base = m_documentCopy.data();
    std::vector<CXmlNode*> open{this};
    bool foundElement = false;
    size_t pos = 0;

    while (pos < text.size() && !open.empty()) {
        CXmlNode* current = open.back();
        const char c = text[pos];
        if (c == '&' && !current->KeepsAmpersands()) {
            // The entity's characters are never markup.
            const size_t semicolon = FindFrom(text, ';', pos + 1);
            pos = (semicolon == std::string_view::npos) ? text.size() : semicolon + 1;
            continue;
        }
        if (c != '<') {
            ++pos;
            continue;
        }

        const size_t close = FindFrom(text, '>', pos + 1);
        if (close == std::string_view::npos) break;  // a tag cut off by the end
        const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';

        if (next == '/') {
            if (TagName(text, pos + 2, close) == current->m_name) {
                current->m_end = base + close + 1;
                open.pop_back();
            }
        } else if (next != '?' && next != '!') {
            CXmlNode* child = current->AppendChild(TagName(text, pos + 1, close));
            foundElement = true;
            const bool selfClosing = close > pos + 1 && text[close - 1] == '/';
            if (!selfClosing) {
                child->m_start = base + pos;
                open.push_back(child);
            }
        }
        pos = close + 1;
    }
    return foundElement;
}

CXmlNode* CXmlNode::FindChild(std::string_view name) const {
    for (CXmlNode* child = m_firstChild.get(); child != nullptr; child = child->m_nextSibling.get()) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

CXmlNode* CXmlNode::FindSibling(std::string_view name) const {
    for (CXmlNode* sibling = m_nextSibling.get(); sibling != nullptr;
         sibling = sibling->m_nextSibling.get()) {
        if (sibling->m_name == name) return sibling;
    }
    return nullptr;
}

const std::string& CXmlNode::GetText() {
    if (!m_text.empty() || m_start == nullptr) return m_text;

    const char* const documentEnd = m_document->data() + m_document->size();
    const std::string_view text(m_start, static_cast<size_t>((m_end ? m_end : documentEnd) - m_start));
    size_t pos = FindFrom(text, '>', 0);
    if (pos == std::string_view::npos) return m_text;
    ++pos;

    const CXmlNode* child = m_firstChild.get();
    while (pos < text.size()) {
        // Skip children that start before the scan or are self-closing.
        while (child != nullptr && (child->m_start == nullptr || child->m_start < m_start + pos)) {
            child = child->m_nextSibling.get();
        }
        if (child != nullptr && child->m_start == m_start + pos) {
            if (child->m_end == nullptr) break;  // it runs to the end of the document
            pos = static_cast<size_t>(child->m_end - m_start);
            child = child->m_nextSibling.get();
            continue;
        }

        const char c = text[pos];
        if (c == '<') break;
        if (c == '\r' || c == '\n') {
            ++pos;
        } else if (c == '&' && !KeepsAmpersands()) {
            const std::string_view entity = text.substr(pos + 1);
            if (entity.starts_with("lt")) {
                m_text.push_back('<');
            } else if (entity.starts_with("gt")) {
                m_text.push_back('>');
            } else if (entity.starts_with("amp")) {
                m_text.push_back('&');
            }
            const size_t semicolon = FindFrom(text, ';', pos + 1);
            pos = (semicolon == std::string_view::npos) ? text.size() : semicolon + 1;
        } else {
            m_text.push_back(c);
            ++pos;
        }
    }
    return m_text;
}
