// The player's options: loaded at start-up from the option table of the main
// script state, saved at shut-down to "SaveData\OptionInfo.lua".

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/ClientOptions.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "app/MainWindow.h"
#include "framework/CSoundMgr.h"
#include "framework/ErrorMsg.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"
#include "resource/SpriteHalving.h"
#include "script/CLuaBridge.h"
#include "script/LuaQuote.h"
#include "script/MsgStr.h"
#include "script/SavedSettingsSandbox.h"
#include "ui/CSkinMgr.h"

namespace {

// Both the read of the script's part and the final write in SaveOptions use this path, so the
// finished text replaces the very file it was built from.
constexpr const char* kOptionFile = "SaveData\\OptionInfo.lua";
// These two numbers select message texts that serve as option keys. LoadOptions and SaveOptions
// both build the key through MsgStr, so a value is found again only while the message text stays
// the same between saving and loading.
constexpr int32_t kFarOutdoorKeyMsg = 3513;
constexpr int32_t kOption3526KeyMsg = 3526;
// A saved line with its CR LF must fit the line buffer of 200 bytes with its NUL.
constexpr size_t kMaxOptionLine = 199;

// Writes "OptionInfoList[<key>] = <value>\r\n"; a line too long for the line
// buffer is not written.
bool WriteOptionLine(std::string& file, const std::string& key, const std::string& value) {
    // The fixed text takes 21 characters: 15 for "OptionInfoList[", 4 for "] = " and 2 for CR LF.
    // That leaves 178 for the quoted key and the value together.
    const std::string line = "OptionInfoList[" + QuoteLua(key) + "] = " + value + "\r\n";
    // The check comes before the append, so a refused line leaves the text collected so far
    // unchanged and the caller may go on with it.
    if (line.size() > kMaxOptionLine) return false;
    file += line;
    return true;
}

// The upper limit is tested last, so it wins if low is ever above high. A NaN fails both
// comparisons and comes out unchanged, which is why the option readers filter out non-finite
// values before a camera value gets here.
float Clamp(float value, float low, float high) {
    if (value < low) value = low;
    if (value > high) value = high;
    return value;
}

// The indoor camera range: latitude -55 .. -35, distance up to the indoor maximum.
void ClampIndoorView(CameraViewSettings& camera) {
    // Latitudes are negative, so -55 is the low end: a stored -70 becomes -55 and a stored -10
    // becomes -35.
    camera.indoorViewLatitude = Clamp(camera.indoorViewLatitude, -55.0f, -35.0f);
    camera.indoorViewDistance =
        Clamp(camera.indoorViewDistance, camera.minViewDistance, camera.indoorMaxViewDistance);
}

// The outdoor camera range: latitude -65 .. -25, distance up to the outdoor
// maximum in force.
void ClampOutdoorView(CameraViewSettings& camera) {
    // The distance limit used below is read from the camera itself, so outdoorMaxViewDistance must
    // be set before this call. LoadOptions does that from the far view option.
    camera.outdoorViewLatitude = Clamp(camera.outdoorViewLatitude, -65.0f, -25.0f);
    camera.outdoorViewDistance =
        Clamp(camera.outdoorViewDistance, camera.minViewDistance, camera.outdoorMaxViewDistance);
}

// A float option as the script answered it: -1 means missing. A value that
// is no finite number (a damaged saved file can compute one) reads as
// missing too, since the clamps that follow cannot bring it into range; one
// beyond the float range is held at its limit.
float OptionFloatOrFallback(double value, float fallback) {
    if (value == -1.0 || !std::isfinite(value)) return fallback;
    // Converting a double outside the float range is undefined, so the value is held at the limit
    // before the cast. A saved 1e300 becomes the largest float, which the camera clamps then bring
    // down to their own maximum.
    constexpr double kLimit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLimit, kLimit));
}

// ---- The registry copy of the options ----

using platform::RegistryRoot;

// The skin name is kept in a buffer of 128 bytes with its terminating zero.
constexpr size_t kRegistrySkinNameSize = 128;

// Most options live in this subkey, while fog, sprite mode, texture mode and the trilinear filter
// are written to the product key itself.
std::string OptionRegistryKey() { return std::string(kProductRegistryKey) + "\\Option"; }

// A REG_DWORD of 4 bytes below the local machine; nothing when it is missing
// or of another shape.
std::optional<uint32_t> QueryDword(const std::string& key, const char* name) {
    // The optional lets callers tell a stored 0 from a missing value; a plain number would turn
    // every missing switch into "off".
    return platform::ReadDword(platform::GetSettings(), RegistryRoot::LocalMachine, key, name);
}

int32_t ReadRegistryInt(const std::string& key, const char* name, int32_t fallback) {
    const std::optional<uint32_t> value = QueryDword(key, name);
    // The cast undoes the one in WriteRegistryInt, so negative numbers survive the round trip: -8
    // is stored as 0xFFFFFFF8 and reads back as -8.
    return value ? static_cast<int32_t>(*value) : fallback;
}

