#include "platform/native/GlRenderDevice.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/PixelFormats.h"
#include "platform/native/GlClearPrimitives.h"
#include "platform/native/GlOpaqueCover.h"
#include "platform/native/GlShaderSource.h"
#include "platform/native/GlSurface.h"
#include "platform/native/GlVisibleBox.h"

namespace platform {

namespace {

constexpr int32_t kStageCount = 2;
constexpr int32_t kLargestTexture = 2048;
// The texture factor render state (the TFACTOR stage argument); it has no name in RenderState.
constexpr uint32_t kTextureFactorState = 60;

float Channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; }

GLenum BlendFactor(uint32_t blend) {
    switch (blend) {
        case Blend::Zero:
            return GL_ZERO;
        case Blend::One:
            return GL_ONE;
        case Blend::SrcColor:
            return GL_SRC_COLOR;
        case Blend::InvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case Blend::SrcAlpha:
            return GL_SRC_ALPHA;
        case Blend::InvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::DestAlpha:
            return GL_DST_ALPHA;
        case Blend::InvDestAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case Blend::DestColor:
            return GL_DST_COLOR;
        case Blend::InvDestColor:
            return GL_ONE_MINUS_DST_COLOR;
        case Blend::SrcAlphaSat:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ONE;
    }
}

GLenum CompareFunction(uint32_t compare) {
    switch (compare) {
        case Compare::Never:
            return GL_NEVER;
        case Compare::Less:
            return GL_LESS;
        case Compare::Equal:
            return GL_EQUAL;
        case Compare::LessEqual:
            return GL_LEQUAL;
        case Compare::Greater:
            return GL_GREATER;
        case Compare::NotEqual:
            return GL_NOTEQUAL;
        case Compare::GreaterEqual:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}

GLint AddressMode(uint32_t address) {
    switch (address) {
        case TextureAddress::Mirror:
            return GL_MIRRORED_REPEAT;
        case TextureAddress::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureAddress::Border:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}

GLint MinFilter(uint32_t minFilter, uint32_t mipFilter, bool hasMips) {
    const bool linear = minFilter >= TextureFilter::Linear;
    if (!hasMips || mipFilter <= TextureFilter::MipNone) return linear ? GL_LINEAR : GL_NEAREST;
    if (mipFilter == TextureFilter::MipPoint)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

bool PrimitiveMode(PrimitiveType type, int32_t count, GLenum& mode) {
    switch (type) {
        case PrimitiveType::PointList:
            mode = GL_POINTS;
            return count >= 1;
        case PrimitiveType::LineList:
            mode = GL_LINES;
            return count >= 2;
        case PrimitiveType::LineStrip:
            mode = GL_LINE_STRIP;
            return count >= 2;
        case PrimitiveType::TriangleList:
            mode = GL_TRIANGLES;
            return count >= 3;
        case PrimitiveType::TriangleStrip:
            mode = GL_TRIANGLE_STRIP;
            return count >= 3;
        case PrimitiveType::TriangleFan:
            mode = GL_TRIANGLE_FAN;
            return count >= 3;
    }
    return false;
}

// Blending whose factors are ONE for the source and ZERO for the target
// writes the source as it is: the same pixels as no blending, which the
// rasteriser draws without the blend and which joins draws without blending.
bool BlendKeepsSource(uint32_t sourceBlend, uint32_t destBlend) {
    if (sourceBlend == Blend::BothSrcAlpha || sourceBlend == Blend::BothInvSrcAlpha) return false;
    return BlendFactor(sourceBlend) == GL_ONE && BlendFactor(destBlend) == GL_ZERO;
}

// Whether the alpha test of `state` only drops fragments of alpha 0 that would
// leave the target as it is: blended by source alpha over the target or added
// to it, such a fragment keeps the colour below, and it writes no depth.
// Without the test the fragment shader has no discard, which lets the
// rasteriser test depth before shading.
bool AlphaTestOnlyDropsInvisible(const GlDrawState& state) {
    const uint32_t reference = state.alphaRef & 255;
    const bool dropsOnlyZero = (state.shader.alphaFunc == Compare::GreaterEqual && reference <= 1) ||
                               (state.shader.alphaFunc == Compare::Greater && reference == 0);
    const bool keepsTargetAtAlphaZero =
        state.destBlend == Blend::InvSrcAlpha || state.destBlend == Blend::One;
    const bool sourceAlphaBlend =
        state.blend && (state.sourceBlend == Blend::BothSrcAlpha ||
                        (state.sourceBlend == Blend::SrcAlpha && keepsTargetAtAlphaZero));
    return dropsOnlyZero && sourceAlphaBlend && !(state.depthTest && state.depthWrite);
}

// The GL draw mode that a primitive type is collected as.
GLenum CollectedMode(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::PointList:
            return GL_POINTS;
        case PrimitiveType::LineList:
        case PrimitiveType::LineStrip:
            return GL_LINES;
        default:
            return GL_TRIANGLES;
    }
}

// Adds the points, lines or triangles of a draw to `out`, as indices past `base`.
void AppendIndices(PrimitiveType type, const uint16_t* indices, int32_t count, uint32_t base,
                   std::vector<uint32_t>& out) {
    auto at = [indices, base](int32_t i) {
        return base + (indices != nullptr ? static_cast<uint32_t>(indices[i]) : static_cast<uint32_t>(i));
    };
    switch (type) {
        case PrimitiveType::PointList:
            for (int32_t i = 0; i < count; ++i) out.push_back(at(i));
            break;
        case PrimitiveType::LineList:
            for (int32_t i = 0; i + 1 < count; i += 2) out.insert(out.end(), {at(i), at(i + 1)});
            break;
        case PrimitiveType::LineStrip:
            for (int32_t i = 0; i + 1 < count; ++i) out.insert(out.end(), {at(i), at(i + 1)});
            break;
        case PrimitiveType::TriangleList:
            for (int32_t i = 0; i + 2 < count; i += 3) out.insert(out.end(), {at(i), at(i + 1), at(i + 2)});
            break;
        case PrimitiveType::TriangleStrip:
            // Every second triangle of a strip swaps its first two corners, as GL draws strips.
            for (int32_t i = 0; i + 2 < count; ++i) {
                if (i % 2 == 0) {
                    out.insert(out.end(), {at(i), at(i + 1), at(i + 2)});
                } else {
                    out.insert(out.end(), {at(i + 1), at(i), at(i + 2)});
                }
            }
            break;
        case PrimitiveType::TriangleFan:
            for (int32_t i = 1; i + 1 < count; ++i) out.insert(out.end(), {at(0), at(i), at(i + 1)});
            break;
    }
}

// The vertices of each point, line or triangle of a GL draw mode.
size_t CornersOf(uint32_t mode) {
    if (mode == GL_POINTS) return 1;
    if (mode == GL_LINES) return 2;
    return 3;
}

// The pixels that `count` vertices of `stride` bytes may touch; positions
// that are not finite touch everything.
GlScreenBox ScreenBoxOf(const uint8_t* vertices, int32_t count, size_t stride) {
    GlVertexRange range;
    for (int32_t i = 0; i < count; ++i) {
        if (!range.Add(vertices + static_cast<size_t>(i) * stride)) return GlScreenBox::Everything();
    }
    return range.Pixels();
}

// Whether the `axis` coordinate (0: u, 1: v) at byte `offset` of every vertex
// lies at least half a texel and a margin inside a texture `size` texels
// across, so that no sample between the vertices reaches a texel past the
// edge. The margin covers the rounding of the interpolation.
bool CoordinatesStayInside(const std::vector<uint8_t>& vertices, size_t stride, size_t offset, size_t axis,
                           int32_t size) {
    constexpr float kMarginTexels = 1.0f / 16.0f;
    const float low = 0.5f + kMarginTexels;
    const float high = static_cast<float>(size) - 0.5f - kMarginTexels;
    for (size_t at = offset + axis * sizeof(float); at + sizeof(float) <= vertices.size(); at += stride) {
        float coordinate = 0.0f;
        std::memcpy(&coordinate, vertices.data() + at, sizeof(coordinate));
        const float texels = coordinate * static_cast<float>(size);
        // Written so that NaN fails the comparison and so counts as outside.
        if (!(texels >= low && texels <= high)) return false;
    }
    return true;
}

// The sampler that a batch reads a stage's texture with. A border that no
// sample of the batch reaches is read as mirrored repeat: both read the same
// texels inside the texture, and Mesa's software rasteriser filters the two
// with the same arithmetic, with less work for mirrored repeat. (Repeat and
// clamp to the edge it filters with another arithmetic, which rounds
// differently.) Only single-level sampling qualifies, where half a texel of
// the one level is what a sample reaches.
GlSamplerState BatchSampler(GlSamplerState sampler, const GlBatch& batch, bool secondUv,
                            const GlSurface& texture) {
    const bool singleLevel = sampler.minFilter == GL_LINEAR || sampler.minFilter == GL_NEAREST;
    const size_t stride = StrideOf(batch.state.vertexFormat);
    // Vertices without a second set give it (0, 0), on the edge.
    if (!singleLevel || !HoldsUv(stride, secondUv)) return sampler;
    const size_t offset = UvOffsetOf(secondUv);
    if (sampler.wrapS == GL_CLAMP_TO_BORDER &&
        CoordinatesStayInside(batch.vertices, stride, offset, 0, texture.GetWidth())) {
        sampler.wrapS = GL_MIRRORED_REPEAT;
    }
    if (sampler.wrapT == GL_CLAMP_TO_BORDER &&
        CoordinatesStayInside(batch.vertices, stride, offset, 1, texture.GetHeight())) {
        sampler.wrapT = GL_MIRRORED_REPEAT;
    }
    return sampler;
}

// At most this many boxes of near depth a flush: the screen's bars and
// windows give a few each.
constexpr size_t kCoverBoxesAFlush = 16;

// The unit that uploads bind textures on, so that they leave the drawing units alone.
constexpr GLenum kUploadUnit = GL_TEXTURE2;

// Whether every vertex has the same diffuse colour; `diffuse` is the first vertex's.
bool DiffuseIsUniform(const uint8_t* vertices, int32_t count, size_t stride, uint32_t& diffuse) {
    constexpr size_t kDiffuseOffset = 16;
    std::memcpy(&diffuse, vertices + kDiffuseOffset, sizeof(diffuse));
    for (int32_t vertex = 1; vertex < count; ++vertex) {
        uint32_t other = 0;
        std::memcpy(&other, vertices + static_cast<size_t>(vertex) * stride + kDiffuseOffset, sizeof(other));
        if (other != diffuse) return false;
    }
    return true;
}

// A product of the diffuse colour with another argument, when the diffuse
// colour is 1 everywhere, is that argument: the operation selects it.
void SelectInPlaceOfWhiteProduct(uint32_t& op, uint32_t& arg1, uint32_t& arg2) {
    if (op != TextureOp::Modulate) return;
    if (arg2 == TextureArg::Diffuse) {
        op = TextureOp::SelectArg1;
        arg2 = 0;
    } else if (arg1 == TextureArg::Diffuse) {
        op = TextureOp::SelectArg1;
        arg1 = arg2;
        arg2 = 0;
    }
}

}  // namespace

GlRenderDevice::GlRenderDevice(SDL_Window* window, void* glContext, bool ownsWindow)
    : m_window(window),
      m_context(glContext),
      m_ownsWindow(ownsWindow),
      m_shared(std::make_shared<GlSharedState>()),
      m_vertexStream(GL_ARRAY_BUFFER, size_t{8} << 20),
      m_indexStream(GL_ELEMENT_ARRAY_BUFFER, size_t{2} << 20) {
    m_shared->deviceThread = std::this_thread::get_id();
    m_shared->device = this;
    m_textureFormats = {kFormatArgb1555, kFormatArgb4444, kFormatArgb8888, kFormatRgb565};
}

GlRenderDevice::~GlRenderDevice() {
    ShowPresentedFrame();
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->device = nullptr;  // surfaces that outlive the device leave GL alone
    }
    m_queue.Clear();
    m_backBuffer.reset();
    m_startCopy.DeleteGlObjects();
    if (m_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_ownsWindow && m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool GlRenderDevice::Initialise(int32_t width, int32_t height, bool stencil, std::string& error) {
    m_width = width;
    m_height = height;
    m_stencil = stencil;
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    const uint32_t largest = static_cast<uint32_t>(std::clamp(maxTexture, 64, kLargestTexture));
    m_caps.maxTextureWidth = largest;
    m_caps.maxTextureHeight = largest;
    m_caps.maxTextureBlendStages = 8;
    m_caps.maxSimultaneousTextures = 2;
    m_caps.textureOpCaps = Caps::TextureOpModulateAlphaAddColor;
    m_caps.triangleRasterCaps = Caps::RasterFogVertex;
    m_caps.textureFilterCaps = Caps::FilterLinearMipLinear;

    if (!m_shaders.Initialise(error)) return false;

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    m_vertexStream.Create();
    m_indexStream.Create();  // the element buffer stays bound to the one vertex array
    glGenSamplers(2, m_samplers.data());
    glBindSampler(0, m_samplers[0]);
    glBindSampler(1, m_samplers[1]);
    glActiveTexture(kUploadUnit);
    glEnable(GL_DEPTH_CLAMP);  // transformed vertices are not clipped in depth
    glEnable(GL_SCISSOR_TEST);
    // Clockwise on the screen (y down) is counter-clockwise in GL's terms,
    // which are front faces: rows are stored top-down.
    glFrontFace(GL_CCW);

    m_backBuffer = std::make_unique<GlSurface>(m_shared, width, height, kFormatXrgb8888,
                                               SurfaceKind::BackBuffer, 1, true);
    if (m_backBuffer->GetFramebuffer(true, stencil) == 0) {
        error = "the back buffer could not be made";
        return false;
    }
    m_applied.framebuffer = ~0u;
    m_viewport = {0, 0, width, height, 0.0f, 1.0f};
    if (glGetError() != GL_NO_ERROR) {
        error = "GL error while opening";
        return false;
    }
    if (WindowCanHoldBackBuffer()) m_backBuffer->MoveIntoWindow(stencil);
    // A query of a buffer the window lacks leaves an error behind.
    while (glGetError() != GL_NO_ERROR) {
    }
    return true;
}

bool GlRenderDevice::WindowHasBackBufferSize() const {
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    return drawableWidth == m_width && drawableHeight == m_height;
}

bool GlRenderDevice::WindowCanHoldBackBuffer() const {
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN) != 0 || !WindowHasBackBufferSize()) return false;
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) return false;
    GLint sampleBuffers = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GLint bits[5] = {0, 0, 0, 0, 0};
    const GLenum colourSizes[3] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                                   GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE};
    for (size_t channel = 0; channel < 3; ++channel) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, colourSizes[channel],
                                              &bits[channel]);
    }
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &bits[3]);
    if (m_stencil) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits[4]);
    }
    const bool deepEnough = sampleBuffers == 0 && bits[0] == 8 && bits[1] == 8 && bits[2] == 8 &&
                            bits[3] == 24 && (!m_stencil || bits[4] == 8);
    return deepEnough && WindowKeepsPixelsThroughSwap();
}

