// The NPC conversation packets: the dialog text, the next and close buttons,
// the menu, the text and number inputs, the warp destination choice, the
// sounds an NPC plays (once, repeating, stopped), the music the server puts
// on, the star place confirmation and the monster information window.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIChooseWarpWnd.h"

namespace {

// Each entry pairs a packet id with the CGameMode method that handles it. A handler starts with
// its length check, and a refused packet goes to CountDroppedPacket before any window, sound or
// dialog state is touched. A new packet needs its row here as well as its length constant below.
constexpr PacketHandlerEntry kNpcDialogPacketHandlers[] = {
    {0x00B4, &CGameMode::OnNpcSay},           {0x00B5, &CGameMode::OnNpcNext},
    {0x00B6, &CGameMode::OnNpcClose},         {0x00B7, &CGameMode::OnNpcMenu},
    {0x01D4, &CGameMode::OnNpcTextInput},     {0x0142, &CGameMode::OnNpcNumberInput},
    {0x011C, &CGameMode::OnWarpList},         {0x01D3, &CGameMode::OnNpcSound},
    {0x07FE, &CGameMode::OnMusicChange},      {0x0253, &CGameMode::OnStarPlaceRequest},
    {0x018C, &CGameMode::OnMonsterInfo},
};

// Whole lengths of the fixed packets and the offset of the variable texts.
constexpr size_t kNpcTextAt = 8;
// The fixed lengths include the two bytes of the packet id, so this one is 2 + 4 for a single NPC
// id.
constexpr size_t kNpcIdPacketLength = 6;
// This is 2 for the packet id, 2 for the skill and 4 names of 16 bytes: 2 + 2 + 64 = 68. A change
// to kWarpNameField or kWarpNameCount must change this sum too.
constexpr size_t kWarpListLength = 68;
// The layout is 2 + 24 for the wave name + 1 for the action + 4 for the interval + 4 for the NPC
// id = 35.
constexpr size_t kNpcSoundLength = 35;
constexpr size_t kMusicChangeLength = 26;
constexpr size_t kStarPlaceLength = 3;
constexpr size_t kMonsterInfoLength = 29;
constexpr size_t kWarpNameField = 16;
constexpr size_t kWarpNameCount = 4;
constexpr size_t kSoundNameField = 24;
constexpr size_t kMusicNameField = 24;

// Windows and the messages they get.
constexpr int32_t kSayDialogWnd = 16;
constexpr int32_t kNpcMenuWnd = 17;
constexpr int32_t kNpcSideWnd = 226;
constexpr int32_t kNpcWarpChoiceWnd = 39;
constexpr int32_t kNumberInputWnd = 56;
constexpr int32_t kMonsterInfoWnd = 77;
constexpr int32_t kTextInputWnd = 100;
constexpr int32_t kStarPlaceWnd = 119;
constexpr int32_t kDialogMsgNext = 25;
constexpr int32_t kDialogMsgText = 26;
constexpr int32_t kWndMsgAddText = 27;
constexpr int32_t kWndMsgNpcId = 28;
constexpr int32_t kDialogMsgClose = 32;
constexpr int32_t kDialogMsgCloseButton = 63;
constexpr int32_t kWarpMsgSkill = 59;
constexpr int32_t kMonsterMsgInfo = 79;
constexpr int32_t kStarPlaceMsgValue = 91;

// The service whose dialog lines start with the character-set mark "|a2".
constexpr int32_t kCharsetMarkService = 10;
// 162 is 0xa2, which gives the two hex digits of the mark that OnNpcSay puts before the text.
constexpr int32_t kDialogCharset = 162;
constexpr char kMenuSeparator = ':';

// The NPC sound actions of 0x01D3 and how the sounds are heard.
constexpr uint8_t kSoundPlayOnce = 0;
constexpr uint8_t kSoundRepeat = 1;
constexpr uint8_t kSoundStop = 2;
constexpr int32_t kNpcSoundFar = 250;
constexpr int32_t kNpcSoundNear = 40;
constexpr float kNpcSoundVolume = 1.0f;
// A server that keeps asking for more repeating sounds gets no more than
// this many at once.
constexpr size_t kMaxRepeatingNpcSounds = 32;

// The monsters whose information window is never shown.
constexpr int32_t kMonstersWithoutInfo[] = {1285, 1286, 1287, 1829, 1830};

// It returns void, so a handler that also returns void can log and leave in one return statement.
void LogRefusedNpcPacket(const char* packetName, const char* reason) {
    std::fprintf(stderr, "npc packet %s refused: %s\n", packetName, reason);
}

// A resource name from the server stays inside the resource tree: no
// parent step, no drive or absolute start and no control bytes.
bool IsConfinedResourceName(const std::string& name) {
    // Without this test front() below would be called on an empty string, which is undefined.
    if (name.empty()) return false;
    if (name.front() == '\\' || name.front() == '/') return false;
    // The test is on the bare pair of dots, so a name such as "a..b" is refused along with a real
    // parent step.
    if (name.find("..") != std::string::npos || name.find(':') != std::string::npos) return false;
    // The cast matters where char is signed: a byte of 0x80 or more would turn negative, compare
    // below 0x20 and have names with non-ASCII letters refused.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// A missing world and an unknown id both come back as null, so callers need a single test.
CGameActor* NpcActorOf(const CWorld* world, uint32_t npcId) {
    return world != nullptr ? world->GetActor(npcId) : nullptr;
}

// The result points into the string's own buffer. The string must stay alive and unchanged until
// the SendMsg call that carries it has returned.
intptr_t NpcTextArg(const std::string& text) { return reinterpret_cast<intptr_t>(text.c_str()); }

}  // namespace

PacketHandlerList NpcDialogPacketHandlers() { return kNpcDialogPacketHandlers; }

// Cuts the text at each colon. "Yes:No:" gives "Yes" and "No", since a trailing separator adds no
// entry, while "A::B" gives "A", an empty entry and "B". Empty entries in the middle are kept so
// that the position of the later ones does not shift. An empty text gives no entries.
std::vector<std::string> CGameMode::SplitNpcMenu(const std::string& text) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t at = text.find(kMenuSeparator); at != std::string::npos; at = text.find(kMenuSeparator, start)) {
        entries.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size()) entries.push_back(text.substr(start));
    return entries;
}

