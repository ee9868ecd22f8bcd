#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/DragRecord.h"

// The interface events a replay file carries as pseudo packets of id 2222:
// u16 2222, u16 event kind, u16 total length, u32 window id, then the body
// of the kind, all little-endian.

inline constexpr uint16_t kReplayEventPacket = 0x08AE;

// Event kinds.
inline constexpr uint16_t kReplayEventClick = 900;        // a1..a4: the window's message 6
inline constexpr uint16_t kReplayEventItemDrop = 901;     // x, y, drag record
inline constexpr uint16_t kReplayEventEditTexts = 902;    // the texts of the edit children
inline constexpr uint16_t kReplayEventText = 903;         // value, 100-byte text
inline constexpr uint16_t kReplayEventText2 = 904;        // value 1, value 2, 100-byte text
inline constexpr uint16_t kReplayEventWindowOpen = 909;   // no body
inline constexpr uint16_t kReplayEventMessage = 913;      // a1..a4, message
inline constexpr uint16_t kReplayEventWindowClose = 914;  // no body

// The header of one event; `body` points into the packet just past it.
struct ReplayEvent {
    uint16_t kind = 0;
    int32_t windowId = 0;
    const uint8_t* body = nullptr;
    size_t bodySize = 0;
};

// Nothing when the packet is no event or its total length does not fit the
// packet; the body ends at the total length.
std::optional<ReplayEvent> ParseReplayEvent(const uint8_t* packet, size_t length);

// The four values of a click (900) or of a message event (913, which adds
// the message after them).
struct ReplayEventValues {
    int32_t values[4] = {};
    int32_t message = 0;
};
std::optional<ReplayEventValues> ParseReplayClick(const ReplayEvent& event);
std::optional<ReplayEventValues> ParseReplayMessage(const ReplayEvent& event);

// An item drop (901): the window-relative drop point and the drag record.
struct ReplayItemDrop {
    int32_t x = 0;
    int32_t y = 0;
    DragRecord drag;
};
std::optional<ReplayItemDrop> ParseReplayItemDrop(const ReplayEvent& event);

// A text event (903, or 904 with its second value): the text runs to the
// first zero byte of its 100-byte field.
struct ReplayTextEvent {
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string text;
};
std::optional<ReplayTextEvent> ParseReplayText(const ReplayEvent& event);
