#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "../3dlib/GroundFixture.h"
#include "world/CWorld.h"
#include "effect/CEffectMgr.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "resource/C3dWorldRes.h"
#include "resource/CGndRes.h"
#include "support/GroundAttributeWriter.h"
#include "support/WorldFileWriter.h"

// A game mode's world on a flat test map: "test.rsw" with width x height
// cells of level ground, every cell walkable unless the attributes given say
// otherwise. The derived fixture owns its game mode and calls the steps in
// its own SetUp and TearDown, around what it sets up itself.
class GameModeMapFixture : public GroundFixture {
protected:
    // Registers the map resource types and makes the effect manager.
    void SetUpMapServices() {
        static C3dAttr attrType;
        CResourceCache& cache = CResourceCache::GetInstance();
        RegisterWorldResType(cache);
        RegisterGndResType(cache);
        cache.RegisterType("gat", "", &attrType);
        ASSERT_TRUE(CEffectMgr::CreateInstance());
    }

    void WriteFlatMap(int32_t width, int32_t height) {
        WriteFlatMap(width, height, testkit::GroundAttributeWriter(width, height));
    }

    void WriteFlatMap(int32_t width, int32_t height, const testkit::GroundAttributeWriter& attributes) {
        testkit::GroundMeshWriter ground = MakeWriter(width / 2, height / 2);
        ground.AddSurface(Surface());
        for (int32_t y = 0; y < height / 2; ++y) {
            for (int32_t x = 0; x < width / 2; ++x) ground.SetTile(x, y, {0, 0, 0, 0}, 0, -1, -1);
        }
        WriteDataFile("map.gnd", ground.Bytes());
        WriteDataFile("map.gat", attributes.Bytes());
        WriteDataFile("test.rsw", testkit::WorldFileWriter(2, 0).Bytes());
    }

    // Loads "test.rsw" into a new world of `mode`.
    void LoadWorld(CGameMode& mode) {
        mode.SetWorldName("test.rsw");
        m_world = std::make_unique<CWorld>(&mode);
        mode.m_world = m_world.get();
        ASSERT_TRUE(m_world->LoadMap());
    }

    // Leaves the map and drops the world and the effect and sound managers.
    void TearDownMapServices() {
        if (m_world != nullptr) m_world->LeaveMap();
        m_world.reset();
        CEffectMgr::DestroyInstance();
        CSoundMgr::DestroyInstance();
    }

    std::unique_ptr<CWorld> m_world;
};