// A swap may hand the window a back buffer it showed before (or a new one)
// instead of keeping the one drawn: then a picture read after a present, or
// drawn on without a clear, would not be the one presented. A pixel of a
// colour no buffer starts with, cleared and swapped, shows which. The window
// shows that almost-black colour until the first present.
bool GlRenderDevice::WindowKeepsPixelsThroughSwap() const {
    constexpr uint8_t kProbe[3] = {3, 1, 2};
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kProbe[0] / 255.0f, kProbe[1] / 255.0f, kProbe[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(m_window);
    uint8_t pixel[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glEnable(GL_SCISSOR_TEST);
    return pixel[0] == kProbe[0] && pixel[1] == kProbe[1] && pixel[2] == kProbe[2];
}

bool GlRenderDevice::DrawsIntoWindow() const { return m_backBuffer != nullptr && m_backBuffer->IsInWindow(); }

int32_t GlRenderDevice::GetWidth() const { return m_width; }
int32_t GlRenderDevice::GetHeight() const { return m_height; }
const PixelFormat& GlRenderDevice::GetScreenFormat() const { return kFormatXrgb8888; }
const DeviceCaps& GlRenderDevice::GetCaps() const { return m_caps; }
const std::vector<PixelFormat>& GlRenderDevice::EnumerateTextureFormats() const { return m_textureFormats; }

std::unique_ptr<Surface> GlRenderDevice::CreateTexture(const TextureDesc& desc) {
    const bool offered =
        std::find(m_textureFormats.begin(), m_textureFormats.end(), desc.format) != m_textureFormats.end();
    if (!offered || desc.width < 1 || desc.height < 1) return nullptr;
    if (static_cast<uint32_t>(desc.width) > m_caps.maxTextureWidth ||
        static_cast<uint32_t>(desc.height) > m_caps.maxTextureHeight) {
        return nullptr;
    }
    return std::make_unique<GlSurface>(m_shared, desc.width, desc.height, desc.format, SurfaceKind::Texture,
                                       desc.mipLevels, desc.renderTarget);
}

std::unique_ptr<Surface> GlRenderDevice::CreatePlainSurface(int32_t width, int32_t height) {
    if (!SoftwareSurface::CanCreate(width, height, kFormatXrgb8888)) return nullptr;
    return std::make_unique<SoftwareSurface>(width, height, kFormatXrgb8888, SurfaceKind::Plain);
}

Surface& GlRenderDevice::GetBackBuffer() { return *m_backBuffer; }

void GlRenderDevice::DeleteDeadObjects() {
    {
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->deadSurfaces.empty() && m_shared->deadTextures.empty() &&
            m_shared->deadFramebuffers.empty() && m_shared->deadRenderbuffers.empty()) {
            return;
        }
    }
    // The collected draws go out while their textures still exist.
    FlushDraws();
    std::lock_guard lock(m_shared->mutex);
    for (const void* dead : m_shared->deadSurfaces) {
        for (GlSurface*& bound : m_textures) {
            if (bound == dead) bound = nullptr;
        }
        if (m_renderTarget == dead) m_renderTarget = nullptr;
    }
    m_shared->deadSurfaces.clear();
    if (!m_shared->deadTextures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(m_shared->deadTextures.size()), m_shared->deadTextures.data());
    }
    if (!m_shared->deadFramebuffers.empty()) {
        glDeleteFramebuffers(static_cast<GLsizei>(m_shared->deadFramebuffers.size()),
                             m_shared->deadFramebuffers.data());
    }
    if (!m_shared->deadRenderbuffers.empty()) {
        glDeleteRenderbuffers(static_cast<GLsizei>(m_shared->deadRenderbuffers.size()),
                              m_shared->deadRenderbuffers.data());
    }
    m_shared->deadTextures.clear();
    m_shared->deadFramebuffers.clear();
    m_shared->deadRenderbuffers.clear();
    // A deleted name may come back for another texture or framebuffer.
    m_applied.textures = {~0u, ~0u};
    m_applied.framebuffer = ~0u;
    m_stateDirty = true;
}

