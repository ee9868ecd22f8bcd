/*
 * Checks that LiveWorld and LiveView give null when no scene is set and otherwise ask the scene
 * registered through SetLiveScene on each call. HandScene supplies the answers from plain fields,
 * so a test can change them while the scene stays registered.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// A scene whose world and camera the test sets by hand.
class HandScene final : public LiveScene {
public:
    CWorld* GetSceneWorld() const override { return world; }
    CView* GetSceneView() const override { return view; }
    const std::string& GetWorldName() const override { return name; }
    float GetCameraRotation() const override { return 0.0f; }
    void CellToWorld(int32_t, int32_t, float& worldX, float& worldZ) const override {
        worldX = worldZ = 0.0f;
    }
    void CellSubToWorld(int32_t, int32_t, int32_t, int32_t, float& worldX, float& worldZ) const override {
        worldX = worldZ = 0.0f;
    }
    void WorldToCell(float, float, int32_t& cellX, int32_t& cellY) const override { cellX = cellY = 0; }
    void WorldToCellSub(float, float, int32_t& cellX, int32_t& cellY, int32_t& subX,
                        int32_t& subY) const override {
        cellX = cellY = subX = subY = 0;
    }

    CWorld* world = nullptr;
    CView* view = nullptr;
    std::string name;
};

class LiveSceneTest : public testing::Test {
protected:
    // Runs after the test body, when a scene declared there is already destroyed. Clearing the
    // shared pointer here covers a body that ends early as well, so the next test does not find a
    // dead scene.
    ~LiveSceneTest() override { SetLiveScene(nullptr); }
};

TEST_F(LiveSceneTest, OutsideAMapThereIsNoWorldAndNoCamera) {
    SetLiveScene(nullptr);
    EXPECT_EQ(GetLiveScene(), nullptr);
    EXPECT_EQ(LiveWorld(), nullptr);
    EXPECT_EQ(LiveView(), nullptr);
}

// The scene is asked each time: a world or camera that its holder makes or
// drops after the scene went live is what the readers see.
TEST_F(LiveSceneTest, TheReadersSeeTheWorldAndCameraTheSceneHoldsNow) {
    HandScene scene;
    SetLiveScene(&scene);
    EXPECT_EQ(GetLiveScene(), &scene);
    EXPECT_EQ(LiveWorld(), nullptr);
    EXPECT_EQ(LiveView(), nullptr);

    CWorld world(nullptr);
    CView view;
    scene.world = &world;
    scene.view = &view;
    EXPECT_EQ(LiveWorld(), &world);
    EXPECT_EQ(LiveView(), &view);

    // Only the world goes: the camera must still be found, so neither reader may depend on the
    // other's result.
    scene.world = nullptr;
    EXPECT_EQ(LiveWorld(), nullptr);
    EXPECT_EQ(LiveView(), &view);

    // scene.view is still set here, so the null below can only come from the missing scene.
    SetLiveScene(nullptr);
    EXPECT_EQ(LiveView(), nullptr);
}

}  // namespace
