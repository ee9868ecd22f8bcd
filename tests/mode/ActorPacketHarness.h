#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CPathFinder.h"
#include "world/CWorld.h"
#include "GameModeMapFixture.h"
#include "actor/ActorRecords.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "framework/CSoundMgr.h"
#include "mode/ActorPacketHandlers.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "net/PackedPosition.h"
#include "resource/C3dWorldRes.h"
#include "support/FakeSocket.h"
#include "support/FakeTextRasterizer.h"
#include "support/GroundAttributeWriter.h"
#include "support/LaunchRecordingMode.h"
#include "support/ScopedServices.h"
#include "support/WorldFileWriter.h"
#include "ui/UIWindowMgr.h"

namespace actorpackettest {

// The map of these tests: a flat 40 x 40 attribute grid of 5-unit cells;
// the player stands on cell (20, 20).
inline constexpr int32_t kGridSize = 40;
inline constexpr int32_t kPlayerCell = 20;
inline constexpr uint32_t kOwnAid = 7000;

// One message an actor or the game mode was sent.
struct SentMessage {
    int32_t message = 0;
    intptr_t value1 = 0;
    intptr_t value2 = 0;
    intptr_t value3 = 0;
};

// An actor that keeps every message it is sent (with copies of the records
// and texts that come by pointer) and then handles it as any actor does.
class ActorProbe : public CGameActor {
public:
    ActorProbe(int32_t id, int32_t job) {
        m_id = id;
        m_job = job;
    }

    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        messages.push_back({message, value1, value2, value3});
        switch (message) {
            case 0:
                moveInfo = *reinterpret_cast<const MOVE_INFO*>(value1);
                break;
            case 3:
            case 4:
            case 121:
            case 124:
                stand = *reinterpret_cast<const STAND_ENTRY_INFO*>(value1);
                break;
            case 5:
            case 6:
            case 122:
            case 123:
                move = *reinterpret_cast<const MOVE_ENTRY_INFO*>(value1);
                break;
            case 7:
            case 55:
            case 141:
                text = reinterpret_cast<const char*>(value1);
                break;
            case 11:
                act = *reinterpret_cast<const ACTSTRUCT*>(value1);
                break;
            case 43:
                condition = *reinterpret_cast<const ACTOR_STATE_INFO*>(value1);
                break;
            default:
                break;
        }
        return CGameActor::SendMsg(sender, message, value1, value2, value3, value4);
    }

    std::vector<int32_t> MessageIds() const {
        std::vector<int32_t> ids;
        for (const SentMessage& sent : messages) ids.push_back(sent.message);
        return ids;
    }

    std::vector<SentMessage> messages;
    MOVE_INFO moveInfo;
    STAND_ENTRY_INFO stand;
    MOVE_ENTRY_INFO move;
    ACTSTRUCT act;
    ACTOR_STATE_INFO condition;
    std::string text;
};

// A game mode whose NPC-class actors are probes and that keeps the messages
// it is sent.
class ActorPacketGameMode : public testkit::LaunchRecordingMode {
public:
    CGameActor* MakeNpcClassActor(int32_t job) override {
        auto* actor = new ActorProbe(0, job);
        madeNpcs.push_back(actor);
        return actor;
    }

    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message != kMsgGetWorldName) modeMessages.push_back({message, value1, value2, value3});
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }

    std::vector<ActorProbe*> madeNpcs;
    std::vector<SentMessage> modeMessages;
};

// A packet of `length` zero bytes with its id, filled field by field.
class PacketBytes {
public:
    PacketBytes(uint16_t id, size_t length) : bytes(length, 0) { U16(0, id); }

    PacketBytes& U8(size_t offset, uint32_t value) {
        bytes.at(offset) = static_cast<uint8_t>(value);
        return *this;
    }
    PacketBytes& U16(size_t offset, uint32_t value) {
        U8(offset, value);
        return U8(offset + 1, value >> 8);
    }
    PacketBytes& U32(size_t offset, uint32_t value) {
        U16(offset, value);
        return U16(offset + 2, value >> 16);
    }
    PacketBytes& Text(size_t offset, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) U8(offset + i, static_cast<uint8_t>(text[i]));
        return *this;
    }
    PacketBytes& Position(size_t offset, int32_t x, int32_t y, int32_t direction) {
        const auto packed = PackPosition(x, y, direction);
        for (size_t i = 0; i < packed.size(); ++i) U8(offset + i, packed[i]);
        return *this;
    }
    PacketBytes& Route(size_t offset, const PackedMove& move) {
        const auto packed = PackMove(move);
        for (size_t i = 0; i < packed.size(); ++i) U8(offset + i, packed[i]);
        return *this;
    }

    std::vector<uint8_t> bytes;
};

