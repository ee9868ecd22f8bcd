#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DeviceStateTable.h"
#include "platform/DisplayList.h"
#include "platform/RenderDevice.h"
#include "platform/SoftwareSurface.h"

namespace platform {

// One draw call as the recording device saw it.
struct RecordedDraw {
    PrimitiveType type = PrimitiveType::TriangleList;
    uint32_t vertexFormat = 0;
    int32_t vertexCount = 0;
    std::vector<uint8_t> vertexBytes;  // the vertices as they lay in memory
    bool indexed = false;
    std::vector<uint16_t> indices;
    // The id of the texture bound to each stage (0: none), see GetTextureId.
    std::array<int32_t, DeviceStateTable::kStageCount> textures{};
    bool insideScene = false;
    bool toBackBuffer = true;  // false while a texture is the render target
};

// One CPU write into a texture the recording device made: a writing lock's
// Unlock, a blit or a fill into it, with the level and the rectangle written.
struct RecordedTextureWrite {
    int32_t textureId = 0;
    int32_t level = 0;
    SurfaceRect rect;
};

// A device for tests and tools: it keeps the states, logs every call as one
// line of text, keeps copies of what is drawn and does clears, locks and
// blits on a CPU back buffer in the screen format; draws are recorded, not
// rasterised.
//
// Trace lines: "SetRenderState ZENABLE 1", "SetTextureStageState 0 COLOROP 4",
// "SetTexture 0 3" (the texture's id) or "SetTexture 0 none",
// "DrawPrimitive 5 0x1C4 4", "DrawIndexedPrimitive 4 0x1C4 6 12",
// "Clear 3 0xff000000" (with " l t r b" for a rectangle), "BeginScene",
// "EndScene", "Present", "SetRenderTarget 3" or "SetRenderTarget backbuffer",
// "SetViewport 0 0 640 480", "CreateTexture 3 256x256", "SetTransform World",
// "SetLight 0", "LightEnable 0 1", "EvictManagedTextures". A call that fails
// adds " failed" to its line.
class RecordingRenderDevice : public RenderDevice {
public:
    RecordingRenderDevice(int32_t width, int32_t height, const PixelFormat& screenFormat = kFormatXrgb8888);
    ~RecordingRenderDevice() override;

    // The caps of a capable card of the era: textures 1..2048 of any aspect,
    // 8 blend stages, 2 textures, ModulateAlphaAddColor, vertex fog,
    // linear mipmap filtering.
    static DeviceCaps CapableCaps();
    // ARGB1555, ARGB4444, ARGB8888, RGB565.
    static std::vector<PixelFormat> DefaultTextureFormats();

    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    const PixelFormat& GetScreenFormat() const override;
    const DeviceCaps& GetCaps() const override;
    const std::vector<PixelFormat>& EnumerateTextureFormats() const override;

    std::unique_ptr<Surface> CreateTexture(const TextureDesc& desc) override;
    std::unique_ptr<Surface> CreatePlainSurface(int32_t width, int32_t height) override;
    Surface& GetBackBuffer() override;

    bool SetRenderTarget(Surface* texture) override;
    bool SetViewport(const DeviceViewport& viewport) override;

    void SetRenderState(RenderState state, uint32_t value) override;
    uint32_t GetRenderState(RenderState state) const override;
    void SetTextureStageState(int32_t stage, StageState state, uint32_t value) override;
    uint32_t GetTextureStageState(int32_t stage, StageState state) const override;
    void SetTexture(int32_t stage, Surface* texture) override;
    void SetTransform(TransformKind kind, const float matrix[16]) override;
    void SetLight(int32_t index, const DeviceLight& light) override;
    void LightEnable(int32_t index, bool enable) override;

    bool BeginScene() override;
    bool EndScene() override;
    bool Clear(const SurfaceRect* rect, uint32_t flags, uint32_t colour, float z, uint32_t stencil) override;
    bool DrawPrimitive(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                       int32_t vertexCount) override;
    bool DrawIndexedPrimitive(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                              int32_t vertexCount, const uint16_t* indices, int32_t indexCount) override;

    bool Present() override;
    void EvictManagedTextures() override;

    // What tests set up.
    void SetCaps(const DeviceCaps& caps);
    void SetTextureFormats(const std::vector<PixelFormat>& formats);
    // Off: no trace lines and no draw copies, and nothing is formatted (a
    // device whose driver costs nothing).
    void SetTracing(bool on);
    bool IsTracing() const;
    // The next call of that kind fails once.
    void FailNextBeginScene();
    void FailNextPresent();
    void FailNextCreateTexture();

