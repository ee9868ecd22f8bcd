#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/SoftwareSurface.h"
#include "platform/native/GlOpaqueRows.h"

namespace platform {

class GlRenderDevice;
class GlSurface;

// What the device and its surfaces share: the device's thread, the device
// itself while it lives, and the GL names of surfaces destroyed on other
// threads, which the device deletes on its own thread.
struct GlSharedState {
    std::mutex mutex;
    std::thread::id deviceThread;
    GlRenderDevice* device = nullptr;  // null once the device is gone
    std::vector<uint32_t> deadTextures;
    std::vector<uint32_t> deadFramebuffers;
    std::vector<uint32_t> deadRenderbuffers;
    std::vector<const void*> deadSurfaces;  // so that the device drops bindings to them
    std::set<GlSurface*> textures;          // the live textures, for eviction

    bool OnDeviceThread() const { return std::this_thread::get_id() == deviceThread; }
};

// A surface of the GL device: the CPU copy of SoftwareSurface plus the GL
// texture (and framebuffer for render targets and the back buffer) that
// mirror it. CPU writes are remembered as dirty rectangles and uploaded on
// the device thread before the GL copy is used; GPU drawing marks the GL
// copy newer, and the next CPU access reads it back first.
//
// The back buffer may live in the window itself (the window's own back
// buffer, framebuffer 0, whose rows run bottom-up): CPU writes then go to
// the window through the texture and a flipped copy, and reads flip the rows
// back. The device puts it there only when the window keeps its back
// buffer's pixels through a swap, as a framebuffer object keeps them.
class GlSurface final : public SoftwareSurface {
public:
    GlSurface(std::shared_ptr<GlSharedState> shared, int32_t width, int32_t height, const PixelFormat& format,
              SurfaceKind kind, int32_t mipLevels, bool renderTarget);
    ~GlSurface() override;

    // Device thread only: makes the GL texture hold the CPU copy's changes.
    void UploadChanges();
    // Device thread only: the framebuffer that draws into this surface (made
    // on first use; 0 when it cannot be made). The back buffer gets a depth
    // buffer (with stencil when asked).
    uint32_t GetFramebuffer(bool withDepth, bool withStencil);
    // Device thread only: the GL texture (made and filled on first use).
    uint32_t GetTexture();
    // Device thread only: the GPU drew into the surface.
    void MarkGpuNewer() {
        m_gpuNewer = true;
        ++m_contentVersion;
    }
    // A number no other surface of the process has, unlike its address,
    // which a surface made after this one is destroyed may get.
    uint64_t GetUniqueId() const { return m_uniqueId; }
    // Grows with every change of the pixels: a CPU write to any level, a
    // draw or clear into the surface. (Making or remaking the GL texture
    // from the CPU copy changes none.)
    uint64_t GetContentVersion() const { return m_contentVersion.load(); }
    // The CPU writes to the top level so far (a move into or out of the
    // window counts as one).
    uint64_t GetTopLevelWriteCount();

    // Device thread only, back buffer only: from now on the surface is the
    // window's back buffer; its framebuffer (with a depth buffer, as for a
    // back buffer of its own) only carries CPU writes to the window. The
    // window receives the CPU copy in full on the next upload.
    void MoveIntoWindow(bool withStencil);
    // Device thread only: the surface leaves the window for a framebuffer of
    // its own, taking the window's picture with it (through the CPU copy).
    void MoveOutOfWindow();
    bool IsInWindow() const { return m_inWindow; }
    // Device thread only: gives up the GL texture; the CPU copy stays and is
    // uploaded again on the next use. Not for render targets.
    void Evict();
    // Device thread only: where the top level's texels are opaque, as the
    // CPU copy holds them (made again after a CPU write).
    const GlOpaqueRows& GetOpaqueRows();

protected:
    void MakeCpuPixelsCurrent(int32_t level) override;
    void CpuPixelsChanged(int32_t level, const SurfaceRect& rect) override;

private:
    // On the device's thread: the device sends the draws it collected (and
    // for the back buffer a clear it held back), so that a CPU access sees
    // them and they see the pixels as they were.
    void FlushDeviceDraws();
    void CreateTexture();
    void MarkAllDirty();
    void ReadBack();
    void ReadWindow();
    void CopyToWindow(const SurfaceRect& rect);

    std::shared_ptr<GlSharedState> m_shared;
    uint32_t m_texture = 0;
    uint32_t m_framebuffer = 0;
    uint32_t m_depthBuffer = 0;
    bool m_gpuNewer = false;
    bool m_inWindow = false;
    std::mutex m_dirtyMutex;  // CPU writes may come from another thread
    std::vector<SurfaceRect> m_dirty;  // per level; empty rectangle: clean
    GlOpaqueRows m_opaqueRows;
    // Counts the CPU writes to the top level (under m_dirtyMutex), so that
    // m_opaqueRows is made again when one came after it was made.
    uint64_t m_topLevelWrites = 0;
    uint64_t m_opaqueRowsMadeAt = ~uint64_t{0};
    const uint64_t m_uniqueId;
    std::atomic<uint64_t> m_contentVersion{0};
};

}  // namespace platform