// ---- Dialog ----

void CGameMode::OnNpcSay(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kNpcTextAt);
    if (!reader) return CountDroppedPacket();
    const uint32_t npcId = reader->U32();
    m_npcDialogActive = 1;
    m_npcDialogNpcId = npcId;
    std::string text;
    if (GetClientState().m_serviceType == kCharsetMarkService) {
        // Four bytes are exactly enough: the bar, two hex digits and the terminating zero.
        char mark[4];
        std::snprintf(mark, sizeof mark, "|%02x", kDialogCharset);
        text = mark;
    }
    // The subtraction is unsigned and would wrap for a length below 8, so it has to stay behind
    // the reader check above.
    const size_t bodyLength = static_cast<size_t>(length) - kNpcTextAt;
    // The body is appended by length and not as a C string, because nothing here ensures that the
    // packet ends in a zero byte.
    text.append(reinterpret_cast<const char*>(packet + kNpcTextAt), bodyLength);
    // The text and its terminator must fit the dialog buffer.
    if (text.size() >= kNpcTextBufferSize) {
        LogRefusedNpcPacket("0x00B4", "text cut to the dialog buffer");
        text.resize(kNpcTextBufferSize - 1);
    }
    // The window reads the text up to its first zero byte.
    UIWindow* dialog = g_windowMgr.MakeWindow(kSayDialogWnd);
    if (dialog != nullptr) dialog->SendMsg(nullptr, kDialogMsgText, NpcTextArg(text), npcId);
}

void CGameMode::OnNpcNext(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNpcIdPacketLength);
    if (!reader) return CountDroppedPacket();
    m_npcDialogActive = 1;
    m_npcDialogNpcId = reader->U32();
    if (UIWindow* dialog = g_windowMgr.MakeWindow(kSayDialogWnd)) dialog->SendMsg(nullptr, kDialogMsgNext);
}

void CGameMode::OnNpcClose(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNpcIdPacketLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t npcId = reader->U32();
    // GetWindow is used here and not MakeWindow, because the answer depends on whether the dialog
    // is already open. An open dialog gets the two close messages and the method leaves the dialog
    // state alone. Only without a dialog does it clear the active flag and delete the
    // conversation's windows itself.
    if (UIWindow* dialog = g_windowMgr.GetWindow(kSayDialogWnd)) {
        dialog->SendMsg(nullptr, kDialogMsgClose);
        dialog->SendMsg(nullptr, kDialogMsgCloseButton);
        return;
    }
    m_npcDialogActive = 0;
    m_npcDialogNpcId = npcId;
    for (const int32_t id : {kSayDialogWnd, kNpcMenuWnd, kNpcSideWnd}) g_windowMgr.DeleteWindow(id);
}