// A loaded world around the game mode, with the own player on it. Packets
// are handed to the handler that the actor handler list names for their id.
class ActorPacketFixture : public GameModeMapFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        SetUpMapServices();
        m_clock.AdvanceMilliseconds(1000.0);
        CClientState& state = GetClientState();
        state.m_aid = kOwnAid;
        state.m_playerStartCellX = kPlayerCell;
        state.m_playerStartCellY = kPlayerCell;
        state.SetServerTime(100000);
        WriteFlatMap(kGridSize, kGridSize);
        LoadWorld(m_mode);
        ASSERT_NE(m_world->GetPlayer(), nullptr);
        GetPathFinder().SetAttr(m_world->GetAttr());
        SetLiveGameMode(&m_mode);
    }

    void TearDown() override {
        SetLiveGameMode(nullptr);
        GetPathFinder().SetAttr(nullptr);
        g_windowMgr.RemoveAllWindows();
        TearDownMapServices();
        CClientState& state = GetClientState();
        state.m_aid = 0;
        state.m_petId = 0;
        state.m_petName.clear();
        state.m_effectState = 0;
        state.m_attackRange = 1;
        state.m_mapTypeFlag = 0;
        state.m_playerStartCellX = 0;
        state.m_playerStartCellY = 0;
        state.m_serverTimeBase = 0;
        state.m_serverTimeLagCount = 0;
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    // Hands the bytes to the listed handler of their id; false when the list
    // has none.
    bool Deliver(const std::vector<uint8_t>& bytes) {
        if (bytes.size() < 2) return false;
        const uint16_t id = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
        for (const PacketHandlerEntry& entry : ActorPacketHandlers()) {
            if (entry.id != id) continue;
            (m_mode.*entry.handler)(bytes.data(), static_cast<int32_t>(bytes.size()));
            return true;
        }
        return false;
    }
    bool Deliver(const PacketBytes& packet) { return Deliver(packet.bytes); }

    // A probe put into the world under `id`.
    ActorProbe* AddProbe(int32_t id, int32_t job) {
        auto* probe = new ActorProbe(id, job);
        m_world->AddActor(probe);
        return probe;
    }

    // The cell of an object's position.
    std::pair<int32_t, int32_t> CellOf(const CRenderObject& object) const {
        int32_t x = 0;
        int32_t y = 0;
        m_mode.WorldToCell(object.m_pos.x, object.m_pos.z, x, y);
        return {x, y};
    }

    size_t ActorCount() const { return m_world->GetActors().size(); }

    // The titles and balloons above actors lay out text.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    ActorPacketGameMode m_mode;
};

// The actor fixture with the map server's connection on a fake peer: the
// packets go through the connection's framing and the game mode's dispatch,
// and the world runs in frame steps on the manual clock.
class ConnectedActorPacketFixture : public ActorPacketFixture {
protected:
    void SetUp() override {
        ActorPacketFixture::SetUp();
        ASSERT_TRUE(CMorConnection::CreateInstance());
        m_peer = m_sockets.QueuePeer();
        ASSERT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 5121, ""}));
    }

    void TearDown() override {
        CMorConnection::DestroyInstance();
        CReplayMgr::GetInstance().Reset();
        ActorPacketFixture::TearDown();
    }

    // Sends the packets in one piece and runs the network step.
    void Receive(const std::vector<PacketBytes>& packets) {
        std::vector<uint8_t> stream;
        for (const PacketBytes& packet : packets)
            stream.insert(stream.end(), packet.bytes.begin(), packet.bytes.end());
        m_peer->Deliver(stream);
        m_mode.DispatchPackets();
    }

    // Advances the clock in frame steps, running the world each frame.
    void RunFor(uint32_t milliseconds) {
        for (uint32_t spent = 0; spent < milliseconds; spent += 20) {
            m_clock.AdvanceMilliseconds(20.0);
            for (CGameActor* actor : m_world->GetActors()) actor->ProcessState();
        }
    }

    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{platform::Services{.sockets = &m_sockets}};
    std::shared_ptr<testkit::FakePeer> m_peer;
};

}  // namespace actorpackettest
