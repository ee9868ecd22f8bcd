/*
 * Keeps a surface's CPU pixels and its GL texture in step in both directions. CPU writes grow a
 * dirty rectangle per mip level, which UploadChanges takes and sends; GPU drawing sets m_gpuNewer,
 * and the next CPU access on the device thread flushes collected draws and reads the pixels back.
 * Dirty rectangles and the top-level write count are guarded by m_dirtyMutex, the shared lists by
 * the mutex of GlSharedState. GL is called on the device thread only, so the destructor queues GL
 * names instead of deleting them. While the surface lives in the window, uploads are also blitted
 * there and reads come from there, with the rows flipped.
 */
#include "platform/native/GlSurface.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"

namespace platform {

namespace {

// How a pixel format travels to and from GL.
struct GlPixelLayout {
    // GL_BGRA with the reversed packed type describes a 32-bit value laid out as 0xAARRGGBB.
    GLint internalFormat = GL_RGBA8;
    GLenum format = GL_BGRA;
    GLenum type = GL_UNSIGNED_INT_8_8_8_8_REV;
    bool opaque = false;  // the format has no alpha: GL reads alpha as 1
};

GlPixelLayout LayoutFor(const PixelFormat& format) {
    if (format == kFormatArgb1555) return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
    if (format == kFormatArgb4444) return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
    if (format == kFormatRgb565) return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true};
    if (format == kFormatArgb8888) return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
    return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};  // the screen format
}

// The next surface's unique id.
std::atomic<uint64_t> g_nextSurfaceId{1};

// Without the test for an empty `a`, a clean level's zero rectangle would drag the result to the
// origin: joined with {10, 10, 20, 20} it would give {0, 0, 20, 20}.
SurfaceRect Union(const SurfaceRect& a, const SurfaceRect& b) {
    if (a.Width() <= 0 || a.Height() <= 0) return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

GlSurface::GlSurface(std::shared_ptr<GlSharedState> shared, int32_t width, int32_t height,
                     const PixelFormat& format, SurfaceKind kind, int32_t mipLevels, bool renderTarget)
    : SoftwareSurface(width, height, format, kind, mipLevels, renderTarget),
      m_shared(std::move(shared)),
      m_uniqueId(g_nextSurfaceId++) {
    // Every level starts dirty, so the first upload sends the whole picture.
    m_dirty.resize(static_cast<size_t>(GetMipLevelCount()));
    MarkAllDirty();
    if (kind == SurfaceKind::Texture) {
        std::lock_guard lock(m_shared->mutex);
        m_shared->textures.insert(this);
    }
}

// The flush comes before the lock because FlushDeviceDraws takes the same mutex, which one thread
// cannot lock twice. The surface leaves the texture set even when the device is gone, so no
// dangling pointer stays there.
GlSurface::~GlSurface() {
    FlushDeviceDraws();
    std::lock_guard lock(m_shared->mutex);
    m_shared->textures.erase(this);
    if (m_shared->device == nullptr) return;  // the context and its objects are gone
    m_shared->deadSurfaces.push_back(this);
    if (m_texture != 0) m_shared->deadTextures.push_back(m_texture);
    if (m_framebuffer != 0) m_shared->deadFramebuffers.push_back(m_framebuffer);
    if (m_depthBuffer != 0) m_shared->deadRenderbuffers.push_back(m_depthBuffer);
}

// Also counts as a top-level write, which makes GetOpaqueRows build again. The content version
// stays as it is, since no pixel changes. Callers must not hold m_dirtyMutex.
void GlSurface::MarkAllDirty() {
    std::lock_guard lock(m_dirtyMutex);
    ++m_topLevelWrites;
    for (size_t level = 0; level < m_dirty.size(); ++level) {
        SoftwareSurface* surface = GetSoftwareLevel(static_cast<int32_t>(level));
        m_dirty[level] = {0, 0, surface->GetWidth(), surface->GetHeight()};
    }
}

void GlSurface::CreateTexture() {
    const GlPixelLayout layout = LayoutFor(GetPixelFormat());
    // A texture that is only sampled is kept at 8 bits a channel whatever its
    // format: GL widens 16-bit texels on upload to the values it samples from
    // a 16-bit texture, and the software rasteriser samples 8-bit texels much
    // faster. A render target keeps its own depth, to which drawing rounds.
    const GLint storage = IsRenderTarget() ? layout.internalFormat : GL_RGBA8;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Without this limit GL expects a chain down to 1x1 and treats a shorter one as incomplete.
    // Three levels give a maximum of 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GetMipLevelCount() - 1);
    if (layout.opaque) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    for (int32_t level = 0; level < GetMipLevelCount(); ++level) {
        SoftwareSurface* surface = GetSoftwareLevel(level);
        // Only reserves storage; GetTexture marks all levels dirty afterwards so that
        // UploadChanges fills them.
        glTexImage2D(GL_TEXTURE_2D, level, storage, surface->GetWidth(), surface->GetHeight(), 0,
                     layout.format, layout.type, nullptr);
    }
}

uint32_t GlSurface::GetTexture() {
    if (m_texture == 0) {
        CreateTexture();
        // Needed because earlier uploads may have cleared the rectangles, as after Evict, while
        // the new texture holds nothing yet.
        MarkAllDirty();
    }
    UploadChanges();
    return m_texture;
}

void GlSurface::UploadChanges() {
    if (m_texture == 0) return;  // uploaded in full when the texture is made
    std::vector<SurfaceRect> dirty;
    {
        // The rectangles are taken and cleared in one locked step, and GL is called after the lock
        // is released. A write that arrives during the upload marks its level again and goes out
        // with the next one.
        std::lock_guard lock(m_dirtyMutex);
        const bool clean = std::all_of(m_dirty.begin(), m_dirty.end(),
                                       [](const SurfaceRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; });
        if (clean) return;
        dirty = m_dirty;
        std::fill(m_dirty.begin(), m_dirty.end(), SurfaceRect{});
    }
    const GlPixelLayout layout = LayoutFor(GetPixelFormat());
    const int32_t bytesPerPixel = BytesPerPixel(GetPixelFormat());
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t level = 0; level < dirty.size(); ++level) {
        const SurfaceRect& rect = dirty[level];
        if (rect.Width() <= 0 || rect.Height() <= 0) continue;
        SoftwareSurface* surface = GetSoftwareLevel(static_cast<int32_t>(level));
        const uint8_t* first = surface->GetRawPixels() + rect.top * surface->GetPitch() + rect.left * bytesPerPixel;
        // GL counts the row length in pixels, not bytes: a pitch of 256 bytes at 2 bytes a pixel
        // is 128.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->GetPitch() / bytesPerPixel);
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), rect.left, rect.top, rect.Width(), rect.Height(),
                        layout.format, layout.type, first);
    }
    // Unpack state belongs to the context, so a row length left behind would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only level 0 is shown in the window. The blit reads the texture through m_framebuffer, so it
    // must follow the upload.
    const SurfaceRect& changed = dirty.front();
    if (m_inWindow && changed.Width() > 0 && changed.Height() > 0) CopyToWindow(changed);
}

