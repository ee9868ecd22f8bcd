/*
 * Composes an item's shown name as coloured segments and draws them on one or two lines.
 * ComposeItemText picks the pieces and their order from the item's state and the service type, and
 * each piece goes through Write, which records its end. The signer helpers store the byte offset
 * and colour of the signer's name beside the text. DrawFittedSegments walks the same ends and
 * gives its special colour to the segment that starts at the offset it is passed, so offsets and
 * ends must refer to the same buffer.
 */
#include "ui/windows/basic/ItemTextSegments.h"

#include <string>

#include "3dlib/TextDrawing.h"
#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "script/MsgStr.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kMsgUnknownSigner = 581;
// Service types whose signed items read name first.
constexpr int32_t kServiceNameFirst = 12;
constexpr int32_t kServiceLevelFirst = 14;

// The number of bytes of `piece` that fit in `room` without cutting a
// double-byte character of the current code page.
size_t WholeCharacterBytes(std::string_view piece, size_t room) {
    const uint32_t codePage = GetLanguageSettings().codePage;
    // Two double-byte characters with room for 3 bytes give 2: the second would end at byte 4 and
    // is left out whole.
    size_t used = 0;
    while (used < piece.size()) {
        const bool lead = platform::IsLeadByte(codePage, static_cast<uint8_t>(piece[used]));
        // A lead byte at the very end of the piece counts as a single byte, so the walk never
        // steps past the end.
        const size_t step = lead && used + 1 < piece.size() ? 2 : 1;
        if (used + step > room) break;
        used += step;
    }
    return used;
}

// The signer's name segment; the signer start is set only when the name is known.
void WriteSignerSegment(UIWindow* window, const ITEM_RECORD& item, ItemTextSegments& out) {
    const std::string signer = item.GetSignerNameText();
    if (!signer.empty()) {
        // Taken before the write, so that it equals the start of the signer's segment;
        // DrawFittedSegments compares segment starts with such an offset.
        out.signerStart = static_cast<int32_t>(out.Length());
        out.signerColour = kSignerNameColour;
        out.Write(signer);
        return;
    }
    // The placeholder text is written for now, and the queued redraw gives the window a chance to
    // compose the name again. The signer start is left as it was.
    if (window != nullptr) g_windowMgr.QueueInvalidate(window);
    out.Write(MsgStr(kMsgUnknownSigner));
    out.signerColour = kSignerUnknownColour;
}

void WriteNamedItem(UIWindow* window, const ITEM_RECORD& item, ItemTextSegments& out, int32_t serviceType) {
    std::string name;
    item.CopyName(name);
    if (item.m_refine != 0) out.Write(item.PrintRefine());
    // Both service types share one order here, name before signer; they differ in
    // WriteSignedSlottedItem, where the level text moves.
    if (serviceType == kServiceNameFirst || serviceType == kServiceLevelFirst) {
        out.Write(name);
        out.Write(item.GetSignedKindText());
        WriteSignerSegment(window, item, out);
    } else {
        WriteSignerSegment(window, item, out);
        out.Write(item.GetSignedKindText());
        out.Write(name);
    }
}

void WriteSignedSlottedItem(UIWindow* window, const ITEM_RECORD& item, ItemTextSegments& out, int32_t serviceType,
                            bool extraBreak) {
    std::string name;
    item.CopyName(name);
    auto signer = [&] {
        // Set here as well, so for slotted items the start is known even when the signer's name is
        // not and the placeholder stands in its place.
        out.signerStart = static_cast<int32_t>(out.Length());
        WriteSignerSegment(window, item, out);
        if (extraBreak) out.RepeatEnd();
    };
    if (serviceType == kServiceNameFirst) {
        out.Write(name);
        out.Write(item.GetSignedKindText());
        out.Write(item.GetSignedLevelText());
        signer();
    } else if (serviceType == kServiceLevelFirst) {
        out.Write(item.GetSignedLevelText());
        out.Write(name);
        out.Write(item.GetSignedKindText());
        signer();
    } else {
        out.Write(item.GetSignedLevelText());
        signer();
        out.Write(item.GetSignedKindText());
        out.Write(name);
    }
}

void WriteNameAndSlots(const ITEM_RECORD& item, ItemTextSegments& out, bool slotCount) {
    std::string name;
    item.CopyName(name);
    out.Write(name);
    if (slotCount) out.Write(item.PrintSlotCount());
}

constexpr uint32_t kSegmentShadowColour = 0xE0E0E0;
constexpr const char* kSegmentEllipsis = "...";

// The byte length of the character at `text` in the current code page.
int32_t SegmentCharBytes(const char* text) {
    // The check of the next byte keeps a lead byte right before the terminator from counting as
    // two.
    const bool lead = platform::IsLeadByte(GetLanguageSettings().codePage, static_cast<uint8_t>(text[0]));
    return lead && text[1] != '\0' ? 2 : 1;
}

}  // namespace

// ---- Item text ----

void ItemTextSegments::Write(std::string_view piece) {
    // One byte stays reserved for the terminator: with 250 bytes used, 5 are left. The length
    // never passes 255, so the subtraction cannot wrap.
    const size_t room = kCapacity - 1 - m_length;
    const size_t taken = WholeCharacterBytes(piece, room);
    piece.copy(m_text.data() + m_length, taken);
    m_length += taken;
    m_text[m_length] = '\0';
    // An end is recorded even if nothing was taken, so each write yields one segment, empty or
    // not.
    m_ends.push_back(m_length);
}

