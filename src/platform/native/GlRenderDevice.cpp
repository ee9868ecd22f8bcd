#include "platform/native/GlRenderDevice.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/PixelFormats.h"
#include "platform/native/GlShaderSource.h"
#include "platform/native/GlSurface.h"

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

GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Uniform locations of the shader program.
struct GlRenderDevice::Uniforms {
    GLint targetSize = -1;
    GLint hasTexture = -1;
    GLint colourOp = -1;
    GLint colourArg1 = -1;
    GLint colourArg2 = -1;
    GLint alphaOp = -1;
    GLint alphaArg1 = -1;
    GLint alphaArg2 = -1;
    GLint texCoordIndex = -1;
    GLint colourKey = -1;
    GLint keyRange = -1;
    GLint keyShift = -1;
    GLint keyWidth = -1;
    GLint textureFactor = -1;
    GLint alphaTest = -1;
    GLint alphaFunc = -1;
    GLint alphaRef = -1;
    GLint fog = -1;
    GLint fogColour = -1;
};

GlRenderDevice::GlRenderDevice(SDL_Window* window, void* glContext, bool ownsWindow)
    : m_window(window),
      m_context(glContext),
      m_ownsWindow(ownsWindow),
      m_shared(std::make_shared<GlSharedState>()),
      m_uniforms(std::make_unique<Uniforms>()) {
    m_shared->deviceThread = std::this_thread::get_id();
    m_shared->device = this;
    m_textureFormats = {kFormatArgb1555, kFormatArgb4444, kFormatArgb8888, kFormatRgb565};
}

GlRenderDevice::~GlRenderDevice() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->device = nullptr;  // surfaces that outlive the device leave GL alone
    }
    m_backBuffer.reset();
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

    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kGlVertexShaderSource, error);
    if (vertexShader == 0) return false;
    const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, kGlFragmentShaderSource, error);
    if (fragmentShader == 0) {
        glDeleteShader(vertexShader);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertexShader);
    glAttachShader(m_program, fragmentShader);
    glLinkProgram(m_program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        error = "shader link failed";
        return false;
    }
    glUseProgram(m_program);
    Uniforms& u = *m_uniforms;
    u.targetSize = glGetUniformLocation(m_program, "uTargetSize");
    u.hasTexture = glGetUniformLocation(m_program, "uHasTexture");
    u.colourOp = glGetUniformLocation(m_program, "uColourOp");
    u.colourArg1 = glGetUniformLocation(m_program, "uColourArg1");
    u.colourArg2 = glGetUniformLocation(m_program, "uColourArg2");
    u.alphaOp = glGetUniformLocation(m_program, "uAlphaOp");
    u.alphaArg1 = glGetUniformLocation(m_program, "uAlphaArg1");
    u.alphaArg2 = glGetUniformLocation(m_program, "uAlphaArg2");
    u.texCoordIndex = glGetUniformLocation(m_program, "uTexCoordIndex");
    u.colourKey = glGetUniformLocation(m_program, "uColourKey");
    u.keyRange = glGetUniformLocation(m_program, "uKeyRange");
    u.keyShift = glGetUniformLocation(m_program, "uKeyShift");
    u.keyWidth = glGetUniformLocation(m_program, "uKeyWidth");
    u.textureFactor = glGetUniformLocation(m_program, "uTextureFactor");
    u.alphaTest = glGetUniformLocation(m_program, "uAlphaTest");
    u.alphaFunc = glGetUniformLocation(m_program, "uAlphaFunc");
    u.alphaRef = glGetUniformLocation(m_program, "uAlphaRef");
    u.fog = glGetUniformLocation(m_program, "uFog");
    u.fogColour = glGetUniformLocation(m_program, "uFogColour");
    glUniform1i(glGetUniformLocation(m_program, "uTexture0"), 0);
    glUniform1i(glGetUniformLocation(m_program, "uTexture1"), 1);

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glGenSamplers(2, m_samplers.data());
    glEnable(GL_DEPTH_CLAMP);  // transformed vertices are not clipped in depth

    m_backBuffer = std::make_unique<GlSurface>(m_shared, width, height, kFormatXrgb8888,
                                               SurfaceKind::BackBuffer, 1, true);
    if (m_backBuffer->GetFramebuffer(true, stencil) == 0) {
        error = "the back buffer could not be made";
        return false;
    }
    m_viewport = {0, 0, width, height, 0.0f, 1.0f};
    return glGetError() == GL_NO_ERROR || (error = "GL error while opening", false);
}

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
}

