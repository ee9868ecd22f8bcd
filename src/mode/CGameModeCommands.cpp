// The game mode's chat commands, the on/off command store, the chat log and
// the ping log switch.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "3dlib/ClientOptions.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/ChatCommandTable.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/PingLog.h"
#include "mode/packets/LoginPacketFields.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "ui/CWebBrowser.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UIStopWatchWnd.h"
#include "ui/windows/guild/UIMileageWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "world/CMapEnvironment.h"

namespace {

// Command kinds of the chat command parser that the game mode performs.
constexpr int32_t kCommandBgm = 7;
constexpr int32_t kCommandEffect = 8;
constexpr int32_t kCommandSound = 10;
constexpr int32_t kCommandBlockAll = 15;
constexpr int32_t kCommandAllowAll = 16;
constexpr int32_t kCommandBlockName = 17;
constexpr int32_t kCommandAllowName = 18;
constexpr int32_t kCommandSkillSnap = 44;
constexpr int32_t kCommandSnap = 45;
constexpr int32_t kCommandItemSnap = 46;
constexpr int32_t kCommandSaveChat = 50;
constexpr int32_t kCommandMissSprite = 52;
constexpr int32_t kCommandFog = 59;
constexpr int32_t kCommandAutoSaveChat = 101;
constexpr int32_t kCommandAura2 = 104;
constexpr int32_t kCommandGreeting = 148;
constexpr int32_t kCommandHomunculusAi = 161;
constexpr int32_t kCommandNavigation = 206;
constexpr int32_t kCommandNavigationWithFlags = 207;
constexpr int32_t kCommandMercenaryAi = 171;
constexpr int32_t kCommandMonsterHp = 210;
constexpr int32_t kCommandGuildChat = 56;
constexpr int32_t kCommandGuildInvite = 208;
constexpr int32_t kCommandPartyInvite = 181;
constexpr int32_t kCommandLightmap = 116;
constexpr int32_t kCommandStopwatch = 203;
constexpr int32_t kCommandRouletteIcon = 217;
constexpr int32_t kCommandTipOfTheDay = 41;
constexpr int32_t kCommandRebirthMenu = 260;
constexpr int32_t kCommandMileageBadge = 216;
constexpr int32_t kCommandAccountLimitedTool = 249;
constexpr int32_t kCommandWebPage = 205;
constexpr int32_t kCommandShowAddressBar = 202;

// The request that asks the server for the account-limited tool; the
// server opens the tool's window with its answer.
constexpr uint16_t kOpenLimitedToolRequest = 0x0B4F;
// The request is its two-byte id alone, without any fields.
constexpr size_t kOpenLimitedToolRequestLength = 2;

// The tip of the day that "/tip" opens, and the rebirth menu of "/rebirth".
constexpr int32_t kTipOfTheDayWnd = 38;
constexpr int32_t kRebirthWnd = 129;

// The roulette icon at the top right of the screen; every make shows or
// hides it as the client state's roulette-icon option says.
constexpr int32_t kRouletteIconWnd = 268;

// "/web address": the main browser, the size of the screen, opens the address.
void OpenWebPageInMainBrowser(const std::string& address) {
    // The browser's size comes from the renderer, so without one the command does nothing.
    if (g_renderer == nullptr) return;
    if (CWebBrowser* browser = g_windowMgr.MakeWebBrowser(g_renderer->GetWidth(), g_renderer->GetHeight()))
        browser->Navigate(address);
}

// Names longer than this are no character names: their block requests are dropped.
constexpr size_t kMaxBlockNameLength = 24;

constexpr const char* kChatLogFolder = "Chat";

// The guide that a navigation command starts: a map position, shown as a
// hidden guide, under its own request id.
constexpr int32_t kNaviTargetMapPosition = 0;
constexpr int32_t kNaviDefaultOptions = 5;  // zido and plane
constexpr int32_t kNaviHidden = 1;
constexpr int32_t kNaviCommandRequestId = 1002;
constexpr int32_t kNaviBadWord = -100;

// May return null, so every use in this file checks the result first.
CSoundMgr* SoundMgr() { return CSoundMgr::GetInstance(); }

// The variables of the on/off commands: the sound manager's two switches
// (none without a sound manager) and options of the client state.
const CGameMode::OnOffSetting kBgmSetting{
    [] { return SoundMgr() != nullptr && SoundMgr()->IsBgmOn() ? 1 : 0; },
    [](int32_t value) {
        // Without a sound manager the write is dropped and the read above keeps giving 0, so the
        // command then asks for "on" each time.
        if (SoundMgr() != nullptr) SoundMgr()->SetBgmOn(value != 0);
    }};
const CGameMode::OnOffSetting kSoundSetting{
    [] { return SoundMgr() != nullptr && SoundMgr()->IsEffectsOn() ? 1 : 0; },
    [](int32_t value) {
        if (SoundMgr() != nullptr) SoundMgr()->SetEffectsOn(value != 0);
    }};
// The value is handed on as it comes; reducing it to 0 or 1 is left to the caller. The same holds
// for the other client state options below.
const CGameMode::OnOffSetting kEffectSetting{[] { return GetClientState().m_isEffectOn; },
                                             [](int32_t value) { GetClientState().m_isEffectOn = value; }};
const CGameMode::OnOffSetting kSnapSetting{
    [] { return GetClientState().m_monsterSnapOn_NoSkill; },
    [](int32_t value) { GetClientState().m_monsterSnapOn_NoSkill = value; }};
const CGameMode::OnOffSetting kSkillSnapSetting{
    [] { return GetClientState().m_monsterSnapOn_Skill; },
    [](int32_t value) { GetClientState().m_monsterSnapOn_Skill = value; }};
const CGameMode::OnOffSetting kItemSnapSetting{[] { return GetClientState().m_isItemSnap; },
                                               [](int32_t value) { GetClientState().m_isItemSnap = value; }};
const CGameMode::OnOffSetting kFogSetting{[] { return GetClientState().m_fog; },
                                          [](int32_t value) { GetClientState().m_fog = value; }};
const CGameMode::OnOffSetting kHomunculusAiSetting{
    [] { return GetClientState().m_onHoUserAI; },
    [](int32_t value) { GetClientState().m_onHoUserAI = value; }};
const CGameMode::OnOffSetting kMercenaryAiSetting{
    [] { return GetClientState().m_onMerUserAI; },
    [](int32_t value) { GetClientState().m_onMerUserAI = value; }};
// The light maps: a renderer setting, mirrored in the map environment's flag.
const CGameMode::OnOffSetting kLightmapSetting{[] { return GetClientOptions().lightmap; },
                                               [](int32_t value) {
                                                   // The two flags have opposite senses and must change
                                                   // together: a value of 1 sets lightmap to 1 and
                                                   // m_noLightmap to 0.
                                                   GetClientOptions().lightmap = value != 0 ? 1 : 0;
                                                   g_mapEnvironment.m_noLightmap = value != 0 ? 0 : 1;
                                               }};
const CGameMode::OnOffSetting kMonsterHpSetting{
    [] { return GetClientState().m_monsterHpOn; },
    [](int32_t value) { GetClientState().m_monsterHpOn = value; }};

// Ties a command kind to the setting it switches. The pointers stay valid because the settings are
// constants that live as long as the program.
struct OnOffRow {
    int32_t kind;
    const CGameMode::OnOffSetting* setting;
};

// A kind listed here is switched by ProcessTextCommand before its switch statement is reached, and
// can also be set by name through SetOnOffCommand. A new on/off command needs a setting above and
// a row here. The first row with a matching kind wins, so a kind should appear once.
const OnOffRow kOnOffRows[] = {
    {kCommandBgm, &kBgmSetting},
    {kCommandSound, &kSoundSetting},
    {kCommandEffect, &kEffectSetting},
    {kCommandSnap, &kSnapSetting},
    {kCommandSkillSnap, &kSkillSnapSetting},
    {kCommandItemSnap, &kItemSnapSetting},
    {kCommandFog, &kFogSetting},
    {kCommandHomunculusAi, &kHomunculusAiSetting},
    {kCommandMercenaryAi, &kMercenaryAiSetting},
    {kCommandMonsterHp, &kMonsterHpSetting},
    {kCommandLightmap, &kLightmapSetting},
};

// The list is built on first use and is one for the whole program, so every CGameMode object
// shares it.
std::vector<CGameMode::OnOffListEntry>& OnOffCommandList() {
    static std::vector<CGameMode::OnOffListEntry> list;
    return list;
}

// Switches a 0/1 option.
void Toggle(int32_t& option) { option = option != 0 ? 0 : 1; }
// The overload for options kept in one byte. Any value other than 0 counts as on and becomes 0.
void Toggle(uint8_t& option) { option = option != 0 ? 0 : 1; }

// Music that is switched back on plays the map's music again.
void ApplyBgmSwitch(bool on) {
    // Acts on the music itself; the caller has already written the switch.
    CSoundMgr* sound = SoundMgr();
    if (sound == nullptr) return;
    if (!on) {
        sound->StopBgm();
        return;
    }
    // The name is held in a string of its own, so the pointer passed on stays valid during the
    // call. With no music requested, nothing is started.
    const std::string requested = sound->GetRequestedBgmName();
    if (!requested.empty()) sound->PlayBgmByName(requested.c_str());
}

// "/navi map x/y" and "/navi2 map x/y a/b/c" (scroll, zido, plane).
void StartNavigationCommand(int32_t kind, const std::string& mapName, const std::string& position,
                            const std::string& flagWord) {
    CNaviMgr* navi = CNaviMgr::GetInstance();
    if (navi == nullptr) return;
    // An x of -1 marks a position that could not be read, and the command then ends in the
    // bad-word report below.
    const CNaviMgr::CellPos cell = CNaviMgr::SplitSlashField(position);
    int32_t options = kNaviDefaultOptions;
    bool valid = cell.x != -1;
    if (valid && kind == kCommandNavigationWithFlags) {
        // Only the second form of the command reads the flag word; the first keeps the default
        // options and ignores it.
        const std::optional<CNaviMgr::ChatCommandFlags> flags = CNaviMgr::ParseChatCommand(flagWord);
        valid = flags.has_value();
        // The word's order is scroll, zido, plane, but the bits are zido 1, scroll 2, plane 4. So
        // "1/0/1" gives 0 + 2 + 4 = 6, and the default 5 is 1 + 4. The flags may be read only
        // after the check that they have a value.
        if (valid) options = (flags->zido ? 1 : 0) + (flags->scroll ? 2 : 0) + (flags->plane ? 4 : 0);
    }
    if (!valid) {
        // The player's mistake is reported through the navigation manager, and no guide is
        // started.
        navi->ReportResult(kNaviBadWord, 1);
        return;
    }
    navi->StartNavigation(mapName, kNaviTargetMapPosition, options, kNaviHidden, cell.x, cell.y,
                          kNaviCommandRequestId);
}

// One line of the log: line breaks inside the text would start lines of
// their own, so they become blanks.
std::string ChatLogLine(const std::string& text) {
    // Each break character becomes one blank, so "a\r\nb" turns into "a", two blanks and "b". The
    // line's own ending is added only after the replacing, or it would be blanked too.
    std::string line = text;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line + "\r\n";
}

// Appends `line` to the end of the log, all or nothing: the log grows line
// by line, so it is not rewritten whole, but a write that stops short (a full
// disk) is cut back off, and the file keeps only whole lines.
bool AppendWholeLine(const std::string& path, const std::string& line) {
    // The file is opened for this one line and closed by the pointer on every way out, so no
    // handle stays open between lines.
    std::unique_ptr<platform::HostFile> file =
        platform::GetFileSystem().Open(path, platform::FileMode::Append);
    if (file == nullptr) return false;
    // Taken before the write, since it is the size to go back to. If a log of 120 bytes gets only
    // 10 of a 30-byte line, it is cut from 130 back to 120.
    const uint64_t sizeBefore = file->Size();
    // A failed flush counts as a failed write, because the bytes may then not have reached the
    // disk.
    if (file->Write(line.data(), line.size()) == line.size() && file->Flush()) return true;
    if (!file->Truncate(sizeBefore))
        std::fprintf(stderr, "the chat log %s could not be cut back after a failed write\n", path.c_str());
    return false;
}

}  // namespace

