#include "script/MsgStr.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/CLanguage.h"
#include "resource/CCommonObject.h"

namespace {

constexpr char kNoMsg[] = "NO MSG";
constexpr char kMsgStringTableFile[] = "msgStringTable.txt";
// Tagged texts are cut to this many bytes.
constexpr size_t kMaxTaggedLength = 259;
// The service type whose tags follow the input language on every call.
constexpr int kServiceTypeLiveTag = 19;

using MessageTable = std::array<const char*, kMsgStringCount>;

constexpr MessageTable MakeEmptyTable() {
    MessageTable table{};
    for (const char*& entry : table) entry = kNoMsg;
    return table;
}

// The entries point into the loader's file copy or at kNoMsg.
constinit MessageTable g_table = MakeEmptyTable();

// Keeps the file copy that the entries point into.
CCommonObject& TableLoader() {
    static CCommonObject loader;
    return loader;
}

// One tagged copy per message id, built on first use; empty until then.
std::vector<std::string> g_taggedTexts;

// Room for "NO MSG : " and any 32-bit id.
char g_outOfRangeText[sizeof("NO MSG : -2147483648")];

bool IsInTable(int32_t id) { return id >= 0 && id < kMsgStringCount; }

const char* OutOfRangeText(int32_t id) {
    std::snprintf(g_outOfRangeText, sizeof(g_outOfRangeText), "NO MSG : %d", id);
    return g_outOfRangeText;
}

bool NeedsTag(const char* text) { return text[0] != '/' && std::strcmp(text, kNoMsg) != 0; }

bool CharsetTagsOn() {
    const LanguageSettings& settings = GetLanguageSettings();
    return settings.layoutCodePage && settings.current != nullptr;
}

// The text with the input language's character-set tag in front. The copy is
// kept per id, so the tag of its first use stays, except in the service type
// whose tag follows every change of the input language.
const char* TaggedText(int32_t id, const char* text) {
    if (g_taggedTexts.empty()) g_taggedTexts.resize(kMsgStringCount);
    const LanguageSettings& settings = GetLanguageSettings();
    std::string& tagged = g_taggedTexts[static_cast<size_t>(id)];
    if (tagged.empty() || settings.serviceType == kServiceTypeLiveTag) {
        tagged = settings.current->GetCharsetTag(false) + text;
        if (tagged.size() > kMaxTaggedLength) tagged.resize(kMaxTaggedLength);
    }
    return tagged.c_str();
}

}  // namespace

void LoadMsgStringTable() {
    g_table = MakeEmptyTable();
    // Tagged copies of the old texts would outlive the reload otherwise.
    g_taggedTexts.clear();

    CCommonObject& loader = TableLoader();
    loader.FreeLines();
    std::vector<char*> lines;
    loader.LoadTextLines(lines, kMsgStringTableFile, 0);
    const size_t count = std::min(lines.size(), g_table.size());
    for (size_t i = 0; i < count; ++i) g_table[i] = lines[i];
}

const char* MsgStr(int32_t id) {
    if (!IsInTable(id)) return OutOfRangeText(id);
    const char* text = g_table[static_cast<size_t>(id)];
    if (!CharsetTagsOn() || !NeedsTag(text)) return text;
    return TaggedText(id, text);
}

const char* GetRawMsgStr(int32_t id) {
    if (!IsInTable(id)) return OutOfRangeText(id);
    return g_table[static_cast<size_t>(id)];
}