// A switch: a stored non-zero value reads as 1.
int32_t ReadRegistryFlag(const std::string& key, const char* name, int32_t fallback) {
    const std::optional<uint32_t> value = QueryDword(key, name);
    if (!value) return fallback;
    return *value != 0 ? 1 : 0;
}

// A float kept as its 4 bytes in a REG_DWORD. A value that is no finite
// number reads as missing: the camera could not work with it.
float ReadRegistryFloat(const std::string& key, const char* name, float fallback) {
    const std::optional<uint32_t> bits = QueryDword(key, name);
    if (!bits) return fallback;
    // The bits are reinterpreted, not converted: 0xC2340000 gives -45.0. A numeric cast would
    // yield a number in the billions instead.
    const float value = std::bit_cast<float>(*bits);
    return std::isfinite(value) ? value : fallback;
}

// "SKINNAME": a REG_SZ read into a buffer of 128 bytes. A longer value does
// not fit and reads as missing; the text ends at its first zero and keeps
// room for one.
std::string ReadRegistrySkinName(const std::string& key) {
    const std::optional<platform::RegistryValue> value =
        platform::GetSettings().QueryValue(RegistryRoot::LocalMachine, key, "SKINNAME");
    // Exactly 128 bytes are still accepted, even with no zero among them; the resize further down
    // then makes room for the zero. With 129 bytes the default skin is used.
    if (!value || value->type != platform::REG_SZ || value->data.size() > kRegistrySkinNameSize)
        return kDefaultSkinName;
    std::string name(value->data.begin(), value->data.end());
    // Without a zero, find returns npos and substr keeps the whole text. With one, the zero
    // padding that WriteRegistrySkinName adds is dropped, so the name compares equal to the one
    // that was saved.
    name = name.substr(0, name.find('\0'));
    if (name.size() >= kRegistrySkinNameSize) name.resize(kRegistrySkinNameSize - 1);
    return name;
}

void WriteRegistryInt(const std::string& key, const char* name, int32_t value) {
    // The value is stored as the same 32 bits in unsigned form, which ReadRegistryInt casts back.
    platform::WriteDword(platform::GetSettings(), RegistryRoot::LocalMachine, key, name,
                         static_cast<uint32_t>(value));
}

void WriteRegistryFloat(const std::string& key, const char* name, float value) {
    platform::WriteDword(platform::GetSettings(), RegistryRoot::LocalMachine, key, name,
                         std::bit_cast<uint32_t>(value));
}

// "SKINNAME" always takes its whole buffer of 128 bytes, zero-filled after
// the name; a longer name is cut so that the terminating zero fits.
void WriteRegistrySkinName(const std::string& key, const std::string& skinName) {
    platform::RegistryValue value;
    value.type = platform::REG_SZ;
    // The buffer is zeroed at full size first, so whatever the copy below does not cover is
    // already the terminator and padding.
    value.data.assign(kRegistrySkinNameSize, 0);
    // At most 127 characters are taken: a name of 200 characters keeps its first 127, and byte 127
    // stays zero.
    const size_t length = std::min(skinName.size(), kRegistrySkinNameSize - 1);
    std::copy(skinName.begin(), skinName.begin() + static_cast<std::ptrdiff_t>(length), value.data.begin());
    platform::GetSettings().SetValue(RegistryRoot::LocalMachine, key, "SKINNAME", value);
}

// The sound manager's part of the options.
struct SoundOptions {
    // These defaults serve twice: they are applied when the registry has no option key, and they
    // are what gets saved when there is no sound manager. The switches are integers because they
    // travel as registry numbers.
    int32_t bgmOn = 1;
    int32_t soundOn = 1;
    int32_t streamVolume = 100;
    int32_t soundVolume = 100;
};

void ApplySoundOptions(const SoundOptions& options) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    // Without a manager nothing is applied, not even the class-wide music volume set further down.
    if (sound == nullptr) return;
    // Any non-zero number switches the music on, so a stored 5 works like 1, and
    // CurrentSoundOptions later reports it as 1.
    sound->SetBgmOn(options.bgmOn != 0);
    sound->SetEffectsOn(options.soundOn != 0);
    // The music volume is set in two places, the manager's fade volume and the class-wide one, and
    // both must agree: SaveOptions reads the first and CurrentSoundOptions the second.
    sound->SetBgmFadeVolume(options.streamVolume);
    CSoundMgr::SetBgmVolume(options.streamVolume);
    // One stored number drives both plain and 3D effects; only the plain effect volume is read
    // back when saving.
    sound->SetEffectVolume(options.soundVolume);
    sound->Set3DEffectVolume(options.soundVolume);
}

// The sound manager's current settings; the defaults without a manager.
SoundOptions CurrentSoundOptions() {
    SoundOptions options;
    const CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound == nullptr) return options;
    options.bgmOn = sound->IsBgmOn() ? 1 : 0;
    options.soundOn = sound->IsEffectsOn() ? 1 : 0;
    options.streamVolume = CSoundMgr::GetBgmVolume();
    options.soundVolume = sound->GetEffectVolume();
    return options;
}

