#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "ActorPacketHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "mode/GameModeSkillEffectLaunch.h"
#include "support/TestPacketWriter.h"

namespace skillusetest {

using actorpackettest::ActorProbe;

inline constexpr int32_t kSkillUseOwnAid = actorpackettest::kOwnAid;

inline constexpr uint16_t kSkillUseNotice = 0x011A;
inline constexpr uint16_t kSkillUseNotice32 = 0x09CB;
inline constexpr int32_t kSkillUseCasterId = 5001;
inline constexpr int32_t kSkillUseTargetId = 5002;
// Jobs: a player class and a monster class.
inline constexpr int32_t kSkillUsePlayerJob = 1;
inline constexpr int32_t kSkillUseMonsterJob = 1002;

// "x,y,z" of a point, rounded to thousandths.
inline std::string PointText(const C3dVector& point) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(3);
    text << point.x << ',' << point.y << ',' << point.z;
    return text.str();
}

// The game mode's own launch interface, with the sounds it is asked to play
// written down ("name@x,y,z") instead of played.
class SoundRecordingLaunch : public GameModeSkillEffectLaunch {
public:
    explicit SoundRecordingLaunch(CGameMode& mode) : GameModeSkillEffectLaunch(mode) {
        SetSkillEffectLaunch(this);
    }
    ~SoundRecordingLaunch() override { SetSkillEffectLaunch(nullptr); }

    void PlayWaveAt(const char* waveName, const C3dVector& point) override {
        sounds.push_back(std::string(waveName) + "@" + PointText(point));
    }

    // Keeps where each effect was placed last, then places it.
    void PlaceEffect(CGameObject* effect, const C3dVector& point) override {
        placements[effect] = point;
        GameModeSkillEffectLaunch::PlaceEffect(effect, point);
    }

    std::vector<std::string> sounds;
    std::map<const CGameObject*, C3dVector> placements;
};

// A loaded map with the player on cell (20, 20), a caster on (20, 24) and a
// target on (24, 20), both player-class probes; the sounds of the launch
// interface are recorded.
class SkillUseNoticeFixture : public actorpackettest::ActorPacketFixture {
protected:
    void SetUp() override {
        ActorPacketFixture::SetUp();
        m_caster = AddProbe(kSkillUseCasterId, kSkillUsePlayerJob);
        m_target = AddProbe(kSkillUseTargetId, kSkillUsePlayerJob);
        PlaceOnCell(*m_caster, 20, 24);
        PlaceOnCell(*m_target, 24, 20);
    }

    void PlaceOnCell(CGameActor& actor, int32_t cellX, int32_t cellY) {
        m_mode.CellToWorld(cellX, cellY, actor.m_pos.x, actor.m_pos.z);
        actor.m_pos.y = 0.0f;
    }

    // A skill-use notice as the server sends it.
    static std::vector<uint8_t> Notice(uint16_t skillId, int32_t value, uint32_t targetId, uint32_t casterId,
                                       uint8_t show) {
        testkit::TestPacketWriter packet(kSkillUseNotice);
        packet.U16(skillId).U16(static_cast<uint32_t>(value)).U32(targetId).U32(casterId).U8(show);
        return packet.Bytes();
    }
    static std::vector<uint8_t> WideNotice(uint16_t skillId, int32_t value, uint32_t targetId,
                                           uint32_t casterId, uint8_t show) {
        testkit::TestPacketWriter packet(kSkillUseNotice32);
        packet.U16(skillId).U32(static_cast<uint32_t>(value)).U32(targetId).U32(casterId).U8(show);
        return packet.Bytes();
    }

    // Hands the packet to the handler the game's dispatch table names for its id.
    void Deliver(const std::vector<uint8_t>& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
    }

    CPlayer& Player() { return *m_world->GetPlayer(); }

    // The effects the actor holds, oldest first: "id", or "id@x,y,z" for one
    // that was placed.
    std::vector<std::string> EffectsOf(const CAbleToMakeEffect& actor) const {
        std::vector<std::string> effects;
        for (const CMorEffect* effect : actor.GetEffectList()) {
            if (effect == nullptr) continue;
            std::string text = std::to_string(effect->GetEffectId());
            const auto placed = m_launch.placements.find(effect);
            if (placed != m_launch.placements.end()) text += "@" + PointText(placed->second);
            effects.push_back(text);
        }
        return effects;
    }

    // The launches the effect manager was asked for: "owner:id@x,y,z".
    static std::vector<std::string> ManagerLaunches() {
        std::vector<std::string> launches;
        for (const CEffectMgr::LaunchedEffect& launch : CEffectMgr::GetInstance()->GetLaunchedEffects()) {
            launches.push_back(std::to_string(launch.ownerId) + ":" + std::to_string(launch.effectId) + "@" +
                               PointText(launch.position));
        }
        return launches;
    }

    // The messages of the game mode with that id, as "value1:value2:value3".
    std::vector<std::string> ModeMessages(int32_t message) const {
        std::vector<std::string> found;
        for (const actorpackettest::SentMessage& sent : m_mode.modeMessages) {
            if (sent.message == message)
                found.push_back(std::to_string(sent.value1) + ":" + std::to_string(sent.value2) + ":" +
                                std::to_string(sent.value3));
        }
        return found;
    }

    SoundRecordingLaunch m_launch{m_mode};
    ActorProbe* m_caster = nullptr;
    ActorProbe* m_target = nullptr;
};

}  // namespace skillusetest
