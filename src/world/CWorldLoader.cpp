// The map load of CWorld: world file, attribute grid, ground, model
// instances (near ones at once, far ones on the loading thread), the scene
// quadtree and the ambient emitters.
#include <algorithm>
#include <cmath>
#include <thread>

#include "3dlib/C3dActor.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/C3dNode.h"
#include "3dlib/CRenderer.h"
#include "world/CWorld.h"
#include "actor/CSoundMaker.h"
#include "app/CClientState.h"
#include "framework/ErrorMsg.h"
#include "effect/CEffectMaker.h"
#include "effect/CEffectMgr.h"
#include "framework/CMoviePlayer.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/Thread.h"
#include "resource/C3dAttr.h"
#include "resource/C3dModelRes.h"
#include "resource/C3dWorldRes.h"
#include "resource/CGndRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kErrorBoxOk = 0;

const char* const kNoWorldText = "world에 NULL값이 들어왔습니다";
const char* const kNoAttrNameText = "attr 파일이 rsw 내에 지정되어 있지 않습니다";
const char* const kAttrFailedText = "attr 파일 읽기에 실패";
const char* const kNoGroundNameText = "gnd 파일이 rsw 내에 지정되어 있지 않습니다";
const char* const kNoGroundText = "ground에 NULL이 들어왔습니다.";
const char* const kOldMapText = "맵이 옛 버젼입니다";

// Turns a resource colour triple into a vector by position, so red, green and blue end up in x, y
// and z.
C3dVector ToVector(const std::array<float, 3>& values) { return C3dVector{values[0], values[1], values[2]}; }

// The world resource of the map the game mode names, or null.
C3dWorldRes* FindWorldResource(CGameMode* gameMode) {
    if (gameMode == nullptr) return nullptr;
    // The message answer is an integer that carries the address of the name's characters, so it is
    // cast back and tested for null before it is used as a cache key.
    const auto* name =
        reinterpret_cast<const char*>(gameMode->SendMsg(CGameMode::kMsgGetWorldName, 0, 0, 0, 0));
    if (name == nullptr) return nullptr;
    // The cast gives null for a failed lookup and for a resource of another type alike, so callers
    // need a single null test.
    return dynamic_cast<C3dWorldRes*>(CResourceCache::GetInstance().GetRes(name));
}

// The clock's counter; 0 without a clock.
int64_t CounterNow() {
    platform::Clock* clock = platform::GetServices().clock;
    int64_t ticks = 0;
    if (clock != nullptr) clock->QueryPerformanceCounter(ticks);
    return ticks;
}

// Seconds since `start`, and `start` moved to now; 0 without a clock.
double TakeLap(int64_t& start) {
    // Reading the counter once and storing it back makes laps join without a gap. With start 1000,
    // now 4000 and a frequency of 1500, the lap is 2.0 seconds and the next one begins at 4000.
    const int64_t now = CounterNow();
    platform::Clock* clock = platform::GetServices().clock;
    int64_t frequency = 0;
    // A frequency of 0 would divide by zero, so it counts as having no clock.
    const bool known = clock != nullptr && clock->QueryPerformanceFrequency(frequency) && frequency > 0;
    const double seconds = known ? static_cast<double>(now - start) / static_cast<double>(frequency) : 0.0;
    start = now;
    return seconds;
}

// The ground of the map left last, emptied but with its memory, so that the
// next map's ground reuses it instead of allocating and touching it anew.
std::unique_ptr<C3dGround15>& SpareGround() {
    // Made on the first call and shared by all worlds of the process. It holds one ground at most,
    // and null while there is none to reuse.
    static std::unique_ptr<C3dGround15> spare;
    return spare;
}

// The sound mode of the setup: 0 (no sound) while there is no sound manager.
int32_t SoundMode() {
    const CSoundMgr* sound = CSoundMgr::GetInstance();
    return sound != nullptr ? sound->GetSoundMode() : 0;
}

}  // namespace