void ItemTextSegments::RepeatEnd() { m_ends.push_back(m_length); }

std::vector<std::string_view> ItemTextSegments::Segments() const {
    // The views point into the buffer of this object; they must not outlive it, and a later write
    // does not extend them.
    std::vector<std::string_view> segments;
    size_t start = 0;
    for (size_t end : m_ends) {
        segments.emplace_back(m_text.data() + start, end - start);
        start = end;
    }
    return segments;
}

int32_t ComposeItemText(UIWindow* window, const ITEM_RECORD& item, ItemTextSegments& out, bool extraBreak,
                        bool slotCount) {
    const int32_t serviceType = GetClientState().m_serviceType;
    // An unidentified item shows just its unidentified name, with no refine, cards or signer given
    // away.
    if (item.m_identified == 0) {
        std::string name;
        item.CopyUnidentifiedName(name);
        out.Write(name);
        return 1;
    }
    if (item.m_type == 4 && item.IsSpecialRangeItem() && item.m_cards[3] == 1) out.Write(item.PrintSpecialPrefix());
    // Tested before the slotted kind, so such an item takes this path whatever its kind.
    // WriteNamedItem writes the refine itself, which is why the refine below comes after this
    // return.
    if (item.m_cards[0] == 254 && item.m_cards[1] == 0) {
        WriteNamedItem(window, item, out, serviceType);
        return 1;
    }
    if (!item.IsSlottedKind()) {
        WriteNameAndSlots(item, out, slotCount);
        return 1;
    }
    if (item.m_refine != 0) out.Write(item.PrintRefine());
    // Cards win over a signature: an item with both shows its card words and no signer.
    if (item.HasCards()) {
        std::string name;
        item.CopyName(name);
        out.Write(item.PrintCardPrefixes());
        out.Write(name);
        out.Write(item.PrintCardPostfixes());
        if (slotCount) out.Write(item.PrintSlotCount());
    } else if (item.HasSignature()) {
        WriteSignedSlottedItem(window, item, out, serviceType, extraBreak);
    } else {
        WriteNameAndSlots(item, out, slotCount);
    }
    return 1;
}

// ---- Drawing the segments ----

int32_t UIFrameWnd::DrawFittedSegments(int32_t x, int32_t y, int32_t maxWidth, const ItemTextSegments& segments,
                                       int32_t specialStart, uint32_t specialColour, uint32_t normalColour,
                                       int32_t lineHeight) {
    const char* text = segments.Text();
    auto width = [this](const char* piece, int32_t length) {
        return length > 0 ? GetTextWidth(piece, length, 0, 12, 0, 0) : 0;
    };
    auto draw = [this](int32_t atX, int32_t atY, const char* piece, int32_t length, uint32_t colour) {
        DrawShadowText(atX, atY, piece, length, colour, kSegmentShadowColour, 0, 12, 0);
    };

    const auto totalLength = static_cast<int32_t>(segments.Length());
    // A text exactly as wide as maxWidth already takes the two-line path, as the comparison is
    // strict.
    if (width(text, totalLength) < maxWidth) {
        int32_t at = x;
        int32_t start = 0;
        for (const size_t end : segments.Ends()) {
            const int32_t length = static_cast<int32_t>(end) - start;
            if (length > 0) {
                draw(at, y, text + start, length, start == specialStart ? specialColour : normalColour);
                at += width(text + start, length);
            }
            start = static_cast<int32_t>(end);
        }
        return x;
    }

    // Moves up half a line so that two lines sit around the given y: with y = 100 and a line
    // height of 14, they are drawn at 93 and 108.
    y -= lineHeight / 2;
    int32_t line = 1;
    int32_t used = 0;
    int32_t start = 0;
    // Once the second line is full, the walk stays at this character.
    int32_t stoppedAt = -1;
    for (const size_t end : segments.Ends()) {
        const bool special = start == specialStart;
        const uint32_t colour = special ? specialColour : normalColour;
        // After the stop, later segments resume at the same character, meet the same test again
        // and add no further text.
        int32_t at = stoppedAt >= 0 ? stoppedAt : start;
        while (at < static_cast<int32_t>(end)) {
            // A charset code is skipped as three bytes that are neither drawn nor counted in the
            // line width.
            if (IsCharsetCodeStart(text + at)) {
                at += 3;
                continue;
            }
            const int32_t bytes = SegmentCharBytes(text + at);
            const int32_t w = width(text + at, bytes);
            // The width of everything after this character, over all later segments, tells whether
            // the text can still end without an ellipsis.
            const int32_t rest = width(text + at + bytes, totalLength - at - bytes);
            // Keeps 15 pixels for the ellipsis. With maxWidth 100, a character ending at 85 or
            // beyond stops the text if the whole remainder would pass 100; a remainder that still
            // fits is drawn in full.
            if (line == 2 && used + w >= maxWidth - 15 && used + w + rest > maxWidth) {
                draw(x + used + bytes, special ? y : y - 1, kSegmentEllipsis, 3, colour);
                stoppedAt = at;
                break;
            }
            draw(x + used, y, text + at, bytes, colour);
            used += w;
            // The break comes after the character that crosses the edge: with maxWidth 100, one of
            // width 6 at 96 is drawn up to 102, and the next starts the new line.
            if (used > maxWidth) {
                used = 0;
                y += lineHeight + 1;
                ++line;
            }
            at += bytes;
        }
        start = static_cast<int32_t>(end);
    }
    // The answer is the x passed in, as on the one-line path, and not the end of the drawn text.
    return x;
}