// Where the main window is now, while it is open; the saved position then
// follows the window as the player left it.
void TakeMainWindowPosition(int32_t& left, int32_t& top) {
    const platform::Window* window = GetMainWindow();
    // With no open window both arguments keep what they held, so the last known position is saved
    // rather than a meaningless one.
    if (window == nullptr || !window->IsOpen()) return;
    const platform::Window::Point position = window->GetPosition();
    left = position.x;
    top = position.y;
}

}  // namespace

// Runs a saved settings script in the main Lua state, preferring name.lub to name.lua. The result
// is true only if a non-empty file was found and ran without error. A missing file gives false
// silently, while a script that fails also shows its error text.
bool CClientState::LoadSavedSettingsScript(const std::string& name) {
    if (m_luaState == nullptr || m_luaState->GetState() == nullptr) return false;
    // An empty file counts as none, so that an empty ".lub" leaves the ".lua" in force.
    platform::FileSystem& files = platform::GetFileSystem();
    std::vector<uint8_t> bytes;
    // Both attempts fill the same buffer. The second runs only if the first failed, so the buffer
    // holds the file that was accepted.
    const auto readSaved = [&files, &bytes](const std::string& path) {
        return platform::ReadSavedFile(files, path, bytes) && !bytes.empty();
    };
    if (!readSaved(name + ".lub") && !readSaved(name + ".lua")) return false;
    // The view points into the byte buffer without copying, so the buffer must stay unchanged
    // until the script has run. The explicit length keeps zero bytes inside the file from ending
    // it early.
    const std::string_view chunk(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string error;
    if (RunSavedSettings(m_luaState->GetState(), chunk, name, error)) return true;
    // The error text is passed as an argument, not as the format, so a percent sign in it is not
    // taken for a format code.
    CLuaBridge::ShowError(name, "%s", error.c_str());
    return false;
}

// Asks the script function l_GetOptionValue for one option. The value -1 means "missing", and it
// is also preset, so without a Lua state the fallback comes back. An option truly saved as -1
// therefore cannot be told from a missing one: ChannelCopID saved as -1 loads as 0.
int32_t CClientState::GetOptionValueInt(const std::string& key, int32_t fallback) {
    int32_t value = -1;
    if (m_luaState != nullptr) m_luaState->CallFunc("l_GetOptionValue", "s>d", key.c_str(), &value);
    return value == -1 ? fallback : value;
}

float CClientState::GetOptionValueFloat(const std::string& key, float fallback) {
    // The script's number is taken as a double and narrowed only in OptionFloatOrFallback, after
    // the checks for -1, non-finite and too large values.
    double value = -1.0;
    if (m_luaState != nullptr) m_luaState->CallFunc("l_GetOptionValue", "s>l", key.c_str(), &value);
    return OptionFloatOrFallback(value, fallback);
}

std::string CClientState::GetOptionValueString(const std::string& key, const std::string& fallback) {
    const char* value = "-1";
    if (m_luaState != nullptr) m_luaState->CallFunc("l_GetOptionValue", "s>s", key.c_str(), &value);
    // Null is tested first because building a std::string from a null pointer is undefined. The
    // text "-1" is the string form of the missing mark, so no option can hold that exact text.
    if (value == nullptr || std::string(value) == "-1") return fallback;
    return value;
}

// Works like GetOptionValueInt but asks l_GetDefaultOptionValue, so it yields the script's default
// for the key instead of the current value; the same -1 rule applies.
int32_t CClientState::GetDefaultOptionValueInt(const std::string& key, int32_t fallback) {
    int32_t value = -1;
    if (m_luaState != nullptr) m_luaState->CallFunc("l_GetDefaultOptionValue", "s>d", key.c_str(), &value);
    return value == -1 ? fallback : value;
}

// Shares the float checks with GetOptionValueFloat, so a default that is no finite number also
// gives way to the caller's fallback.
float CClientState::GetDefaultOptionValueFloat(const std::string& key, float fallback) {
    double value = -1.0;
    if (m_luaState != nullptr) m_luaState->CallFunc("l_GetDefaultOptionValue", "s>l", key.c_str(), &value);
    return OptionFloatOrFallback(value, fallback);
}

std::string CClientState::GetDefaultOptionValueString(const std::string& key, const std::string& fallback) {
    const char* value = "-1";
    if (m_luaState != nullptr) m_luaState->CallFunc("l_GetDefaultOptionValue", "s>s", key.c_str(), &value);
    // The same two tests as in GetOptionValueString: null or the text "-1" selects the fallback.
    if (value == nullptr || std::string(value) == "-1") return fallback;
    return value;
}

// The number goes in bare, without quotes, so the script reads it back as a number. False means
// that the line was too long and nothing was added.
bool CClientState::WriteOptionInt(std::string& file, const std::string& key, int32_t value) {
    return WriteOptionLine(file, key, std::to_string(value));
}

bool CClientState::WriteOptionFloat(std::string& file, const std::string& key, float value) {
    // The longest finite float in this format has a sign, 39 digits, a point and 6 decimals, 47
    // characters in all, so 64 bytes are enough. -45 is written as -45.000000.
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    return WriteOptionLine(file, key, text);
}

bool CClientState::WriteOptionString(std::string& file, const std::string& key, const std::string& value) {
    // The value is quoted as well as the key, so both count towards the line limit in their quoted
    // length.
    return WriteOptionLine(file, key, QuoteLua(value));
}

// Copies one of the two stored preferences, with or without a skill, into the switch in force and
// reduces it to 0 or 1. The preferences themselves stay as they are, so the mode can be changed
// back and forth.
void CClientState::SetMonsterSnapMode(bool skill) {
    const int32_t chosen = skill ? m_monsterSnapOn_Skill : m_monsterSnapOn_NoSkill;
    m_monsterSnapOn = chosen != 0 ? 1 : 0;
}

// Fills the options from the script, each with its own fallback, so without a Lua state the
// fallbacks are loaded. The effect switch and the monster snap preferences are not read here; the
// values already in the members are used. Sound volumes, camera, skin name and several window
// switches are also set by LoadOptionsFromRegistry, so for those the later of the two calls wins.
void CClientState::LoadOptions() {
    if (m_luaState != nullptr) m_luaState->CallFunc("SetCmdOnOffList", "");

    m_trilinear = GetOptionValueInt("Trilinear", 0);
    const int32_t effectVolume = GetOptionValueInt("Effect_Volume", 100);
    const int32_t bgmVolume = GetOptionValueInt("Bgm_Volume", 100);
    // This volume belongs to the class, so it is set even when no manager exists yet; the
    // manager's own volumes follow only if there is one.
    CSoundMgr::SetBgmVolume(bgmVolume);
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) {
        sound->SetBgmFadeVolume(CSoundMgr::GetBgmVolume());
        sound->SetEffectVolume(effectVolume);
        sound->Set3DEffectVolume(effectVolume);
    }

    m_isShowWhisperWnd = GetOptionValueInt("AutoOpen1to1Window", 1);
    m_isShowWhisperWnd_Friend = GetOptionValueInt("AutoOpen1to1Window_Friend", 1);
    m_isPlayWhisperOpenSound = GetOptionValueInt("PlaySound_Open1to1Window", 1);
    m_isSimpleSkillWnd = GetOptionValueInt("Simplicity_SkillList", 0);
    m_bShowSkillDescript = GetOptionValueInt("Show_SkillDescript", 0);
    // Switches treated like this are reduced to 0 or 1, so a hand-edited 7 loads as 1 and is saved
    // as 1. Those without the comparison keep the number as it stands.
    m_bCanSetChatMode = GetOptionValueInt("ChangeChatMode", 1) != 0 ? 1 : 0;
    m_bLockMouse = GetOptionValueInt("LockMouse", 0) != 0 ? 1 : 0;
    m_channelCopId = GetOptionValueInt("ChannelCopID", 0);
    CameraViewSettings& camera = m_camera;
    camera.outdoorViewLatitude = GetOptionValueFloat("Outdoor_ViewLatitude", -45.0f);
    camera.outdoorViewDistance = GetOptionValueFloat("Outdoor_ViewDistance", 300.0f);
    camera.indoorViewLatitude = GetOptionValueFloat("Indoor_ViewLatitude", -45.0f);
    camera.indoorViewDistance = GetOptionValueFloat("Indoor_ViewDistance", 300.0f);

    // The indoor limits do not depend on any option read here, so this can be done at once. The
    // outdoor clamp has to wait until the far view option has chosen its maximum.
    ClampIndoorView(camera);

    m_bFarOutdoorView = GetOptionValueInt(MsgStr(kFarOutdoorKeyMsg), 0);
    // The maximum must be in place before the clamp below. A saved distance of 450 stays 450 with
    // the far view on and is cut to 400 with it off.
    camera.outdoorMaxViewDistance = m_bFarOutdoorView != 0 ? 480.0f : 400.0f;
    ClampOutdoorView(camera);

    m_curSkinName = GetOptionValueString("SkinName", kDefaultSkinName);
    // Play starts with the preference for no skill; SetMonsterSnapMode switches between the two
    // later.
    m_monsterSnapOn = m_monsterSnapOn_NoSkill != 0 ? 1 : 0;

    m_bShowBattleFieldIcon = GetOptionValueInt("ShowBattleFieldIcon", 1) != 0 ? 1 : 0;
    m_mouseExclusive = GetOptionValueInt("MouseExclusive", 1) != 0 ? 1 : 0;
    m_isFullScreenMode = GetOptionValueInt("ISFULLSCREENMODE", 0);
    m_screenWidth = GetOptionValueInt("WIDTH", 1024);
    m_screenHeight = GetOptionValueInt("HEIGHT", 768);
    m_oldWidth = GetOptionValueInt("OLD_WIDTH", 0);
    m_oldHeight = GetOptionValueInt("OLD_HEIGHT", 0);
    // A height under 664 replaces both sizes, not just the height, so that the pair stays a real
    // mode: 800 by 600 becomes 1024 by 768.
    if (static_cast<uint32_t>(m_screenHeight) < 664u) {
        m_screenWidth = 1024;
        m_screenHeight = 768;
    }
    // Taken after the correction above, so the window never starts with a rejected size.
    m_windowWidth = m_screenWidth;
    m_windowHeight = m_screenHeight;

    m_bitPerPixel = GetOptionValueInt("BITPERPIXEL", 16);
    m_deviceCount = GetOptionValueInt("DEVICECNT", 0);
    m_modeCount = GetOptionValueInt("MODECNT", 0);
    m_spriteMode = GetOptionValueInt("SPRITEMODE", 2);
    m_textureMode = GetOptionValueInt("TEXTUREMODE", 2);
    if (m_spriteMode == 0) {
        m_halfSpriteWidth = 1;
        m_halfSpriteHeight = 1;
    } else if (m_spriteMode == 1) {
        m_halfSpriteHeight = 1;
    } else {
        // This branch covers mode 2, the fallback, and any unknown number, so an odd saved value
        // means full-size sprites.
        m_halfSpriteWidth = 0;
        m_halfSpriteHeight = 0;
    }
    // Passes the flags on to the sprite code, so it has to follow the branches that set them.
    SetSpriteHalving({m_halfSpriteWidth != 0, m_halfSpriteHeight != 0});
    // Mode 0 gives 4, mode 1 gives 2, and mode 2 or any other number gives 1, so the divisor is
    // never zero.
    m_textureSizeDivisor = m_textureMode == 0 ? 4 : (m_textureMode == 1 ? 2 : 1);

    m_bLockItemDropFromItemWnd = GetOptionValueInt("bLockItemDropFromItemWnd", 0) != 0 ? 1 : 0;
    // The saved key and the member have opposite senses: a saved 1 gives 0, and a saved 0 or a
    // missing key gives 1. SaveOptions turns it round again, so 1 is written back as 1. The sound
    // option on the next line works the same way.
    m_bNoWarningPriceCheck = GetOptionValueInt("bWarningPriceCheck", 0) == 0 ? 1 : 0;
    m_bNoSoundEffectInItemSellWnd = GetOptionValueInt("bSoundEffectInItemSellWnd", 0) == 0 ? 1 : 0;
    m_bGuildMemberListSort = GetOptionValueInt("bGuildMemberListSort", 1) != 0 ? 1 : 0;
    m_bBlockPrivateTab = GetOptionValueInt("bBlockPrivateTab", 0) != 0 ? 1 : 0;
    m_bItemDefaultSort = GetOptionValueInt("bItemDefaultSort", 0) != 0 ? 1 : 0;
    m_bItemAscendingOrder = GetOptionValueInt("bItemAscendingOrder", 0) != 0 ? 1 : 0;
    m_bItemDescendingOrder = GetOptionValueInt("bItemDescendingOrder", 0) != 0 ? 1 : 0;
    m_bShowMenuIcon = GetOptionValueInt("bShowMenuIcon", 1) != 0 ? 1 : 0;
    // Kept as the plain number, without reduction to 0 or 1, and saved unchanged under the same
    // message text.
    m_msgKeyOption3526 = GetOptionValueInt(MsgStr(kOption3526KeyMsg), 0);
    m_bExtendDamage = GetOptionValueInt("bExtendDamage", 1);
    m_bShowMapName = GetOptionValueInt("bShowMapName", 1);

    // The drawing code reads these switches from the client options.
    GetClientOptions().trilinearFilter = m_trilinear;
    // Passes on the effect switch as it stands at this moment, since it has no key among the
    // options read above.
    GetClientOptions().effect = m_isEffectOn;
}

