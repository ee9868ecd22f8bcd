#include "resource/CCommonObject.h"

#include <cstring>
#include <string>

#include "framework/CLanguage.h"
#include "resource/CFile.h"

namespace {

constexpr size_t kReservedLines = 4096;

bool StartsWithComment(const char* text) { return text[0] == '/' && text[1] == '/'; }

// Takes the line that starts at `line` as a text when `mode` keeps lines:
// not empty and not a comment.
void CollectLine(char* line, int mode, std::vector<char*>& out) {
    if (mode != 0 && *line != '\0' && !StartsWithComment(line)) out.push_back(line);
}

// Cuts the zero-terminated text in place at line ends and '#' and collects
// the texts that `mode` keeps (see LoadTextLines). CR, LF and CR LF all end
// a line, and the last line counts without a line end.
void CollectTexts(char* text, size_t length, int mode, std::vector<char*>& out) {
    char* field = text;
    for (size_t i = 0; i < length; ++i) {
        char* at = text + i;
        if (*at == '\r' || *at == '\n') {
            *at = '\0';
            CollectLine(field, mode, out);
            field = at + 1;
        } else if (*at == '#' && !StartsWithComment(field)) {
            *at = '\0';
            out.push_back(field);
            if (mode == 2) out.push_back(nullptr);
            field = at + 1;
        }
    }
    CollectLine(field, mode, out);
}

}  // namespace

CCommonObject::CCommonObject() = default;

CCommonObject::~CCommonObject() = default;

bool CCommonObject::LoadTextLines(std::vector<char*>& out, std::string_view name, int mode) {
    out.clear();
    if (out.capacity() < kReservedLines) out.reserve(kReservedLines);

    // A language folder may hold its own copy of the table.
    std::string path(name);
    if (const CLanguage* language = GetLanguageSettings().current) path = language->GetLangFilePath(name);

    CFile file;
    if (!file.Open(path, CFile::kModeRead, true, false)) return false;
    const uint32_t size = file.GetSize();
    std::unique_ptr<char[]> text = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size) + 1);
    if (!file.Read(text.get(), size)) return false;
    text[size] = '\0';
    file.Close();

    CollectTexts(text.get(), size, mode, out);
    m_buffers.push_back(std::move(text));
    return true;
}

void CCommonObject::FreeLines() { m_buffers.clear(); }
