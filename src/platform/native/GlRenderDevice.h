#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceStateTable.h"
#include "platform/RenderDevice.h"
#include "platform/native/GlCoveredTriangles.h"
#include "platform/native/GlDrawQueue.h"
#include "platform/native/GlDrawState.h"
#include "platform/native/GlFrameStartCopy.h"
#include "platform/native/GlOpaqueCover.h"
#include "platform/native/GlShaderCache.h"
#include "platform/native/GlStreamBuffer.h"

struct SDL_Window;

namespace platform {

struct GlSharedState;
class GlSurface;

// The 3D device over OpenGL 3.3 core. It emulates the fixed-function pipeline
// the game was written for: transformed-and-lit vertices, two texture stages
// whose operations run in a fragment shader made for the stage states in use
// (GlShaderCache), alpha test, vertex fog and colour keys, with blending,
// depth and culling done by GL. The back buffer is the window's own back
// buffer when the window is shown, has the back buffer's size, pixels of the
// same depth (8 bits a colour channel, 24 of depth, 8 of stencil when asked)
// and keeps them through a swap: Present then only swaps. The window's rows
// run bottom-up, so draws into it put the clip origin at the upper left
// (giving the pixels a framebuffer object gives, which the tests compare), and
// scissor rectangles flip to match. Otherwise the back buffer is a
// framebuffer object that Present copies to the window, unless the window is
// hidden.
//
// PresentShownLater sends the frame to the GL and leaves its swap for later:
// the swap waits for the software rasteriser to finish the frame, so the
// client's work up to then (the next frame's logic and scene) runs while the
// frame is rasterised. The swap comes before anything of the next frame
// reaches the back buffer in the GL (a draw, a clear, a start put back from
// the copy, CPU pixels written into it), at the latest when the next scene
// ends (a clear held back and no draw, or draws into textures only, leave
// the back buffer alone), at the next present and when the device goes, or
// when the GL has finished it in the time ShowPresentedFrameIfDoneWithin
// allows (the frame loop's time before its sleep). Reads of the back buffer
// see the same pixels either side of it, as the window keeps them through a
// swap. Present swaps at once.
//
// Draws are collected (GlDrawQueue): a draw joins an earlier GL draw with
// equal states (as indexed points, lines or triangles) when no draw between
// touches its pixels, and the collected draws go to the GL in order before a
// clear, a change of render target, at the end of a scene, before Present,
// and before any CPU access to a surface of the device on its thread, so
// what reaches the screen and what a lock reads are as if every draw went to
// the GL at once, in the order given. Vertices and indices go through two
// stream buffers, and GL states are set only when they differ from what the
// GL holds. Where an opaque draw without the depth test covers depth-tested
// draws of the back buffer before it, and no draw after it tests depth
// there, the back buffer gets a near depth before the draws go out: the
// covered draws then fail the depth test and are not shaded, and the
// opaque draw sets those pixels as it would have anyway. Their triangles
// that lie wholly in such a box are not sent at all (GlCoveredTriangles).
//
// A frame that starts as the last one did (the back buffer cleared whole
// alike, then the same leading batches: the ground under a camera that
// stays) gets a copy of the back buffer taken after those batches the last
// time put back in their place (GlFrameStartCopy). A clear of the whole back
// buffer is held back until the draws after it go out (or the back buffer is
// read or written), and a start put back from the copy leaves it out.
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
    bool PresentShownLater() override;
    void ShowPresentedFrameIfDoneWithin(double milliseconds) override;
    void EvictManagedTextures() override;

