#pragma once

#include <cstdint>
#include <string>

// The plain records in which the guild's members, positions and expelled
// members travel between the packet handlers, the guild information store
// and the guild tab windows. Texts are in the game's code page. Every record
// is copied by value, texts included.

// One guild member. A new record has empty texts and zero numbers; whoever
// fills one sets every number.
struct GUILD_MEMBER_RECORD {
    int32_t accountId = 0;
    int32_t charId = 0;
    // The character's name; until it arrives, MsgStr 581 followed by "<NAMELESS>".
    std::string name{};
    int32_t headStyle = 0;
    int32_t headPalette = 0;  // 0: the default palette
    int32_t job = 0;
    int32_t sex = 0;
    int32_t positionId = 0;  // 0 is the guild master's position
    std::string positionTitle{};  // filled by the store from its title map
    int32_t memberFigure = 0;     // 16 bits on the wire; the member tab's fourth column
    std::string extraText{};      // at most 50 bytes, not shown by the guild tabs
    float share = 0.0f;           // contribution in percent of the guild's sum
    int32_t contribution = 0;
    int32_t online = 0;     // 1 while the member is online
    int32_t timeStamp = 0;  // seconds since 1970
};

// One position of the guild. The rights are bits 0, 4 and 8 of the position's
// mode word on the wire.
struct GUILD_POSITION_RECORD {
    static constexpr uint32_t kInviteBit = 0x001;
    static constexpr uint32_t kExpelBit = 0x010;
    static constexpr uint32_t kThirdRightBit = 0x100;

    int32_t orderNumber = 0;  // shown in the position tab, sent back unchanged
    int32_t positionId = 0;
    std::string title{};  // at most 23 characters are sent
    int32_t canInvite = 0;
    int32_t canExpel = 0;
    int32_t percent = 0;
    int32_t thirdRight = 0;

    // The mode word of the three rights, and the rights of a mode word.
    uint32_t ModeWord() const;
    void SetModeWord(uint32_t mode);
};

// One expelled member.
struct GUILD_TEXT_RECORD {
    int32_t charId = 0;  // 0 when the server sent the name itself
    std::string name{};        // at most 24 bytes on the wire
    std::string secondText{};  // empty in the lists the client builds
    std::string reason{};      // at most 40 bytes on the wire
};

// Whether `first` sorts before `second`: both converted from the game's code
// page to UTF-16 (each cut to 260 code units), compared code unit by code
// unit as unsigned numbers, a proper prefix being the smaller.
bool CompareWideLess(const std::string& first, const std::string& second);
