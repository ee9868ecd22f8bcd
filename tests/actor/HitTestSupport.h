#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/HitRecord.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "support/LaunchRecordingMode.h"
#include "support/ScriptedRandom.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"

namespace hittest {

// What one object made by the game mode (a number digit, a miss or a
// one-shot sprite) was made with and received. It outlives the object, which
// the world may delete.
struct MadeObjectLog {
    struct Received {
        CGameObject* sender;
        int32_t message;
        intptr_t value1;
        intptr_t value2;
        intptr_t value3;
    };

    bool Got(int32_t message) const {
        return std::any_of(received.begin(), received.end(),
                           [message](const Received& entry) { return entry.message == message; });
    }

    int32_t kind = -1;  // the sprite kind; -1 for a number digit
    uint32_t colour = 0;
    int32_t sizeKind = -1;
    int32_t glyph = -1;
    int32_t offset = 0;
    const CGameObject* object = nullptr;
    bool deleted = false;
    std::vector<Received> received;
};

class RecordedObject : public CRenderObject {
public:
    explicit RecordedObject(MadeObjectLog& log) : m_log(log) { m_log.object = this; }
    ~RecordedObject() override { m_log.deleted = true; }

    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t) override {
        m_log.received.push_back({sender, message, value1, value2, value3});
        if (message == 22) m_log.sizeKind = static_cast<int32_t>(value2);
        if (message == 64) {
            m_log.glyph = static_cast<int32_t>(value2);
            m_log.offset = static_cast<int32_t>(value3);
        }
        return 0;
    }
    bool OnProcess() override { return true; }

private:
    MadeObjectLog& m_log;
};

// A game mode that makes recorded objects and records what it is sent.
class HitMode : public testkit::LaunchRecordingMode {
public:
    CGameObject* MakeSpriteEffect(int32_t kind, const C3dVector&, int32_t, int32_t) override {
        return MakeSprite(kind, 0);
    }
    CGameObject* MakeMsgEffect(const C3dVector&, uint32_t colour, int32_t) override {
        return MakeSprite(0, colour);
    }
    CGameObject* MakeNumberEffect(uint32_t colour) override {
        MadeObjectLog& log = digits.emplace_back();
        log.colour = colour;
        return new RecordedObject(log);
    }
    intptr_t SendMsg(int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        modeMessages.push_back(message);
        return 0;
    }
    std::string GetActorName(int32_t actorId) override {
        const auto entry = names.find(actorId);
        return entry != names.end() ? entry->second : std::string();
    }

    CGameObject* MakeSprite(int32_t kind, uint32_t colour) {
        MadeObjectLog& log = sprites.emplace_back();
        log.kind = kind;
        log.colour = colour;
        auto* sprite = new RecordedObject(log);
        m_world->AddObject(sprite);
        return sprite;
    }

    // One number as shown: its glyphs from left to right, with the colour
    // and size kind of its digits.
    struct ShownNumber {
        std::vector<int32_t> glyphs;
        uint32_t colour = 0;
        int32_t sizeKind = -1;
        bool operator==(const ShownNumber&) const = default;
    };
    // The numbers made so far: a number's digits come lowest first, the
    // first at offset 4n - 4.
    std::vector<ShownNumber> Numbers() const {
        std::vector<ShownNumber> numbers;
        for (size_t i = digitsFrom; i < digits.size();) {
            const int32_t count = digits[i].offset / 4 + 1;
            ShownNumber number;
            number.colour = digits[i].colour;
            number.sizeKind = digits[i].sizeKind;
            for (int32_t k = 0; k < count && i < digits.size(); ++k, ++i)
                number.glyphs.insert(number.glyphs.begin(), digits[i].glyph);
            numbers.push_back(number);
        }
        return numbers;
    }

    // The sprites made since the last Forget.
    std::vector<const MadeObjectLog*> NewSprites() const {
        std::vector<const MadeObjectLog*> made;
        for (size_t i = spritesFrom; i < sprites.size(); ++i) made.push_back(&sprites[i]);
        return made;
    }
    // Numbers and NewSprites leave out what was made so far. The logs stay:
    // the objects still write to them.
    void Forget() {
        digitsFrom = digits.size();
        spritesFrom = sprites.size();
    }

    std::deque<MadeObjectLog> digits;
    std::deque<MadeObjectLog> sprites;
    size_t digitsFrom = 0;
    size_t spritesFrom = 0;
    std::vector<int32_t> modeMessages;
    std::map<int32_t, std::string> names;
};

inline std::ostream& operator<<(std::ostream& out, const HitMode::ShownNumber& number) {
    out << "{";
    for (int32_t glyph : number.glyphs) out << glyph << " ";
    return out << "colour " << std::hex << number.colour << std::dec << " size " << number.sizeKind << "}";
}

// A world on a small map with a game mode that records, a scripted random
// source and the message table texts of the battle log.
class HitWorldTest : public controltest::ControlTest {
protected:
    static constexpr int32_t kPlayerAid = 100;

    HitWorldTest() {
        ResetClientStateForTests();
        InitDegreeTables();
        m_clock.AdvanceMilliseconds(20000);
        m_mode.m_world = &m_world;
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        GetClientState().m_aid = kPlayerAid;
        GetClientState().m_bMakeMissEffect = 1;
        m_savedRandom = platform::GetServices().random;
        platform::GetServices().random = &m_random;
    }
    ~HitWorldTest() override {
        platform::GetServices().random = m_savedRandom;
        SetLiveGameMode(m_savedMode);
        ResetClientStateForTests();
        LoadMsgStringTable();
    }

    // A monster (job 1002) or another job in the world at `x`.
    CGameActor* AddActor(int32_t id, int32_t job, float x = 0.0f) {
        auto* actor = new CGameActor;
        actor->m_id = id;
        actor->m_job = job;
        actor->m_pos = C3dVector{x, 0.0f, 0.0f};
        m_world.AddActor(actor);
        return actor;
    }

    // Battle-log texts 1605-1608 with easy-to-read placeholders.
    void LoadBattleLogTexts() {
        std::string table;
        for (int32_t id = 0; id < 1604; ++id) table += "x#\r\n";
        table += "someone#\r\n";
        table += "A:%s hit me for %d#\r\n";
        table += "B:%s was hit by %s for %d#\r\n";
        table += "A:I hit %s for %d#\r\n";
        table += "B:%s hit %s for %d#\r\n";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }

    uint32_t Now() const { return GetObjectTime(); }

    HitMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    testkit::ScriptedRandom m_random{7, 3, 1, 200};
    platform::RandomSource* m_savedRandom = nullptr;
};

}  // namespace hittest
