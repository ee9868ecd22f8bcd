#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <list>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dActor.h"
#include "3dlib/C3dNode.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "3dlib/GroundFixture.h"
#include "actor/CItem.h"
#include "actor/CPlayer.h"
#include "actor/CSoundMaker.h"
#include "app/CClientState.h"
#include "effect/CEffectMaker.h"
#include "effect/CEffectMgr.h"
#include "effect/CSkill.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "platform/NullSoundMixer.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "resource/C3dAttr.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dWorldRes.h"
#include "resource/CGndRes.h"
#include "script/CLuaBridge.h"
#include "support/GroundAttributeWriter.h"
#include "support/ModelWriter.h"
#include "support/RealThreads.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "support/WorldFileWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

using testkit::WorldFileWriter;
using testkit::WorldModelRecord;

// The map of the tests: 60 x 60 tiles of 10 units (x and z from -300 to
// 300) over a 120 x 120 attribute grid. The player starts on cell (60, 60),
// whose centre is the world point (2.5, 2.5).
constexpr int32_t kTiles = 60;
constexpr int32_t kCells = 120;
constexpr int32_t kStartCell = 60;
constexpr float kStartX = 2.5f;

// A first-format model whose Load waits until the test opens its gate, so
// that the loading thread can be caught in the middle of its work.
class GatedModelRes : public C3dModelResV1 {
public:
    std::unique_ptr<CRes> Clone() override { return std::make_unique<GatedModelRes>(); }
    bool Load(const std::string& name) override {
        s_loading.store(true);
        s_gate.Wait(platform::kInfinite);
        return C3dModelResV1::Load(name);
    }

    static platform::Event s_gate;
    static std::atomic<bool> s_loading;
};

platform::Event GatedModelRes::s_gate{true, false};
std::atomic<bool> GatedModelRes::s_loading{false};

// A world whose loading thread cannot be started.
class ThreadlessWorld : public CWorld {
public:
    using CWorld::CWorld;

protected:
    bool StartLoaderThread() override { return false; }
};

// An object that records its messages and answers OnProcess as told.
class ProbeObject : public CGameObject {
public:
    bool OnProcess() override { return keep; }
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t, intptr_t,
                     intptr_t value4) override {
        messages.push_back({sender, message, value1, value4});
        return 0;
    }

    struct Message {
        CGameObject* sender;
        int32_t message;
        intptr_t value1;
        intptr_t value4;
    };
    bool keep = true;
    std::vector<Message> messages;
};

class ProbeActor : public CGameActor {
public:
    ProbeActor(uint32_t aid, uint32_t gid, uint8_t type) {
        m_id = static_cast<int32_t>(aid);
        m_gid = gid;
        m_objectType = type;
    }
    bool OnProcess() override { return keep; }
    bool keep = true;
};

class CWorldTest : public GroundFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        static C3dAttr attrType;
        static GatedModelRes gatedType;
        CResourceCache& cache = CResourceCache::GetInstance();
        RegisterWorldResType(cache);
        RegisterGndResType(cache);
        RegisterModelResV1Type(cache);
        cache.RegisterType("gat", "", &attrType);
        cache.RegisterType("gated", "model\\", &gatedType);
        GatedModelRes::s_gate.Set();
        GatedModelRes::s_loading.store(false);

        ASSERT_TRUE(CEffectMgr::CreateInstance());
        GetClientState().m_aid = 7000;
        GetClientState().m_playerStartCellX = kStartCell;
        GetClientState().m_playerStartCellY = kStartCell;
        m_mode.SetWorldName("test.rsw");
        m_world = std::make_unique<CWorld>(&m_mode);
        m_mode.m_world = m_world.get();

        WriteGroundFiles();
        WriteModel("model/box.rsm");
        WriteModel("model/slow.gated");
    }

    void TearDown() override {
        GatedModelRes::s_gate.Set();
        if (m_world != nullptr) m_world->LeaveMap();
        m_world.reset();
        CEffectMgr::DestroyInstance();
        CSoundMgr::DestroyInstance();
        TrackingFlag = 0;
        GetClientState().m_aid = 0;
        GetClientState().m_playerStartCellX = 0;
        GetClientState().m_playerStartCellY = 0;
        // Models give their textures back when they go: before the textures go.
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    void WriteGroundFiles() {
        testkit::GroundMeshWriter ground = MakeWriter(kTiles, kTiles);
        ground.AddSurface(Surface());
        for (int32_t y = 0; y < kTiles; ++y) {
            for (int32_t x = 0; x < kTiles; ++x)
                ground.SetTile(x, y, {-2.0f, -2.0f, -2.0f, -2.0f}, 0, -1, -1);
        }
        WriteDataFile("map.gnd", ground.Bytes());
        testkit::GroundAttributeWriter attr(kCells, kCells);
        WriteDataFile("map.gat", attr.Bytes());
    }

    void WriteModel(const std::string& path) {
        testkit::ModelNodeV1 node;
        node.name = "root";
        node.textureIndices = {0};
        node.vertices = {{0, 0, 0}, {4, 0, 0}, {0, -4, 4}};
        node.texVertices = {{0, 0, 0}};
        node.faces = {testkit::ModelFace{{0, 1, 2}, {0, 0, 0}, 0, 0, 1}};
        testkit::ModelWriter writer;
        writer.SetAnimLength(10).AddTexture("missing.bmp").SetMainNode("root").AddNode(node);
        WriteDataFile(path, writer.Bytes());
    }

    static WorldModelRecord Placement(float x, const std::string& file = "box.rsm") {
        return WorldModelRecord{.modelFileName = file, .nodeName = "root", .position = {x, 0.0f, kStartX}};
    }

    void WriteWorld(const WorldFileWriter& writer) { WriteDataFile("test.rsw", writer.Bytes()); }

    static bool LeafHolds(CSceneQuadNode& root, float x, float z, const C3dActor* instance) {
        for (const CSceneInstance* held : root.FindLeaf(x, z)) {
            if (held == instance) return true;
        }
        return false;
    }

    CGameMode m_mode;
    std::unique_ptr<CWorld> m_world;
};

