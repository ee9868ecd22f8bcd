// Packets that show information in ways of their own: a book opened from
// the client's data files (0x0294), the player's payment plan as a chat line
// (0x01C1), and the notice balloon near the top of the screen with the
// server's numbers (0x027B) or the star-place notices (0x020E).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "framework/CLanguage.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

// Turns four packets into things the player reads: a book window, a chat line or a balloon at the
// top of the screen. Each handler reads its fields in packet order through a PacketFieldReader, so
// the order of the reads is the packet layout; a packet the reader refuses is counted as dropped.
// The payment plan text is built by helpers that choose by service type and plan kind and return a
// string. Both notice handlers write to the balloon given by TakeUpperNoticeBalloon and place it
// last, because its position depends on its width.
constexpr PacketHandlerEntry kBookPacketHandlers[] = {
    {0x0294, &CGameMode::OnBook},
    {0x01C1, &CGameMode::OnBillingInfo},
    {0x027B, &CGameMode::OnBalloonNotice},
    {0x020E, &CGameMode::OnStarNotice},
};

// The lengths count the two bytes of the packet id before the fields: here 2 + 4 + 4 = 10.
constexpr size_t kBookLength = 10;
constexpr size_t kBillingInfoLength = 14;
constexpr size_t kBalloonNoticeLength = 14;
// 2 for the id, 24 for the name, 4 for the value and one byte each for slot and type: 32.
constexpr size_t kStarNoticeLength = 32;
constexpr size_t kStarNoticeNameWidth = 24;

// ---- The book ----

constexpr int32_t kServiceTypeLanguageFolders = 10;
constexpr int32_t kBookWnd = 106;
constexpr int32_t kBookMsgOpen = 94;
constexpr intptr_t kBookOpenButton = 272;
constexpr const char* kBookMissingText = "책이 없습니다";
constexpr uint32_t kBookMissingColour = 0x0000FF;

// ---- The payment plan ----

constexpr int32_t kServiceTypeBillingMessages = 3;
constexpr uint32_t kBillingMessageDays = 1;
constexpr uint32_t kBillingMessageTime = 2;
constexpr int32_t kMsgStrBillingDays = 1124;
constexpr int32_t kMsgStrBillingTime = 1125;
constexpr uint32_t kBillingLineColour = 0xFFFFFF;
constexpr int32_t kBillingSecondsPerDay = 86400;
constexpr int32_t kBillingSecondsPerHour = 3600;
constexpr int32_t kBillingSecondsPerMinute = 60;

constexpr uint32_t kBillingMixedPlan = 100;
constexpr uint32_t kBillingCafePlan = 1000;
constexpr uint32_t kBillingTestServerPlan = 10000;
// Kinds from here to kBillingFlagsLast carry flags in their low byte; 0x8000 itself only marks the
// range.
constexpr uint32_t kBillingFlagsFirst = 0x8000;
constexpr uint32_t kBillingFlagsLast = 0x80FF;
constexpr uint32_t kBillingFlagPremium = 0x01;
constexpr uint32_t kBillingFlagExpUp = 0x02;
constexpr uint32_t kBillingFlagItemUp = 0x04;
constexpr uint32_t kBillingFlagDeathDown = 0x08;
constexpr uint32_t kBillingFlagAdvanced = 0x10;
constexpr uint32_t kBillingFlagSilver = 0x20;
constexpr uint32_t kBillingFlagGold = 0x40;
constexpr uint32_t kBillingFlagSpecial = 0x80;

constexpr const char* kBillingMixedFormat =
    "귀하는 혼합요금제 사용자 입니다. (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)";
constexpr const char* kBillingFlatFormat =
    "귀하는 정액요금제 사용자 입니다. (종료일시 : %04d 년 %02d 월 %02d 일 %02d 시 %02d 분 %02d 초)";
constexpr const char* kBillingMeteredFormat =
    "귀하는 정량요금제 사용자 입니다. (남은시간 : %d 시간 %d 분 %d 초)";
constexpr const char* kBillingCafeText = "PC방의 요금제 정보는 요청할 수 없습니다.";
constexpr const char* kBillingTestServerText = "귀하는 테스트 서버의 2시간 무료 요금제 사용자 입니다.";
constexpr const char* kBillingFailedText = "과금정보 요청에 실패 했습니다.";
constexpr const char* kBillingPeriodFormat = " (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)";
constexpr const char* kBillingEndDateFormat = " (종료일시 : %04d/%02d/%02d )";
constexpr const char* kBillingRemainingFormat = " (남은시간 : %d 시간 %d 분 %d 초)";