// Runs the stages in dependency order: the light before the ground and models that are lit with
// it, the attributes before the ground that is given them, the near models before the tree that
// takes them in, and the deferred models last. Returns false after an error box when the world,
// attribute or ground data cannot be used, and then skips the later stages.
bool CWorld::LoadMap() {
    C3dWorldRes* world = FindWorldResource(m_gameMode);
    if (world == nullptr) {
        ErrorMsg(kNoWorldText, kErrorBoxOk);
        return false;
    }
    // Must exist before PlaceModels, because Instantiate hands it to the video textures of the
    // near models.
    m_moviePlayer = std::make_unique<CNamedMovieList>();
    // This is an address and not a copy, so the data has to outlive its use in BuildSceneTree.
    // Null there means that the heights are computed instead.
    m_storedQuadTree = world->HasQuadTree() ? &world->GetQuadTree() : nullptr;
    const std::array<int32_t, 4>& extent = world->GetGroundExtent();
    // The two halves trade places: an extent of {1, 2, 3, 4} is stored as {3, 4, 1, 2}.
    if (m_gameMode != nullptr) m_gameMode->m_groundExtent = {extent[2], extent[3], extent[0], extent[1]};
    ApplyWorldLight(*world);

    m_loadStages = MapLoadStages();
    int64_t lap = CounterNow();
    if (!LoadAttributes(*world)) return false;
    m_loadStages.attributes = TakeLap(lap);
    if (!LoadGround(*world)) return false;
    m_loadStages.ground = TakeLap(lap);
    PlaceModels(*world);
    m_loadStages.models = TakeLap(lap);
    BuildSceneTree();
    m_loadStages.sceneTree = TakeLap(lap);
    PlaceAmbientObjects();

    // The lap restarts here so that the time spent on ambient objects is not counted as colour
    // time.
    lap = CounterNow();
    m_ground->BuildCellColors();
    m_loadStages.colours = TakeLap(lap);
    m_ground->SetWaterParams(world->GetWaterLevel(), world->GetWaterType(), world->GetWaterAnimationSpeed(),
                             static_cast<int32_t>(world->GetWavePitch()),
                             static_cast<int32_t>(world->GetWaveSpeed()), world->GetWaveHeight());

    // Taken before the loader runs, because from then on m_instanceCount also grows by deferred
    // instances, which BuildSceneTree has not inserted.
    m_placedCount = m_instanceCount.load();
    StartLoading();

    CreatePlayer();
    GetClientState().m_actorEffectFlag = 0;
    return true;
}

// Stores the light in members first, since LoadGround and Instantiate read it from there, and only
// then passes it to the renderer. Without a renderer the members are still set.
void CWorld::ApplyWorldLight(const C3dWorldRes& world) {
    m_lightDirection = world.GetLightDirection();
    m_diffuseColor = ToVector(world.GetDiffuse());
    m_ambientColor = ToVector(world.GetAmbient());
    if (g_renderer == nullptr) return;
    g_renderer->SetTwoPassAlpha(world.GetRenderFlag());
    const float direction[3] = {m_lightDirection.x, m_lightDirection.y, m_lightDirection.z};
    g_renderer->SetLight(direction, world.GetDiffuse().data(), world.GetAmbient().data());
}

bool CWorld::LoadAttributes(const C3dWorldRes& world) {
    if (world.GetAttributeFileName().empty()) {
        ErrorMsg(kNoAttrNameText, kErrorBoxOk);
        return false;
    }
    // The grid is kept in m_attr because both the ground and the scene tree are given it later.
    m_attr = dynamic_cast<C3dAttr*>(CResourceCache::GetInstance().GetResStr(world.GetAttributeFileName()));
    if (m_attr == nullptr) {
        ErrorMsg(kAttrFailedText, kErrorBoxOk);
        return false;
    }
    return true;
}

// Needs m_attr and the light members to be set. On success m_ground is not null, which LoadMap
// relies on when it builds the colours and sets the water.
bool CWorld::LoadGround(const C3dWorldRes& world) {
    if (world.GetGroundFileName().empty()) {
        ErrorMsg(kNoGroundNameText, kErrorBoxOk);
        return false;
    }
    CResourceCache& cache = CResourceCache::GetInstance();
    CGndRes* gnd = dynamic_cast<CGndRes*>(cache.GetResStr(world.GetGroundFileName()));
    if (gnd == nullptr) {
        ErrorMsg(kNoGroundText, kErrorBoxOk);
        return false;
    }
    if (!gnd->IsValid()) {
        ErrorMsg(kOldMapText, kErrorBoxOk);
        return false;
    }
    // Moving out of the spare leaves it null, so one kept ground serves one load. Without a spare,
    // a new ground is made.
    m_ground = std::move(SpareGround());
    if (m_ground == nullptr) m_ground = std::make_unique<C3dGround15>();
    m_ground->Build(*gnd, m_lightDirection, m_diffuseColor, m_ambientColor);
    m_ground->SetAttr(m_attr);
    cache.ReleaseRes(gnd);
    // Model lighting bakes in the light colours of this ground.
    SetModelLightGround(m_ground.get());
    return true;
}