GlSurface* GlRenderDevice::CurrentTarget() {
    return m_renderTarget != nullptr ? m_renderTarget : m_backBuffer.get();
}

bool GlRenderDevice::SetRenderTarget(Surface* texture) {
    FlushDraws();
    DeleteDeadObjects();
    m_stateDirty = true;
    if (texture == nullptr) {
        m_renderTarget = nullptr;
        m_viewport = {0, 0, m_width, m_height, 0.0f, 1.0f};
        return true;
    }
    auto* surface = dynamic_cast<GlSurface*>(texture);
    if (surface == nullptr || !surface->IsRenderTarget() || surface->GetLevelIndex() != 0 ||
        surface == m_backBuffer.get()) {
        return false;
    }
    // Making the framebuffer binds it.
    const uint32_t framebuffer = surface->GetFramebuffer(false, false);
    m_applied.framebuffer = ~0u;
    if (framebuffer == 0) return false;
    m_renderTarget = surface;
    m_freshlyCleared = false;
    m_viewport = {0, 0, surface->GetWidth(), surface->GetHeight(), 0.0f, 1.0f};
    return true;
}

bool GlRenderDevice::SetViewport(const DeviceViewport& viewport) {
    GlSurface* target = CurrentTarget();
    if (viewport.x < 0 || viewport.y < 0 || viewport.width < 1 || viewport.height < 1 ||
        viewport.x + viewport.width > target->GetWidth() ||
        viewport.y + viewport.height > target->GetHeight()) {
        return false;
    }
    m_viewport = viewport;
    m_stateDirty = true;
    return true;
}

void GlRenderDevice::SetRenderState(RenderState state, uint32_t value) {
    if (m_states.SetRenderState(state, value)) m_stateDirty = true;
}

uint32_t GlRenderDevice::GetRenderState(RenderState state) const { return m_states.GetRenderState(state); }

void GlRenderDevice::SetTextureStageState(int32_t stage, StageState state, uint32_t value) {
    if (m_states.SetStageState(stage, state, value)) m_stateDirty = true;
}

uint32_t GlRenderDevice::GetTextureStageState(int32_t stage, StageState state) const {
    return m_states.GetStageState(stage, state);
}

void GlRenderDevice::SetTexture(int32_t stage, Surface* texture) {
    if (stage < 0 || stage >= kStageCount) return;
    DeleteDeadObjects();
    auto* surface = dynamic_cast<GlSurface*>(texture);
    if (surface != nullptr && (!surface->IsTexture() || surface->GetLevelIndex() != 0)) surface = nullptr;
    GlSurface*& bound = m_textures[static_cast<size_t>(stage)];
    if (bound != surface) m_stateDirty = true;
    bound = surface;
}

