/*
 * Holds three helpers for NPC windows: a click guard, a refusal while mail is being written, and a
 * reader for saved text. The guard keeps one time for the whole program, so a click accepted in
 * one window also blocks the other. Saved data goes through ReadSavedBlocks first, and
 * SavedLineText then turns a single block into a string.
 */
#include "ui/windows/basic/NpcDialogShared.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kNpcClickGuardMs = 300;
constexpr int32_t kMsgCloseMailFirst = 2730;
constexpr uint32_t kCloseMailFirstColour = 0x64FFFF;
constexpr size_t kSavedBlockHeader = 6;
// The line buffer of a restored text holds 259 bytes and the closing NUL.
constexpr size_t kSavedLineMax = 259;

std::optional<uint32_t> g_lastNpcDialogClick;

uint16_t ReadU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

uint32_t ReadU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

bool AcceptNpcDialogClick() {
    const uint32_t now = platform::GetClock().TimeGetTime();
    // Unsigned subtraction keeps the elapsed time right when the counter wraps. A refused click
    // leaves the stored time alone, so fast clicking does not lengthen the wait.
    if (g_lastNpcDialogClick.has_value() && now - *g_lastNpcDialogClick < kNpcClickGuardMs) return false;
    g_lastNpcDialogClick = now;
    return true;
}

bool RefuseWhileMailComposeOpen() {
    if (g_windowMgr.GetWindow(UIWindowMgr::kQuoroComposeWnd) == nullptr) return false;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgCloseMailFirst), kCloseMailFirstColour);
    return true;
}

std::vector<SavedBlock> ReadSavedBlocks(const uint8_t* bytes, size_t length, uint16_t startTag,
                                        uint16_t endTag) {
    std::vector<SavedBlock> blocks;
    if (bytes == nullptr || length < kSavedBlockHeader || ReadU16(bytes) != startTag) return blocks;
    size_t at = kSavedBlockHeader + ReadU32(bytes + 2);
    while (at < length && length - at >= kSavedBlockHeader) {
        SavedBlock block;
        block.tag = ReadU16(bytes + at);
        block.length = ReadU32(bytes + at + 2);
        // Compares with the bytes left instead of adding to the position, which could overflow: at
        // 6 of 20, a payload of 8 fits and 9 stops the walk.
        if (block.length > length - at - kSavedBlockHeader) break;
        // Points into the caller's bytes, which must outlive the returned blocks.
        block.payload = bytes + at + kSavedBlockHeader;
        blocks.push_back(block);
        if (block.tag == endTag) break;
        at += kSavedBlockHeader + block.length;
    }
    return blocks;
}

std::string SavedLineText(const SavedBlock& block) {
    const size_t kept = std::min(block.length, kSavedLineMax);
    const auto* text = reinterpret_cast<const char*>(block.payload);
    return std::string(text, strnlen(text, kept));
}