// ---- The notice balloon ----

constexpr int32_t kServiceTypeNumbersAsTime = 12;
constexpr int32_t kServiceTypeChatCopy = 0;
constexpr int32_t kMsgStrBalloonNumbers = 1271;
constexpr int32_t kBalloonLineBytes = 72;
constexpr int32_t kBalloonLayoutWidth = 640;
constexpr int32_t kBalloonLayoutCentre = 320;
constexpr int32_t kBalloonTop = 51;
constexpr uint32_t kNumbersBalloonColour = 0x62B0FF;
constexpr uint32_t kStarBalloonColour = 0xFFC8C8;
constexpr int32_t kStarBalloonFontHeight = 14;

// The star-place notice types and the first message of each slot triple.
constexpr uint8_t kStarTypeFeel = 0;
constexpr uint8_t kStarTypeFeelDone = 1;
constexpr uint8_t kStarTypeHate = 10;
constexpr uint8_t kStarTypeHateDone = 11;
constexpr uint8_t kStarTypeSlotUsed = 20;
constexpr uint8_t kStarTypeNamed = 21;
constexpr uint8_t kStarTypeItem = 22;
constexpr uint8_t kStarTypeFixed = 30;
constexpr uint8_t kStarTypeTargetHp = 40;
constexpr int32_t kMsgStrStarFeel = 837;
constexpr int32_t kMsgStrStarFeelDone = 840;
constexpr int32_t kMsgStrStarHate = 843;
constexpr int32_t kMsgStrStarHateDone = 846;
constexpr int32_t kMsgStrStarSlotUsed = 927;
constexpr int32_t kMsgStrStarNamed = 1190;
constexpr int32_t kMsgStrStarItem = 1265;
constexpr int32_t kMsgStrStarFixed = 1033;
constexpr uint8_t kStarSlotCount = 3;
constexpr int32_t kStarEffect = 543;
constexpr int32_t kStarFixedEffect = 432;
constexpr const char* kStarTargetHpFormat = "Target HP : %d";
constexpr const char* kStarWave = "effect\\T_피링.wav";
constexpr float kStarWaveY = -250.0f;
constexpr int32_t kStarWaveFar = 250;
constexpr int32_t kStarWaveNear = 40;
constexpr float kStarWaveVolume = 1.0f;

// The status of CheckedFormat is not passed on: the caller gets whatever text it left, and one
// that cares must test for an empty string.
std::string FormattedNotice(const char* format, std::initializer_list<FormatArg> args) {
    std::string text;
    CheckedFormat(text, format, args);
    return text;
}

// Builds a throwaway record just to ask for its display name. It is marked identified first,
// because the name is made from this record and not from an item the player owns.
std::string StarItemName(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    return item.GetDisplayName();
}

void PlaceTopNoticeBalloon(UITransBalloonText& balloon, uint32_t colour) {
    // Centres the balloon on the screen by way of a 640-wide layout. For a screen of 1024 and a
    // balloon of 200: (1024 - 640) / 2 - 100 + 320 = 412, which is 512 - 100. The width must be
    // final by now, so set the text and font height before calling this.
    const int32_t x =
        (g_windowMgr.m_screenWidth - kBalloonLayoutWidth) / 2 - balloon.m_width / 2 + kBalloonLayoutCentre;
    balloon.Move(x, kBalloonTop);
    balloon.m_textColor = colour;
    balloon.m_shadowColor = 0;
}