GlSurface* GlRenderDevice::CurrentTarget() {
    return m_renderTarget != nullptr ? m_renderTarget : m_backBuffer.get();
}

bool GlRenderDevice::SetRenderTarget(Surface* texture) {
    DeleteDeadObjects();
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
    if (surface->GetFramebuffer(false, false) == 0) return false;
    m_renderTarget = surface;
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
    return true;
}

void GlRenderDevice::SetRenderState(RenderState state, uint32_t value) {
    m_states.SetRenderState(state, value);
}

uint32_t GlRenderDevice::GetRenderState(RenderState state) const { return m_states.GetRenderState(state); }

void GlRenderDevice::SetTextureStageState(int32_t stage, StageState state, uint32_t value) {
    m_states.SetStageState(stage, state, value);
}

uint32_t GlRenderDevice::GetTextureStageState(int32_t stage, StageState state) const {
    return m_states.GetStageState(stage, state);
}

void GlRenderDevice::SetTexture(int32_t stage, Surface* texture) {
    if (stage < 0 || stage >= kStageCount) return;
    DeleteDeadObjects();
    auto* surface = dynamic_cast<GlSurface*>(texture);
    if (surface != nullptr && (!surface->IsTexture() || surface->GetLevelIndex() != 0)) surface = nullptr;
    m_textures[static_cast<size_t>(stage)] = surface;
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
    // The scene's drawing goes to the GL at once: a software rasteriser then
    // draws it while the next scene is built, and holds one scene at a time.
    glFlush();
    return true;
}

void GlRenderDevice::BindTarget() {
    DeleteDeadObjects();
    GlSurface* target = CurrentTarget();
    target->UploadChanges();
    glBindFramebuffer(GL_FRAMEBUFFER, target->GetFramebuffer(target == m_backBuffer.get(), m_stencil));
    glViewport(0, 0, target->GetWidth(), target->GetHeight());
    // The back buffer has no alpha: keep its alpha at 1 for blends that read it.
    const bool keepAlpha = target->GetPixelFormat().alphaMask == 0;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, keepAlpha ? GL_FALSE : GL_TRUE);
}

void GlRenderDevice::ApplyScissor(const SurfaceRect& rect) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.left, rect.top, rect.Width(), rect.Height());
}

bool GlRenderDevice::Clear(const SurfaceRect* rect, uint32_t flags, uint32_t colour, float z,
                           uint32_t stencil) {
    BindTarget();
    GlSurface* target = CurrentTarget();
    SurfaceRect area{m_viewport.x, m_viewport.y, m_viewport.x + m_viewport.width,
                     m_viewport.y + m_viewport.height};
    if (rect != nullptr) {
        area = {std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, target->GetWidth()),
                std::min(rect->bottom, target->GetHeight())};
        if (area.Width() <= 0 || area.Height() <= 0) return true;
    }
    ApplyScissor(area);
    GLbitfield mask = 0;
    if ((flags & ClearFlags::Target) != 0) {
        const bool keepAlpha = target->GetPixelFormat().alphaMask == 0;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(Channel(colour, 16), Channel(colour, 8), Channel(colour, 0),
                     keepAlpha ? 1.0f : Channel(colour, 24));
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & ClearFlags::ZBuffer) != 0) {
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & ClearFlags::Stencil) != 0 && m_stencil) {
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
    target->MarkGpuNewer();
    return true;
}