// Transforms and lights are kept for the record only: the vertices come transformed and lit.
void GlRenderDevice::SetTransform(TransformKind, const float*) {}
void GlRenderDevice::SetLight(int32_t, const DeviceLight&) {}
void GlRenderDevice::LightEnable(int32_t, bool) {}

bool GlRenderDevice::BeginScene() {
    if (m_inScene) return false;
    m_inScene = true;
    return true;
}

bool GlRenderDevice::EndScene() {
    if (!m_inScene) return false;
    m_inScene = false;
    FlushDraws();
    // The scene's drawing goes to the GL at once: a software rasteriser then
    // draws it while the next scene is built, and holds one scene at a time.
    glFlush();
    // The scene is the next frame's drawing: the frame before it shows by
    // its end, though a clear held back or draws into textures only have
    // left the back buffer alone.
    ShowPresentedFrame();
    return true;
}

void GlRenderDevice::BindTarget(GlSurface* target) {
    // The next frame's drawing starts: the frame before it shows first.
    if (target == m_backBuffer.get()) ShowPresentedFrame();
    target->UploadChanges();
    const bool window = target->IsInWindow();
    const uint32_t framebuffer = window ? 0 : target->GetFramebuffer(target == m_backBuffer.get(), m_stencil);
    if (framebuffer != m_applied.framebuffer) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        m_applied.framebuffer = framebuffer;
        ++m_counts.stateCalls;
    }
    SetClipOrigin(window);
    const int32_t viewport[4] = {0, 0, target->GetWidth(), target->GetHeight()};
    if (!std::equal(viewport, viewport + 4, m_applied.viewport)) {
        glViewport(0, 0, viewport[2], viewport[3]);
        std::copy(viewport, viewport + 4, m_applied.viewport);
        ++m_counts.stateCalls;
    }
    // The back buffer has no alpha: keep its alpha at 1 for blends that read it.
    SetColourMask(target->GetPixelFormat().alphaMask != 0);
}

// The window's rows run bottom-up: the clip origin at the upper left puts
// the first row a draw addresses at its top, as in a framebuffer object.
void GlRenderDevice::SetClipOrigin(bool upperLeft) {
    const int32_t value = upperLeft ? 1 : 0;
    if (value == m_applied.clipUpperLeft) return;
    glClipControl(upperLeft ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    m_applied.clipUpperLeft = value;
    ++m_counts.stateCalls;
}

void GlRenderDevice::SetScissor(const SurfaceRect& rect, const GlSurface& target) {
    // Scissor rectangles stay in GL's rows, bottom-up in the window.
    const int32_t top = target.IsInWindow() ? target.GetHeight() - rect.bottom : rect.top;
    const int32_t scissor[4] = {rect.left, top, rect.Width(), rect.Height()};
    if (std::equal(scissor, scissor + 4, m_applied.scissor)) return;
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    std::copy(scissor, scissor + 4, m_applied.scissor);
    ++m_counts.stateCalls;
}

void GlRenderDevice::SetColourMask(bool alpha) {
    const int32_t mask = alpha ? 1 : 0;
    if (mask == m_applied.colourMask) return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha ? GL_TRUE : GL_FALSE);
    m_applied.colourMask = mask;
    ++m_counts.stateCalls;
}

void GlRenderDevice::SetDepthWrite(bool write) {
    const int32_t value = write ? 1 : 0;
    if (value == m_applied.depthWrite) return;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    m_applied.depthWrite = value;
    ++m_counts.stateCalls;
}

void GlRenderDevice::SetCapability(uint32_t capability, int32_t& applied, bool on) {
    const int32_t value = on ? 1 : 0;
    if (value == applied) return;
    if (on) {
        glEnable(static_cast<GLenum>(capability));
    } else {
        glDisable(static_cast<GLenum>(capability));
    }
    applied = value;
    ++m_counts.stateCalls;
}

bool GlRenderDevice::Clear(const SurfaceRect* rect, uint32_t flags, uint32_t colour, float z,
                           uint32_t stencil) {
    FlushDraws();
    DeleteDeadObjects();
    GlSurface* target = CurrentTarget();
    if (target == m_backBuffer.get()) SendPendingClear();
    SurfaceRect area{m_viewport.x, m_viewport.y, m_viewport.x + m_viewport.width,
                     m_viewport.y + m_viewport.height};
    if (rect != nullptr) {
        area = {std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, target->GetWidth()),
                std::min(rect->bottom, target->GetHeight())};
        if (area.Width() <= 0 || area.Height() <= 0) return true;
    }
    if ((flags & ClearFlags::ZBuffer) != 0 && target == m_backBuffer.get()) {
        NoteDepthUse({area.left, area.top, area.right, area.bottom}, true);
    }
    target->MarkGpuNewer();
    const GlClearRequest clear{area, flags, colour, z, stencil};
    NoteClear(target, clear);
    if (!m_freshlyCleared) {
        SendClear(target, clear);
        return true;
    }
    // The CPU's changes not yet uploaded go before the clear, as they would
    // with the clear sent now.
    target->UploadChanges();
    m_pendingClear = clear;
    m_clearPending = true;
    return true;
}

