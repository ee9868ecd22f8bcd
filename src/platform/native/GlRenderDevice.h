#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceStateTable.h"
#include "platform/RenderDevice.h"

struct SDL_Window;

namespace platform {

struct GlSharedState;
class GlSurface;

// The 3D device over OpenGL 3.3 core. It emulates the fixed-function pipeline
// the game was written for: transformed-and-lit vertices, two texture stages
// whose operations run in one combiner shader, alpha test, vertex fog and
// colour keys, with blending, depth and culling done by GL. The back buffer
// is a framebuffer object that Present copies to the window, unless the
// window is hidden.
class GlRenderDevice final : public RenderDevice {
public:
    // Takes a current GL context of `window`. `ownsWindow`: the device
    // destroys the window (and stops SDL video) when it goes.
    GlRenderDevice(SDL_Window* window, void* glContext, bool ownsWindow);
    ~GlRenderDevice() override;

    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    // Makes the shader, the buffers and the back buffer; false with `error` set when GL refuses.
    bool Initialise(int32_t width, int32_t height, bool stencil, std::string& error);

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

private:
    struct Uniforms;

    void DeleteDeadObjects();
    GlSurface* CurrentTarget();
    void BindTarget();
    void ApplyScissor(const SurfaceRect& rect);
    void ApplyFixedFunctionStates();
    void ApplyStage(int32_t stage);
    bool Draw(PrimitiveType type, uint32_t vertexFormat, const void* vertices, int32_t vertexCount,
              const uint16_t* indices, int32_t indexCount);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_ownsWindow = false;
    std::shared_ptr<GlSharedState> m_shared;

    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_stencil = false;
    DeviceCaps m_caps;
    std::vector<PixelFormat> m_textureFormats;
    DeviceStateTable m_states;
    DeviceViewport m_viewport;
    bool m_inScene = false;

    std::unique_ptr<GlSurface> m_backBuffer;
    GlSurface* m_renderTarget = nullptr;  // null: the back buffer
    std::array<GlSurface*, 2> m_textures{};

    uint32_t m_program = 0;
    std::unique_ptr<Uniforms> m_uniforms;
    uint32_t m_vertexArray = 0;
    uint32_t m_vertexBuffer = 0;
    uint32_t m_indexBuffer = 0;
    std::array<uint32_t, 2> m_samplers{};
};

}  // namespace platform
