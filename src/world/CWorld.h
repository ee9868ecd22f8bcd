#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CSceneQuadNode.h"
#include "world/CActorIdIndex.h"

namespace platform {
class Thread;
}  // namespace platform

class C3dActor;
class C3dAttr;
class C3dGround15;
class C3dModelRes;
class C3dWorldRes;
class CGameActor;
class CGameMode;
class CGameObject;
class CItem;
class CNamedMovieList;
class CPlayer;
class CSkill;
struct RSW_MODEL;

// How long each stage of the last LoadMap took, in seconds. Models counts
// the near instances made during LoadMap; the loading thread's far ones
// come after it.
struct MapLoadStages {
    double attributes = 0.0;
    double ground = 0.0;
    double models = 0.0;
    double sceneTree = 0.0;
    double colours = 0.0;
};

// The scene of one map: the ground mesh, the static model instances and the
// scene quadtree over them, and every live game object with the lookup
// lists of actors, ground items and ground skills. The game mode creates a
// world when it enters a map, loads the map, runs ProcessFrame every logic
// tick, hands the world to the camera, and calls LeaveMap before deleting it.
//
// Model placements near the player's start are instantiated during LoadMap;
// the far ones are made by a loading thread, nearest first, while the player
// already plays. The thread only appends to the instance array (whose room
// is reserved for every placement beforehand) and raises the pending count;
// the main thread enters the new instances into the quadtree in
// ProcessFrame. Everything else is main-thread only.
class CWorld {
public:
    // Placements at most this far from the player's start are made at once.
    static constexpr float kNearDistance = 200.0f;

    explicit CWorld(CGameMode* gameMode);
    // Frees the ground, the movie player and the containers; objects and
    // model instances must have been deleted by LeaveMap.
    virtual ~CWorld();

    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Loads the map the game mode names. On a failure the reason is shown in
    // the "Error" box and false is returned; the world is then left without
    // ground and player but safe to process, leave and delete.
    bool LoadMap();
    const MapLoadStages& GetLoadStages() const { return m_loadStages; }
    // One logic tick: movies, newly loaded instances, objects, deferred skill removals.
    void ProcessFrame();
    // Joins the loading thread and releases everything of the map.
    void LeaveMap();
    // Waits for the loading thread, forgets the deferred placements and zeroes the pending count.
    void JoinLoader();
    // Waits until the loading thread has made every far instance; they stay
    // pending and enter the scene tree at the next ProcessFrame. For tools
    // that draw or time the whole map.
    void WaitForLoaderThread();
    // Deletes every object and empties the object, actor, item, skill and
    // pending-removal lists; clears the effect manager.
    void ClearObjects();
    // A new player, appended to the object list.
    void CreatePlayer();
    // The map's effect and sound emitters.
    void PlaceAmbientObjects();
    // (Re)builds the scene quadtree over the ground with the instances made so far.
    void BuildSceneTree();

    // Lookups: the first match or null.
    CGameActor* GetActor(uint32_t id) const;
    // GetActor(id) for a caller asking for the same id frame after frame.
    CGameActor* GetActorRemembering(uint32_t id, CActorIdIndex::RememberedLookup& last) const;
    CGameActor* GetActorOrPlayer(uint32_t id) const;
    CGameActor* GetActorBySecondID(uint32_t id) const;
    CItem* GetItemByID(uint32_t id) const;
    CSkill* GetSkillByID(uint32_t id) const;

    // Adding objects; the world owns what it is given.
    void AddObject(CGameObject* object);
    void AddActor(CGameActor* actor);
    void AddItem(CItem* item);
    void AddSkill(CSkill* skill);

    // Removals; see the definitions for what each does with the lists.
    bool RemoveObject(CGameObject* object);
    bool RemoveActor(uint32_t id);
    bool RemoveItem(uint32_t id);
    bool RemoveSkill(uint32_t id);
    // Takes an actor out of the actor list without deleting it.
    void UnlinkActor(CGameActor* actor);
    // Files a listed actor under its id again after the id changed
    // (CGameActor::SetId calls it); nothing for an actor not in the list.
    void OnActorIdChanged(CGameActor* actor);

    // Actor ids recorded while the game mode's tracking flag is on.
    void AddTrackedId(uint32_t id);
    bool IsTrackedId(uint32_t id) const;
    void PruneTrackedIds();
    void ClearTrackedIds();