void GlRenderDevice::SendClear(GlSurface* target, const GlClearRequest& clear) {
    BindTarget(target);
    SetScissor(clear.area, *target);
    GLbitfield mask = 0;
    if ((clear.flags & ClearFlags::Target) != 0) {
        const bool keepAlpha = target->GetPixelFormat().alphaMask == 0;
        SetColourMask(true);
        glClearColor(Channel(clear.colour, 16), Channel(clear.colour, 8), Channel(clear.colour, 0),
                     keepAlpha ? 1.0f : Channel(clear.colour, 24));
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((clear.flags & ClearFlags::ZBuffer) != 0) {
        SetDepthWrite(true);
        glClearDepth(std::clamp(clear.z, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((clear.flags & ClearFlags::Stencil) != 0 && m_stencil) {
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(clear.stencil & 0xFF));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
}

void GlRenderDevice::FlushDrawsFor(const GlSurface* surface) {
    FlushDraws();
    if (surface != m_backBuffer.get()) return;
    SendPendingClear();
    // CPU pixels written now reach the window before the next draw or
    // present: the frame before them shows first.
    ShowPresentedFrame();
}

void GlRenderDevice::SendPendingClear() {
    if (!m_clearPending) return;
    m_clearPending = false;
    SendClear(m_backBuffer.get(), m_pendingClear);
}

void GlRenderDevice::NoteClear(GlSurface* target, const GlClearRequest& clear) {
    const uint32_t whole = ClearFlags::Target | ClearFlags::ZBuffer | (m_stencil ? ClearFlags::Stencil : 0);
    const SurfaceRect& area = clear.area;
    m_freshlyCleared = target == m_backBuffer.get() && (clear.flags & whole) == whole && area.left == 0 &&
                       area.top == 0 && area.right == m_width && area.bottom == m_height;
    if (!m_freshlyCleared) return;
    m_clearedStart.clearColour = clear.colour;
    m_clearedStart.clearDepth = std::clamp(clear.z, 0.0f, 1.0f);
    m_clearedStart.clearStencil = m_stencil ? clear.stencil & 0xFF : 0;
    m_backBufferWritesAtClear = m_backBuffer->GetTopLevelWriteCount();
}

void GlRenderDevice::ApplyFixedFunctionStates(const GlDrawState& state) {
    SetCapability(GL_DEPTH_TEST, m_applied.depthTest, state.depthTest);
    if (state.depthTest) {
        if (state.depthFunc != m_applied.depthFunc) {
            glDepthFunc(CompareFunction(state.depthFunc));
            m_applied.depthFunc = state.depthFunc;
            ++m_counts.stateCalls;
        }
        SetDepthWrite(state.depthWrite);
    }
    SetCapability(GL_BLEND, m_applied.blend, state.blend);
    if (state.blend &&
        (state.sourceBlend != m_applied.blendSource || state.destBlend != m_applied.blendDest)) {
        if (state.sourceBlend == Blend::BothSrcAlpha) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else if (state.sourceBlend == Blend::BothInvSrcAlpha) {
            glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
        } else {
            glBlendFunc(BlendFactor(state.sourceBlend), BlendFactor(state.destBlend));
        }
        m_applied.blendSource = state.sourceBlend;
        m_applied.blendDest = state.destBlend;
        ++m_counts.stateCalls;
    }
    const bool culled = state.cull == Cull::Clockwise || state.cull == Cull::CounterClockwise;
    SetCapability(GL_CULL_FACE, m_applied.cullFace, culled);
    if (culled && state.cull != m_applied.cullMode) {
        glCullFace(state.cull == Cull::Clockwise ? GL_FRONT : GL_BACK);
        m_applied.cullMode = state.cull;
        ++m_counts.stateCalls;
    }
}

void GlRenderDevice::ApplyTexture(int32_t stage, GlSurface* texture) {
    // Making or filling the GL texture binds it on the upload unit.
    const uint32_t name = texture != nullptr ? texture->GetTexture() : 0;
    uint32_t& applied = m_applied.textures[static_cast<size_t>(stage)];
    if (name == applied) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + stage));
    glBindTexture(GL_TEXTURE_2D, name);
    glActiveTexture(kUploadUnit);
    applied = name;
    m_counts.stateCalls += 3;
    ++m_counts.textureBinds;
}

void GlRenderDevice::ApplySampler(int32_t stage, const GlSamplerState& sampler) {
    const auto index = static_cast<size_t>(stage);
    const GLuint name = m_samplers[index];
    GlSamplerState& applied = m_applied.samplers[index];
    const bool all = !m_applied.samplerSet[index];
    if (all || sampler.wrapS != applied.wrapS) {
        glSamplerParameteri(name, GL_TEXTURE_WRAP_S, sampler.wrapS);
        ++m_counts.stateCalls;
    }
    if (all || sampler.wrapT != applied.wrapT) {
        glSamplerParameteri(name, GL_TEXTURE_WRAP_T, sampler.wrapT);
        ++m_counts.stateCalls;
    }
    if (all || sampler.borderColour != applied.borderColour) {
        const uint32_t border = sampler.borderColour;
        const float colour[4] = {Channel(border, 16), Channel(border, 8), Channel(border, 0),
                                 Channel(border, 24)};
        glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, colour);
        ++m_counts.stateCalls;
    }
    if (all || sampler.minFilter != applied.minFilter) {
        glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, sampler.minFilter);
        ++m_counts.stateCalls;
    }
    if (all || sampler.magFilter != applied.magFilter) {
        glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, sampler.magFilter);
        ++m_counts.stateCalls;
    }
    applied = sampler;
    m_applied.samplerSet[index] = true;
}

bool GlRenderDevice::ApplyProgram(const GlDrawState& state) {
    GlProgram* program = m_shaders.Get(state.shader);
    if (program == nullptr) return false;
    if (program->name != m_applied.program) {
        glUseProgram(program->name);
        m_applied.program = program->name;
        ++m_counts.stateCalls;
    }
    const float targetSize[2] = {static_cast<float>(state.target->GetWidth()),
                                 static_cast<float>(state.target->GetHeight())};
    if (!std::equal(targetSize, targetSize + 2, program->sentTargetSize)) {
        glUniform2f(program->targetSize, targetSize[0], targetSize[1]);
        std::copy(targetSize, targetSize + 2, program->sentTargetSize);
        ++m_counts.stateCalls;
    }
    if (program->textureFactor >= 0 && state.textureFactor != program->sentTextureFactor) {
        const uint32_t factor = state.textureFactor;
        glUniform4f(program->textureFactor, Channel(factor, 16), Channel(factor, 8), Channel(factor, 0),
                    Channel(factor, 24));
        program->sentTextureFactor = factor;
        ++m_counts.stateCalls;
    }
    if (program->alphaRef >= 0 && state.alphaRef != program->sentAlphaRef) {
        glUniform1i(program->alphaRef, static_cast<GLint>(state.alphaRef));
        program->sentAlphaRef = state.alphaRef;
        ++m_counts.stateCalls;
    }
    if (program->fogColour >= 0 && state.fogColour != program->sentFogColour) {
        const uint32_t fog = state.fogColour;
        glUniform3f(program->fogColour, Channel(fog, 16), Channel(fog, 8), Channel(fog, 0));
        program->sentFogColour = fog;
        ++m_counts.stateCalls;
    }
    for (int32_t stage = 0; stage < kStageCount; ++stage) {
        const auto index = static_cast<size_t>(stage);
        if (!state.shader.stages[index].keyed) continue;
        const GlKeyState& key = state.keys[index];
        if (program->keysSent[index] && program->sentKeys[index] == key) continue;
        glUniform2uiv(program->keyRange + stage, 1, key.range);
        glUniform4uiv(program->keyShift + stage, 1, key.shift);
        glUniform4uiv(program->keyWidth + stage, 1, key.width);
        program->sentKeys[index] = key;
        program->keysSent[index] = true;
        m_counts.stateCalls += 3;
    }
    return true;
}

void GlRenderDevice::ApplyVertexFormat(uint32_t vertexFormat) {
    if (vertexFormat == m_applied.vertexFormat) return;
    // The pointers are offsets into the vertex stream buffer, which keeps its name when it is renewed.
    const bool twoSets = vertexFormat == VertexFormat::TLVertex2;
    const auto stride = static_cast<GLsizei>(StrideOf(vertexFormat));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(16));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(24));
    if (twoSets) {
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(32));
    } else {
        glDisableVertexAttribArray(4);
        glVertexAttrib2f(4, 0.0f, 0.0f);
    }
    m_applied.vertexFormat = vertexFormat;
    m_counts.stateCalls += 10;
}

GlDrawState GlRenderDevice::CurrentDrawState(uint32_t vertexFormat, uint32_t mode) {
    if (m_stateDirty) {
        m_baseState = BaseDrawState();
        m_stateDirty = false;
    }
    GlDrawState state = m_baseState;
    state.vertexFormat = vertexFormat;
    state.mode = mode;
    if (!m_colourKeyEnabled) return state;
    // Colour keys belong to the textures, which may change them between draws.
    for (size_t stage = 0; stage < state.textures.size(); ++stage) {
        GlSurface* texture = state.textures[stage];
        if (texture == nullptr || !texture->HasColourKey()) continue;
        state.shader.stages[stage].keyed = true;
        GlKeyState& key = state.keys[stage];
        key.range[0] = texture->GetColourKeyLow();
        key.range[1] = texture->GetColourKeyHigh();
        const PixelFormat& format = texture->GetPixelFormat();
        const uint32_t masks[4] = {format.redMask, format.greenMask, format.blueMask, format.alphaMask};
        for (size_t channel = 0; channel < 4; ++channel) {
            const ChannelLayout layout = DescribeChannel(masks[channel]);
            key.shift[channel] = layout.shift;
            key.width[channel] = layout.width;
        }
    }
    return state;
}