// ---- On/off command store ----

const CGameMode::OnOffSetting* CGameMode::FindOnOffSetting(int32_t kind) {
    for (const OnOffRow& row : kOnOffRows) {
        if (row.kind == kind) return row.setting;
    }
    // Null tells ProcessTextCommand that the kind is no on/off command and that its switch should
    // handle it.
    return nullptr;
}

CGameMode::OnOffCommand CGameMode::FindOnOffCommand(const std::string& name) {
    if (name.empty()) return {};
    // The client state turns the name into a kind. A name whose kind has no row in the on/off
    // table gets the same empty result as an unknown one.
    const int32_t kind = GetClientState().FindChatCommandKind(name.c_str());
    const OnOffSetting* setting = FindOnOffSetting(kind);
    if (setting == nullptr) return {};
    return {kind, setting};
}

void CGameMode::SetOnOffCommand(const std::string& name, int32_t value) {
    const OnOffCommand command = FindOnOffCommand(name);
    if (command.setting == nullptr) return;
    // Only the variable is written here. The follow-up steps for music and effects belong to
    // ProcessTextCommand.
    command.setting->write(value);
    std::vector<OnOffListEntry>& list = OnOffCommandList();
    // Entries are compared by name, so setting one command twice lists it once, while two names
    // for the same kind would give two entries. The list holds the name and kind but not the
    // value.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [&name](const OnOffListEntry& entry) { return entry.name == name; });
    if (!listed) list.push_back({name, command.kind});
}

