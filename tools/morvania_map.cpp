// morvania-map: draws a map of a client folder into a PNG file, without a window.
//
//   morvania-map CLIENT_FOLDER MAP.rsw OUTPUT.png [--size WxH] [--frames N]
//                [--effect ID] [--prim ID] [--skill-effect ID] [--distance UNITS]
//
// The map is loaded the way the game mode loads it (world, camera, ground,
// every model instance), the camera is put over the centre of the map with
// its standard angle and distance, N frames are drawn (1 unless given) on the
// OpenGL device in a hidden window of SDL's offscreen video driver, and the
// last one is read back and written as a PNG. With --effect the effect of that
// id is launched on the player standing there before the first frame and
// advanced once a frame, so that one look of an effect class can be seen;
// with --prim a skill effect on the player launches one effect primitive of
// that kind, set up as a script of its kind would (map/PrimShowcase.h); with
// --skill-effect the numbered skill effect of that id runs its script on the
// player, as a skill or an item use starts it in the game. Errors go to standard error
// with exit status 1; a bad command line gives exit status 2.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/StartupRegistration.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PngFile.h"
#include "map/PrimShowcase.h"
#include "mode/CGameMode.h"
#include "platform/CodePage.h"
#include "platform/MemorySettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "platform/native/JpegImageCodec.h"
#include "resource/C3dAttr.h"
#include "resource/C3dWorldRes.h"
#include "resource/CArchiveSet.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

constexpr const char* kUsage =
    "Usage: morvania-map CLIENT_FOLDER MAP.rsw OUTPUT.png [--size WxH] [--frames N]\n"
    "                    [--effect ID] [--prim ID] [--skill-effect ID] [--distance UNITS]\n"
    "Loads the map MAP.rsw of the client folder (its archives \"data.vrk\" and\n"
    "\"rdata.vrk\" and its data folder), draws it from above its centre without a\n"
    "window and writes the picture to OUTPUT.png.\n"
    "\n"
    "  --size WxH   picture size in pixels (default 1024x768)\n"
    "  --frames N   frames drawn before the picture is taken (default 1)\n"
    "  --effect ID  launch the effect ID on the player at the centre of the map\n"
    "               and advance it once a frame\n"
    "  --prim ID    launch one effect primitive of kind ID (0 to 173) on the player,\n"
    "               set up as a script of its kind would\n"
    "  --skill-effect ID  run the script of the skill effect ID (0 to 1933) on the\n"
    "               player\n"
    "  --distance UNITS  camera distance from the player (default: the game's)\n"
    "  --help       show this text\n";

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int32_t kDefaultWidth = 1024;
constexpr int32_t kDefaultHeight = 768;
constexpr int32_t kLargestSide = 8192;
constexpr long kMostFrames = 10000;
// The last id with a length in the skill effects' table.
constexpr long kLastSkillEffectId = 1933;
// The camera eases toward its destination; this many ticks bring it there.
constexpr int32_t kMostSettleTicks = 2000;
constexpr float kSettledDistance = 0.01f;
constexpr float kNearestCamera = 10.0f;
constexpr float kFarthestCamera = 2000.0f;
// The id the player has while an effect is shown on it.
constexpr int32_t kPlayerId = 1;
// The skill effect that launches a primitive to be shown, and how long both last in frames.
constexpr int32_t kShowcaseEffectId = 54;
constexpr int32_t kShowcaseLife = 100000;

constexpr uint32_t kCodePage = platform::kCodePageKorean;

struct Options {
    std::string clientFolder;
    std::string mapName;
    std::string outputPath;
    int32_t width = kDefaultWidth;
    int32_t height = kDefaultHeight;
    long frames = 1;
    std::optional<int32_t> effectId;
    std::optional<int32_t> primId;
    std::optional<int32_t> skillEffectId;
    std::optional<float> distance;
    bool help = false;
};

void PrintError(const std::string& message) { std::fprintf(stderr, "morvania-map: %s\n", message.c_str()); }