// The plan words of the flag kinds (0x8000-0x80FF).
std::string FlaggedPlanText(uint32_t kind, int32_t endTime, int32_t remaining, int64_t now,
                            const platform::LocalDateTime& end) {
    // The parts are joined in a fixed order: cafe grade, premium words, options, then the period.
    // Kind 0x8023 gives the silver grade, the premium words and " + Exp UP".
    std::string text;
    if (kind & kBillingFlagSilver) text += "(PC방-실버) ";
    if (kind & kBillingFlagGold) text += "(PC방-골드) ";
    if (kind & kBillingFlagSpecial) text += "(PC방-스페셜) ";
    // Without the premium flag only the cafe grades are shown, and the text is empty if none of
    // them is set either.
    if (!(kind & kBillingFlagPremium)) return text;
    text += "프리미엄 정액 요금제";
    // The advanced package ends the text here: neither the single options nor the period follow
    // it.
    if (kind & kBillingFlagAdvanced) return text + " + Advanced Package";
    if (kind & kBillingFlagExpUp) text += " + Exp UP";
    if (kind & kBillingFlagItemUp) text += " + Item UP";
    if (kind & kBillingFlagDeathDown) text += " + Death Down";
    const int32_t hours = remaining / kBillingSecondsPerHour;
    // % and / have equal rank and run from left to right. 3725 seconds leave 125 after the hour,
    // and 125 / 60 is 2: with the other two lines, 1 hour, 2 minutes and 5 seconds.
    const int32_t minutes = remaining % kBillingSecondsPerHour / kBillingSecondsPerMinute;
    const int32_t seconds = remaining % kBillingSecondsPerMinute;
    // Starts as an empty string, so a plan whose end has passed and which has no time left gets no
    // period at all.
    char period[256] = {};
    // The end date is shown only while it lies ahead, and the remaining time only when it is above
    // 0; the branches cover the combinations. The comparison is made in 64 bits, since `now` is
    // wider than the end time.
    if (endTime > now) {
        if (remaining > 0) {
            // The date fields are cast because a variadic call does not convert them to the int
            // that %d and %02d expect.
            std::snprintf(period, sizeof(period), kBillingPeriodFormat, static_cast<int>(end.year),
                          static_cast<int>(end.month), static_cast<int>(end.day), hours, minutes, seconds);
        } else {
            std::snprintf(period, sizeof(period), kBillingEndDateFormat, static_cast<int>(end.year),
                          static_cast<int>(end.month), static_cast<int>(end.day));
        }
    } else if (remaining > 0) {
        std::snprintf(period, sizeof(period), kBillingRemainingFormat, hours, minutes, seconds);
    }
    return text + period;
}

// The plan words of the numbered kinds.
std::string NumberedPlanText(uint32_t kind, int32_t endTime, int32_t remaining, int64_t now,
                             const platform::LocalDateTime& end) {
    const int32_t hours = remaining / kBillingSecondsPerHour;
    const int32_t minutes = remaining % kBillingSecondsPerHour / kBillingSecondsPerMinute;
    const int32_t seconds = remaining % kBillingSecondsPerMinute;
    // Zero-filled, because the mixed plan may leave it unwritten.
    char text[512] = {};
    switch (kind) {
        case kBillingMixedPlan:
            // The mixed plan is worded by what is left of it: both an end date and time, only the
            // date (flat rate), or only the time (metered).
            if (endTime > now && remaining > 0) {
                std::snprintf(text, sizeof(text), kBillingMixedFormat, static_cast<int>(end.year),
                              static_cast<int>(end.month), static_cast<int>(end.day), hours, minutes,
                              seconds);
            } else if (endTime > now) {
                std::snprintf(text, sizeof(text), kBillingFlatFormat, static_cast<int>(end.year),
                              static_cast<int>(end.month), static_cast<int>(end.day),
                              static_cast<int>(end.hour), static_cast<int>(end.minute),
                              static_cast<int>(end.second));
            } else if (remaining > 0) {
                std::snprintf(text, sizeof(text), kBillingMeteredFormat, hours, minutes, seconds);
            }
            // Empty when the end has passed and no time remains.
            return text;
        case kBillingCafePlan:
            return kBillingCafeText;
        case kBillingTestServerPlan:
            return kBillingTestServerText;
        default:
            // A kind that matches no known plan is reported as a failed request.
            return kBillingFailedText;
    }
}