// Has the script do its own saving first, then reads the option file, appends one line for each
// option held here and writes the whole text back. The order matters: a script save after the
// final write could lose the appended lines. The result is true only if the file was written.
bool CClientState::SaveOptions() {
    if (m_luaState != nullptr) m_luaState->CallFunc("SaveToFileCmdOnOffValueEx", "d", 0);

    std::vector<uint8_t> scriptPart;
    // If the file is missing or empty, the save ends here with false and without a message, and
    // the file is not touched.
    if (!platform::ReadSavedFile(platform::GetFileSystem(), kOptionFile, scriptPart) || scriptPart.empty())
        return false;
    std::string file(scriptPart.begin(), scriptPart.end());

    // Each write below runs only while this is still true, so the first line that does not fit
    // skips the remaining ones. Everything is collected in memory, and nothing reaches the disk
    // unless all of them succeed.
    bool ok = true;
    // Must come before the window position lines below, which would otherwise save where the
    // window used to be.
    TakeMainWindowPosition(m_mainWindowLeft, m_mainWindowTop);
    CSoundMgr* sound = CSoundMgr::GetInstance();
    // The volumes come from the manager, so changes made during play are saved; without a manager
    // 100 is written, the same as the fallback on loading.
    const int32_t bgmVolume = sound != nullptr ? sound->GetBgmFadeVolume() : 100;
    const int32_t effectVolume = sound != nullptr ? sound->GetEffectVolume() : 100;
    ok = ok && WriteOptionInt(file, "Trilinear", m_trilinear);
    ok = ok && WriteOptionInt(file, "Bgm_Volume", bgmVolume);
    ok = ok && WriteOptionInt(file, "Effect_Volume", effectVolume);
    ok = ok && WriteOptionInt(file, "AutoOpen1to1Window", m_isShowWhisperWnd);
    ok = ok && WriteOptionInt(file, "AutoOpen1to1Window_Friend", m_isShowWhisperWnd_Friend);
    ok = ok && WriteOptionInt(file, "PlaySound_Open1to1Window", m_isPlayWhisperOpenSound);
    ok = ok && WriteOptionFloat(file, "Outdoor_ViewLatitude", m_camera.outdoorViewLatitude);
    ok = ok && WriteOptionFloat(file, "Outdoor_ViewDistance", m_camera.outdoorViewDistance);
    ok = ok && WriteOptionFloat(file, "Indoor_ViewLatitude", m_camera.indoorViewLatitude);
    ok = ok && WriteOptionFloat(file, "Indoor_ViewDistance", m_camera.indoorViewDistance);
    // A skin name too long for its line is not saved: the next start falls
    // back on the basic skin.
    WriteOptionString(file, "SkinName", CSkinMgr::GetInstance().GetCurSkinName());
    ok = ok && WriteOptionInt(file, "ChannelCopID", m_channelCopId);
    ok = ok && WriteOptionInt(file, "Window_XPos", m_mainWindowLeft);
    ok = ok && WriteOptionInt(file, "Window_YPos", m_mainWindowTop);
    ok = ok && WriteOptionInt(file, "Simplicity_SkillList", m_isSimpleSkillWnd);
    ok = ok && WriteOptionInt(file, "Show_SkillDescript", m_bShowSkillDescript);
    ok = ok && WriteOptionInt(file, "ChangeChatMode", m_bCanSetChatMode);
    ok = ok && WriteOptionInt(file, "LockMouse", m_bLockMouse);
    ok = ok && WriteOptionInt(file, "ShowBattleFieldIcon", m_bShowBattleFieldIcon);
    ok = ok && WriteOptionInt(file, "MouseExclusive", m_mouseExclusive);
    ok = ok && WriteOptionInt(file, "ISFULLSCREENMODE", m_isFullScreenMode);
    ok = ok && WriteOptionInt(file, "WIDTH", m_screenWidth);
    ok = ok && WriteOptionInt(file, "HEIGHT", m_screenHeight);
    // The current size is also stored as the old one, so the next start can see what this run
    // used: after a run at 1280 by 1024, OLD_WIDTH loads as 1280.
    ok = ok && WriteOptionInt(file, "OLD_WIDTH", m_screenWidth);
    ok = ok && WriteOptionInt(file, "OLD_HEIGHT", m_screenHeight);
    ok = ok && WriteOptionInt(file, "BITPERPIXEL", m_bitPerPixel);
    ok = ok && WriteOptionInt(file, "DEVICECNT", m_deviceCount);
    ok = ok && WriteOptionInt(file, "MODECNT", m_modeCount);
    ok = ok && WriteOptionInt(file, "SPRITEMODE", m_spriteMode);
    ok = ok && WriteOptionInt(file, "TEXTUREMODE", m_textureMode);
    ok = ok && WriteOptionInt(file, "bLockItemDropFromItemWnd", m_bLockItemDropFromItemWnd);
    // Turned back into the sense of the key: member 0 writes 1 and member 1 writes 0. Writing the
    // member directly would flip the option at every restart.
    ok = ok && WriteOptionInt(file, "bWarningPriceCheck", m_bNoWarningPriceCheck == 0 ? 1 : 0);
    ok = ok && WriteOptionInt(file, "bSoundEffectInItemSellWnd", m_bNoSoundEffectInItemSellWnd == 0 ? 1 : 0);
    ok = ok && WriteOptionInt(file, "bGuildMemberListSort", m_bGuildMemberListSort);
    ok = ok && WriteOptionInt(file, "bBlockPrivateTab", m_bBlockPrivateTab);
    ok = ok && WriteOptionInt(file, "bShowMenuIcon", m_bShowMenuIcon);
    ok = ok && WriteOptionInt(file, "bItemDefaultSort", m_bItemDefaultSort);
    ok = ok && WriteOptionInt(file, "bItemAscendingOrder", m_bItemAscendingOrder);
    ok = ok && WriteOptionInt(file, "bItemDescendingOrder", m_bItemDescendingOrder);
    // The key must come from the same message as in LoadOptions; the far view would otherwise load
    // as off.
    ok = ok && WriteOptionInt(file, MsgStr(kFarOutdoorKeyMsg), m_bFarOutdoorView);
    ok = ok && WriteOptionInt(file, MsgStr(kOption3526KeyMsg), m_msgKeyOption3526);
    ok = ok && WriteOptionInt(file, "bExtendDamage", m_bExtendDamage);
    ok = ok && WriteOptionInt(file, "bShowMapName", m_bShowMapName);

    // The saved file is replaced whole, so that a failed save keeps the old one.
    if (ok) ok = platform::GetFileSystem().WriteFileAtomically(kOptionFile, file.data(), file.size());
    // One message serves both failures, a line that was too long and a write that failed.
    if (!ok) {
        ErrorMsg("The options could not be saved to SaveData\\OptionInfo.lua.", platform::MB_OK);
    }
    return ok;
}