void GlRenderDevice::ApplyFixedFunctionStates() {
    if (m_states.GetRenderState(RenderState::ZEnable) != 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareFunction(m_states.GetRenderState(RenderState::ZFunc)));
        glDepthMask(m_states.GetRenderState(RenderState::ZWriteEnable) != 0 ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (m_states.GetRenderState(RenderState::AlphaBlendEnable) != 0) {
        glEnable(GL_BLEND);
        const uint32_t source = m_states.GetRenderState(RenderState::SrcBlend);
        if (source == Blend::BothSrcAlpha) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else if (source == Blend::BothInvSrcAlpha) {
            glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
        } else {
            glBlendFunc(BlendFactor(source), BlendFactor(m_states.GetRenderState(RenderState::DestBlend)));
        }
    } else {
        glDisable(GL_BLEND);
    }
    // Clockwise on the screen (y down) is counter-clockwise in GL's terms,
    // which are front faces: rows are stored top-down.
    const uint32_t cull = m_states.GetRenderState(RenderState::CullMode);
    if (cull == Cull::Clockwise || cull == Cull::CounterClockwise) {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(cull == Cull::Clockwise ? GL_FRONT : GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void GlRenderDevice::ApplyStage(int32_t stage) {
    const Uniforms& u = *m_uniforms;
    const GLint colourOp = static_cast<GLint>(m_states.GetStageState(stage, StageState::ColorOp));
    const bool enabled = colourOp > static_cast<GLint>(TextureOp::Disable);
    GlSurface* texture = enabled ? m_textures[static_cast<size_t>(stage)] : nullptr;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + stage));
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->GetTexture() : 0);
    const GLuint sampler = m_samplers[static_cast<size_t>(stage)];
    glBindSampler(static_cast<GLuint>(stage), sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S,
                        AddressMode(m_states.GetStageState(stage, StageState::AddressU)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T,
                        AddressMode(m_states.GetStageState(stage, StageState::AddressV)));
    const uint32_t border = m_states.GetStageState(stage, StageState::BorderColor);
    const float borderColour[4] = {Channel(border, 16), Channel(border, 8), Channel(border, 0),
                                   Channel(border, 24)};
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, borderColour);
    const bool hasMips = texture != nullptr && texture->GetMipLevelCount() > 1;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        MinFilter(m_states.GetStageState(stage, StageState::MinFilter),
                                  m_states.GetStageState(stage, StageState::MipFilter), hasMips));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        m_states.GetStageState(stage, StageState::MagFilter) >= TextureFilter::Linear
                            ? GL_LINEAR
                            : GL_NEAREST);

    const bool keyed = texture != nullptr && texture->HasColourKey() &&
                       m_states.GetRenderState(RenderState::ColorKeyEnable) != 0;
    GLuint keyRange[2] = {0, 0};
    GLuint keyShift[4] = {0, 0, 0, 0};
    GLuint keyWidth[4] = {0, 0, 0, 0};
    if (keyed) {
        keyRange[0] = texture->GetColourKeyLow();
        keyRange[1] = texture->GetColourKeyHigh();
        const PixelFormat& format = texture->GetPixelFormat();
        const uint32_t masks[4] = {format.redMask, format.greenMask, format.blueMask, format.alphaMask};
        for (int channel = 0; channel < 4; ++channel) {
            const ChannelLayout layout = DescribeChannel(masks[channel]);
            keyShift[channel] = layout.shift;
            keyWidth[channel] = layout.width;
        }
    }
    const uint32_t texCoordIndex = m_states.GetStageState(stage, StageState::TexCoordIndex) & 0xFFFF;
    glUniform1i(u.hasTexture + stage, texture != nullptr ? 1 : 0);
    glUniform1i(u.colourOp + stage, colourOp);
    glUniform1i(u.colourArg1 + stage,
                static_cast<GLint>(m_states.GetStageState(stage, StageState::ColorArg1)));
    glUniform1i(u.colourArg2 + stage,
                static_cast<GLint>(m_states.GetStageState(stage, StageState::ColorArg2)));
    glUniform1i(u.alphaOp + stage, static_cast<GLint>(m_states.GetStageState(stage, StageState::AlphaOp)));
    glUniform1i(u.alphaArg1 + stage,
                static_cast<GLint>(m_states.GetStageState(stage, StageState::AlphaArg1)));
    glUniform1i(u.alphaArg2 + stage,
                static_cast<GLint>(m_states.GetStageState(stage, StageState::AlphaArg2)));
    glUniform1i(u.texCoordIndex + stage, texCoordIndex == 1 ? 1 : 0);
    glUniform1i(u.colourKey + stage, keyed ? 1 : 0);
    glUniform2uiv(u.keyRange + stage, 1, keyRange);
    glUniform4uiv(u.keyShift + stage, 1, keyShift);
    glUniform4uiv(u.keyWidth + stage, 1, keyWidth);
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
    BindTarget();
    glUseProgram(m_program);
    glBindVertexArray(m_vertexArray);
    ApplyFixedFunctionStates();
    const SurfaceRect viewport{m_viewport.x, m_viewport.y, m_viewport.x + m_viewport.width,
                               m_viewport.y + m_viewport.height};
    ApplyScissor(viewport);

    ApplyStage(1);
    ApplyStage(0);

    const Uniforms& u = *m_uniforms;
    GlSurface* target = CurrentTarget();
    glUniform2f(u.targetSize, static_cast<float>(target->GetWidth()),
                static_cast<float>(target->GetHeight()));
    const uint32_t factor = m_states.GetRenderState(static_cast<RenderState>(kTextureFactorState));
    glUniform4f(u.textureFactor, Channel(factor, 16), Channel(factor, 8), Channel(factor, 0),
                Channel(factor, 24));
    glUniform1i(u.alphaTest, m_states.GetRenderState(RenderState::AlphaTestEnable) != 0 ? 1 : 0);
    glUniform1i(u.alphaFunc, static_cast<GLint>(m_states.GetRenderState(RenderState::AlphaFunc)));
    glUniform1i(u.alphaRef, static_cast<GLint>(m_states.GetRenderState(RenderState::AlphaRef)));
    glUniform1i(u.fog, m_states.GetRenderState(RenderState::FogEnable) != 0 ? 1 : 0);
    const uint32_t fogColour = m_states.GetRenderState(RenderState::FogColor);
    glUniform3f(u.fogColour, Channel(fogColour, 16), Channel(fogColour, 8), Channel(fogColour, 0));

    const bool twoSets = vertexFormat == VertexFormat::TLVertex2;
    const GLsizei stride = twoSets ? 40 : 32;
    const size_t bytes = static_cast<size_t>(vertexCount) * static_cast<size_t>(stride);
    // A new store of exactly the draw's bytes: the previous one may still be
    // in use by the GPU, and a store larger than the draw would be filled
    // (with zeros, by a software rasteriser) for nothing.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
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

    if (indices != nullptr) {
        const size_t indexBytes = static_cast<size_t>(indexCount) * sizeof(uint16_t);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices, GL_STREAM_DRAW);
        glDrawElements(mode, indexCount, GL_UNSIGNED_SHORT, nullptr);
    } else {
        glDrawArrays(mode, 0, vertexCount);
    }
    target->MarkGpuNewer();
    return true;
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

bool GlRenderDevice::Present() {
    DeleteDeadObjects();
    m_backBuffer->UploadChanges();
    // A hidden window (the one a run without a display draws into) shows
    // nothing, so the copy to it is left out: with a software rasteriser it
    // is most of an idle frame's work.
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN) != 0) return true;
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
    SDL_GL_SwapWindow(m_window);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderDevice::EvictManagedTextures() {
    DeleteDeadObjects();
    std::lock_guard lock(m_shared->mutex);
    for (GlSurface* texture : m_shared->textures) {
        if (texture != m_textures[0] && texture != m_textures[1]) texture->Evict();
    }
}

}  // namespace platform
