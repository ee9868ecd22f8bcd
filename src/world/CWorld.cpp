/*
 * Keeps the game objects of one map and drives them each tick. m_objects owns every object; the
 * actor, item and skill lists and the id index hold second pointers for lookups, so an object has
 * to leave them before it is deleted. ProcessFrame first updates the movies, then enters the
 * loading thread's finished instances into the quadtree, then steps the objects, and last retries
 * postponed skill removals. Removal during a walk only nulls the place, and the end of the
 * outermost walk compacts the list. LeaveMap joins the loading thread before it releases anything
 * that thread works on.
 */
#include "world/CWorld.h"

#include <algorithm>
#include <iterator>

#include "3dlib/C3dActor.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/C3dNode.h"
#include "3dlib/CTextureCache.h"
#include "actor/CGameActor.h"
#include "actor/CItem.h"
#include "actor/CPlayer.h"
#include "actor/ObjectTimeFrame.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CSkill.h"
#include "effect/CacheLine.h"
#include "framework/CMoviePlayer.h"
#include "mode/CGameMode.h"
#include "platform/Thread.h"
#include "resource/C3dAttr.h"
#include "resource/C3dModelRes.h"
#include "resource/CResourceCache.h"

namespace {

// The first element of `list` for which `match` holds, or null.
template <typename T, typename Match>
T* FindFirst(const std::list<T*>& list, Match match) {
    const auto found = std::find_if(list.begin(), list.end(), match);
    return found != list.end() ? *found : nullptr;
}

// Removes the first entry equal to `element` and never deletes the object. A null element, such as
// a failed cast, finds nothing, because the Add methods refuse null.
template <typename T>
bool Unlink(std::list<T*>& list, const T* element) {
    const auto found = std::find(list.begin(), list.end(), element);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// The frame's processing of an object reads fields spread over several
// hundred bytes past its first line (a render object's own state from byte
// 0x40, an effect primitive's up to about byte 0x500), and the objects lie
// apart on the heap: the walk asks for those lines a few objects ahead, so
// that their fetches overlap instead of each object's step waiting on them
// one by one.
constexpr size_t kFieldPrefetchDistance = 3;
// The range is half open and covers 0x500 - 0x40 = 1216 bytes; with 64-byte cache lines that makes
// 19 prefetches per object.
constexpr size_t kFieldPrefetchFirst = 0x40;
constexpr size_t kFieldPrefetchEnd = 0x500;

}  // namespace

CWorld::CWorld(CGameMode* gameMode) : m_gameMode(gameMode) {
    m_sceneRoot.Init();
    // The scores are held in the client state, outside the world, so a new world has to overwrite
    // what the previous one left there.
    GetClientState().m_teamScoreA = -1;
    GetClientState().m_teamScoreB = -1;
}

CWorld::~CWorld() {
    // LeaveMap has normally emptied everything; a world deleted without it
    // (after a failed load) must still not leave its thread running on it
    // nor leak what it made.
    JoinLoader();
    // Null places are harmless here, since deleting null does nothing.
    for (CGameObject* object : m_objects) delete object;
    DeleteInstances();
    // m_ground is freed only after this body has run, so the model lighting must drop its pointer
    // now. The comparison leaves a ground set by another world alone.
    if (GetModelLightGround() == m_ground.get()) SetModelLightGround(nullptr);
    m_sceneRoot.DestroyChildren();
}

// --- Lookups ---------------------------------------------------------------

CGameActor* CWorld::GetActor(uint32_t id) const { return m_actorsById.Find(id); }

CGameActor* CWorld::GetActorRemembering(uint32_t id, CActorIdIndex::RememberedLookup& last) const {
    return m_actorsById.FindRemembering(id, last);
}

// CreatePlayer puts the player in m_objects but not in the actor list, so the player's own id is
// answered here before the index is asked.
CGameActor* CWorld::GetActorOrPlayer(uint32_t id) const {
    if (m_player != nullptr && id == static_cast<uint32_t>(GetClientState().m_aid)) return m_player;
    return GetActor(id);
}

// No index exists for m_gid, so this walks the whole list. Only actors with m_objectType 0 can
// match, and the one listed first wins.
CGameActor* CWorld::GetActorBySecondID(uint32_t id) const {
    return FindFirst(
        m_actors, [id](const CGameActor* actor) { return actor->m_objectType == 0 && actor->m_gid == id; });
}

// The signed id is compared as unsigned: an m_groundId of -1 matches 0xFFFFFFFF.
CItem* CWorld::GetItemByID(uint32_t id) const {
    return FindFirst(m_items,
                     [id](const CItem* item) { return static_cast<uint32_t>(item->m_groundId) == id; });
}

CSkill* CWorld::GetSkillByID(uint32_t id) const {
    return FindFirst(m_skills,
                     [id](const CSkill* skill) { return static_cast<uint32_t>(skill->m_id) == id; });
}

// --- Adding and removing objects ---------------------------------------------

void CWorld::AddObject(CGameObject* object) {
    if (object != nullptr) m_objects.push_back(object);
}

// Hand over each actor once. ListActor ignores a repeat, but m_objects takes the pointer
// unchecked, and ClearObjects deletes each entry it finds there.
void CWorld::AddActor(CGameActor* actor) {
    if (actor == nullptr) return;
    m_objects.push_back(actor);
    ListActor(actor);
}

void CWorld::ListActor(CGameActor* actor) {
    // An actor listed twice would be filed twice; the list keeps one entry.
    if (m_listedActors.contains(actor)) return;
    m_actors.push_back(actor);
    const auto id = static_cast<uint32_t>(actor->m_id);
    const uint64_t order = m_nextActorOrder++;
    // The iterator can be stored because a std::list iterator stays valid until its own element is
    // erased; UnlistActor then needs no search.
    m_listedActors[actor] = ListedActor{id, order, std::prev(m_actors.end())};
    m_actorsById.Add(id, actor, order);
    actor->m_listingWorld = this;
}

void CWorld::UnlistActor(const CGameObject* object) {
    const auto listed = m_listedActors.find(object);
    if (listed == m_listedActors.end()) return;
    // The pointer is read from the list entry, which saves a cast from CGameObject. It must be
    // read before the erase below invalidates `place`, and the map entry goes last because it
    // supplies the id.
    CGameActor* actor = *listed->second.place;
    m_actors.erase(listed->second.place);
    m_actorsById.Remove(listed->second.id, actor);
    m_listedActors.erase(listed);
    actor->m_listingWorld = nullptr;
}

// The index still has the actor under its old id, which only the m_listedActors entry remembers.
// The actor is filed again with its original order, so among actors sharing the new id the one
// listed first still wins. With orders 3 and 7, the actor of order 3 is found even if it took the
// id later.
void CWorld::OnActorIdChanged(CGameActor* actor) {
    const auto listed = m_listedActors.find(actor);
    if (listed == m_listedActors.end()) return;
    const auto id = static_cast<uint32_t>(actor->m_id);
    if (listed->second.id == id) return;
    m_actorsById.Remove(listed->second.id, actor);
    listed->second.id = id;
    m_actorsById.Add(id, actor, listed->second.order);
}

void CWorld::AddItem(CItem* item) {
    if (item == nullptr) return;
    m_objects.push_back(item);
    m_items.push_back(item);
}

void CWorld::AddSkill(CSkill* skill) {
    if (skill == nullptr) return;
    m_objects.push_back(skill);
    m_skills.push_back(skill);
}

// Only m_objects and m_player are updated here. Callers take the object out of its lookup list
// first, as RemoveActor, RemoveItem and RemoveSkill do.
bool CWorld::DeleteListedObject(CGameObject* object) {
    // A null object would find a place a walk left empty.
    if (object == nullptr) return false;
    const auto found = std::find(m_objects.begin(), m_objects.end(), object);
    if (found == m_objects.end()) return false;
    DropObject(found);
    if (object == m_player) m_player = nullptr;
    delete object;
    return true;
}

bool CWorld::RemoveObject(CGameObject* object) { return DeleteListedObject(object); }

// Erasing during a walk by index would skip an object: with index 2 erased, the object from 3
// moves to 2 while the walk goes on to 3. So the place is nulled instead, and readers of m_objects
// must expect null while a walk runs.
void CWorld::DropObject(ObjectList::iterator place) {
    if (m_objectWalks == 0) {
        m_objects.erase(place);
        return;
    }
    *place = nullptr;
    m_objectHoles = true;
}

void CWorld::EndObjectWalk() {
    --m_objectWalks;
    // An inner walk must not compact the list, because the outer one still relies on its index.
    if (m_objectWalks != 0 || !m_objectHoles) return;
    std::erase(m_objects, nullptr);
    m_objectHoles = false;
}

bool CWorld::RemoveActor(uint32_t id) {
    CGameActor* actor = GetActor(id);
    if (actor == nullptr) return false;
    UnlistActor(actor);
    RemoveObject(actor);
    return true;
}

bool CWorld::RemoveItem(uint32_t id) {
    CItem* item = GetItemByID(id);
    if (item == nullptr) return false;
    Unlink(m_items, item);
    RemoveObject(item);
    return true;
}

// False means either that no skill has this id or that the skill is busy and its removal was
// postponed. The busy skill stays alive and can still be looked up.
bool CWorld::RemoveSkill(uint32_t id) {
    CSkill* skill = GetSkillByID(id);
    if (skill == nullptr) return false;
    if (skill->GetBusyFlag() == 0) {
        Unlink(m_skills, skill);
        RemoveObject(skill);
        return true;
    }
    const auto& pending = m_pendingSkillRemovals;
    if (std::find(pending.begin(), pending.end(), id) == pending.end()) m_pendingSkillRemovals.push_back(id);
    return false;
}

void CWorld::UnlinkActor(CGameActor* actor) {
    if (actor != nullptr) UnlistActor(actor);
}

// --- Tracked ids ---------------------------------------------------------------

void CWorld::AddTrackedId(uint32_t id) {
    if (TrackingFlag == 0 || IsTrackedId(id)) return;
    m_trackedIds.push_back(id);
}

bool CWorld::IsTrackedId(uint32_t id) const {
    return std::find(m_trackedIds.begin(), m_trackedIds.end(), id) != m_trackedIds.end();
}

// With tracking off every id is dropped; with it on, only ids that GetActor still finds are kept.
// GetActor does not look at m_player.
void CWorld::PruneTrackedIds() {
    if (TrackingFlag == 0) {
        m_trackedIds.clear();
        return;
    }
    std::erase_if(m_trackedIds, [this](uint32_t id) { return GetActor(id) == nullptr; });
}

void CWorld::ClearTrackedIds() { m_trackedIds.clear(); }

void CWorld::SendMsgToObject(CGameObject* skill, uint32_t serialLow, uint32_t serialHigh, int32_t message,
                             int32_t a, int32_t b, int32_t c, int32_t d) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 0x100000002.
    const uint64_t serial = (uint64_t{serialHigh} << 32) | serialLow;
    if (serial == 0) return;
    const auto target = std::find_if(m_objects.begin(), m_objects.end(), [serial](const CGameObject* object) {
        return object != nullptr && object->GetSerial() == serial;
    });
    if (target != m_objects.end()) (*target)->SendMsg(skill, message, a, b, c, d);
}