TEST_F(CWorldTest, LoadMapMakesNearInstancesAtOnceAndFarOnesNearestFirstOnTheThread) {
    WorldFileWriter writer(2, 0);
    writer.Header().groundExtent = {-11, 12, -13, 14};
    writer.AddModel(Placement(kStartX)).AddModel(Placement(280.0f)).AddModel(Placement(100.0f));
    writer.AddModel(Placement(250.0f)).AddModel(Placement(kStartX + 150.0f));
    WriteWorld(writer);
    GetClientState().m_actorEffectFlag = 1;
    const int32_t presentsBefore = m_factory.GetLastDevice()->GetPresentCount();
    testkit::RecordingWindows windows;
    windows.Open(UIWindowMgr::kLoadingWnd);

    ASSERT_TRUE(m_world->LoadMap());

    EXPECT_EQ(m_world->GetInstanceCapacity(), 5);
    ASSERT_EQ(m_world->GetPlacedCount(), 3);  // x 2.5, 100 and 152.5 lie within 200
    EXPECT_FLOAT_EQ(m_world->GetModelInstance(1)->m_position.x, 100.0f);
    ASSERT_TRUE(testkit::WaitUntil([&] { return m_world->GetPendingCount() == 2; }))
        << m_world->GetPendingCount();
    CSceneQuadNode& root = m_world->GetSceneRoot();
    const C3dActor* farthest = m_world->GetModelInstance(4);
    ASSERT_NE(farthest, nullptr);
    EXPECT_FLOAT_EQ(m_world->GetModelInstance(3)->m_position.x, 250.0f);
    EXPECT_FLOAT_EQ(farthest->m_position.x, 280.0f);
    EXPECT_FALSE(LeafHolds(root, 281.0f, kStartX, farthest));

    m_world->ProcessFrame();
    EXPECT_EQ(m_world->GetPlacedCount(), 5);
    EXPECT_EQ(m_world->GetPendingCount(), 0);
    EXPECT_TRUE(LeafHolds(root, 281.0f, kStartX, farthest));
    EXPECT_TRUE(LeafHolds(root, 101.0f, kStartX, m_world->GetModelInstance(1)));

    // Progress 20, 40, 60, 80 and 100 in the loading window, each with a
    // drawn and presented frame.
    std::vector<intptr_t> progress;
    for (const testkit::ReceivedWindowMessage& received : windows.log.messages) {
        if (received.message == 17) progress.push_back(received.values[0]);
    }
    EXPECT_EQ(progress, (std::vector<intptr_t>{20, 40, 60, 80, 100}));
    EXPECT_EQ(m_factory.GetLastDevice()->GetPresentCount() - presentsBefore, 5);
    EXPECT_EQ(m_mode.m_groundExtent, (std::array<int32_t, 4>{-13, 14, -11, 12}));
    EXPECT_EQ(GetClientState().m_actorEffectFlag, 0);
    ASSERT_NE(m_world->GetPlayer(), nullptr);
    EXPECT_EQ(m_world->GetActorOrPlayer(7000), m_world->GetPlayer());
    EXPECT_EQ(m_world->GetActor(7000), nullptr);
    EXPECT_EQ(GetModelLightGround(), m_world->GetGround());
    EXPECT_NE(m_world->GetMoviePlayer(), nullptr);
}