// Reads the registry copy in two steps, fog from the product key and the rest from its Option
// subkey. Without the subkey only a few members get defaults, and the camera, skin name and window
// switches keep what they held.
void CClientState::LoadOptionsFromRegistry() {
    m_fog = ReadRegistryFlag(kProductRegistryKey, "FOG", 1);

    const std::string key = OptionRegistryKey();
    if (!platform::GetSettings().KeyExists(RegistryRoot::LocalMachine, key)) {
        // Replaces the fog value read just above, so a stored fog setting counts only when the
        // Option subkey exists as well.
        m_fog = 1;
        m_isEffectOn = 1;
        ApplySoundOptions(SoundOptions{});
        m_onMerUserAI = 0;
        m_onHoUserAI = 0;
        m_monsterHpOn = 1;
        // The early return skips the same assignment at the end of the method, so the drawing code
        // has to be told here too.
        GetClientOptions().effect = m_isEffectOn;
        return;
    }

    m_isEffectOn = ReadRegistryFlag(key, "isEffectOn", 1);
    SoundOptions sound;
    // Read as plain numbers; ApplySoundOptions reduces the two switches to on or off.
    sound.bgmOn = ReadRegistryInt(key, "isBgmOn", 1);
    sound.soundOn = ReadRegistryInt(key, "isSoundOn", 1);
    sound.streamVolume = ReadRegistryInt(key, "streamVolume", 100);
    sound.soundVolume = ReadRegistryInt(key, "soundVolume", 100);
    ApplySoundOptions(sound);
    m_bAutoOpenDetailWindowIfLowMemory = ReadRegistryInt(key, "m_bAutoOpenDetailWindowIfLowMemory", 1);
    m_monsterSnapOn_Skill = ReadRegistryFlag(key, "m_monsterSnapOn_Skill", 1);
    m_monsterSnapOn_NoSkill = ReadRegistryFlag(key, "m_monsterSnapOn_NoSkill", 0);
    m_isItemSnap = ReadRegistryFlag(key, "m_isItemSnap", 0);
    m_isShowWhisperWnd = ReadRegistryFlag(key, "m_isShowWhisperWnd", 1);
    // The friends' whisper window opening on its own (a missing value means
    // it does) opens every whisper window on its own.
    const std::optional<uint32_t> friendWhisper = QueryDword(key, "m_isShowWhisperWnd_Friend");
    m_isShowWhisperWnd_Friend = friendWhisper ? static_cast<int32_t>(*friendWhisper) : 1;
    // The general switch must have been read already, since this may override it: a stored 0 there
    // with no friends' value ends up as 1 for both.
    if (m_isShowWhisperWnd_Friend != 0) m_isShowWhisperWnd = 1;
    m_isPlayWhisperOpenSound = ReadRegistryFlag(key, "m_isPlayWhisperOpenSound", 1);
    // Needs the preference for no skill read just above, and gives the same starting mode as
    // LoadOptions.
    m_monsterSnapOn = m_monsterSnapOn_NoSkill != 0 ? 1 : 0;
    m_bMakeMissEffect = ReadRegistryFlag(key, "m_bMakeMissEffect", 1);
    m_isFixedCamera = ReadRegistryFlag(key, "g_isFixedCamera", 0);

    m_camera.outdoorViewLatitude = ReadRegistryFloat(key, "g_outdoorViewLatitude", -45.0f);
    m_camera.outdoorViewDistance = ReadRegistryFloat(key, "g_outdoorViewDistance", 300.0f);
    m_camera.indoorViewLatitude = ReadRegistryFloat(key, "g_indoorViewLatitude", -45.0f);
    m_camera.indoorViewDistance = ReadRegistryFloat(key, "g_indoorViewDistance", 300.0f);
    ClampIndoorView(m_camera);
    // Uses the outdoor maximum already held by the camera, because the far view option is not part
    // of the registry copy.
    ClampOutdoorView(m_camera);

    m_curSkinName = ReadRegistrySkinName(key);
    m_onHoUserAI = ReadRegistryFlag(key, "onHoUserAI", 0);
    m_onMerUserAI = ReadRegistryFlag(key, "onMerUserAI", 0);
    m_isNoCtrl = ReadRegistryFlag(key, "m_isNoCtrl", 0);
    m_isSimpleSkillWnd = ReadRegistryFlag(key, "m_isSimpleSkillWnd", 0);
    m_bShowSkillDescript = ReadRegistryFlag(key, "m_bShowSkillDescript", 0);
    m_bShowBattleFieldIcon = static_cast<uint8_t>(ReadRegistryFlag(key, "m_bShowBattleFieldIcon", 1));
    // Read back as saved: a stored 0 stays 0 (taken literally, the rule that a
    // stored 0 switches the chat mode on would turn every saved 0 into 1).
    m_bCanSetChatMode = ReadRegistryFlag(key, "m_bCanSetChatMode", 1);
    m_bLockMouse = static_cast<uint8_t>(ReadRegistryFlag(key, "m_bLockMouse", 0));

    GetClientOptions().effect = m_isEffectOn;
}