GlDrawState GlRenderDevice::BaseDrawState() {
    GlDrawState state;
    state.target = CurrentTarget();
    state.viewport[0] = m_viewport.x;
    state.viewport[1] = m_viewport.y;
    state.viewport[2] = m_viewport.width;
    state.viewport[3] = m_viewport.height;
    state.depthTest = m_states.GetRenderState(RenderState::ZEnable) != 0;
    if (state.depthTest) {
        state.depthFunc = m_states.GetRenderState(RenderState::ZFunc);
        state.depthWrite = m_states.GetRenderState(RenderState::ZWriteEnable) != 0;
        // A test that passes every fragment and writes nothing is left out.
        if (!state.depthWrite && CompareFunction(state.depthFunc) == GL_ALWAYS) {
            state.depthTest = false;
            state.depthFunc = 0;
        }
    }
    state.blend = m_states.GetRenderState(RenderState::AlphaBlendEnable) != 0;
    if (state.blend) {
        state.sourceBlend = m_states.GetRenderState(RenderState::SrcBlend);
        state.destBlend = m_states.GetRenderState(RenderState::DestBlend);
        if (BlendKeepsSource(state.sourceBlend, state.destBlend)) {
            state.blend = false;
            state.sourceBlend = 0;
            state.destBlend = 0;
        }
    }
    state.cull = m_states.GetRenderState(RenderState::CullMode);
    state.textureFactor = m_states.GetRenderState(static_cast<RenderState>(kTextureFactorState));
    if (m_states.GetRenderState(RenderState::AlphaTestEnable) != 0) {
        const uint32_t func = m_states.GetRenderState(RenderState::AlphaFunc);
        // Always, and values outside the comparisons, let every fragment pass.
        if (func >= Compare::Never && func < Compare::Always) {
            state.shader.alphaFunc = func;
            state.alphaRef = m_states.GetRenderState(RenderState::AlphaRef);
        }
        if (AlphaTestOnlyDropsInvisible(state)) {
            state.shader.alphaFunc = 0;
            state.alphaRef = 0;
        }
    }
    state.shader.fog = m_states.GetRenderState(RenderState::FogEnable) != 0;
    if (state.shader.fog) state.fogColour = m_states.GetRenderState(RenderState::FogColor);
    state.shader.clampsLastStage = state.shader.fog || !m_leavesLastClampToGl;
    m_colourKeyEnabled = m_states.GetRenderState(RenderState::ColorKeyEnable) != 0;

    for (int32_t stage = 0; stage < kStageCount; ++stage) {
        const auto index = static_cast<size_t>(stage);
        const uint32_t colourOp = m_states.GetStageState(stage, StageState::ColorOp);
        if (colourOp <= TextureOp::Disable) break;  // a disabled stage ends the chain
        // A stage without a texture passes on what it receives.
        GlSurface* texture = m_textures[index];
        if (texture == nullptr) continue;
        GlStageKey& key = state.shader.stages[index];
        key.runs = true;
        key.secondUv = (m_states.GetStageState(stage, StageState::TexCoordIndex) & 0xFFFF) == 1;
        key.colourOp = colourOp;
        key.colourArg1 = m_states.GetStageState(stage, StageState::ColorArg1);
        key.colourArg2 = m_states.GetStageState(stage, StageState::ColorArg2);
        key.alphaOp = m_states.GetStageState(stage, StageState::AlphaOp);
        key.alphaArg1 = m_states.GetStageState(stage, StageState::AlphaArg1);
        key.alphaArg2 = m_states.GetStageState(stage, StageState::AlphaArg2);
        state.textures[index] = texture;
        GlSamplerState& sampler = state.samplers[index];
        sampler.wrapS = AddressMode(m_states.GetStageState(stage, StageState::AddressU));
        sampler.wrapT = AddressMode(m_states.GetStageState(stage, StageState::AddressV));
        sampler.borderColour = m_states.GetStageState(stage, StageState::BorderColor);
        sampler.minFilter =
            MinFilter(m_states.GetStageState(stage, StageState::MinFilter),
                      m_states.GetStageState(stage, StageState::MipFilter), texture->GetMipLevelCount() > 1);
        sampler.magFilter = m_states.GetStageState(stage, StageState::MagFilter) >= TextureFilter::Linear
                                ? GL_LINEAR
                                : GL_NEAREST;
    }
    return state;
}

bool GlRenderDevice::Draw(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                          int32_t vertexCount, const uint16_t* indices, int32_t indexCount) {
    GLenum mode = GL_TRIANGLES;
    const int32_t drawCount = indices != nullptr ? indexCount : vertexCount;
    if (vertices == nullptr || vertexCount < 1 || !PrimitiveMode(type, drawCount, mode)) return false;
    if (vertexFormat != VertexFormat::TLVertex && vertexFormat != VertexFormat::TLVertex2) return false;
    if (indices != nullptr) {
        // Outside data: an index past the vertices would read beyond them.
        for (int32_t i = 0; i < indexCount; ++i) {
            if (indices[i] >= vertexCount) return false;
        }
    }
    DeleteDeadObjects();
    GlDrawState state = CurrentDrawState(vertexFormat, CollectedMode(type));
    const size_t stride = StrideOf(vertexFormat);
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    uint32_t diffuse = 0;
    state.shader.flatDiffuse = DiffuseIsUniform(bytes, vertexCount, stride, diffuse);
    if (state.shader.flatDiffuse && diffuse == 0xFFFFFFFFu) {
        for (GlStageKey& stage : state.shader.stages) {
            if (!stage.runs) continue;
            SelectInPlaceOfWhiteProduct(stage.colourOp, stage.colourArg1, stage.colourArg2);
            SelectInPlaceOfWhiteProduct(stage.alphaOp, stage.alphaArg1, stage.alphaArg2);
        }
    }
    // Primitives that would change no pixel and no depth are left out; the
    // indices kept wait in m_drawIndices until the batch is known.
    const bool dropsClear = m_dropsClearPrimitives && ZeroDiffuseAlphaKeepsTarget(state);
    if (dropsClear) {
        m_drawIndices.clear();
        AppendIndices(type, indices, drawCount, 0, m_drawIndices);
        DropPrimitivesWithoutDiffuseAlpha(bytes, stride, CornersOf(state.mode), m_drawIndices);
        if (m_drawIndices.empty()) return true;
    }
    const GlScreenBox box = ScreenBoxOf(bytes, vertexCount, stride);
    if (state.depthTest && state.target == m_backBuffer.get()) NoteDepthUse(box, false);
    GlBatch& batch = m_queue.BatchFor(state, box);
    const auto base = static_cast<uint32_t>(batch.vertices.size() / stride);
    batch.vertices.insert(batch.vertices.end(), bytes, bytes + static_cast<size_t>(vertexCount) * stride);
    if (dropsClear) {
        for (const uint32_t index : m_drawIndices) batch.indices.push_back(base + index);
    } else {
        AppendIndices(type, indices, drawCount, base, batch.indices);
    }
    state.target->MarkGpuNewer();
    return true;
}