const std::vector<CGameMode::OnOffListEntry>& CGameMode::GetOnOffCommandList() { return OnOffCommandList(); }

// ---- Chat commands ----

bool CGameMode::ProcessTextCommand(int32_t kind, const std::string& arg1, const std::string& arg2,
                                   const std::string& arg3) {
    // On/off kinds are handled first and never reach the switch below. The new state is the
    // opposite of what is read: 0 becomes 1, and anything else becomes 0.
    if (const OnOffSetting* setting = FindOnOffSetting(kind)) {
        const bool on = setting->read() == 0;
        setting->write(on ? 1 : 0);
        // Comes after the write, so the sound manager's switch is already on when the map's music
        // is started again.
        if (kind == kCommandBgm) ApplyBgmSwitch(on);
        if (kind == kCommandEffect) g_mapEnvironment.OnEffectOptionChanged(GetWorldName(), on ? 1 : 0);
        return true;
    }
    CClientState& state = GetClientState();
    switch (kind) {
        case kCommandBlockAll:
        case kCommandAllowAll:
            // The server protocol has no layout for these requests yet; the
            // list of blocked names is the whisper-block manager's.
            m_whisperBlockRequestPending = 1;
            LogRequestNotImplemented(kind == kCommandBlockAll ? "whisper block all" : "whisper allow all");
            if (kind == kCommandAllowAll) {
                // Allowing everyone also empties the local list of blocked names; blocking
                // everyone leaves it as it is.
                if (CWhisperBlockMgr* blocked = CWhisperBlockMgr::GetInstance()) blocked->Clear();
            }
            return true;
        case kCommandBlockName:
        case kCommandAllowName:
            // A name of 24 bytes is accepted and one of 25 is dropped. The command still counts as
            // handled, and neither the pending flag nor the stored name changes.
            if (arg1.empty() || arg1.size() > kMaxBlockNameLength) return true;
            m_whisperBlockRequestPending = 1;
            m_whisperBlockName = arg1;
            LogRequestNotImplemented(kind == kCommandBlockName ? "whisper block name" : "whisper allow name");
            return true;
        case kCommandSaveChat:
            g_windowMgr.SendMsg(UIWindowMgr::kMsgSaveChatLog, nullptr);
            return true;
        case kCommandMissSprite:
            Toggle(state.m_bMakeMissEffect);
            return true;
        case kCommandAutoSaveChat:
            ToggleChatLog();
            return true;
        case kCommandAura2:
            Toggle(state.m_aura2);
            return true;
        case kCommandGreeting:
            // A null pointer stands for a greeting without a text of its own.
            state.SendGreetingToFriends(arg1.empty() ? nullptr : arg1.c_str());
            return true;
        case kCommandNavigation:
        case kCommandNavigationWithFlags:
            StartNavigationCommand(kind, arg1, arg2, arg3);
            return true;
        case kChatCommandPingLog:
            SetPingLogOn(!IsPingLogOn());
            return true;
        case kCommandGuildChat:
            SendGuildChat(arg1);
            return true;
        case kCommandGuildInvite:
            InviteToGuildByName(arg1);
            return true;
        case kCommandPartyInvite:
            InvitePartyMember(arg1.c_str());
            return true;
        case kCommandStopwatch:
            UIStopWatchWnd::ToggleByCommand();
            return true;
        case kCommandRouletteIcon:
            // The option must change before the window is made, because making it is what applies
            // the option.
            Toggle(state.m_gameWindowFlags.rouletteShown);
            g_windowMgr.MakeWindow(kRouletteIconWnd);
            return true;
        case kCommandTipOfTheDay:
            g_windowMgr.MakeWindow(kTipOfTheDayWnd);
            return true;
        case kCommandRebirthMenu:
            g_windowMgr.MakeWindow(kRebirthWnd);
            return true;
        case kCommandMileageBadge:
            Toggle(state.m_gameWindowFlags.mileageShown);
            // Applies the option just switched, so it has to follow the toggle.
            UIMileageWnd::ApplyVisibilityOption();
            return true;
        case kCommandAccountLimitedTool:
            SendPacket(loginpacket::NewFixedPacket(kOpenLimitedToolRequest, kOpenLimitedToolRequestLength));
            return true;
        case kCommandWebPage:
            OpenWebPageInMainBrowser(arg1);
            return true;
        case kCommandShowAddressBar:
            // Without a current browser nothing happens, but the command still counts as handled.
            if (CWebBrowser* current = CWebBrowser::GetCurrent())
                current->ShowAddressBar(!current->IsAddressBarShown());
            return true;
        default:
            // False means only that the kind is not known here. Known commands return true even
            // when they could do nothing, for instance without a navigation manager.
            return false;
    }
}