// The payment plan line of a plan kind, end time and remaining seconds at
// `now` (seconds since 1970).
std::string BillingInfoText(uint32_t kind, int32_t endTime, int32_t remaining, int64_t now) {
    // This service type takes its wording from the message table and knows two kinds only; the
    // plan kinds below are not looked at.
    if (GetClientState().m_serviceType == kServiceTypeBillingMessages) {
        // Here the end time is divided into whole days and one is added, so a day that has begun
        // counts: 90000 seconds give 1 + 1 = 2.
        if (kind == kBillingMessageDays)
            return FormattedNotice(MsgStr(kMsgStrBillingDays), {endTime / kBillingSecondsPerDay + 1});
        if (kind == kBillingMessageTime)
            return FormattedNotice(MsgStr(kMsgStrBillingTime),
                                   {remaining / kBillingSecondsPerHour,
                                    remaining % kBillingSecondsPerHour / kBillingSecondsPerMinute,
                                    remaining % kBillingSecondsPerMinute});
        // Another kind gives an empty string, which OnBillingInfo still hands to the chat.
        return {};
    }
    // Broken down once for both helpers, in local time. If that fails, a default date takes its
    // place, so the helpers need no check of their own.
    const platform::LocalDateTime end =
        platform::BreakDownLocalTime(endTime).value_or(platform::LocalDateTime{});
    if (kind >= kBillingFlagsFirst && kind <= kBillingFlagsLast)
        return FlaggedPlanText(kind, endTime, remaining, now, end);
    return NumberedPlanText(kind, endTime, remaining, now, end);
}

}  // namespace

PacketHandlerList BookPacketHandlers() { return kBookPacketHandlers; }

// ---- The book ----

// The book's text file must be there: the book window reads it; without it
// a red line says there is no such book.
void CGameMode::OnBook(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBookLength);
    if (!reader) return CountDroppedPacket();
    // Kept in a local of its own because it is used twice: in the path and as the text handed to
    // the window.
    const std::string idText = std::to_string(reader->U32());
    const uint32_t value = reader->U32();
    // The id is a number, so the name consists of digits only: 11001 gives book\11001.txt.
    std::string path = "book\\" + idText + ".txt";
    const CLanguage* language = GetLanguageSettings().current;
    // Only this service type keeps books by language; without a current language the plain path
    // stays.
    if (GetClientState().m_serviceType == kServiceTypeLanguageFolders && language != nullptr)
        path = language->GetLangFilePath(path);
    CFile file;
    // Opened only to learn whether the book exists; nothing is read from it here. The test comes
    // before MakeWindow so that a missing book does not leave an empty window.
    if (!file.Open(path, CFile::kModeRead)) {
        chatout::ShowChatWnd();
        chatout::Line(kBookMissingText, kBookMissingColour);
        return;
    }
    // The window gets the id as a pointer into idText, which is valid only until this method
    // returns; a receiver that needs it longer must copy the text. The packet's second number is
    // passed along unchanged.
    if (UIWindow* window = g_windowMgr.MakeWindow(kBookWnd))
        window->SendMsg(nullptr, kBookMsgOpen, reinterpret_cast<intptr_t>(idText.c_str()), kBookOpenButton,
                        static_cast<intptr_t>(value), 0);
    file.Close();
}

// ---- The payment plan ----

void CGameMode::OnBillingInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBillingInfoLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    const int32_t endTime = reader->I32();
    const int32_t remaining = reader->I32();
    // The current time is passed in, so the text helpers read no clock and compare against one
    // moment.
    chatout::Line(BillingInfoText(kind, endTime, remaining, platform::GetClock().UnixTime()),
                  kBillingLineColour);
}

// ---- The notice balloon ----

void CGameMode::OnBalloonNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBalloonNoticeLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t first = reader->U32();
    const uint32_t second = reader->U32();
    const uint32_t third = reader->U32();
    UITransBalloonText& balloon = TakeUpperNoticeBalloon();
    const int32_t serviceType = GetClientState().m_serviceType;
    const std::string text = serviceType == kServiceTypeNumbersAsTime
                                 ? FormattedNotice(MsgStr(kMsgStrBillingTime), {})
                                 : FormattedNotice(MsgStr(kMsgStrBalloonNumbers), {first, second, third});
    // With no text, the balloon's words, place and colour are left as they are and no chat line is
    // written.
    if (text.empty()) return;
    balloon.SetText(text.c_str(), kBalloonLineBytes);
    PlaceTopNoticeBalloon(balloon, kNumbersBalloonColour);
    // Only this service type repeats the notice in the chat, in the balloon's colour.
    if (serviceType == kServiceTypeChatCopy) chatout::Line(text, kNumbersBalloonColour);
}