// "WxH" with both sides from 1 to kLargestSide.
bool ParseSize(const std::string& text, int32_t& width, int32_t& height) {
    const size_t separator = text.find('x');
    if (separator == std::string::npos) return false;
    const std::string widthText = text.substr(0, separator);
    const std::string heightText = text.substr(separator + 1);
    if (widthText.empty() || heightText.empty()) return false;
    char* end = nullptr;
    const long w = std::strtol(widthText.c_str(), &end, 10);
    if (*end != '\0') return false;
    const long h = std::strtol(heightText.c_str(), &end, 10);
    if (*end != '\0') return false;
    if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

bool ParseFrames(const char* text, long& frames) {
    char* end = nullptr;
    frames = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && frames >= 1 && frames <= kMostFrames;
}

bool ParseEffectId(const char* text, std::optional<int32_t>& effectId) {
    char* end = nullptr;
    const long id = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || id < CEffectMgr::kMinEffectId || id > CEffectMgr::kMaxEffectId)
        return false;
    effectId = static_cast<int32_t>(id);
    return true;
}

bool ParseDistance(const char* text, std::optional<float>& distance) {
    char* end = nullptr;
    const double units = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(units >= kNearestCamera && units <= kFarthestCamera)) return false;
    distance = static_cast<float>(units);
    return true;
}

// Nothing, after saying why, when the command line is malformed.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--size") {
            if (!hasValue || !ParseSize(argv[index + 1], options.width, options.height)) {
                PrintError("--size needs WIDTHxHEIGHT, each from 1 to " + std::to_string(kLargestSide));
                return std::nullopt;
            }
            ++index;
        } else if (argument == "--frames") {
            if (!hasValue || !ParseFrames(argv[index + 1], options.frames)) {
                PrintError("--frames needs a whole number from 1 to " + std::to_string(kMostFrames));
                return std::nullopt;
            }
            ++index;
        } else if (argument == "--effect") {
            if (!hasValue || !ParseEffectId(argv[index + 1], options.effectId)) {
                PrintError("--effect needs an effect id from " + std::to_string(CEffectMgr::kMinEffectId) +
                           " to " + std::to_string(CEffectMgr::kMaxEffectId));
                return std::nullopt;
            }
            ++index;
        } else if (argument == "--prim") {
            char* end = nullptr;
            const long id = hasValue ? std::strtol(argv[index + 1], &end, 10) : -1;
            if (!hasValue || end == argv[index + 1] || *end != '\0' || id < 0 || id > 173) {
                PrintError("--prim needs a primitive id from 0 to 173");
                return std::nullopt;
            }
            options.primId = static_cast<int32_t>(id);
            ++index;
        } else if (argument == "--skill-effect") {
            char* end = nullptr;
            const long id = hasValue ? std::strtol(argv[index + 1], &end, 10) : -1;
            if (!hasValue || end == argv[index + 1] || *end != '\0' || id < 0 || id > kLastSkillEffectId) {
                PrintError("--skill-effect needs an effect id from 0 to " +
                           std::to_string(kLastSkillEffectId));
                return std::nullopt;
            }
            options.skillEffectId = static_cast<int32_t>(id);
            ++index;
        } else if (argument == "--distance") {
            if (!hasValue || !ParseDistance(argv[index + 1], options.distance)) {
                PrintError("--distance needs a number of units from 10 to 2000");
                return std::nullopt;
            }
            ++index;
        } else if (argument.starts_with("--")) {
            PrintError("unknown option " + std::string(argument));
            return std::nullopt;
        } else {
            positional.emplace_back(argument);
        }
    }
    if (options.help) return options;
    if (positional.size() != 3) {
        PrintError("expected CLIENT_FOLDER MAP.rsw OUTPUT.png");
        return std::nullopt;
    }
    options.clientFolder = positional[0];
    options.mapName = positional[1];
    options.outputPath = positional[2];
    return options;
}

// The map name as the game names data files: code page bytes, '\' between folders.
std::string GameMapName(const std::string& utf8Name) {
    std::string name = platform::Utf8ToCodePage(kCodePage, utf8Name);
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return name;
}