void CGameMode::OnNpcMenu(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kNpcTextAt);
    if (!reader) return CountDroppedPacket();
    const uint32_t npcId = reader->U32();
    std::string text = reader->RestText();
    // A text of exactly kNpcMenuBufferSize is cut as well, since the last byte is kept for the
    // terminator. The cut comes before the split, so it can shorten the last entry or drop later
    // ones.
    if (text.size() >= kNpcMenuBufferSize) {
        LogRefusedNpcPacket("0x00B7", "menu cut to the menu buffer");
        text.resize(kNpcMenuBufferSize - 1);
    }
    m_npcDialogActive = 1;
    // The old menu goes first, so that the entries added below do not join those of an earlier
    // menu.
    g_windowMgr.DeleteWindow(kNpcMenuWnd);
    UIWindow* menu = g_windowMgr.MakeWindow(kNpcMenuWnd);
    if (menu != nullptr) {
        // The vector returned by SplitNpcMenu lives until the loop ends, so each entry's text
        // pointer holds during its SendMsg.
        for (const std::string& entry : SplitNpcMenu(text)) menu->SendMsg(nullptr, kWndMsgAddText, NpcTextArg(entry));
        menu->SendMsg(nullptr, kWndMsgNpcId, npcId);
    }
    g_windowMgr.SendMsgIfOpen(kSayDialogWnd, kDialogMsgClose);
}

// ---- Inputs and choices ----

void CGameMode::OnNpcTextInput(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNpcIdPacketLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t npcId = reader->U32();
    // Id 0 is let through without an actor lookup. Any other id must belong to an actor in the
    // world, or the request is dropped without opening a window.
    if (npcId != 0 && NpcActorOf(m_world, npcId) == nullptr) return;
    if (UIWindow* input = g_windowMgr.MakeWindow(kTextInputWnd)) input->SendMsg(nullptr, kWndMsgNpcId, npcId);
}

void CGameMode::OnNpcNumberInput(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNpcIdPacketLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t npcId = reader->U32();
    // Unlike the text input, id 0 has no exception here and must be found as an actor like any
    // other.
    if (NpcActorOf(m_world, npcId) == nullptr) return;
    if (UIWindow* input = g_windowMgr.MakeWindow(kNumberInputWnd)) input->SendMsg(nullptr, kWndMsgNpcId, npcId);
}

void CGameMode::OnWarpList(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kWarpListLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t skillId = reader->U16();
    std::vector<std::string> names;
    // All four fields are read, including blank ones, because each takes its 16 bytes whether or
    // not it is used.
    for (size_t n = 0; n < kWarpNameCount; ++n) names.push_back(reader->Text(kWarpNameField));
    // The choice always starts from a fresh window.
    g_windowMgr.DeleteWindow(kNpcWarpChoiceWnd);
    UIWindow* choice = g_windowMgr.MakeWindow(kNpcWarpChoiceWnd);
    if (choice == nullptr) return;
    choice->SendMsg(nullptr, kWarpMsgSkill, skillId);
    for (const std::string& name : names)
        if (!name.empty()) choice->SendMsg(nullptr, kWndMsgAddText, NpcTextArg(name));
    // The cancel entry is added last and without a condition, so the list still offers a choice
    // when all four names are empty.
    choice->SendMsg(nullptr, kWndMsgAddText, reinterpret_cast<intptr_t>(UIChooseWarpWnd::kCancelEntry));
}

void CGameMode::OnStarPlaceRequest(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStarPlaceLength);
    if (!reader) return CountDroppedPacket();
    // The byte is read as signed: 0xFF reaches the window as -1, not as 255.
    const int32_t value = static_cast<int8_t>(reader->U8());
    if (UIWindow* accept = g_windowMgr.MakeWindow(kStarPlaceWnd)) accept->SendMsg(nullptr, kStarPlaceMsgValue, value);
}

void CGameMode::OnMonsterInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMonsterInfoLength);
    if (!reader) return CountDroppedPacket();
    const int32_t monsterId = reader->U16();
    // The check comes before MakeWindow, so a listed monster neither opens the window nor changes
    // one that is already open.
    for (const int32_t hidden : kMonstersWithoutInfo)
        if (monsterId == hidden) return;
    if (UIWindow* info = g_windowMgr.MakeWindow(kMonsterInfoWnd))
        info->SendMsg(nullptr, kMonsterMsgInfo, reinterpret_cast<intptr_t>(packet));
}

// ---- Sounds and music ----