// Parks the emptied ground for the next LoadGround and leaves m_ground null. A second call
// therefore returns at once and does not overwrite the spare with null.
void CWorld::KeepGroundMemory() {
    if (m_ground == nullptr) return;
    m_ground->ClearMesh();
    // The attribute grid belongs to the map being left, so the parked ground must not go on
    // pointing to it.
    m_ground->SetAttr(nullptr);
    SpareGround() = std::move(m_ground);
}

// Splits the placements by distance from the player's start cell: near ones become instances here,
// the rest are only noted for LoaderThreadProc.
void CWorld::PlaceModels(const C3dWorldRes& world) {
    const std::vector<RSW_MODEL>& models = world.GetModels();
    // Both lists get their full size now, so appending later writes into existing slots and does
    // not move the storage while another thread reads it.
    m_instances.assign(models.size(), nullptr);
    m_instanceModels.assign(models.size(), nullptr);
    m_instanceCount.store(0);
    m_deferredPlacements.reserve(models.size());

    float startX = 0.0f;
    float startZ = 0.0f;
    int32_t shownProgress = -1;
    const int32_t count = static_cast<int32_t>(models.size());
    for (int32_t i = 1; i <= count; ++i) {
        // The 64-bit product cannot overflow for large counts. With 250 models, the first gives 0
        // percent, the third 300 / 250 = 1 and the last 100.
        const int32_t progress = static_cast<int32_t>(int64_t{100} * i / count);
        // A frame is drawn only when the whole percentage changes, so even thousands of models
        // cost at most 101 frames. The start value -1 lets 0 percent show too.
        if (progress != shownProgress) {
            shownProgress = progress;
            ShowProgress(progress);
        }
        // Without a game mode the start point stays at the origin and distances are measured from
        // there.
        if (m_gameMode != nullptr) {
            m_gameMode->CellToWorld(GetClientState().m_playerStartCellX, GetClientState().m_playerStartCellY,
                                    startX, startZ);
        }
        const RSW_MODEL& placement = models[static_cast<size_t>(i - 1)];
        const float dx = placement.position.x - startX;
        // The start point has no height of its own, so the model's height counts in full.
        const float dy = placement.position.y;
        const float dz = placement.position.z - startZ;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A model exactly at the limit still counts as near.
        if (distance > kNearDistance) {
            // The entry holds the address of a record in the world resource's list, so that list
            // must stay in place until the loader has finished.
            m_deferredPlacements.push_back({distance, &placement});
            continue;
        }
        C3dModelRes* model = nullptr;
        C3dActor* instance = Instantiate(placement, true, model);
        // The model slot stays null because Instantiate has already placed this model's video
        // textures.
        if (instance != nullptr) AppendInstance(instance, nullptr);
    }
}

// Draws a complete frame by itself, because PlaceModels keeps the main thread busy until its loop
// ends. The flip happens only when the scene was drawn.
void CWorld::ShowProgress(int32_t percent) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgLoadingProgress, static_cast<intptr_t>(percent), 0, 0, 0);
    g_windowMgr.RenderWallpaper();
    g_windowMgr.Render();
    if (g_renderer != nullptr && g_renderer->DrawScene()) g_renderer->Flip(false);
}