// The archives of the client folder, in the game's order: a later one is searched first.
void OpenArchives(const platform::FileSystem& files) {
    for (const char* archive : {"data.vrk", "rdata.vrk"}) {
        if (files.Exists(archive) && !GetArchiveSet().AddArchive(archive)) {
            PrintError(std::string("the archive ") + archive + " cannot be read; it is left out");
        }
    }
}

// Opens the 3D device on a hidden window and makes the renderer.
bool OpenGraphics(platform::RenderDeviceFactory& factory, int32_t width, int32_t height) {
    platform::GetServices().renderDevices = &factory;
    const DisplayModeDesc mode{width, height, 32, 0};
    constexpr uint32_t kWindowedWithBackBuffer = 6;
    if (GetC3dDevice().Open(factory, mode, kWindowedWithBackBuffer) < 0) {
        platform::GetServices().renderDevices = nullptr;
        return false;
    }
    g_renderer = GetC3dDevice().CreateRenderer();
    return g_renderer != nullptr;
}

void CloseGraphics() {
    // Resources first: models give back the textures they hold while the textures still exist.
    CResourceCache::GetInstance().ReleaseAll();
    CTextureCache::GetInstance().DeleteAllTextures();
    if (g_renderer != nullptr) GetC3dDevice().DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    GetC3dDevice().Release();
    platform::GetServices().renderDevices = nullptr;
}

// Puts the player's start on the centre cell of the map's attribute grid, so
// that the map load makes the models around the centre first. False, after
// saying why, when the world file or its attribute grid cannot be read.
bool ChooseStartCell(const std::string& mapName) {
    CResourceCache& cache = CResourceCache::GetInstance();
    const auto* world = dynamic_cast<C3dWorldRes*>(cache.GetResStr(mapName));
    if (world == nullptr) {
        PrintError("the map " + mapName + " cannot be read as a world file");
        return false;
    }
    const auto* attr = dynamic_cast<C3dAttr*>(cache.GetResStr(world->GetAttributeFileName()));
    if (attr == nullptr) {
        PrintError("the attribute grid '" + world->GetAttributeFileName() + "' of the map cannot be read");
        return false;
    }
    GetClientState().m_playerStartCellX = attr->GetGridWidth() / 2;
    GetClientState().m_playerStartCellY = attr->GetGridHeight() / 2;
    return true;
}

// Stands the player on its start cell, at the height of the ground there.
void PlacePlayer(const CGameMode& mode, const CWorld& world) {
    CPlayer* player = world.GetPlayer();
    if (player == nullptr) return;
    float x = 0.0f;
    float z = 0.0f;
    mode.CellToWorld(GetClientState().m_playerStartCellX, GetClientState().m_playerStartCellY, x, z);
    const float y = world.GetAttr() != nullptr ? world.GetAttr()->GetHeight(x, z) : 0.0f;
    player->m_pos = C3dVector(x, y, z);
}

// Runs the camera's ticks until it has eased onto the player.
void SettleCamera(CView& view) {
    for (int32_t tick = 0; tick < kMostSettleTicks; ++tick) {
        view.Update();
        const C3dVector gap = view.GetDestTarget() - view.GetTarget();
        const bool settled = std::fabs(gap.x) + std::fabs(gap.y) + std::fabs(gap.z) < kSettledDistance &&
                             std::fabs(view.GetDestDistance() - view.GetDistance()) < kSettledDistance &&
                             std::fabs(view.GetDestLatitude() - view.GetLatitude()) < kSettledDistance;
        if (settled) return;
    }
}

// The effect managers of the game's start-up and the player as the owner of
// effects: effects find their owner and the player in the game mode's world
// and draw with its view. Null, after saying why, when it cannot be done.
CPlayer* MakePlayerTheOwnerOfEffects(CGameMode& mode, CView& view, const CWorld& world) {
    CPlayer* player = world.GetPlayer();
    if (player == nullptr) {
        PrintError("the map has no player to launch effects on");
        return nullptr;
    }
    if (!CEffectMemoryMgr::CreateInstance() || !CEffectMgr::CreateInstance()) {
        PrintError("the effect managers cannot be made");
        return nullptr;
    }
    g_renderer->SetPendingDeleteHook(&CEffectMgr::FlushDeletesHook);
    SetLiveGameMode(&mode);
    mode.m_view = &view;
    player->m_id = kPlayerId;
    GetClientState().m_aid = kPlayerId;
    GetClientState().m_isEffectOn = 1;
    return player;
}