    // Sends a message to the object whose serial is serialHigh:serialLow;
    // nothing for serial 0.
    void SendMsgToObject(CGameObject* skill, uint32_t serialLow, uint32_t serialHigh, int32_t message,
                         int32_t a, int32_t b, int32_t c, int32_t d);

    // Attribute-grid conversions: the low corner of a cell, and the cell of a world point.
    void CellToWorld(int32_t cellX, int32_t cellY, float& worldX, float& worldZ) const;
    void CellToWorld(float cellX, float cellY, float& worldX, float& worldZ) const;
    void WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) const;

    // What the camera, the game mode and the other subsystems read.
    CGameMode* GetGameMode() const { return m_gameMode; }
    CPlayer* GetPlayer() const { return m_player; }
    C3dAttr* GetAttr() const { return m_attr; }
    C3dGround15* GetGround() const { return m_ground.get(); }
    CSceneQuadNode& GetSceneRoot() { return m_sceneRoot; }
    // Every live object in the order it was added. While a walk of the
    // objects runs (ProcessFrame, ForEachObject), an object removed leaves a
    // null place that the end of the walk closes up.
    using ObjectList = std::vector<CGameObject*>;
    const ObjectList& GetObjects() const { return m_objects; }
    // Calls visit(object) for every object in order, including the objects
    // added during the walk and not those removed during it. Before each
    // visit, lookAhead(object) for the place `aheadDistance` further on (null
    // for an emptied place), so that the visits can ask early for what they
    // will read of the objects to come.
    template <typename Visit, typename LookAhead>
    void ForEachObject(Visit&& visit, size_t aheadDistance, LookAhead&& lookAhead);
    // The same without looking ahead.
    template <typename Visit>
    void ForEachObject(Visit&& visit) {
        ForEachObject(std::forward<Visit>(visit), 0, [](const CGameObject*) {});
    }
    const std::list<CGameActor*>& GetActors() const { return m_actors; }
    const std::list<CItem*>& GetItems() const { return m_items; }
    const std::list<CSkill*>& GetSkills() const { return m_skills; }
    // Model instance `index` (creation order); only indices below
    // GetPlacedCount() are complete on the main thread.
    C3dActor* GetModelInstance(int32_t index) const;
    int32_t GetPlacedCount() const { return m_placedCount; }
    int32_t GetPendingCount() const { return m_pendingCount.load(); }
    int32_t GetInstanceCapacity() const { return static_cast<int32_t>(m_instances.size()); }
    CNamedMovieList* GetMoviePlayer() const { return m_moviePlayer.get(); }
    const std::vector<uint32_t>& GetPendingSkillRemovals() const { return m_pendingSkillRemovals; }
    const std::vector<uint32_t>& GetTrackedIds() const { return m_trackedIds; }
    // The map's light: direction, diffuse and ambient colours (r, g, b).
    const C3dVector& GetLightDirection() const { return m_lightDirection; }
    const C3dVector& GetDiffuseColor() const { return m_diffuseColor; }
    const C3dVector& GetAmbientColor() const { return m_ambientColor; }

    // The map's kind flags, set by the map-property and map-type packet
    // handlers; the world neither sets nor reads them. The guild-war flag
    // (map property 9) lets guild emblems show over actors; the battleground
    // flag (map property 19) shows the team score board.
    int32_t m_isPvpMap = 0;
    int32_t m_isSecondPvpMap = 0;
    int32_t m_isGuildWarMap = 0;
    int32_t m_isBattlegroundMap = 0;

protected:
    // Starts the loading thread; false when it cannot be created. Tests
    // override it to run the failure path.
    virtual bool StartLoaderThread();
    // The loading thread's work: the deferred placements, nearest first.
    void LoaderThreadProc();