// The type decides three things that are carried out after the switch: the text, an effect on the
// player's own actor and a sound. `setsText` tells an intended empty text from a balloon whose
// words should stay.
void CGameMode::OnStarNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStarNoticeLength);
    if (!reader) return CountDroppedPacket();
    std::string name = reader->Text(kStarNoticeNameWidth);
    const uint32_t value = reader->U32();
    const uint8_t slot = reader->U8();
    const uint8_t type = reader->U8();
    UITransBalloonText& balloon = TakeUpperNoticeBalloon();
    const std::string& player = GetClientState().m_charName;
    // Messages come in groups of three, one for each slot, so only slots 0 to 2 have one.
    const bool slotKnown = slot < kStarSlotCount;
    int32_t effect = 0;
    bool sound = false;
    std::string text;
    bool setsText = true;
    switch (type) {
        case kStarTypeFeel:
        case kStarTypeFeelDone:
        case kStarTypeHate:
        case kStarTypeHateDone: {
            // The hate notices may come without a name; the value is then a job id and the job's
            // name is used.
            if ((type == kStarTypeHate || type == kStarTypeHateDone) && name.empty()) {
                const char* job = GetClientState().GetJobName(static_cast<int32_t>(value), -1);
                // A job without a name gives null, which must not be assigned to a string.
                name = job != nullptr ? job : "";
            }
            const int32_t first = type == kStarTypeFeel       ? kMsgStrStarFeel
                                  : type == kStarTypeFeelDone ? kMsgStrStarFeelDone
                                  : type == kStarTypeHate     ? kMsgStrStarHate
                                                              : kMsgStrStarHateDone;
            // The slot is added to the first message of its group: type 10 with slot 2 gives 843 +
            // 2 = 845. A larger slot would run into the messages of the next group, hence the
            // check.
            if (slotKnown) text = FormattedNotice(MsgStr(first + slot), {player.c_str(), name.c_str()});
            const bool done = type == kStarTypeFeelDone || type == kStarTypeHateDone;
            // For an unknown slot a done notice keeps the balloon's present words, while the other
            // two types set an empty text.
            setsText = slotKnown || !done;
            // Effect and sound do not depend on the slot, so a done notice plays them for an
            // unknown slot too.
            if (done) {
                effect = kStarEffect;
                sound = true;
            }
            break;
        }
        case kStarTypeSlotUsed:
            // Here the slot is printed as a number and picks no message, so it needs no range
            // check.
            text = FormattedNotice(MsgStr(kMsgStrStarSlotUsed), {name.c_str(), static_cast<int32_t>(slot)});
            effect = kStarEffect;
            break;
        case kStarTypeNamed:
            text = FormattedNotice(MsgStr(kMsgStrStarNamed), {name.c_str()});
            effect = kStarEffect;
            break;
        case kStarTypeItem:
            // The name is a temporary string; it lives until the whole expression ends, so its
            // pointer is good for the length of the formatting call.
            text =
                FormattedNotice(MsgStr(kMsgStrStarItem), {StarItemName(static_cast<int32_t>(value)).c_str()});
            effect = kStarEffect;
            break;
        case kStarTypeFixed:
            text = MsgStr(kMsgStrStarFixed);
            effect = kStarFixedEffect;
            break;
        case kStarTypeTargetHp:
            text = FormattedNotice(kStarTargetHpFormat, {value});
            break;
        default:
            // An unknown type changes no words, but the balloon is still styled and placed below.
            setsText = false;
            break;
    }
    if (setsText) balloon.SetText(text.c_str(), kBalloonLineBytes);
    CPlayer* own = OwnPlayerActor();
    // Without an own actor only the effect is left out; sound and balloon go on.
    if (effect != 0 && own != nullptr) own->LaunchEffect(effect, 0.0f, 0.0f, 0.0f, 0.0f);
    if (sound) {
        if (CSoundMgr* soundMgr = CSoundMgr::GetInstance())
            soundMgr->PlayWave(kStarWave, 0.0f, kStarWaveY, 0.0f, kStarWaveFar, kStarWaveNear,
                               kStarWaveVolume);
    }
    // Before the placing, so that a width that changes with the font is already the one used to
    // centre the balloon.
    balloon.SetFontHeight(kStarBalloonFontHeight);
    PlaceTopNoticeBalloon(balloon, kStarBalloonColour);
}