// The effect launched on the player. False, after saying why, when it cannot be started.
bool LaunchEffectOnPlayer(const CPlayer& player, int32_t effectId) {
    const C3dVector& at = player.m_pos;
    if (CEffectMgr::GetInstance()->LaunchEffect(kPlayerId, effectId, at.x, at.y, at.z, 0, -1, false) ==
        nullptr) {
        PrintError("the effect " + std::to_string(effectId) + " cannot be launched");
        return false;
    }
    return true;
}

void EndEffects() {
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->ClearAll();
    if (g_renderer != nullptr) g_renderer->SetPendingDeleteHook(nullptr);
    SetLiveGameMode(nullptr);
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
}

// A primitive of `primId` launched by a skill effect on the player, with
// the look a script commonly gives: a long life, four active layers, a few
// textures, a size and a colour preset.
// False, after saying why, when it cannot be launched.
bool LaunchPrimOnPlayer(CPlayer& player, int32_t primId) {
    CMorEffect* effect = player.LaunchEffect(kShowcaseEffectId, 0.0f, 0.0f, 0.0f, 0.0f);
    CEffectPrim* prim = effect != nullptr ? effect->LaunchPrim(primId, 0.0f, 0.0f, 0.0f) : nullptr;
    if (prim == nullptr) {
        PrintError("the primitive " + std::to_string(primId) + " cannot be launched");
        return false;
    }
    effect->m_duration = kShowcaseLife;
    prim->m_lifeTime = kShowcaseLife;
    prim->m_renderFlags = 5;
    for (const char* name :
         {"effect\\ring_blue.tga", "effect\\pok1.tga", "effect\\whitelight.tga", "effect\\cloud1.tga"})
        prim->AddTexture(name);
    prim->m_alpha = 200;
    prim->m_alphaMax = 255;
    prim->m_radius = 10.0f;
    prim->m_width = 5.0f;
    prim->m_height = 20.0f;
    prim->m_baseRadius = 10.0f;
    prim->m_topRadius = 12.0f;
    prim->m_segAngle = 36.0f;
    prim->m_trailCount = 5;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.alpha = 200;
        layer.size = 5.0f;
    }
    ApplyPrimShowcase(*prim);
    prim->FillTrail();
    return true;
}

// The skill effect `effectId` started on the player; the world then runs its
// script once a frame. False, after saying why, when it cannot be started.
bool LaunchSkillEffectOnPlayer(CPlayer& player, int32_t effectId) {
    if (player.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f) == nullptr) {
        PrintError("the skill effect " + std::to_string(effectId) + " cannot be launched");
        return false;
    }
    return true;
}

// The effects and the primitive the options ask for, on the player; false,
// after saying why, when one of them cannot be started.
bool StartEffects(CGameMode& mode, CView& view, const CWorld& world, const Options& options) {
    if (!options.effectId && !options.primId && !options.skillEffectId) return true;
    CPlayer* player = MakePlayerTheOwnerOfEffects(mode, view, world);
    if (player == nullptr) return false;
    if (options.effectId && !LaunchEffectOnPlayer(*player, *options.effectId)) return false;
    if (options.skillEffectId && !LaunchSkillEffectOnPlayer(*player, *options.skillEffectId)) return false;
    return !options.primId || LaunchPrimOnPlayer(*player, *options.primId);
}

// One drawn frame, as the game mode draws it.
void DrawFrame(CWorld& world, CView& view) {
    world.ProcessFrame();
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->ProcessAll();
    view.Update();
    g_renderer->ClearToBackground();
    view.Render();
    g_renderer->DrawScene();
}