// Returns a new instance that the caller must hand on, or null when there is no usable model.
// outModel is set in either case, so it can be non-null beside a null result.
C3dActor* CWorld::Instantiate(const RSW_MODEL& placement, bool onMainThread, C3dModelRes*& outModel) {
    CRes* resource = CResourceCache::GetInstance().GetResStr(placement.modelFileName);
    C3dModelRes* model = dynamic_cast<C3dModelRes*>(resource);
    outModel = model;
    if (model == nullptr) return nullptr;
    // The movies of the map belong to the main thread; the loading thread's
    // instances hand their positions over when they are placed.
    if (onMainThread) {
        model->PlaceVideoTextures(m_moviePlayer.get(), placement.position.x, placement.position.y,
                                  placement.position.z);
    }
    // Both conditions must hold to reject: a model that has nodes is still used when the placement
    // names a node it lacks.
    if (model->FindNode(placement.nodeName) == nullptr && model->GetNodes().empty()) return nullptr;

    C3dActor* instance = nullptr;
    // Major version 2 gets the second-format actor, and every other version the first-format one.
    if (model->GetMajorVersion() == 2) {
        instance = new C3dActorV2();
    } else {
        instance = new C3dActorV1();
    }
    instance->m_seeThrough = 0;
    instance->CopyVolumeBoxes(model->GetVolumeBoxes());
    instance->SetAnimSpeed(placement.animationSpeed);
    instance->m_animMode = placement.animationType;
    // Position, rotation and scale, like the volume boxes above, go in before Create, which places
    // the bounds and boxes with them.
    instance->SetPosition(placement.position);
    instance->SetRotation(placement.rotation);
    instance->SetScale(placement.scale);
    instance->Create(*model);
    // Set again so that the flag is 0 whatever Create did to it.
    instance->m_seeThrough = 0;
    instance->ApplyLight(m_lightDirection, m_diffuseColor, m_ambientColor);
    return instance;
}

// Takes over the instance and deletes it when no slot is left. It works without a lock because
// there is one writer at a time: the main thread up to StartLoading, then the loader.
void CWorld::AppendInstance(C3dActor* instance, const C3dModelRes* model) {
    const int32_t index = m_instanceCount.load(std::memory_order_relaxed);
    if (static_cast<size_t>(index) >= m_instances.size()) {
        delete instance;
        return;
    }
    m_instances[static_cast<size_t>(index)] = instance;
    m_instanceModels[static_cast<size_t>(index)] = model;
    // Stored last with release order, so a thread that reads the new count with acquire order also
    // sees both slots filled.
    m_instanceCount.store(index + 1, std::memory_order_release);
}

// When no thread can be started, the same procedure runs here and the load simply takes longer.
void CWorld::StartLoading() {
    if (StartLoaderThread()) return;
    LoaderThreadProc();
    // JoinLoader zeroes the pending count: the instances just made enter the
    // quadtree first, or they would never be placed.
    PlaceLoadedInstances();
    JoinLoader();
}

bool CWorld::StartLoaderThread() {
    // The thread works on this object through the captured pointer, so the world must stay alive
    // until the thread has ended.
    m_loaderThread = platform::Thread::Start([this]() -> uint32_t {
        LoaderThreadProc();
        return 0;
    });
    if (m_loaderThread == nullptr) return false;
    m_loaderThread->SetName("world loader");
    return true;
}

// Runs on the loading thread (or inline when it could not be started): it
// only asks the resource cache for models, makes instances, appends them and
// raises the pending count.
void CWorld::LoaderThreadProc() {
    // Sorting a copy leaves the member list in file order.
    std::vector<DeferredPlacement> order = m_deferredPlacements;
    // Nearest models come first, so the surroundings of the start fill in before the distance.
    // Equal distances fall back to the record address, which is file order within one list and
    // makes the result repeatable.
    std::sort(order.begin(), order.end(), [](const DeferredPlacement& a, const DeferredPlacement& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return std::less<const RSW_MODEL*>()(a.model, b.model);
    });
    for (const DeferredPlacement& placement : order) {
        C3dModelRes* model = nullptr;
        // False is passed in the inline run as well, so the model is always recorded with the
        // instance for its video textures to be placed later.
        C3dActor* instance = Instantiate(*placement.model, false, model);
        if (instance != nullptr) {
            AppendInstance(instance, model);
            // Raised after the append, so whoever sees the pending count finds the instance
            // already in its slot.
            m_pendingCount.fetch_add(1, std::memory_order_release);
        }
        std::this_thread::yield();
    }
}