TEST_F(CWorldTest, WorldWithoutPlacementsShowsNoProgress) {
    WriteWorld(WorldFileWriter(2, 0));
    const int32_t presentsBefore = m_factory.GetLastDevice()->GetPresentCount();
    ASSERT_TRUE(m_world->LoadMap());
    EXPECT_EQ(m_world->GetInstanceCapacity(), 0);
    EXPECT_EQ(m_factory.GetLastDevice()->GetPresentCount(), presentsBefore);
    m_world->ProcessFrame();
    EXPECT_EQ(m_world->GetPlacedCount(), 0);
}

TEST_F(CWorldTest, PlacementsWithMissingModelsOrNodesAreSkipped) {
    WorldFileWriter writer(2, 0);
    writer.AddModel(Placement(kStartX, "none.rsm"))
        .AddModel(Placement(kStartX))
        .AddModel(Placement(260, "x.rsm"));
    WriteWorld(writer);
    ASSERT_TRUE(m_world->LoadMap());
    m_world->JoinLoader();
    EXPECT_EQ(m_world->GetPlacedCount(), 1);
    EXPECT_NE(m_world->GetModelInstance(0), nullptr);
    EXPECT_EQ(m_world->GetModelInstance(1), nullptr);
}

TEST_F(CWorldTest, WithoutALoadingThreadFarPlacementsAreMadeAndPlacedBeforeLoadMapReturns) {
    ThreadlessWorld world(&m_mode);
    m_mode.m_world = &world;
    WorldFileWriter writer(2, 0);
    writer.AddModel(Placement(290.0f)).AddModel(Placement(kStartX)).AddModel(Placement(220.0f));
    WriteWorld(writer);

    ASSERT_TRUE(world.LoadMap());

    EXPECT_EQ(world.GetPlacedCount(), 3);
    EXPECT_EQ(world.GetPendingCount(), 0);
    EXPECT_FLOAT_EQ(world.GetModelInstance(1)->m_position.x, 220.0f);
    EXPECT_TRUE(LeafHolds(world.GetSceneRoot(), 291.0f, kStartX, world.GetModelInstance(2)));
    world.LeaveMap();
    m_mode.m_world = m_world.get();
}

TEST_F(CWorldTest, LeaveMapWaitsForTheLoadingThreadAndDeletesItsInstances) {
    WorldFileWriter writer(2, 0);
    writer.AddModel(Placement(kStartX)).AddModel(Placement(250.0f, "slow.gated"));
    writer.AddModel(Placement(260.0f, "slow.gated")).AddModel(Placement(270.0f, "slow.gated"));
    WriteWorld(writer);
    GatedModelRes::s_gate.Reset();

    ASSERT_TRUE(m_world->LoadMap());
    ASSERT_TRUE(testkit::WaitUntil([] { return GatedModelRes::s_loading.load(); }));
    std::atomic<bool> opened{false};
    std::unique_ptr<platform::Thread> opener = platform::Thread::Start([&opened]() -> uint32_t {
        testkit::RealClock().Sleep(50);
        opened.store(true);
        GatedModelRes::s_gate.Set();
        return 0;
    });
    ASSERT_NE(opener, nullptr);

    m_world->LeaveMap();

    EXPECT_TRUE(opened.load());
    EXPECT_EQ(m_world->GetModelInstance(0), nullptr);
    EXPECT_EQ(m_world->GetPendingCount(), 0);
    EXPECT_EQ(m_world->GetPlacedCount(), 0);
    EXPECT_EQ(m_world->GetGround(), nullptr);
    EXPECT_EQ(m_world->GetPlayer(), nullptr);
    EXPECT_EQ(GetModelLightGround(), nullptr);
    m_world->ProcessFrame();
    opener->Join();
}

TEST_F(CWorldTest, StoredQuadTreeBoxesAreCopiedOntoTheTree) {
    WriteWorld(WorldFileWriter(2, 1));
    ASSERT_TRUE(m_world->LoadMap());
    const CSceneQuadNode& root = m_world->GetSceneRoot();
    // Node i of the writer holds the floats i * 12 .. i * 12 + 11: maximum, minimum, half size, centre.
    EXPECT_FLOAT_EQ(root.boxMax.x, 0.0f);
    EXPECT_FLOAT_EQ(root.boxMin.x, 3.0f);
    EXPECT_FLOAT_EQ(root.centre.z, 11.0f);
    EXPECT_FLOAT_EQ(root.children[0]->boxMax.x, 12.0f);
    EXPECT_FLOAT_EQ(root.children[1]->boxMax.x, 12.0f * 342);
    EXPECT_EQ(root.dirty, 0);
    EXPECT_EQ(root.children[3]->dirty, 0);
}

