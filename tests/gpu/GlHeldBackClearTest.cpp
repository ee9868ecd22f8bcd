#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/PixelFormats.h"
#include "platform/RenderDevice.h"

// A clear of the whole back buffer reaches the GL only with the next draws
// into it: what the back buffer shows is still as if it went at once, when
// no draw follows it, when another clear or a CPU write comes before the
// next draws, or when a texture is drawn into between.

namespace {

using namespace platform;

constexpr int32_t kHeldBackScreen = 16;
constexpr uint32_t kHeldBackWholeFlags = ClearFlags::Target | ClearFlags::ZBuffer;

// What happens after the whole clear to kHeldBackClear, before the back buffer is read.
enum class AfterClear {
    Nothing,
    ClearOfTopLeftQuarter,  // a clear of (0, 0)-(8, 8) to kHeldBackOther
    SecondWholeClear,       // a clear of the whole back buffer to kHeldBackOther
    CpuWriteOfFirstPixel,   // the CPU writes kHeldBackWritten into pixel (0, 0)
    TextureDrawnInto,       // a render-target texture is cleared to kHeldBackOther
};

constexpr uint32_t kHeldBackClear = 0xFFC01020;
constexpr uint32_t kHeldBackOther = 0xFF2040E0;
constexpr uint32_t kHeldBackWritten = 0xFFFFFFFF;

struct HeldBackCase {
    const char* name;
    AfterClear after;
    // The expected colours (alpha left out) of pixel (0, 0) and of pixel (15, 15).
    uint32_t firstPixel;
    uint32_t lastPixel;
};

class HeldBackClearTest : public ::testing::TestWithParam<HeldBackCase> {
protected:
    void SetUp() override {
        result = gpu_test::OpenOffscreenGlDevice(kHeldBackScreen, kHeldBackScreen);
        ASSERT_EQ(result.error, DeviceOpenError::None) << result.message;
        device = result.device.get();
    }

    // The back buffer starts as another frame left it, so that a clear that
    // never arrives shows.
    void LeaveEarlierFrame() {
        ASSERT_TRUE(device->Clear(nullptr, kHeldBackWholeFlags, 0xFF000000, 1.0f, 0));
        ASSERT_TRUE(device->Present());
    }

    void WriteFirstPixel() {
        Surface& back = device->GetBackBuffer();
        const SurfaceRect pixel{0, 0, 1, 1};
        LockedPixels locked;
        ASSERT_TRUE(back.Lock(&pixel, LockAccess::ReadWrite, locked));
        std::memcpy(locked.bits, &kHeldBackWritten, 4);
        back.Unlock();
    }

    void DrawIntoTexture() {
        TextureDesc desc;
        desc.width = 8;
        desc.height = 8;
        desc.format = kFormatArgb8888;
        desc.renderTarget = true;
        std::unique_ptr<Surface> target = device->CreateTexture(desc);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(device->SetRenderTarget(target.get()));
        ASSERT_TRUE(device->Clear(nullptr, ClearFlags::Target, kHeldBackOther, 1.0f, 0));
        ASSERT_TRUE(device->SetRenderTarget(nullptr));
    }

    DeviceOpenResult result;
    RenderDevice* device = nullptr;
};

TEST_P(HeldBackClearTest, BackBufferShowsTheClearsAndWritesInOrder) {
    const HeldBackCase& run = GetParam();
    LeaveEarlierFrame();
    ASSERT_TRUE(device->Clear(nullptr, kHeldBackWholeFlags, kHeldBackClear, 1.0f, 0));
    switch (run.after) {
        case AfterClear::Nothing:
            break;
        case AfterClear::ClearOfTopLeftQuarter: {
            const SurfaceRect quarter{0, 0, 8, 8};
            ASSERT_TRUE(device->Clear(&quarter, ClearFlags::Target, kHeldBackOther, 1.0f, 0));
            break;
        }
        case AfterClear::SecondWholeClear:
            ASSERT_TRUE(device->Clear(nullptr, kHeldBackWholeFlags, kHeldBackOther, 1.0f, 0));
            break;
        case AfterClear::CpuWriteOfFirstPixel:
            WriteFirstPixel();
            break;
        case AfterClear::TextureDrawnInto:
            DrawIntoTexture();
            break;
    }
    const std::vector<uint32_t> pixels = gpu_test::ReadBackBufferPixels(*device);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kHeldBackScreen * kHeldBackScreen));
    EXPECT_EQ(pixels.front(), run.firstPixel);
    EXPECT_EQ(pixels.back(), run.lastPixel);
}

INSTANTIATE_TEST_SUITE_P(
    After, HeldBackClearTest,
    ::testing::Values(HeldBackCase{"NothingFollows", AfterClear::Nothing, kHeldBackClear & 0xFFFFFF,
                                   kHeldBackClear & 0xFFFFFF},
                      HeldBackCase{"PartClearedAfter", AfterClear::ClearOfTopLeftQuarter,
                                   kHeldBackOther & 0xFFFFFF, kHeldBackClear & 0xFFFFFF},
                      HeldBackCase{"ClearedWholeAgain", AfterClear::SecondWholeClear,
                                   kHeldBackOther & 0xFFFFFF, kHeldBackOther & 0xFFFFFF},
                      HeldBackCase{"CpuWritesAfter", AfterClear::CpuWriteOfFirstPixel,
                                   kHeldBackWritten & 0xFFFFFF, kHeldBackClear & 0xFFFFFF},
                      HeldBackCase{"TextureDrawnBetween", AfterClear::TextureDrawnInto,
                                   kHeldBackClear & 0xFFFFFF, kHeldBackClear & 0xFFFFFF}),
    [](const ::testing::TestParamInfo<HeldBackCase>& tested) { return std::string(tested.param.name); });

}  // namespace