void GlRenderDevice::FlushDraws() {
    // A surface touched while the draws go out finds nothing more to send.
    if (m_queue.Empty() || m_flushing) return;
    m_flushing = true;
    {
        // Surfaces destroyed on another thread since the draws were collected.
        std::lock_guard lock(m_shared->mutex);
        for (size_t index = 0; index < m_queue.GetBatchCount(); ++index) {
            GlDrawState& state = m_queue.GetBatch(index).state;
            for (const void* dead : m_shared->deadSurfaces) {
                if (state.target == dead) state.target = nullptr;
                for (GlSurface*& texture : state.textures) {
                    if (texture == dead) texture = nullptr;
                }
            }
        }
    }
    FindCoveredPixels();
    if (FlushStartsFreshBackBuffer()) {
        SendFrameStart();
    } else {
        SendPendingClear();
        GiveCoveredPixelsNearDepth();
        for (size_t index = 0; index < m_queue.GetBatchCount(); ++index) SendBatch(index);
    }
    m_queue.Clear();
    m_flushing = false;
}

bool GlRenderDevice::FlushStartsFreshBackBuffer() {
    const bool fresh = m_putsBackFrameStarts && m_freshlyCleared &&
                       m_queue.GetBatch(0).state.target == m_backBuffer.get() &&
                       m_backBuffer->GetTopLevelWriteCount() == m_backBufferWritesAtClear;
    m_freshlyCleared = false;
    return fresh;
}

void GlRenderDevice::SendFrameStart() {
    m_clearedStart.inWindow = m_backBuffer->IsInWindow();
    m_clearedStart.nearDepthBoxes = m_coverBoxes;
    const size_t count = m_queue.GetBatchCount();
    const GlStartPlan plan = m_startCopy.Plan(m_clearedStart, m_queue, {0, 0, m_width, m_height});
    if (plan.restored > 0) {
        // The copy holds every pixel, depth and stencil after the clear and
        // the batches it stands for: the clear is left out.
        m_clearPending = false;
        PutBackStartCopy();
    } else {
        SendPendingClear();
        GiveCoveredPixelsNearDepth();
    }
    for (size_t index = plan.restored; index < count; ++index) {
        if (index == plan.copyAfter) TakeStartCopy(index);
        SendBatch(index);
    }
    if (plan.copyAfter == count) TakeStartCopy(count);
    m_startCopy.Remember(m_queue);
}

uint32_t GlRenderDevice::BackBufferFramebuffer() {
    return m_backBuffer->IsInWindow() ? 0 : m_backBuffer->GetFramebuffer(true, m_stencil);
}

// The write masks are opened for the copies, so that every channel travels.
void GlRenderDevice::TakeStartCopy(size_t batches) {
    SetColourMask(true);
    SetDepthWrite(true);
    m_startCopy.Take(BackBufferFramebuffer(), m_width, m_height, m_queue, batches);
    m_applied.framebuffer = ~0u;
}

void GlRenderDevice::PutBackStartCopy() {
    // The copy goes into the back buffer: the frame before it shows first.
    ShowPresentedFrame();
    SetColourMask(true);
    SetDepthWrite(true);
    m_startCopy.PutBack(BackBufferFramebuffer());
    m_applied.framebuffer = ~0u;
    ++m_counts.restoredStarts;
}

// A draw that tests depth after the opaque one would see the near depth in
// place of the one written before, so a box is kept only where none does;
// the draws before it lose only pixels that the opaque draw then sets.
void GlRenderDevice::FindCoveredPixels() {
    m_coverBoxes.clear();
    m_coverOwners.clear();
    if (!m_hidesCoveredDraws) {
        m_coveredTriangles.Find(m_queue, m_coverBoxes, m_coverOwners, m_backBuffer.get());
        return;
    }
    const size_t count = m_queue.GetBatchCount();
    const GlScreenBox everything = GlScreenBox::Everything();
    size_t firstTested = 0;
    while (firstTested < count && !TestsDepthIn(firstTested, firstTested + 1, everything)) ++firstTested;
    m_opaqueCover.Clear();
    for (size_t index = firstTested + 1; index < count; ++index) {
        m_opaqueCover.AddBatch(m_queue.GetBatch(index), index, m_backBuffer.get());
    }
    m_opaqueCover.FindBoxes(m_coverBoxes, m_coverOwners);
    size_t kept = 0;
    for (size_t at = 0; at < m_coverBoxes.size(); ++at) {
        const GlScreenBox box = m_coverBoxes[at];
        const size_t owner = m_coverOwners[at];
        if (!TestsDepthIn(firstTested, owner, box) || TestsDepthIn(owner + 1, count, box)) continue;
        m_coverBoxes[kept] = box;
        m_coverOwners[kept] = owner;
        ++kept;
    }
    m_coverBoxes.resize(kept);
    m_coverOwners.resize(kept);
    KeepLargestCoverBoxes();
    m_coveredTriangles.Find(m_queue, m_coverBoxes, m_coverOwners, m_backBuffer.get());
    m_counts.coveredBoxes += m_coverBoxes.size();
    m_nearDepthBoxes.insert(m_nearDepthBoxes.end(), m_coverBoxes.begin(), m_coverBoxes.end());
}

void GlRenderDevice::KeepLargestCoverBoxes() {
    while (m_coverBoxes.size() > kCoverBoxesAFlush) {
        const auto smallest =
            std::min_element(m_coverBoxes.begin(), m_coverBoxes.end(),
                             [](const GlScreenBox& a, const GlScreenBox& b) { return a.Area() < b.Area(); });
        const std::ptrdiff_t at = smallest - m_coverBoxes.begin();
        m_coverBoxes.erase(smallest);
        m_coverOwners.erase(m_coverOwners.begin() + at);
    }
}