TEST_F(CWorldTest, WithoutStoredBoxesTheTreeIsBuiltOverTheGroundAndItsHeights) {
    WorldFileWriter writer(2, 0);
    writer.AddModel(Placement(kStartX));
    WriteWorld(writer);
    ASSERT_TRUE(m_world->LoadMap());
    const CSceneQuadNode& root = m_world->GetSceneRoot();
    EXPECT_FLOAT_EQ(root.boxMin.x, -300.0f);
    EXPECT_FLOAT_EQ(root.boxMax.z, 299.0f);
    EXPECT_EQ(root.ground, m_world->GetGround());
    EXPECT_EQ(root.attr, m_world->GetAttr());
    EXPECT_EQ(root.dirty, 0);
    // The leaf under the instance: the ground lies at -2 and the instance reaches up to -4.
    const CSceneQuadNode* leaf = &root;
    while (!leaf->IsLeaf()) {
        leaf = leaf->children[(kStartX < leaf->centre.x ? 0 : 1) + (kStartX < leaf->centre.z ? 0 : 2)].get();
    }
    ASSERT_EQ(leaf->instances.size(), 1u);
    EXPECT_NEAR(leaf->boxMin.y, -4.0f, 1e-3f);
    EXPECT_NEAR(leaf->boxMax.y, 0.0f, 1e-3f);
    EXPECT_EQ(leaf->dirty, 0);
}

struct FailureCase {
    const char* name;
    std::string worldFile;  // empty: no world file
    std::string attrName;
    std::string groundName;
    const char* message;
};

class CWorldLoadFailureTest : public CWorldTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CWorldLoadFailureTest, ShowsItsMessageAndLeavesAWorldThatCanBeProcessedLeftAndDeleted) {
    const FailureCase& row = GetParam();
    if (!row.worldFile.empty()) {
        WorldFileWriter writer(2, 0);
        writer.Header().attributeFileName = row.attrName;
        writer.Header().groundFileName = row.groundName;
        writer.AddModel(Placement(kStartX));
        WriteDataFile(row.worldFile, writer.Bytes());
    }

    EXPECT_FALSE(m_world->LoadMap());