void GlSurface::CopyToWindow(const SurfaceRect& rect) {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test would cut the blit. It is switched on again below without a look at its
    // earlier state, so callers must expect it to be on afterwards.
    glDisable(GL_SCISSOR_TEST);
    // The texture's rows are top-down, the window's bottom-up.
    const int32_t height = GetHeight();
    // Swapping the vertical ends flips the picture: with height 480, rows 10 to 30 go to 470 down
    // to 450.
    glBlitFramebuffer(rect.left, rect.top, rect.right, rect.bottom, rect.left, height - rect.top, rect.right,
                      height - rect.bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
}

void GlSurface::MoveIntoWindow(bool withStencil) {
    // Must come before m_inWindow is set: making the framebuffer uploads the texture, and with the
    // flag set that upload would blit from a framebuffer not made yet.
    GetFramebuffer(true, withStencil);
    m_inWindow = true;
    MarkAllDirty();
}

void GlSurface::MoveOutOfWindow() {
    if (!m_inWindow) return;
    // ReadBack chooses its source by m_inWindow, so it has to run before the flag is cleared.
    if (m_gpuNewer) ReadBack();
    m_inWindow = false;
    MarkAllDirty();
}

uint32_t GlSurface::GetFramebuffer(bool withDepth, bool withStencil) {
    // The depth and stencil arguments count only when the framebuffer is made; later calls return
    // the same one and bind nothing, whereas making it leaves it bound.
    if (m_framebuffer != 0) return m_framebuffer;
    const uint32_t texture = GetTexture();
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &m_depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, withStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, GetWidth(),
                              GetHeight());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, m_depthBuffer);
    }
    // On failure all names go back to 0, so a later call tries again. Callers must check for 0,
    // which GL would take as the window's framebuffer.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
        m_framebuffer = 0;
        if (m_depthBuffer != 0) glDeleteRenderbuffers(1, &m_depthBuffer);
        m_depthBuffer = 0;
    }
    return m_framebuffer;
}