private:
    // A far placement waiting for the loading thread.
    struct DeferredPlacement {
        float distance = 0.0f;
        const RSW_MODEL* model = nullptr;
    };

    // LoadMap steps; each false shows its message.
    C3dWorldRes* LoadWorldResource();
    void ApplyWorldLight(const C3dWorldRes& world);
    bool LoadAttributes(const C3dWorldRes& world);
    bool LoadGround(const C3dWorldRes& world);
    void PlaceModels(const C3dWorldRes& world);
    void ShowProgress(int32_t percent);
    void StartLoading();
    // Empties the ground and keeps it, memory and all, for the next map's load.
    void KeepGroundMemory();

    // Makes the instance of one placement, or null when its model cannot be
    // had or has no node at all. `outModel` is the model (or null). On the
    // main thread the placement's position goes to the model's movies at once.
    C3dActor* Instantiate(const RSW_MODEL& placement, bool onMainThread, C3dModelRes*& outModel);
    // Appends an instance; deletes it when the reserved room is full.
    void AppendInstance(C3dActor* instance, const C3dModelRes* model);
    // Enters the instances that the loading thread finished into the quadtree.
    void PlaceLoadedInstances();
    void ProcessObjects();
    // A walk of the object list: removals during it leave null places, which
    // the end of the outermost walk closes up.
    void BeginObjectWalk() { ++m_objectWalks; }
    void EndObjectWalk();
    // How many places ahead of a walk of the objects their memory is asked
    // for, so that it is at hand when the walk reaches them. The prefetch is
    // written into each walk's loop: a function doing nothing but prefetch
    // looks free of effects to the compiler, which then drops its calls.
    static constexpr size_t kObjectPrefetchDistance = 12;
    // Takes the object at `place` out of the list (a null place during a walk).
    void DropObject(ObjectList::iterator place);
    void ProcessPendingSkillRemovals();
    void DeleteInstances();
    // Deletes the object and takes it out of the object list when it is
    // there; false when it is not.
    bool DeleteListedObject(CGameObject* object);
    // The actor list and its id index change together through these two.
    // UnlistActor takes any object: one that is no listed actor is left as
    // it is, so no cast is needed to tell whether an object is one.
    void ListActor(CGameActor* actor);
    void UnlistActor(const CGameObject* object);

    CGameMode* m_gameMode = nullptr;
    ObjectList m_objects;  // owning; null places only during a walk
    int32_t m_objectWalks = 0;
    bool m_objectHoles = false;
    std::list<CGameActor*> m_actors;
    // The actor list by id, so that a lookup does not walk the list. Each
    // listed actor is filed under the id it carries, with the place it took
    // in the list (a count that only grows, as the list only grows at its
    // end): of several actors with one id the lookup answers the one listed
    // first, as a walk of the list would. The actors are filed by their
    // object, so that an object that ends is looked up as it is.
    struct ListedActor {
        uint32_t id = 0;
        uint64_t order = 0;
        std::list<CGameActor*>::iterator place;
    };
    std::unordered_map<const CGameObject*, ListedActor> m_listedActors;
    CActorIdIndex m_actorsById;
    uint64_t m_nextActorOrder = 0;
    std::list<CItem*> m_items;
    std::list<CSkill*> m_skills;
    std::unique_ptr<C3dGround15> m_ground;
    MapLoadStages m_loadStages;
    CPlayer* m_player = nullptr;
    C3dAttr* m_attr = nullptr;  // the resource cache's

    // Owning; sized for every placement before the loading thread starts.
    // The loading thread writes the entry at m_instanceCount and then raises
    // the count; the main thread reads entries below m_placedCount plus a
    // snapshot of m_pendingCount only.
    std::vector<C3dActor*> m_instances;
    std::atomic<int32_t> m_instanceCount{0};
    // The model of each instance: the loading thread leaves the model's
    // movies to the main thread, which hands them the instance's position.
    std::vector<const C3dModelRes*> m_instanceModels;
    int32_t m_placedCount = 0;
    std::atomic<int32_t> m_pendingCount{0};

    CSceneQuadNode m_sceneRoot;
    const std::vector<RSW_QUADNODE>* m_storedQuadTree = nullptr;  // the world resource's
    std::vector<uint32_t> m_pendingSkillRemovals;
    std::vector<uint32_t> m_trackedIds;
    std::unique_ptr<CNamedMovieList> m_moviePlayer;

    C3dVector m_lightDirection;
    C3dVector m_diffuseColor;
    C3dVector m_ambientColor;

    std::vector<DeferredPlacement> m_deferredPlacements;
    std::unique_ptr<platform::Thread> m_loaderThread;
};

template <typename Visit, typename LookAhead>
void CWorld::ForEachObject(Visit&& visit, size_t aheadDistance, LookAhead&& lookAhead) {
    BeginObjectWalk();
    // By index: a visit may add objects, which can move the list.
    for (size_t index = 0; index < m_objects.size(); ++index) {
        if (index + kObjectPrefetchDistance < m_objects.size())
            __builtin_prefetch(m_objects[index + kObjectPrefetchDistance]);
        if (index + aheadDistance < m_objects.size()) lookAhead(m_objects[index + aheadDistance]);
        if (CGameObject* object = m_objects[index]) visit(object);
    }
    EndObjectWalk();
}