// --- Cell conversions ---------------------------------------------------------------

void CWorld::CellToWorld(int32_t cellX, int32_t cellY, float& worldX, float& worldZ) const {
    CellToWorld(static_cast<float>(cellX), static_cast<float>(cellY), worldX, worldZ);
}

// Cell coordinates count from the grid's corner, world coordinates from its middle. With a width
// of 200 and cells of 5 units, cell 0 gives -500, cell 100 gives 0 and cell 100.5 gives 2.5.
// Without a grid both results are 0.
void CWorld::CellToWorld(float cellX, float cellY, float& worldX, float& worldZ) const {
    worldX = 0.0f;
    worldZ = 0.0f;
    if (m_attr == nullptr) return;
    const float cellSize = static_cast<float>(m_attr->GetCellSize());
    worldX = (cellX - static_cast<float>(m_attr->GetGridWidth() / 2)) * cellSize;
    worldZ = (cellY - static_cast<float>(m_attr->GetGridHeight() / 2)) * cellSize;
}

void CWorld::WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) const {
    cellX = 0;
    cellY = 0;
    // Without a grid the answer is cell (0, 0), which a caller cannot tell from the real corner
    // cell.
    if (m_attr == nullptr) return;
    const int32_t cellSize = m_attr->GetCellSize();
    cellX = static_cast<int32_t>(worldX) / cellSize + m_attr->GetGridWidth() / 2;
    cellY = static_cast<int32_t>(worldZ) / cellSize + m_attr->GetGridHeight() / 2;
}

