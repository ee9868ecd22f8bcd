#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mode/packets/PacketFieldReader.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/CMannerFilter.h"

// How the chat, whisper and notice packets of the game mode put their lines
// on the screen: through the window manager's messages, which hand them on
// to the chat window (1 and 19), show it (3) or give them to the chat room
// (5). The text is passed as data, never as a format. Colours are 0xBBGGRR.
namespace chatout {

// Message 1: a line of the chat window.
inline void Line(const std::string& text, uint32_t colour, int32_t kind = 0, intptr_t extra = 0) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(colour), kind, extra);
}

// Message 19: the same line on the chat window's second list.
inline void SecondLine(const std::string& text, uint32_t colour, int32_t kind = 0, intptr_t extra = 0) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSecondChatLine, text.c_str(), static_cast<intptr_t>(colour), kind,
                        extra);
}

// Messages 1 and 19 with one line.
inline void BothLines(const std::string& text, uint32_t colour, int32_t kind = 0, intptr_t extra = 0) {
    Line(text, colour, kind, extra);
    SecondLine(text, colour, kind, extra);
}

// Message 3: the chat window is shown.
inline void ShowChatWnd() { g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, ""); }

// Message 5: a line of the chat room window.
inline void ChatRoomLine(const std::string& text, uint32_t colour) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatRoomLine, text.c_str(), static_cast<intptr_t>(colour));
}

inline bool IsChatRoomOpen() { return g_windowMgr.IsWindowOpen(UIWindowMgr::kChatRoomWnd); }

// The text with the manner filter's listed words masked.
inline std::string MaskBadWords(const std::string& text) { return CMannerFilter::GetInstance().MaskedText(text); }

// The fields of a variable packet after its length word, when the packet
// holds at least `layoutLength` bytes and its length word tells its framed
// length; nothing otherwise (a short packet, or a length word that lies).
inline std::optional<PacketFieldReader> ReadVariable(const uint8_t* packet, int32_t length, size_t layoutLength) {
    auto reader = PacketFieldReader::Of(packet, length, std::max<size_t>(layoutLength, 4));
    if (!reader) return std::nullopt;
    if (reader->U16() != static_cast<uint32_t>(length)) return std::nullopt;
    return reader;
}

}  // namespace chatout