    // Sends the collected draws to the GL.
    void FlushDraws();
    // Sends the collected draws, and for the back buffer a clear of it held
    // back. Surfaces call it before the CPU touches their pixels on the
    // device's thread.
    void FlushDrawsFor(const GlSurface* surface);
    // The draws and state calls made so far.
    const GlCallCounts& GetCallCounts() const { return m_counts; }
    // Writes a line of the counts a frame to standard error every `frames`
    // presents (0: never), for benchmarks of the real client.
    void ReportCallCountsEvery(uint32_t frames);
    // The fragment shader variants made so far.
    size_t GetShaderVariantCount() const { return m_shaders.GetProgramCount(); }
    // The back buffer is the window's own (Present swaps instead of copying).
    bool DrawsIntoWindow() const;
    // Whether depth-tested draws under an opaque draw are kept from being
    // shaded (on from the start), for pictures to compare with.
    void SetHidesCoveredDraws(bool on) { m_hidesCoveredDraws = on; }
    // Whether the points, lines and triangles of a draw that would leave
    // every pixel and depth as they are, through a diffuse alpha of 0, are
    // left out (on from the start), for pictures to compare with.
    void SetDropsClearPrimitives(bool on) { m_dropsClearPrimitives = on; }
    // Whether the last texture stage leaves the clamp of its result to the GL
    // (on from the start), for pictures to compare with.
    void SetLeavesLastClampToGl(bool on) {
        m_leavesLastClampToGl = on;
        m_stateDirty = true;
    }
    // Whether a batch whose quads show clear texels at their edges is drawn
    // only where its texels are not clear (on from the start), for pictures
    // to compare with.
    void SetCutsClearTexels(bool on) { m_cutsClearTexels = on; }
    // Whether a frame's start equal to the last one's is put back from a copy
    // (on from the start), for pictures to compare with.
    void SetPutsBackFrameStarts(bool on) { m_putsBackFrameStarts = on; }

private:
    void ReportCallCounts();
    void SwapLater();
    // Swaps the frame PresentShownLater left unswapped, if any: the window
    // then shows it. Waits for the GL to finish the frame.
    void ShowPresentedFrame();
    // What the GL holds, so that a state equal to it is not set again.
    struct AppliedState {
        uint32_t framebuffer = ~0u;
        // 1: the window's flipped rows; 0: a framebuffer object's, where GL
        // starts (so that a GL without clip control is never asked for it).
        int32_t clipUpperLeft = 0;
        int32_t viewport[4] = {-1, -1, -1, -1};
        int32_t scissor[4] = {-1, -1, -1, -1};
        int32_t colourMask = -1;  // 1: alpha written, 0: not
        int32_t depthTest = -1;
        uint32_t depthFunc = 0;
        int32_t depthWrite = -1;
        int32_t blend = -1;
        uint32_t blendSource = 0;
        uint32_t blendDest = 0;
        int32_t cullFace = -1;
        uint32_t cullMode = 0;
        uint32_t program = ~0u;
        std::array<uint32_t, 2> textures = {~0u, ~0u};
        std::array<GlSamplerState, 2> samplers{};
        std::array<bool, 2> samplerSet = {false, false};
        uint32_t vertexFormat = 0;
    };

    void DeleteDeadObjects();
    GlSurface* CurrentTarget();
    // The window has the back buffer's size and pixels the back buffer can live in.
    bool WindowCanHoldBackBuffer() const;
    bool WindowHasBackBufferSize() const;
    bool WindowKeepsPixelsThroughSwap() const;
    void BindTarget(GlSurface* target);
    void SetClipOrigin(bool upperLeft);
    // `rect` in the target's rows, top-down.
    void SetScissor(const SurfaceRect& rect, const GlSurface& target);
    void SetColourMask(bool alpha);
    void SetDepthWrite(bool write);
    void SetCapability(uint32_t capability, int32_t& applied, bool on);
    // A clear as asked for, cut to its target.
    struct GlClearRequest {
        SurfaceRect area;
        uint32_t flags = 0;
        uint32_t colour = 0;
        float z = 0.0f;
        uint32_t stencil = 0;
    };
    void SendClear(GlSurface* target, const GlClearRequest& clear);
    // Sends the held-back clear of the whole back buffer, if any.
    void SendPendingClear();
    // After `clear` of `target`: notes whether it cleared the whole back buffer, and how.
    void NoteClear(GlSurface* target, const GlClearRequest& clear);
    void ApplyFixedFunctionStates(const GlDrawState& state);
    void ApplyTexture(int32_t stage, GlSurface* texture);
    void ApplySampler(int32_t stage, const GlSamplerState& sampler);
    bool ApplyProgram(const GlDrawState& state);
    void ApplyVertexFormat(uint32_t vertexFormat);
    // The states of a draw now: the render and stage states as of the last
    // change (BaseDrawState), with the textures' colour keys read anew.
    GlDrawState CurrentDrawState(uint32_t vertexFormat, uint32_t mode);
    GlDrawState BaseDrawState();
    bool Draw(PrimitiveType type, uint32_t vertexFormat, const void* vertices, int32_t vertexCount,
              const uint16_t* indices, int32_t indexCount);
    // Sends batch `batchIndex` of the queue, without its triangles under a
    // box covered later in the flush (GlCoveredTriangles).
    void SendBatch(size_t batchIndex);
    // Cuts `scissor` to the pixels that `batch` may change where its
    // fragments over clear texels leave the back buffer alone
    // (FindVisibleBox); false when it changes none.
    bool CutToVisiblePixels(const GlBatch& batch, SurfaceRect& scissor);
    // Before the collected draws go out: finds where the back buffer gets a
    // near depth because an opaque draw covers depth-tested draws before it,
    // so that those fail the depth test and are not shaded...
    void FindCoveredPixels();
    // ... and gives it that depth there.
    void GiveCoveredPixelsNearDepth();
    // Of the cover boxes found, keeps the largest, as many as a flush gives a near depth.
    void KeepLargestCoverBoxes();
    // Whether the flush starting now is the first since a clear of the whole
    // back buffer with nothing else between; from then on it no longer is.
    bool FlushStartsFreshBackBuffer();
    // Sends the collected draws, with the back buffer's start put back from
    // the kept copy where it can be.
    void SendFrameStart();
    uint32_t BackBufferFramebuffer();
    void TakeStartCopy(size_t batches);
    void PutBackStartCopy();
    // Whether a batch from `first` up to `end` (excluded) tests the back
    // buffer's depth on a pixel of `box`.
    bool TestsDepthIn(size_t first, size_t end, const GlScreenBox& box);
    // A depth-tested draw of the back buffer on `box` is collected, or depth
    // in `area` is cleared (`cleared`): see m_nearDepthBoxes.
    void NoteDepthUse(const GlScreenBox& box, bool cleared);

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
    bool m_swapPending = false;  // the last frame presented is not yet swapped
    void* m_presentedFence = nullptr;  // signals when the GL has finished that frame