// The back buffer as 0x00RRGGBB pixels, rows top-down; empty when it cannot be read.
std::vector<uint32_t> ReadBackBuffer(int32_t width, int32_t height) {
    std::vector<uint32_t> pixels;
    if (!g_renderer->LockBackBuffer()) return pixels;
    const uint8_t* bits = g_renderer->GetBackBufferBits();
    const int32_t pitch = g_renderer->GetBackBufferPitch();
    const int32_t bytesPerPixel = g_renderer->GetBackBufferBitCount() / 8;
    if (bits != nullptr && (bytesPerPixel == 2 || bytesPerPixel == 4)) {
        const C3dDevice& device = GetC3dDevice();
        pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* row = bits + static_cast<ptrdiff_t>(y) * pitch;
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* at = row + static_cast<ptrdiff_t>(x) * bytesPerPixel;
                uint32_t pixel = static_cast<uint32_t>(at[0] | at[1] << 8);
                if (bytesPerPixel == 4) pixel |= static_cast<uint32_t>(at[2] << 16 | at[3] << 24);
                pixels.push_back(device.ExtractChannel(pixel, 0) << 16 |
                                 device.ExtractChannel(pixel, 1) << 8 | device.ExtractChannel(pixel, 2));
            }
        }
    }
    g_renderer->UnlockBackBuffer();
    return pixels;
}

// Draws the frames and writes the last one; the exit status.
int DrawAndWrite(CWorld& world, CView& view, const Options& options) {
    for (long frame = 0; frame < options.frames; ++frame) {
        if (frame > 0) g_renderer->Flip(false);
        DrawFrame(world, view);
    }
    const std::vector<uint32_t> pixels = ReadBackBuffer(options.width, options.height);
    std::string error;
    if (pixels.empty()) {
        PrintError("the drawn picture cannot be read back");
        return kExitFailure;
    }
    if (!WritePngFile(options.outputPath, options.width, options.height, pixels, error)) {
        PrintError(error);
        return kExitFailure;
    }
    return 0;
}

// Loads the map, draws it and writes the picture; the exit status. The
// services and the device must be ready.
int RenderMap(const Options& options) {
    const std::string mapName = GameMapName(options.mapName);
    if (!CFile::IsExist(mapName)) {
        PrintError("the map " + options.mapName + " is not in the client folder " + options.clientFolder);
        return kExitFailure;
    }
    if (!ChooseStartCell(mapName)) return kExitFailure;

    CGameMode mode;
    mode.SetWorldName(mapName);
    CWorld world(&mode);
    mode.m_world = &world;
    CView view;
    view.Reset();
    view.SetWorld(&world);

    int result = kExitFailure;
    if (!world.LoadMap()) {
        PrintError("the map " + options.mapName + " could not be loaded");
    } else {
        world.WaitForLoaderThread();
        world.ProcessFrame();
        PlacePlayer(mode, world);
        if (options.distance) view.SetDestDistance(*options.distance);
        SettleCamera(view);
        if (StartEffects(mode, view, world, options)) result = DrawAndWrite(world, view, options);
    }
    EndEffects();
    mode.m_view = nullptr;
    view.SetWorld(nullptr);
    world.WaitForLoaderThread();
    world.ProcessFrame();
    world.LeaveMap();
    mode.m_world = nullptr;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    platform::PosixFileSystem files(options->clientFolder);
    if (!files.IsDirectory("")) {
        PrintError("the client folder " + options->clientFolder + " does not exist");
        return kExitFailure;
    }
    platform::SystemClock clock;
    platform::CRuntimeRandom random;
    platform::HeadlessMessageBoxes messageBoxes;
    platform::MemorySettingsStore settings;
    platform::JpegImageCodec imageCodec;
    platform::Services& services = platform::GetServices();
    services.clock = &clock;
    services.random = &random;
    services.messageBoxes = &messageBoxes;
    services.settings = &settings;
    services.files = &files;
    services.imageCodec = &imageCodec;
    services.codePage = kCodePage;

    InitDegreeTables();
    RegisterStartupTables(CResourceCache::GetInstance());
    OpenArchives(files);

    // No display: the device draws into a hidden window of SDL's offscreen
    // video driver, unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::GlRenderDeviceFactory factory;
    int result = kExitFailure;
    if (!OpenGraphics(factory, options->width, options->height)) {
        PrintError("the OpenGL device cannot be opened");
    } else {
        result = RenderMap(*options);
    }
    CloseGraphics();
    services = platform::Services();
    return result;
}