// --- Frames ------------------------------------------------------------------------

void CWorld::ProcessFrame() {
    if (m_moviePlayer != nullptr) {
        const MovieSoundSource listener{m_player != nullptr ? m_player->m_pos.x : 0.0f,
                                        m_player != nullptr ? m_player->m_pos.y : 0.0f,
                                        m_player != nullptr ? m_player->m_pos.z : 0.0f};
        m_moviePlayer->Update(m_player != nullptr ? &listener : nullptr);
    }
    PlaceLoadedInstances();
    ProcessObjects();
    ProcessPendingSkillRemovals();
}

void CWorld::PlaceLoadedInstances() {
    // One snapshot bounds the loop; instances finished later wait for the next frame. With 40
    // placed and 3 pending, entries 40 to 42 are handled. The acquire load makes the entries
    // written before the count was raised visible here.
    const int32_t count = m_pendingCount.load(std::memory_order_acquire);
    for (int32_t n = 0; n < count; ++n) {
        const size_t index = static_cast<size_t>(m_placedCount);
        if (index >= m_instances.size()) break;
        C3dActor* instance = m_instances[index];
        const C3dModelRes* model = m_instanceModels[index];
        // The movies live on this thread: the loading thread leaves the
        // placement's position for them to here.
        if (model != nullptr) {
            model->PlaceVideoTextures(m_moviePlayer.get(), instance->m_position.x, instance->m_position.y,
                                      instance->m_position.z);
        }
        for (const std::unique_ptr<CSceneQuadNode>& child : m_sceneRoot.children) {
            if (child != nullptr) child->Insert(instance, 1);
        }
        // Subtracts one at a time instead of storing 0, because the loading thread may raise the
        // count meanwhile and a store would lose those instances.
        m_pendingCount.fetch_sub(1, std::memory_order_acq_rel);
        ++m_placedCount;
    }
}