    std::unique_ptr<GlSurface> m_backBuffer;
    GlSurface* m_renderTarget = nullptr;  // null: the back buffer
    std::array<GlSurface*, 2> m_textures{};

    GlShaderCache m_shaders;
    uint32_t m_vertexArray = 0;
    GlStreamBuffer m_vertexStream;
    GlStreamBuffer m_indexStream;
    std::array<uint32_t, 2> m_samplers{};
    AppliedState m_applied;
    bool m_stateDirty = true;  // a state changed since m_baseState was made
    GlDrawState m_baseState;
    bool m_colourKeyEnabled = false;
    GlCallCounts m_counts;
    uint32_t m_reportFrames = 0;
    GlCallCounts m_reported;  // the counts at the last report

    // The draws collected so far and the states they are drawn with.
    GlDrawQueue m_queue;
    bool m_flushing = false;  // the collected draws are going to the GL

    // Covered draws are hidden by a near depth (GiveCoveredPixelsNearDepth)
    // until a draw is found to test that depth again before a clear.
    bool m_hidesCoveredDraws = true;
    bool m_dropsClearPrimitives = true;
    bool m_leavesLastClampToGl = true;
    bool m_cutsClearTexels = true;
    std::vector<uint32_t> m_drawIndices;  // the indices kept of a draw with clear primitives, kept for their storage
    // Where the back buffer holds such a near depth in place of the depth
    // that the hidden draws would have written. Their picture is the same
    // only while no draw tests depth there before a clear of it: the client
    // clears depth at the start of each frame. A draw that tests it anyway
    // sees the near depth, and from then on the device hides no draw.
    std::vector<GlScreenBox> m_nearDepthBoxes;
    std::vector<GlScreenBox> m_coverBoxes;  // the boxes of a flush, kept for their storage
    std::vector<size_t> m_coverOwners;      // the first batch that covers each of them
    GlOpaqueCover m_opaqueCover;
    GlCoveredTriangles m_coveredTriangles;

    // The back buffer was cleared whole and nothing has been drawn or written
    // into it since, nor another target set: m_clearedStart holds that clear.
    bool m_freshlyCleared = false;
    // Such a clear waits for the next flush of draws, a clear of the back
    // buffer, Present or a CPU access to the back buffer, so that a frame
    // whose start is put back from the copy does not clear it in vain, and
    // the GL (and the window system behind it) is left alone while the frame
    // is built.
    bool m_clearPending = false;
    GlClearRequest m_pendingClear;
    bool m_putsBackFrameStarts = true;
    GlFrameStart m_clearedStart;
    uint64_t m_backBufferWritesAtClear = 0;  // the back buffer's CPU writes then
    GlFrameStartCopy m_startCopy;
};

}  // namespace platform