    // What tests look at.
    const std::vector<std::string>& GetTrace() const;
    std::vector<std::string> TakeTrace();
    void ClearTrace();
    const std::vector<RecordedDraw>& GetDraws() const;
    std::vector<RecordedDraw> TakeDraws();
    void ClearDraws();
    // The writes into its textures, kept while tracing is on.
    std::vector<RecordedTextureWrite> TakeTextureWrites();
    void ClearTextureWrites();
    // Called by the device's textures.
    void RecordTextureWrite(const RecordedTextureWrite& write);
    // The id this device gave a texture it made (1, 2, ... in creation order);
    // 0 for null or any other surface.
    int32_t GetTextureId(const Surface* texture) const;
    // The id of the texture bound to a stage (0: none).
    int32_t GetBoundTextureId(int32_t stage) const;
    // The render target set (null: the back buffer).
    Surface* GetRenderTarget() const;
    const DeviceViewport& GetViewport() const;
    bool IsInScene() const;
    int32_t GetPresentCount() const;
    const DeviceStateTable& GetStateTable() const;

private:
    // Adds the line that `format` builds; nothing is built while tracing is off.
    template <typename Format>
    void Trace(const Format& format);
    SoftwareSurface& CurrentTarget();
    bool DrawAllowed(PrimitiveType type, uint32_t vertexFormat, const void* vertices, int32_t count) const;
    // The trace line and the copy of a draw, while tracing is on. Kept out of
    // the draw calls, so that a draw without tracing costs only its checks.
    [[gnu::noinline]] void TraceDraw(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                     int32_t vertexCount, bool ok);
    [[gnu::noinline]] void TraceIndexedDraw(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                            int32_t vertexCount, const uint16_t* indices, int32_t indexCount,
                                            bool ok);
    void Record(PrimitiveType type, uint32_t vertexFormat, const void* vertices, int32_t vertexCount,
                const uint16_t* indices, int32_t indexCount);

    PixelFormat m_screenFormat;
    SoftwareSurface m_backBuffer;
    DeviceCaps m_caps;
    std::vector<PixelFormat> m_textureFormats;
    DeviceStateTable m_states;
    std::array<int32_t, DeviceStateTable::kStageCount> m_boundTextures{};
    SoftwareSurface* m_renderTarget = nullptr;
    DeviceViewport m_viewport;
    int32_t m_nextTextureId = 1;
    bool m_inScene = false;
    int32_t m_presentCount = 0;

    // Textures may be made on a loading thread while the device thread draws:
    // the texture numbering, the injected failure and the trace are shared.
    mutable std::mutex m_sharedMutex;
    std::atomic<bool> m_tracing{true};
    bool m_failNextBeginScene = false;
    bool m_failNextPresent = false;
    bool m_failNextCreateTexture = false;
    std::vector<std::string> m_trace;
    std::vector<RecordedDraw> m_draws;
    std::vector<RecordedTextureWrite> m_textureWrites;
};

// Opens RecordingRenderDevice objects of the requested size.
class RecordingRenderDeviceFactory : public RenderDeviceFactory, public DisplayLister {
public:
    // InvalidArgument below 1 x 1; the failure set with SetOpenFailure
    // otherwise.
    DeviceOpenResult Open(const DeviceOpenRequest& request) override;

    // The screen format of the devices opened from now on (kFormatXrgb8888 at
    // first; kFormatRgb565, kFormatXrgb1555, kFormatBgr565 for 16-bit tests).
    void SetScreenFormat(const PixelFormat& format);
    // Caps and texture formats the devices opened from now on start with.
    void SetCaps(const DeviceCaps& caps);
    void SetTextureFormats(const std::vector<PixelFormat>& formats);
    // Every Open fails with this error until it is set back to None.
    void SetOpenFailure(DeviceOpenError error);
    // The display modes ListDisplayModes answers (none at first).
    void SetDisplayModes(const std::vector<DisplayModeSize>& modes);
    std::vector<DisplayModeSize> ListDisplayModes() override;
    // The displays ListDisplays answers; at first one display with one
    // hardware renderer and the modes 800 x 600 and 1024 x 768 at 16 and 32 bits.
    void SetDisplays(const std::vector<DisplayInfo>& displays);
    std::vector<DisplayInfo> ListDisplays() override;
    // A full-screen Open at this size fails with DeviceOpenError::DisplayMode,
    // as a display that refuses the mode does.
    void RefuseFullScreenMode(int32_t width, int32_t height);

    // The last device opened; valid while that device lives.
    RecordingRenderDevice* GetLastDevice() const;
    const DeviceOpenRequest& GetLastRequest() const;
    int32_t GetOpenCount() const;

private:
    static std::vector<DisplayInfo> DefaultDisplays();

    PixelFormat m_screenFormat = kFormatXrgb8888;
    DeviceCaps m_caps = RecordingRenderDevice::CapableCaps();
    std::vector<PixelFormat> m_textureFormats = RecordingRenderDevice::DefaultTextureFormats();
    DeviceOpenError m_failure = DeviceOpenError::None;
    std::vector<DisplayModeSize> m_displayModes;
    std::vector<DisplayInfo> m_displays = DefaultDisplays();
    std::vector<DisplayModeSize> m_refusedModes;
    RecordingRenderDevice* m_lastDevice = nullptr;
    DeviceOpenRequest m_lastRequest;
    int32_t m_openCount = 0;
};

}  // namespace platform