void CClientState::SaveOptionsToRegistry() {
    platform::SettingsStore& settings = platform::GetSettings();
    // The two keys are handled separately, so a failure to create this one skips its four values
    // but not the Option values below. Of these four, LoadOptionsFromRegistry reads back only the
    // fog.
    if (settings.CreateKey(RegistryRoot::LocalMachine, kProductRegistryKey)) {
        WriteRegistryInt(kProductRegistryKey, "SPRITEMODE", m_spriteMode);
        WriteRegistryInt(kProductRegistryKey, "TEXTUREMODE", m_textureMode);
        WriteRegistryInt(kProductRegistryKey, "TRILINEARFILTER", m_trilinear);
        WriteRegistryInt(kProductRegistryKey, "FOG", m_fog);
    }

    const std::string key = OptionRegistryKey();
    // If the subkey cannot be created the method ends quietly; the caller gets no result to check.
    if (!settings.CreateKey(RegistryRoot::LocalMachine, key)) return;
    // Taken from the sound manager at this moment. Without a manager the defaults are written over
    // whatever was stored: both switches 1 and both volumes 100.
    const SoundOptions sound = CurrentSoundOptions();
    WriteRegistryInt(key, "isEffectOn", m_isEffectOn);
    WriteRegistryInt(key, "isBgmOn", sound.bgmOn);
    WriteRegistryInt(key, "isSoundOn", sound.soundOn);
    WriteRegistryInt(key, "streamVolume", sound.streamVolume);
    WriteRegistryInt(key, "soundVolume", sound.soundVolume);
    WriteRegistryInt(key, "m_monsterSnapOn_Skill", m_monsterSnapOn_Skill);
    WriteRegistryInt(key, "m_monsterSnapOn_NoSkill", m_monsterSnapOn_NoSkill);
    WriteRegistryInt(key, "m_isItemSnap", m_isItemSnap);
    WriteRegistryInt(key, "m_isShowWhisperWnd", m_isShowWhisperWnd);
    // On loading, a non-zero value here also turns on the general whisper switch, so a saved pair
    // of 0 and 1 comes back as 1 and 1.
    WriteRegistryInt(key, "m_isShowWhisperWnd_Friend", m_isShowWhisperWnd_Friend);
    WriteRegistryInt(key, "m_isPlayWhisperOpenSound", m_isPlayWhisperOpenSound);
    WriteRegistryFloat(key, "g_outdoorViewLatitude", m_camera.outdoorViewLatitude);
    WriteRegistryFloat(key, "g_outdoorViewDistance", m_camera.outdoorViewDistance);
    WriteRegistryFloat(key, "g_indoorViewLatitude", m_camera.indoorViewLatitude);
    WriteRegistryFloat(key, "g_indoorViewDistance", m_camera.indoorViewDistance);
    WriteRegistryInt(key, "m_bMakeMissEffect", m_bMakeMissEffect);
    WriteRegistryInt(key, "g_isFixedCamera", m_isFixedCamera);
    WriteRegistryInt(key, "m_bAutoOpenDetailWindowIfLowMemory", m_bAutoOpenDetailWindowIfLowMemory);
    // The name comes from the skin manager, not from m_curSkinName, so a skin changed during play
    // is the one saved. A long name is cut here, whereas SaveOptions leaves it out.
    WriteRegistrySkinName(key, CSkinMgr::GetInstance().GetCurSkinName());
    WriteRegistryInt(key, "onHoUserAI", m_onHoUserAI);
    WriteRegistryInt(key, "onMerUserAI", m_onMerUserAI);
    WriteRegistryInt(key, "m_isNoCtrl", m_isNoCtrl);
    // Refreshes the position just before the two lines that write it; with the window closed the
    // last known position is written.
    TakeMainWindowPosition(m_mainWindowLeft, m_mainWindowTop);
    WriteRegistryInt(key, "window_left", m_mainWindowLeft);
    WriteRegistryInt(key, "window_top", m_mainWindowTop);
    WriteRegistryInt(key, "m_isSimpleSkillWnd", m_isSimpleSkillWnd);
    WriteRegistryInt(key, "m_bShowSkillDescript", m_bShowSkillDescript);
    WriteRegistryInt(key, "m_bShowBattleFieldIcon", m_bShowBattleFieldIcon);
    WriteRegistryInt(key, "m_bCanSetChatMode", m_bCanSetChatMode);
    WriteRegistryInt(key, "m_bLockMouse", m_bLockMouse);
}