void CGameMode::OnNpcSound(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNpcSoundLength);
    if (!reader) return CountDroppedPacket();
    const std::string waveName = reader->Text(kSoundNameField);
    const uint8_t action = reader->U8();
    const uint32_t interval = reader->U32();
    const uint32_t npcId = reader->U32();
    // Stop is handled before the name check because here the name is only compared, not used to
    // load anything.
    if (action == kSoundStop) {
        for (auto entry = m_repeatingNpcSounds.begin(); entry != m_repeatingNpcSounds.end(); ++entry) {
            // Entries are matched by wave name alone; the NPC id plays no part. One stop removes
            // one entry, so a sound that was added twice needs two stops.
            if (entry->waveName != waveName) continue;
            // erase invalidates the loop's iterator, so the method must return at once and not go
            // on to the increment.
            m_repeatingNpcSounds.erase(entry);
            return;
        }
        return;
    }
    if (action != kSoundPlayOnce && action != kSoundRepeat) return;
    if (!IsConfinedResourceName(waveName)) return LogRefusedNpcPacket("0x01D3", "wave name outside the resources");
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (action == kSoundRepeat) {
        if (m_repeatingNpcSounds.size() >= kMaxRepeatingNpcSounds)
            return LogRefusedNpcPacket("0x01D3", "too many repeating sounds");
        // The sound is played right away below, so the first repeat is due one interval from now.
        // RunNpcSoundsAndMusic takes over from there. The entry is added even without a sound
        // manager.
        m_repeatingNpcSounds.push_back({waveName, npcId, interval, ClockNow() + interval});
        if (sound != nullptr) sound->PlayWave(waveName.c_str(), 0, 0, 0, kNpcSoundFar, kNpcSoundNear, kNpcSoundVolume);
        return;
    }
    float x = 0;
    float z = 0;
    const CGameActor* npc = NpcActorOf(m_world, npcId);
    const CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    // When the NPC or the player is missing the offset stays 0, 0 and the sound is still played,
    // just without a direction.
    if (npc != nullptr && player != nullptr) {
        // The offset is player minus NPC: a player at x 110 and an NPC at x 100 give 10. Height is
        // left out and passed as 0.
        x = player->m_pos.x - npc->m_pos.x;
        z = player->m_pos.z - npc->m_pos.z;
    }
    if (sound != nullptr) sound->PlayWave(waveName.c_str(), x, 0, z, kNpcSoundFar, kNpcSoundNear, kNpcSoundVolume);
}

void CGameMode::OnMusicChange(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMusicChangeLength);
    if (!reader) return CountDroppedPacket();
    const std::string musicName = reader->Text(kMusicNameField);
    CSoundMgr* sound = CSoundMgr::GetInstance();
    // With music switched off the request is dropped whole; neither the name nor the override is
    // kept for later.
    if (sound == nullptr || !sound->IsBgmOn()) return;
    if (!IsConfinedResourceName(musicName)) return LogRefusedNpcPacket("0x07FE", "music name outside the resources");
    // The name arrives without folder or extension: "01" becomes "bgm\01.mp3". The name check
    // above has to come before this, as the prefix alone would not stop a parent step.
    const std::string fileName = "bgm\\" + musicName + ".mp3";
    sound->PlayBgm(fileName.c_str(), 1);
    // The override flag is what lets RunNpcSoundsAndMusic notice the end of this track and hand
    // the music back.
    sound->SetBgmOverride(true);
}

// Must be called repeatedly with the same clock that ClockNow reads, since OnNpcSound sets the
// first due time from it.
void CGameMode::RunNpcSoundsAndMusic(uint32_t now) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    for (RepeatingNpcSound& entry : m_repeatingNpcSounds) {
        // The difference is read signed so that the clock's wrap does not
        // hold a sound back for 49 days.
        if (static_cast<int32_t>(now - entry.nextTime) < 0) continue;
        if (sound != nullptr)
            sound->PlayWave(entry.waveName.c_str(), 0, 0, 0, kNpcSoundFar, kNpcSoundNear, kNpcSoundVolume);
        // The next time counts from now and not from the missed due time, so a long pause does not
        // cause a burst. With an interval of 1000 and a sound due at 5000, a call at 8000 plays it
        // once and sets 9000.
        entry.nextTime = now + entry.interval;
    }
    if (sound != nullptr && sound->IsBgmOverride() && sound->IsBgmFinished()) {
        // Clearing the flag keeps this block from running again on the next call; only another
        // OnMusicChange sets it here.
        sound->SetBgmOverride(false);
        sound->PlayBgm(nullptr, 0);
    }
}
