#pragma once

#include <cstddef>
#include <string>

#include "framework/CLanguage.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/CodePage.h"

// A name field of a party, friend or name packet: the text up to its first
// zero byte, cut at the field's width. A double-byte character whose second
// byte lies past the field's end is dropped whole, so that a cut name never
// ends in half a character.
inline std::string ReadMemberName(PacketFieldReader& reader, size_t width) {
    std::string text = reader.Text(width);
    const uint32_t codePage = GetLanguageSettings().codePage;
    size_t offset = 0;
    while (offset < text.size()) {
        const size_t next = platform::NextCharOffset(codePage, text, offset);
        const bool lastByteIsLoneLead =
            next == text.size() && next - offset == 1 &&
            platform::IsLeadByte(codePage, static_cast<uint8_t>(text[offset]));
        if (lastByteIsLoneLead) text.resize(offset);
        offset = next;
    }
    return text;
}