// Sizes the root from the ground, inserts the near instances, and then fills in the node boxes
// from the stored tree or by computing heights.
void CWorld::BuildSceneTree() {
    m_sceneRoot.DestroyChildren();
    if (m_ground == nullptr) return;
    const float sizeX = static_cast<float>(m_ground->GetWidth()) * m_ground->GetTileSize();
    const float sizeZ = static_cast<float>(m_ground->GetHeight()) * m_ground->GetTileSize();
    // The map is centred on the origin. A width of 100 tiles of size 10 gives -500 to 499; the
    // maximum stops one unit short of the edge at 500, so its corner still lies on the ground.
    m_sceneRoot.boxMin.x = -sizeX / 2.0f;
    m_sceneRoot.boxMax.x = sizeX / 2.0f - 1.0f;
    m_sceneRoot.boxMin.z = -sizeZ / 2.0f;
    m_sceneRoot.boxMax.z = sizeZ / 2.0f - 1.0f;
    // Comes after the box is set, because the children are made from it.
    m_sceneRoot.Build(0);

    const int32_t count = m_instanceCount.load();
    for (int32_t i = 0; i < count; ++i) {
        for (const std::unique_ptr<CSceneQuadNode>& child : m_sceneRoot.children) {
            child->Insert(m_instances[static_cast<size_t>(i)], 1);
        }
    }

    m_sceneRoot.dirty = 1;
    m_sceneRoot.ground = m_ground.get();
    m_ground->GetTileOf(m_sceneRoot.boxMin.x, m_sceneRoot.boxMin.z, m_sceneRoot.tileRect.x0,
                        m_sceneRoot.tileRect.y0);
    m_ground->GetTileOf(m_sceneRoot.boxMax.x, m_sceneRoot.boxMax.z, m_sceneRoot.tileRect.x1,
                        m_sceneRoot.tileRect.y1);
    // The root got its ground and tile rectangle by hand above, so the assignment starts one level
    // down, at 1.
    for (const std::unique_ptr<CSceneQuadNode>& child : m_sceneRoot.children) {
        child->AssignGround(m_ground.get(), 1);
    }
    m_sceneRoot.AssignAttr(m_attr, 0);

    if (m_storedQuadTree != nullptr) {
        // The stored boxes are read into a scratch tree first, so a failed read leaves the live
        // tree untouched and the heights are computed below.
        CSceneQuadNode stored;
        stored.Init();
        stored.Build(0);
        if (stored.ReadBoxes(m_storedQuadTree->data(), m_storedQuadTree->size(), 0)) {
            m_sceneRoot.CopyBoxes(0, stored);
            return;
        }
    }
    m_sceneRoot.dirty = 0;
    for (const std::unique_ptr<CSceneQuadNode>& child : m_sceneRoot.children) {
        if (child->dirty != 0) child->RecomputeHeights(1);
    }
}

void CWorld::PlaceAmbientObjects() {
    C3dWorldRes* world = FindWorldResource(m_gameMode);
    if (world == nullptr) return;
    CEffectMgr* effects = CEffectMgr::GetInstance();
    for (const RSW_EFFECT& record : world->GetEffects()) {
        // Effects the manager knows are launched by it directly; the others each get a maker
        // object in the world's object list.
        if (effects != nullptr && effects->IsRegistered(record.effectId)) {
            effects->LaunchEffect(CEffectMgr::kNoOwner, record.effectId, record.position.x, record.position.y,
                                  record.position.z, 0, -1, 0);
            continue;
        }
        auto* maker = new CEffectMaker();
        maker->SendMsg(nullptr, CEffectMaker::kMsgSetup, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        m_objects.push_back(maker);
    }
    if (effects != nullptr && m_gameMode != nullptr) {
        const auto* worldName =
            reinterpret_cast<const char*>(m_gameMode->SendMsg(CGameMode::kMsgGetWorldName, 0, 0, 0, 0));
        if (worldName != nullptr) effects->LoadMapEffectInfo(worldName);
    }
    // With sound off, no sound makers are created at all.
    if (SoundMode() == 0) return;
    for (const RSW_SOUND& record : world->GetSounds()) {
        auto* maker = new CSoundMaker();
        maker->SendMsg(nullptr, CSoundMaker::kMsgSetup, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        m_objects.push_back(maker);
    }
}