// ---- Chat log ----

void CGameMode::ToggleChatLog() {
    CClientState& state = GetClientState();
    // The option changes first because OpenChatLog refuses to open while it is 0. If opening
    // fails, the option stays on but the path stays empty, and WriteChatLog writes nothing.
    Toggle(state.m_isChatLogOn);
    if (state.m_isChatLogOn != 0) {
        OpenChatLog();
    } else {
        CloseChatLog();
    }
}

bool CGameMode::OpenChatLog() {
    // Cleared at the start so that every early return below leaves the log closed; an empty path
    // is what marks it as closed.
    m_chatLogPath.clear();
    const CClientState& state = GetClientState();
    if (state.m_isChatLogOn == 0) return false;
    const auto today = platform::BreakDownLocalTime(platform::GetClock().UnixTime());
    if (!today) return false;
    platform::FileSystem& files = platform::GetFileSystem();
    // The folder is created when it is not there yet, and the log stays closed if that fails.
    if (!files.IsDirectory(kChatLogFolder) && !files.CreateDirectories(kChatLogFolder)) return false;
    char date[32];
    // Zero padding keeps the date at eight digits, so month 3 and day 7 give "0307". With a
    // four-digit year the text takes 13 characters and its terminator, well within the buffer.
    std::snprintf(date, sizeof(date), "_%04d%02d%02d.txt", static_cast<int>(today->year),
                  static_cast<int>(today->month), static_cast<int>(today->day));
    // One file for each character and day. The name is fixed when the log is opened, so a session
    // that runs past midnight goes on in the same file until the log is opened again.
    std::string path = std::string(kChatLogFolder) + "\\" + SanitiseFileNamePart(state.m_charName) + date;
    if (files.HostPath(path).empty()) return false;
    // Set only after every check has passed, since a path that is not empty lets WriteChatLog
    // write. The failure flag is reset with it, so a newly opened log can report a failure again.
    m_chatLogPath = std::move(path);
    m_chatLogFailureReported = false;
    return true;
}

// Forgetting the path is enough, as no file is kept open between lines.
void CGameMode::CloseChatLog() { m_chatLogPath.clear(); }

void CGameMode::WriteChatLog(const std::string& text) {
    // Both tests are needed: the option may be on while opening failed, or be switched off
    // elsewhere while a path is still set.
    if (m_chatLogPath.empty() || GetClientState().m_isChatLogOn == 0) return;
    const std::string line = ChatLogLine(text);
    // The write is tried for every line, even after a failure, so logging resumes once the disk
    // accepts it. The flag only holds back repeated messages: three failing lines in a row give
    // one report.
    if (AppendWholeLine(m_chatLogPath, line) || m_chatLogFailureReported) return;
    m_chatLogFailureReported = true;
    std::fprintf(stderr, "the chat log %s cannot be written; its lines are dropped\n", m_chatLogPath.c_str());
}

// ---- Ping log switch ----

bool CGameMode::IsPingLogOn() { return GetPingLog().IsOn(); }

// The state is kept in the ping log alone, so the game mode has no copy that could differ from it.
void CGameMode::SetPingLogOn(bool on) { GetPingLog().SetOn(on); }
