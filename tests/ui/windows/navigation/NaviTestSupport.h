#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "net/UIReplayRecorder.h"
#include "platform/ByteStream.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace navitest {

// The player's place as a test sets it: a cell on an attribute grid.
class FixedPlayerSource : public NaviPlayerSource {
public:
    bool Read(NaviPlayerPlace& place) const override {
        if (!inGame) return false;
        place.x = x;
        place.y = y;
        place.attr = attr;
        place.ground = ground;
        return true;
    }

    bool inGame = true;
    int32_t x = 0;
    int32_t y = 0;
    C3dAttr* attr = nullptr;
    C3dGround* ground = nullptr;
};

// A guide start as the replay records it (event 2222/910).
struct GuideStart {
    std::string map;
    int32_t kind = 0;
    int32_t options = 0;
    bool hidden = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t id = 0;
};

// A recording replay recorder, installed while it lives, that keeps every
// record and reads the guide starts back from them.
class ReplayRecordLog : public UIReplayRecorder {
public:
    ReplayRecordLog() : m_previous(GetUIReplayRecorder()) { SetUIReplayRecorder(this); }
    ~ReplayRecordLog() override { SetUIReplayRecorder(m_previous); }

    bool IsRecording() const override { return true; }
    bool IsPlayingBack() const override { return false; }
    bool RecordPacket(const std::vector<uint8_t>& record, int32_t stamp, int32_t /*extra*/) override {
        records.push_back(record);
        stamps.push_back(stamp);
        return true;
    }

    // The 910 records, decoded by their layout: u16 2222, u16 910, u16 54,
    // char map[24], 6 bytes, int32 kind, u8 options, u8 hidden, int32 x, y, id.
    std::vector<GuideStart> GuideStarts() const {
        std::vector<GuideStart> starts;
        for (const std::vector<uint8_t>& record : records) {
            if (record.size() != 54 || record[2] != 0x8E || record[3] != 0x03) continue;
            platform::ByteReader in(record.data() + 36, record.size() - 36);
            GuideStart start;
            start.map = std::string(reinterpret_cast<const char*>(record.data() + 6),
                                    strnlen(reinterpret_cast<const char*>(record.data() + 6), 24));
            start.kind = *in.I32();
            start.options = *in.U8();
            start.hidden = *in.U8() != 0;
            start.x = *in.I32();
            start.y = *in.I32();
            start.id = *in.I32();
            starts.push_back(start);
        }
        return starts;
    }

    // The 912 records (a map position shown): u16 2222, u16 912, u16 44,
    // char map[24], 6 bytes, int32 x, y.
    std::vector<GuideStart> MapPositions() const {
        std::vector<GuideStart> shows;
        for (const std::vector<uint8_t>& record : records) {
            if (record.size() != 44 || record[2] != 0x90 || record[3] != 0x03) continue;
            platform::ByteReader in(record.data() + 36, record.size() - 36);
            GuideStart show;
            show.map = std::string(reinterpret_cast<const char*>(record.data() + 6),
                                   strnlen(reinterpret_cast<const char*>(record.data() + 6), 24));
            show.x = *in.I32();
            show.y = *in.I32();
            shows.push_back(show);
        }
        return shows;
    }

    std::vector<std::vector<uint8_t>> records;
    std::vector<int32_t> stamps;

private:
    UIReplayRecorder* m_previous;
};

// Puts the player of `source` on the cell (x, y) of `map`, in the game.
inline void StandAt(FixedPlayerSource& source, const std::string& map, int32_t x, int32_t y) {
    GetClientState().m_curMapName = map;
    source.x = x;
    source.y = y;
}

}  // namespace navitest

namespace navitest {

// The process's navigation manager with a database and a player of the
// test, for as long as the scope lives; emptied again afterwards, and
// destroyed when the scope made it.
class NaviInstanceScope {
public:
    NaviInstanceScope() : m_made(CNaviMgr::GetInstance() == nullptr), navi(*CNaviMgr::CreateInstance()) {
        navi.SetPlayerSource(&player);
    }
    ~NaviInstanceScope() {
        GetClientState().m_curMapName.clear();
        if (m_made) {
            CNaviMgr::DestroyInstance();
            return;
        }
        navi.SetPlayerSource(nullptr);
        navi.ResetGuide(true);
        navi.ClearRouteSearch();
        navi.ClearTables();
    }
    NaviInstanceScope(const NaviInstanceScope&) = delete;
    NaviInstanceScope& operator=(const NaviInstanceScope&) = delete;

    void StandAt(const std::string& map, int32_t x, int32_t y) { navitest::StandAt(player, map, x, y); }

private:
    bool m_made;

public:
    CNaviMgr& navi;
    FixedPlayerSource player;
};

}  // namespace navitest