    // The resource cache and the loaders may have reported the file before.
    ASSERT_FALSE(m_boxes.ShownBoxes().empty());
    EXPECT_EQ(m_boxes.ShownBoxes().back().text, row.message);
    EXPECT_EQ(m_boxes.ShownBoxes().back().title, "Error");
    EXPECT_EQ(m_world->GetPlayer(), nullptr);
    EXPECT_EQ(m_world->GetGround(), nullptr);
    m_world->ProcessFrame();
    m_world->LeaveMap();
    m_world->ProcessFrame();
    m_world.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CWorldLoadFailureTest,
    ::testing::Values(
        FailureCase{"NoWorld", "", "", "", "world에 NULL값이 들어왔습니다"},
        FailureCase{"NoAttrName", "test.rsw", "", "map.gnd", "attr 파일이 rsw 내에 지정되어 있지 않습니다"},
        FailureCase{"AttrMissing", "test.rsw", "none.gat", "map.gnd", "attr 파일 읽기에 실패"},
        FailureCase{"NoGroundName", "test.rsw", "map.gat", "", "gnd 파일이 rsw 내에 지정되어 있지 않습니다"},
        FailureCase{"GroundMissing", "test.rsw", "map.gat", "none.gnd", "ground에 NULL이 들어왔습니다."}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST_F(CWorldTest, LookupsFindTheFirstMatchInTheirList) {
    auto* a = new ProbeActor(11, 500, 0);
    auto* b = new ProbeActor(12, 501, 5);
    auto* c = new ProbeActor(13, 501, 0);
    m_world->AddActor(a);
    m_world->AddActor(b);
    m_world->AddActor(c);
    auto* item = new CItem(90);
    auto* skill = new CSkill;
    skill->SetId(80);
    m_world->AddItem(item);
    m_world->AddSkill(skill);

    EXPECT_EQ(m_world->GetActor(12), b);
    EXPECT_EQ(m_world->GetActor(14), nullptr);
    EXPECT_EQ(m_world->GetActorBySecondID(501), c);  // b is not a player character
    EXPECT_EQ(m_world->GetActorOrPlayer(11), a);
    EXPECT_EQ(m_world->GetActorOrPlayer(7000), nullptr);  // no player yet
    EXPECT_EQ(m_world->GetItemByID(90), item);
    EXPECT_EQ(m_world->GetSkillByID(80), skill);
    EXPECT_EQ(m_world->GetObjects().size(), 5u);

    EXPECT_TRUE(m_world->RemoveActor(12));
    EXPECT_FALSE(m_world->RemoveActor(12));
    EXPECT_TRUE(m_world->RemoveItem(90));
    EXPECT_EQ(m_world->GetItemByID(90), nullptr);
    EXPECT_EQ(m_world->GetObjects().size(), 3u);
    ProbeObject stranger;
    EXPECT_FALSE(m_world->RemoveObject(&stranger));
}

TEST_F(CWorldTest, ActorLookupFollowsIdChangesAndFindsTheActorListedFirst) {
    auto* first = new ProbeActor(11, 0, 0);
    auto* second = new ProbeActor(12, 0, 0);
    auto* third = new ProbeActor(13, 0, 0);
    m_world->AddActor(first);
    m_world->AddActor(second);
    m_world->AddActor(third);

    // An actor that takes an id another one carries: the one listed first answers.
    third->SetId(11);
    EXPECT_EQ(m_world->GetActor(11), first);
    EXPECT_EQ(m_world->GetActor(13), nullptr);
    first->SetId(20);
    EXPECT_EQ(m_world->GetActor(11), third);
    EXPECT_EQ(m_world->GetActor(20), first);
    // Taking the id back puts the first actor ahead again: its place in the list did not change.
    first->SetId(11);
    EXPECT_EQ(m_world->GetActor(11), first);
    EXPECT_EQ(m_world->GetActor(20), nullptr);

    // A vanished actor (id -1) is no longer found by its old id.
    second->SetId(-1);
    EXPECT_EQ(m_world->GetActor(12), nullptr);
    EXPECT_EQ(m_world->GetActor(static_cast<uint32_t>(-1)), second);
}

TEST_F(CWorldTest, ActorsLeaveTheLookupOnEveryWayOutOfTheList) {
    auto* unlinked = new ProbeActor(11, 0, 0);
    auto* deletedDirectly = new ProbeActor(12, 0, 0);
    auto* staying = new ProbeActor(13, 0, 0);
    m_world->AddActor(unlinked);
    m_world->AddActor(deletedDirectly);
    m_world->AddActor(staying);

    // Unlinked: out of the actor list, still an object; a later id change does not list it again.
    m_world->UnlinkActor(unlinked);
    EXPECT_EQ(m_world->GetActor(11), nullptr);
    unlinked->SetId(14);
    EXPECT_EQ(m_world->GetActor(14), nullptr);
    EXPECT_EQ(m_world->GetActors(), (std::list<CGameActor*>{deletedDirectly, staying}));

    // An actor deleted as a plain object leaves the actor list too, so that
    // no lookup hands out a deleted actor.
    EXPECT_TRUE(m_world->RemoveObject(deletedDirectly));
    EXPECT_EQ(m_world->GetActor(12), nullptr);
    EXPECT_EQ(m_world->GetActors(), std::list<CGameActor*>{staying});
    EXPECT_EQ(m_world->GetActor(13), staying);

    m_world->ClearObjects();
    EXPECT_EQ(m_world->GetActor(13), nullptr);
    EXPECT_TRUE(m_world->GetActors().empty());
}

TEST_F(CWorldTest, BusySkillIsRemovedAtTheFirstFrameItIsIdle) {
    auto* skill = new CSkill;
    skill->SetId(80);
    skill->SetBusyFlag(1);
    m_world->AddSkill(skill);

    EXPECT_FALSE(m_world->RemoveSkill(80));
    EXPECT_FALSE(m_world->RemoveSkill(80));
    EXPECT_EQ(m_world->GetPendingSkillRemovals(), std::vector<uint32_t>{80});
    m_world->ProcessFrame();
    EXPECT_EQ(m_world->GetSkillByID(80), skill);

    skill->SetBusyFlag(0);
    m_world->ProcessFrame();
    EXPECT_EQ(m_world->GetSkillByID(80), nullptr);
    EXPECT_TRUE(m_world->GetObjects().empty());
    EXPECT_FALSE(m_world->RemoveSkill(81));
}

TEST_F(CWorldTest, ObjectsThatEndTheirProcessingLeaveEveryListInTheSameFrame) {
    auto* leaving = new ProbeActor(11, 0, 0);
    auto* staying = new ProbeActor(12, 0, 0);
    auto* ending = new ProbeObject();
    m_world->AddActor(leaving);
    m_world->AddActor(staying);
    m_world->AddObject(ending);
    leaving->keep = false;
    ending->keep = false;

    m_world->ProcessFrame();

    EXPECT_EQ(m_world->GetActor(11), nullptr);
    EXPECT_EQ(m_world->GetActor(12), staying);
    EXPECT_EQ(m_world->GetObjects(), CWorld::ObjectList{staying});
}

// An actor with another base in front of its actor part: its object part
// does not start where the whole object does.
class SideBase {
public:
    virtual ~SideBase() = default;
    int32_t side = 0;
};
class OffsetActor : public SideBase, public ProbeActor {
public:
    explicit OffsetActor(uint32_t aid) : ProbeActor(aid, 0, 0) {}
};

TEST_F(CWorldTest, AnActorWhoseObjectPartIsNotAtItsStartLeavesTheListsWhenItEnds) {
    auto* leaving = new OffsetActor(21);
    auto* staying = new OffsetActor(22);
    ASSERT_NE(static_cast<void*>(static_cast<CGameObject*>(leaving)), static_cast<void*>(leaving));
    m_world->AddActor(leaving);
    m_world->AddActor(staying);
    leaving->keep = false;

    m_world->ProcessFrame();

    EXPECT_EQ(m_world->GetActor(21), nullptr);
    EXPECT_EQ(m_world->GetActor(22), staying);
    EXPECT_EQ(m_world->GetActors(), std::list<CGameActor*>{staying});
    EXPECT_TRUE(m_world->RemoveActor(22));
    EXPECT_EQ(m_world->GetActor(22), nullptr);
    EXPECT_TRUE(m_world->GetObjects().empty());
}

// An item and a skill whose steps end them when told to.
class EndingItem : public CItem {
public:
    bool OnProcess() override { return keep; }
    bool keep = true;
};
class EndingSkill : public CSkill {
public:
    bool OnProcess() override { return keep; }
    bool keep = true;
};

TEST_F(CWorldTest, ItemsAndSkillsThatEndTheirProcessingLeaveTheirListsInTheSameFrame) {
    auto* leavingItem = new EndingItem;
    auto* stayingItem = new EndingItem;
    auto* leavingSkill = new EndingSkill;
    auto* stayingSkill = new EndingSkill;
    stayingSkill->SetId(81);
    leavingSkill->SetId(82);
    m_world->AddItem(leavingItem);
    m_world->AddSkill(stayingSkill);
    m_world->AddItem(stayingItem);
    m_world->AddSkill(leavingSkill);
    leavingItem->keep = false;
    leavingSkill->keep = false;

    m_world->ProcessFrame();

    EXPECT_EQ(m_world->GetItems(), std::list<CItem*>{stayingItem});
    EXPECT_EQ(m_world->GetSkills(), std::list<CSkill*>{stayingSkill});
    EXPECT_EQ(m_world->GetSkillByID(82), nullptr);
    EXPECT_EQ(m_world->GetSkillByID(81), stayingSkill);
    EXPECT_EQ(m_world->GetObjects(), (CWorld::ObjectList{stayingSkill, stayingItem}));

    // The last of each list leaves it too.
    stayingItem->keep = false;
    stayingSkill->keep = false;
    m_world->ProcessFrame();

    EXPECT_TRUE(m_world->GetItems().empty());
    EXPECT_TRUE(m_world->GetSkills().empty());
    EXPECT_TRUE(m_world->GetObjects().empty());
}

// An object whose step and draw write its name into a shared log and then
// run what the test gives them; its deletion is logged too (the log lives
// as long as the last object, which the fixture's tear-down may delete).
using ObjectLog = std::shared_ptr<std::vector<std::string>>;
class ScriptedObject : public CGameObject {
public:
    ScriptedObject(ObjectLog log, std::string name) : m_log(std::move(log)), m_name(std::move(name)) {}
    ~ScriptedObject() override { m_log->push_back("~" + m_name); }
    bool OnProcess() override {
        m_log->push_back(m_name);
        if (onStep) onStep();
        return keep;
    }
    void Render(const C3dMatrix&) override {
        m_log->push_back("draw " + m_name);
        if (onDraw) onDraw();
    }
    intptr_t SendMsg(CGameObject*, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        m_log->push_back(m_name + " got " + std::to_string(message));
        return 0;
    }

    std::function<void()> onStep;
    std::function<void()> onDraw;
    bool keep = true;

private:
    ObjectLog m_log;
    std::string m_name;
};

// During a frame's step objects remove others, add new ones, end, and send
// messages by serial past the places removed objects left.
TEST_F(CWorldTest, StepsSeeRemovalsAndAdditionsMadeDuringTheFrame) {
    const auto log = std::make_shared<std::vector<std::string>>();
    auto* a = new ScriptedObject(log, "a");
    auto* b = new ScriptedObject(log, "b");
    auto* c = new ScriptedObject(log, "c");
    auto* d = new ScriptedObject(log, "d");
    auto* e = new ScriptedObject(log, "e");
    for (ScriptedObject* object : {a, b, c, d}) m_world->AddObject(object);
    bool removedC = false;
    a->onStep = [&] { removedC = m_world->RemoveObject(c); };
    b->onStep = [&] {
        m_world->AddObject(e);
        const uint64_t serial = d->GetSerial();
        m_world->SendMsgToObject(nullptr, static_cast<uint32_t>(serial), static_cast<uint32_t>(serial >> 32),
                                 77, 0, 0, 0, 0);
    };
    d->keep = false;

    m_world->ProcessFrame();

    EXPECT_TRUE(removedC);
    // c is deleted by a's step and never stepped; e, added by b, is stepped
    // in the same frame after d, which ends and is deleted.
    EXPECT_EQ(*log, (std::vector<std::string>{"a", "~c", "b", "d got 77", "d", "~d", "e"}));
    EXPECT_EQ(m_world->GetObjects(), (CWorld::ObjectList{a, b, e}));
    EXPECT_FALSE(m_world->RemoveObject(c));
    EXPECT_FALSE(m_world->RemoveObject(nullptr));

    // Outside a walk a removal takes the object out at once.
    log->clear();
    EXPECT_TRUE(m_world->RemoveObject(b));
    EXPECT_EQ(*log, std::vector<std::string>{"~b"});
    EXPECT_EQ(m_world->GetObjects(), (CWorld::ObjectList{a, e}));
}

// The view's draw walks the same list: an object removed by an earlier
// draw is not drawn, one added is drawn in the same pass.
TEST_F(CWorldTest, DrawPassSkipsObjectsRemovedAndDrawsObjectsAddedDuringIt) {
    const auto log = std::make_shared<std::vector<std::string>>();
    auto* a = new ScriptedObject(log, "a");
    auto* b = new ScriptedObject(log, "b");
    auto* c = new ScriptedObject(log, "c");
    auto* added = new ScriptedObject(log, "added");
    for (ScriptedObject* object : {a, b, c}) m_world->AddObject(object);
    a->onDraw = [&] {
        m_world->RemoveObject(b);
        m_world->AddObject(added);
    };
    CView view;
    view.SetWorld(m_world.get());
    view.Update();
    ASSERT_NE(g_renderer, nullptr);

    view.Render();

    EXPECT_EQ(*log, (std::vector<std::string>{"draw a", "~b", "draw c", "draw added"}));
    EXPECT_EQ(m_world->GetObjects(), (CWorld::ObjectList{a, c, added}));
}

TEST_F(CWorldTest, TrackedIdsAreKeptOnlyWhileTrackingIsOn) {
    m_world->AddTrackedId(5);
    EXPECT_FALSE(m_world->IsTrackedId(5));

    TrackingFlag = 1;
    m_world->AddActor(new ProbeActor(5, 0, 0));
    m_world->AddTrackedId(5);
    m_world->AddTrackedId(5);
    m_world->AddTrackedId(6);
    EXPECT_EQ(m_world->GetTrackedIds(), (std::vector<uint32_t>{5, 6}));
    m_world->PruneTrackedIds();
    EXPECT_EQ(m_world->GetTrackedIds(), std::vector<uint32_t>{5});

    TrackingFlag = 0;
    m_world->PruneTrackedIds();
    EXPECT_TRUE(m_world->GetTrackedIds().empty());
}

TEST_F(CWorldTest, SendMsgToObjectFindsTheObjectBySerial) {
    auto* first = new ProbeObject();
    auto* second = new ProbeObject();
    first->SetSerial(0);
    second->SetSerial((uint64_t{3} << 32) | 9);
    m_world->AddObject(first);
    m_world->AddObject(second);
    CSkill sender;

    m_world->SendMsgToObject(&sender, 0, 0, 33, 1, 2, 3, -4);
    EXPECT_TRUE(first->messages.empty());
    m_world->SendMsgToObject(&sender, 9, 3, 33, 1, 2, 3, -4);
    ASSERT_EQ(second->messages.size(), 1u);
    EXPECT_EQ(second->messages[0].sender, &sender);
    EXPECT_EQ(second->messages[0].message, 33);
    EXPECT_EQ(second->messages[0].value4, -4);
}

TEST_F(CWorldTest, AmbientEffectsLaunchOrGetAMakerAndSoundsNeedTheSoundMode) {
    testkit::ScriptedRandom random{0};  // the effect maker spreads its start at random
    testkit::ScopedServices randomService{platform::Services{.random = &random}};
    WorldFileWriter writer(2, 0);
    writer.AddEffect({.position = {1, 2, 3}, .effectId = 40});
    writer.AddEffect({.position = {4, 5, 6}, .effectId = 41, .emissionInterval = 2.0f});
    writer.AddSound({.waveFileName = "wind.wav", .position = {7, 8, 9}});
    WriteWorld(writer);
    CEffectMgr::GetInstance()->Register(40, MakePlaceholderAllocator(40));

    m_world->PlaceAmbientObjects();

    const CEffectMgr& effects = *CEffectMgr::GetInstance();
    ASSERT_EQ(effects.GetLaunchedEffects().size(), 1u);
    const CEffectMgr::LaunchedEffect& launched = effects.GetLaunchedEffects()[0];
    EXPECT_EQ(launched.ownerId, CEffectMgr::kNoOwner);
    EXPECT_EQ(launched.effectId, 40);
    EXPECT_FLOAT_EQ(launched.position.z, 3.0f);
    EXPECT_EQ(launched.secondId, 0);
    EXPECT_EQ(launched.level, -1);
    EXPECT_EQ(launched.flag, 0);
    EXPECT_EQ(effects.GetLiveEffectCount(), 1u);
    ASSERT_EQ(m_world->GetObjects().size(), 1u);  // no sound without a sound mode
    const auto* maker = dynamic_cast<const CEffectMaker*>(m_world->GetObjects().front());
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->m_effectId, 41);

    platform::NullSoundMixer mixer;
    testkit::ScopedServices sound{platform::Services{.sound = &mixer}};
    ASSERT_TRUE(CSoundMgr::CreateInstance(SoundSetup{.soundMode = CSoundMgr::kMode2D}));
    m_world->ClearObjects();
    EXPECT_EQ(effects.GetLiveEffectCount(), 0u);
    m_world->PlaceAmbientObjects();
    ASSERT_EQ(m_world->GetObjects().size(), 2u);
    const auto* soundMaker = dynamic_cast<const CSoundMaker*>(m_world->GetObjects().back());
    ASSERT_NE(soundMaker, nullptr);
    EXPECT_EQ(soundMaker->m_waveName, "wind.wav");
    m_world->ClearObjects();
    CSoundMgr::DestroyInstance();
}

// The main script state of the client state for one test, with the
// functions that the shared data scripts give the effect manager.
class WorldTestMainScript {
public:
    WorldTestMainScript() {
        m_lua.Init();
        luaL_dostring(
            m_lua.GetState(),
            "function IsForceRenderEffect(id) return false end\n"
            "function IsExistValue(name) return _G[name] ~= nil end\n"
            "function GetValue(name) return _G[name] end\n"
            "function ReadMagicFloorInfoz(name)\n"
            "  for _, row in ipairs(_G[name] or {}) do SetMagicFloorInfo(row[1], row[2], row[3]) end\n"
            "end\n"
            "function ReadEmitterInfoz(name) end\n"
            "function ReadEvilsPawInfoz(name) end\n"
            "function ReadAnimatedEmitterInfoz(name) end\n"
            "function ReadEZ2STRInfoz(name) end\n");
        GetClientState().m_luaState = &m_lua;
    }
    ~WorldTestMainScript() { GetClientState().m_luaState = nullptr; }

private:
    CLuaBridge m_lua;
};

TEST_F(CWorldTest, TheMapsEffectToolScriptTunesThePlacedEffectsOfTheToolKinds) {
    WorldTestMainScript script;
    WorldFileWriter writer(2, 0);
    writer.AddEffect({.position = {1, 2, 3}, .effectId = 1025});
    writer.AddEffect({.position = {4, 5, 6}, .effectId = 1025});
    WriteWorld(writer);
    WriteDataFile("LuaFiles514/Lua Files/EffectTool/test.lua",
                  "_test_effect_version = 2\n"
                  "_test_magicfloorInfo = { {1, 16, 2.5}, {0, 21, 7.5} }\n");

    m_world->PlaceAmbientObjects();

    const CEffectMgr& effects = *CEffectMgr::GetInstance();
    ASSERT_NE(effects.GetToolEffect(1025, 1), nullptr);
    EXPECT_FLOAT_EQ(effects.GetToolEffect(1025, 0)->GetToolFloat(21), 7.0f);
    EXPECT_FLOAT_EQ(effects.GetToolEffect(1025, 1)->GetToolFloat(15), 2.5f);
    EXPECT_FLOAT_EQ(effects.GetToolEffect(1025, 1)->m_pos.x, 4.0f);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CWorldTest, ConstructionHidesTheScoreBoardAndCreatePlayerAddsThePlayer) {
    GetClientState().m_teamScoreA = 3;
    GetClientState().m_teamScoreB = 4;
    CWorld world(&m_mode);
    EXPECT_EQ(GetClientState().m_teamScoreA, -1);
    EXPECT_EQ(GetClientState().m_teamScoreB, -1);
    world.CreatePlayer();
    ASSERT_NE(world.GetPlayer(), nullptr);
    EXPECT_EQ(world.GetObjects().front(), world.GetPlayer());
    world.ClearObjects();
    EXPECT_EQ(world.GetPlayer(), nullptr);
}

TEST_F(CWorldTest, EffectManagerFlushesItsPendingDeletesWhenTheRendererClearsItsLists) {
    CEffectMgr& effects = *CEffectMgr::GetInstance();
    effects.Register(40, MakePlaceholderAllocator(40));
    effects.RemoveEffect(effects.LaunchEffect(CEffectMgr::kNoOwner, 40, 0.0f, 0.0f, 0.0f, 0, -1, false));
    EXPECT_EQ(CEffectMgr::GetInstance()->GetPendingDeleteCount(), 1u);
    g_renderer->ClearRenderLists();
    EXPECT_EQ(CEffectMgr::GetInstance()->GetPendingDeleteCount(), 0u);
}

}  // namespace