void GlSurface::Evict() {
    // A render target's texture may be attached to its framebuffer and hold drawing the CPU copy
    // lacks. Nothing is marked dirty here, as GetTexture does that when it makes the texture
    // again.
    if (m_texture == 0 || IsRenderTarget()) return;
    glDeleteTextures(1, &m_texture);
    m_texture = 0;
}

void GlSurface::ReadBack() {
    m_gpuNewer = false;
    if (m_framebuffer == 0) return;
    // Changes of the CPU copy not yet uploaded would be lost: send them first.
    UploadChanges();
    if (m_inWindow) {
        ReadWindow();
        return;
    }
    const GlPixelLayout layout = LayoutFor(GetPixelFormat());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Makes GL step by the CPU copy's pitch, so that each row lands at its place.
    glPixelStorei(GL_PACK_ROW_LENGTH, GetPitch() / BytesPerPixel(GetPixelFormat()));
    glReadPixels(0, 0, GetWidth(), GetHeight(), layout.format, layout.type, GetRawPixels());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

// The window's rows are bottom-up: they are read as they are and stored the
// other way round.
void GlSurface::ReadWindow() {
    const GlPixelLayout layout = LayoutFor(GetPixelFormat());
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(BytesPerPixel(GetPixelFormat()));
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // With GL's default alignment of 4, a row of three 16-bit pixels would take 8 bytes instead of
    // the 6 that rowBytes counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, layout.format, layout.type, rows.data());
    uint8_t* pixels = GetRawPixels();
    for (int32_t row = 0; row < height; ++row) {
        // With height 480, row 0 is taken from row 479 of the buffer. Only rowBytes are copied, so
        // padding at the end of a row is left alone.
        std::memcpy(pixels + static_cast<ptrdiff_t>(row) * GetPitch(),
                    rows.data() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
}

void GlSurface::FlushDeviceDraws() {
    // On any other thread this does nothing.
    if (!m_shared->OnDeviceThread()) return;
    GlRenderDevice* device = nullptr;
    {
        // The lock covers only the reading of the pointer and is released before the device does
        // its work.
        std::lock_guard lock(m_shared->mutex);
        device = m_shared->device;
    }
    if (device != nullptr) device->FlushDrawsFor(this);
}

void GlSurface::MakeCpuPixelsCurrent(int32_t level) {
    // Draws the device still collects may use these pixels or draw into them.
    FlushDeviceDraws();
    // Only the device thread can reach GL; only render targets and the back
    // buffer are ever drawn by the GPU, and those are used on that thread.
    if (level == 0 && m_gpuNewer && m_shared->OnDeviceThread()) ReadBack();
}

// One rectangle per level covers all writes since the last upload: {0, 0, 8, 8} and {100, 100,
// 108, 108} become {0, 0, 108, 108}. A level out of range changes nothing, not even the counters.
void GlSurface::CpuPixelsChanged(int32_t level, const SurfaceRect& rect) {
    std::lock_guard lock(m_dirtyMutex);
    if (level < 0 || static_cast<size_t>(level) >= m_dirty.size()) return;
    m_dirty[static_cast<size_t>(level)] = Union(m_dirty[static_cast<size_t>(level)], rect);
    if (level == 0) ++m_topLevelWrites;
    ++m_contentVersion;
}

uint64_t GlSurface::GetTopLevelWriteCount() {
    std::lock_guard lock(m_dirtyMutex);
    return m_topLevelWrites;
}

const GlOpaqueRows& GlSurface::GetOpaqueRows() {
    // The count is read before building, so a write that comes during Build leaves the stored
    // count behind and the next call builds again. The initial count of all ones makes the first
    // call build. The returned reference is to a member that a later rebuild changes.
    uint64_t writes = 0;
    {
        std::lock_guard lock(m_dirtyMutex);
        writes = m_topLevelWrites;
    }
    if (writes == m_opaqueRowsMadeAt) return m_opaqueRows;
    m_opaqueRows.Build(*this);
    m_opaqueRowsMadeAt = writes;
    return m_opaqueRows;
}

}  // namespace platform