void GlRenderDevice::GiveCoveredPixelsNearDepth() {
    if (m_coverBoxes.empty()) return;
    GlSurface* target = m_backBuffer.get();
    BindTarget(target);
    SetDepthWrite(true);
    glClearDepth(0.0);
    for (const GlScreenBox& box : m_coverBoxes) {
        SetScissor(SurfaceRect{box.left, box.top, box.right, box.bottom}, *target);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

bool GlRenderDevice::TestsDepthIn(size_t first, size_t end, const GlScreenBox& box) {
    for (size_t index = first; index < end; ++index) {
        const GlBatch& batch = m_queue.GetBatch(index);
        if (batch.state.depthTest && batch.state.target == m_backBuffer.get() && batch.Touches(box)) return true;
    }
    return false;
}

void GlRenderDevice::NoteDepthUse(const GlScreenBox& box, bool cleared) {
    if (m_nearDepthBoxes.empty()) return;
    if (cleared) {
        const auto inside = [&box](const GlScreenBox& near) {
            return near.left >= box.left && near.top >= box.top && near.right <= box.right &&
                   near.bottom <= box.bottom;
        };
        m_nearDepthBoxes.erase(std::remove_if(m_nearDepthBoxes.begin(), m_nearDepthBoxes.end(), inside),
                               m_nearDepthBoxes.end());
        return;
    }
    const bool tested = std::any_of(m_nearDepthBoxes.begin(), m_nearDepthBoxes.end(),
                                    [&box](const GlScreenBox& near) { return near.Overlaps(box); });
    if (!tested) return;
    m_hidesCoveredDraws = false;
    m_nearDepthBoxes.clear();
}

bool GlRenderDevice::CutToVisiblePixels(const GlBatch& batch, SurfaceRect& scissor) {
    GlScreenBox visible;
    if (!m_cutsClearTexels || !FindVisibleBox(batch, m_backBuffer.get(), visible)) return true;
    const GlScreenBox drawn =
        GlScreenBox{scissor.left, scissor.top, scissor.right, scissor.bottom}.Intersection(batch.bounds);
    const GlScreenBox cut = drawn.Intersection(visible);
    const int64_t kept = cut.Area();
    m_counts.clearPixelsCut += static_cast<uint64_t>(drawn.Area() - kept);
    if (kept == 0) return false;
    scissor = {cut.left, cut.top, cut.right, cut.bottom};
    return true;
}

void GlRenderDevice::SendBatch(size_t batchIndex) {
    GlBatch& batch = m_queue.GetBatch(batchIndex);
    const GlDrawState& state = batch.state;
    if (state.target == nullptr || batch.indices.empty()) return;
    SurfaceRect scissor{state.viewport[0], state.viewport[1], state.viewport[0] + state.viewport[2],
                        state.viewport[1] + state.viewport[3]};
    if (!CutToVisiblePixels(batch, scissor)) return;
    BindTarget(state.target);
    ApplyFixedFunctionStates(state);
    SetScissor(scissor, *state.target);
    if (!ApplyProgram(state)) return;
    for (int32_t stage = 0; stage < kStageCount; ++stage) {
        GlSurface* texture = state.textures[static_cast<size_t>(stage)];
        ApplyTexture(stage, texture);
        if (texture == nullptr) continue;
        const auto index = static_cast<size_t>(stage);
        ApplySampler(
            stage, BatchSampler(state.samplers[index], batch, state.shader.stages[index].secondUv, *texture));
    }
    ApplyVertexFormat(state.vertexFormat);
    const std::vector<uint32_t>& indices = m_coveredTriangles.KeptIndices(batch, batchIndex, m_backBuffer.get());
    if (indices.empty()) return;
    const size_t stride = StrideOf(state.vertexFormat);
    const size_t vertexOffset = m_vertexStream.Write(batch.vertices.data(), batch.vertices.size(), stride);
    const size_t indexOffset =
        m_indexStream.Write(indices.data(), indices.size() * sizeof(uint32_t), sizeof(uint32_t));
    glDrawElementsBaseVertex(static_cast<GLenum>(state.mode), static_cast<GLsizei>(indices.size()),
                             GL_UNSIGNED_INT, reinterpret_cast<const void*>(indexOffset),
                             static_cast<GLint>(vertexOffset / stride));
    ++m_counts.draws;
}

bool GlRenderDevice::DrawPrimitive(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                   int32_t vertexCount) {
    return Draw(type, vertexFormat, vertices, vertexCount, nullptr, 0);
}

bool GlRenderDevice::DrawIndexedPrimitive(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                          int32_t vertexCount, const uint16_t* indices, int32_t indexCount) {
    if (indices == nullptr) return false;
    return Draw(type, vertexFormat, vertices, vertexCount, indices, indexCount);
}

void GlRenderDevice::ReportCallCountsEvery(uint32_t frames) {
    m_reportFrames = frames;
    m_reported = m_counts;
}

// The counts of the last m_reportFrames frames, a frame's share.
void GlRenderDevice::ReportCallCounts() {
    if (m_reportFrames == 0 || m_counts.presents - m_reported.presents < m_reportFrames) return;
    const double frames = static_cast<double>(m_counts.presents - m_reported.presents);
    std::fprintf(
        stderr,
        "morvania: GL calls over %.0f frames: %.1f draws, %.1f state calls, %.1f texture binds, %.2f starts "
        "put back, %.0f clear pixels cut a frame\n",
        frames, static_cast<double>(m_counts.draws - m_reported.draws) / frames,
        static_cast<double>(m_counts.stateCalls - m_reported.stateCalls) / frames,
        static_cast<double>(m_counts.textureBinds - m_reported.textureBinds) / frames,
        static_cast<double>(m_counts.restoredStarts - m_reported.restoredStarts) / frames,
        static_cast<double>(m_counts.clearPixelsCut - m_reported.clearPixelsCut) / frames);
    m_reported = m_counts;
}

bool GlRenderDevice::Present() {
    const bool sent = PresentShownLater();
    ShowPresentedFrame();
    return sent;
}

bool GlRenderDevice::PresentShownLater() {
    // A frame that left the back buffer alone left the one before it
    // unswapped: that one shows first.
    ShowPresentedFrame();
    FlushDraws();
    SendPendingClear();
    ++m_counts.presents;
    ReportCallCounts();
    DeleteDeadObjects();
    // A window that no longer has the back buffer's size gets the picture
    // copied (and scaled) from a back buffer of its own from now on.
    if (m_backBuffer->IsInWindow() && !WindowHasBackBufferSize()) {
        m_backBuffer->MoveOutOfWindow();
        m_applied.framebuffer = ~0u;
    }
    m_backBuffer->UploadChanges();
    // A hidden window (the one a run without a display draws into) shows
    // nothing, so the copy to it is left out: with a software rasteriser it
    // is most of an idle frame's work.
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN) != 0) return true;
    if (m_backBuffer->IsInWindow()) {
        SwapLater();
        return glGetError() == GL_NO_ERROR;
    }
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    if (drawableWidth < 1 || drawableHeight < 1) return false;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_backBuffer->GetFramebuffer(true, m_stencil));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The back buffer's rows are top-down, the window's bottom-up.
    const bool sameSize = drawableWidth == m_width && drawableHeight == m_height;
    glBlitFramebuffer(0, 0, m_width, m_height, 0, drawableHeight, drawableWidth, 0, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    SwapLater();
    glEnable(GL_SCISSOR_TEST);
    m_applied.framebuffer = ~0u;
    return glGetError() == GL_NO_ERROR;
}

// The frame goes to the rasteriser now; its swap waits for ShowPresentedFrame.
void GlRenderDevice::SwapLater() {
    m_presentedFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    m_swapPending = true;
}

void GlRenderDevice::ShowPresentedFrame() {
    if (!m_swapPending) return;
    m_swapPending = false;
    glDeleteSync(static_cast<GLsync>(m_presentedFence));
    m_presentedFence = nullptr;
    SDL_GL_SwapWindow(m_window);
}

void GlRenderDevice::ShowPresentedFrameIfDoneWithin(double milliseconds) {
    if (!m_swapPending || m_presentedFence == nullptr) return;
    const auto nanoseconds = static_cast<GLuint64>(std::max(milliseconds, 0.0) * 1e6);
    const GLenum waited = glClientWaitSync(static_cast<GLsync>(m_presentedFence), 0, nanoseconds);
    if (waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED) ShowPresentedFrame();
}

void GlRenderDevice::EvictManagedTextures() {
    FlushDraws();
    DeleteDeadObjects();
    {
        std::lock_guard lock(m_shared->mutex);
        for (GlSurface* texture : m_shared->textures) {
            if (texture != m_textures[0] && texture != m_textures[1]) texture->Evict();
        }
    }
    m_applied.textures = {~0u, ~0u};
}

}  // namespace platform