void CWorld::ProcessObjects() {
    const ObjectTimeFrame frameTime;
    BeginObjectWalk();
    // By index: a step may add objects, which can move the list.
    for (size_t index = 0; index < m_objects.size(); ++index) {
        if (index + kObjectPrefetchDistance < m_objects.size())
            __builtin_prefetch(m_objects[index + kObjectPrefetchDistance]);
        if (index + kFieldPrefetchDistance < m_objects.size()) {
            const char* ahead = reinterpret_cast<const char*>(m_objects[index + kFieldPrefetchDistance]);
            // Written out by the compiler: the prefetches alone, without a loop's count and test each.
#pragma GCC unroll 32
            for (size_t offset = kFieldPrefetchFirst; offset < kFieldPrefetchEnd; offset += kCacheLineSize)
                __builtin_prefetch(ahead + offset);
        }
        CGameObject* object = m_objects[index];
        // A zero result from OnProcess ends the object: it is unlinked and deleted below, within
        // the same step.
        if (object == nullptr || object->OnProcess()) continue;
        // Every lookup list lets go of it, so that no lookup finds a deleted object.
        // The casts are asked only while their list holds something: most
        // objects that end are effects, and a cast that fails walks the
        // object's whole class tree. The actors need none: they are filed
        // by their object.
        if (!m_listedActors.empty()) UnlistActor(object);
        if (!m_items.empty()) Unlink(m_items, dynamic_cast<CItem*>(object));
        if (!m_skills.empty()) Unlink(m_skills, dynamic_cast<CSkill*>(object));
        if (object == m_player) m_player = nullptr;
        // The iterator is built from the index only now, because OnProcess may have added objects
        // and moved the vector's storage. The place is emptied before the delete, so the
        // destructor runs with the object already out of the list.
        DropObject(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
        delete object;
    }
    EndObjectWalk();
}

void CWorld::ProcessPendingSkillRemovals() {
    for (const uint32_t id : m_pendingSkillRemovals) {
        CSkill* skill = GetSkillByID(id);
        if (skill == nullptr || skill->GetBusyFlag() != 0) continue;
        Unlink(m_skills, skill);
        RemoveObject(skill);
    }
}

// --- Clearing and leaving -------------------------------------------------------

void CWorld::ClearObjects() {
    for (CGameObject* object : m_objects) delete object;
    m_objects.clear();
    // The player is one of the objects deleted above, so only the pointer is reset.
    m_player = nullptr;
    m_actors.clear();
    m_listedActors.clear();
    m_actorsById.Clear();
    m_items.clear();
    m_skills.clear();
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->ClearAll();
    m_pendingSkillRemovals.clear();
}

void CWorld::CreatePlayer() {
    m_player = new CPlayer();
    m_objects.push_back(m_player);
}

// The join comes first because the thread works through m_deferredPlacements. Zeroing the pending
// count means finished but unplaced instances never enter the tree; DeleteInstances still frees
// them, as it goes by m_instanceCount.
void CWorld::JoinLoader() {
    if (m_loaderThread != nullptr) m_loaderThread->Join();
    m_loaderThread.reset();
    m_deferredPlacements.clear();
    m_pendingCount.store(0);
}

void CWorld::WaitForLoaderThread() {
    if (m_loaderThread != nullptr) m_loaderThread->Join();
    m_loaderThread.reset();
}

void CWorld::LeaveMap() {
    JoinLoader();
    // The tree goes before the instances, so that no node is left referring to a deleted one.
    m_sceneRoot.DestroyChildren();
    ClearObjects();
    DeleteInstances();
    if (GetModelLightGround() == m_ground.get()) SetModelLightGround(nullptr);
    KeepGroundMemory();
    CResourceCache::GetInstance().PurgeUnused();
    CTextureCache::GetInstance().PurgeTextures();
    // The purge may have unloaded the attribute grid: nothing may use it now.
    m_attr = nullptr;
    m_sceneRoot.Init();
}

// Call only once the loading thread has been joined. The array is sized for every placement, so
// only entries below m_instanceCount are instances: with room for 500 and a count of 120, entries
// 0 to 119 are deleted.
void CWorld::DeleteInstances() {
    const int32_t count = std::min<int32_t>(m_instanceCount.load(), static_cast<int32_t>(m_instances.size()));
    for (int32_t i = 0; i < count; ++i) delete m_instances[static_cast<size_t>(i)];
    m_instances.clear();
    m_instanceModels.clear();
    m_instanceCount.store(0);
    m_placedCount = 0;
}

C3dActor* CWorld::GetModelInstance(int32_t index) const {
    // The bound is the number of instances made, not the array's size, so reserved but unfilled
    // room answers null.
    if (index < 0 || index >= m_instanceCount.load(std::memory_order_acquire)) return nullptr;
    if (static_cast<size_t>(index) >= m_instances.size()) return nullptr;
    return m_instances[static_cast<size_t>(index)];
}
