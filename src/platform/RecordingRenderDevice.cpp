/*
 * Stands in for a graphics device by checking calls, keeping their state and noting them, without
 * rasterizing any primitives. While tracing is on, calls add text lines through Trace, accepted
 * draws are copied by Record, and CPU writes to textures arrive through RecordedTexture; with
 * tracing off the checks and state changes still happen. Only Clear puts pixels into the current
 * target. The shared mutex guards the trace, the texture writes, the texture ids and the injected
 * texture failure, while the draws and the remaining state have no lock. The factory at the end
 * opens such devices or refuses to, as it was set up.
 */
#include "platform/RecordingRenderDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "platform/PixelFormats.h"

namespace platform {

namespace {

// A texture made by a recording device, carrying the id the trace shows.
// Final, so that its exact type tells a surface is one (binding a texture
// asks it for every draw; a cast would cost more than the rest of the call).
class RecordedTexture final : public SoftwareSurface {
public:
    // The device is kept as a plain pointer and called on CPU writes, so it must outlive the
    // writes to its textures.
    RecordedTexture(RecordingRenderDevice& owner, int32_t id, const TextureDesc& desc)
        : SoftwareSurface(desc.width, desc.height, desc.format, SurfaceKind::Texture, desc.mipLevels,
                          desc.renderTarget),
          m_owner(&owner),
          m_id(id) {}

    const RecordingRenderDevice* GetOwner() const { return m_owner; }
    int32_t GetId() const { return m_id; }

protected:
    // Called by the base class with the mip level and the area that changed; this is how texture
    // uploads get into the device's list of writes.
    void CpuPixelsChanged(int32_t level, const SurfaceRect& rect) override {
        m_owner->RecordTextureWrite({m_id, level, rect});
    }

private:
    RecordingRenderDevice* m_owner;
    int32_t m_id;
};

// Without padding: 255 gives 0xFF. The longest result, 0x and eight digits, fits the buffer with
// its terminator.
std::string HexUpper(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", value);
    return text;
}

// Padded to eight lower-case digits, so that the alpha digits always show: 255 gives 0x000000ff.
std::string HexColour(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08x", value);
    return text;
}

std::string TransformName(TransformKind kind) {
    switch (kind) {
        case TransformKind::World:
            return "World";
        case TransformKind::View:
            return "View";
        case TransformKind::Projection:
            return "Projection";
    }
    // Reached only for a value that is none of the enumerators.
    return "?";
}

// The most vertices MinimumVertices asks for.
constexpr int32_t kMostMinimumVertices = 3;

// No result may exceed kMostMinimumVertices: DrawAllowed skips this function for counts that reach
// the constant, so a type needing more would be let through with too few vertices.
int32_t MinimumVertices(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::PointList:
            return 1;
        case PrimitiveType::LineList:
        case PrimitiveType::LineStrip:
            return 2;
        case PrimitiveType::TriangleList:
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan:
            return 3;
    }
    return 1;
}

// Bytes per vertex, or 0 for a format the device does not know. DrawAllowed refuses a draw on 0,
// so Record can rely on a real size when it works out how much to copy.
int32_t VertexSize(uint32_t vertexFormat) {
    if (vertexFormat == VertexFormat::TLVertex) return 32;
    if (vertexFormat == VertexFormat::TLVertex2) return 40;
    return 0;
}

std::string FailedSuffix(bool ok) { return ok ? "" : " failed"; }

}  // namespace

// Takes a callable rather than a finished string, so that the text is built only when tracing is
// on. It locks the shared mutex itself, so callers must have released that mutex first.
template <typename Format>
void RecordingRenderDevice::Trace(const Format& format) {
    if (!m_tracing.load(std::memory_order_relaxed)) return;
    std::string line = format();
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    // Tracing is checked again under the lock because SetTracing changes it under the same lock:
    // once SetTracing(false) has returned, no line that was still being built can slip into the
    // trace.
    if (m_tracing) m_trace.push_back(std::move(line));
}

RecordingRenderDevice::RecordingRenderDevice(int32_t width, int32_t height, const PixelFormat& screenFormat)
    : m_screenFormat(screenFormat),
      m_backBuffer(width, height, screenFormat, SurfaceKind::BackBuffer),
      m_caps(CapableCaps()),
      m_textureFormats(DefaultTextureFormats()) {
    // The viewport starts out covering the whole back buffer, the same area that
    // SetRenderTarget(nullptr) restores.
    m_viewport.width = m_backBuffer.GetWidth();
    m_viewport.height = m_backBuffer.GetHeight();
}

RecordingRenderDevice::~RecordingRenderDevice() = default;

// Of these values the device itself applies only the four size limits, in CreateTexture: a width
// of 2048 passes and 2049 is refused. The others are just reported to whoever asks for the caps.
DeviceCaps RecordingRenderDevice::CapableCaps() {
    DeviceCaps caps;
    caps.minTextureWidth = 1;
    caps.minTextureHeight = 1;
    caps.maxTextureWidth = 2048;
    caps.maxTextureHeight = 2048;
    caps.maxTextureAspectRatio = 0;
    caps.maxTextureBlendStages = 8;
    caps.maxSimultaneousTextures = 2;
    caps.textureOpCaps = Caps::TextureOpModulateAlphaAddColor;
    caps.triangleRasterCaps = Caps::RasterFogVertex;
    caps.textureFilterCaps = Caps::FilterLinearMipLinear;
    return caps;
}

std::vector<PixelFormat> RecordingRenderDevice::DefaultTextureFormats() {
    return {kFormatArgb1555, kFormatArgb4444, kFormatArgb8888, kFormatRgb565};
}

int32_t RecordingRenderDevice::GetWidth() const { return m_backBuffer.GetWidth(); }
int32_t RecordingRenderDevice::GetHeight() const { return m_backBuffer.GetHeight(); }
const PixelFormat& RecordingRenderDevice::GetScreenFormat() const { return m_screenFormat; }
const DeviceCaps& RecordingRenderDevice::GetCaps() const { return m_caps; }
const std::vector<PixelFormat>& RecordingRenderDevice::EnumerateTextureFormats() const {
    return m_textureFormats;
}

std::unique_ptr<Surface> RecordingRenderDevice::CreateTexture(const TextureDesc& desc) {
    const auto size = [&desc] { return std::to_string(desc.width) + "x" + std::to_string(desc.height); };
    bool offered = false;
    for (const PixelFormat& format : m_textureFormats) offered = offered || format == desc.format;
    // The signed comparisons with the minimum come first, so with a minimum of 1 a width of -1 is
    // refused before the cast could turn it into a huge unsigned number.
    const bool fits = desc.width >= static_cast<int32_t>(m_caps.minTextureWidth) &&
                      desc.height >= static_cast<int32_t>(m_caps.minTextureHeight) &&
                      static_cast<uint32_t>(desc.width) <= m_caps.maxTextureWidth &&
                      static_cast<uint32_t>(desc.height) <= m_caps.maxTextureHeight;
    bool injected = false;
    int32_t id = 0;
    {
        // The failure flag and the id counter are handled under one lock, so textures created on
        // several threads get different ids. The block ends before the Trace calls below, which
        // lock the same mutex.
        std::lock_guard<std::mutex> lock(m_sharedMutex);
        injected = m_failNextCreateTexture;
        // The injected failure is used up by this call, even when the format or the size would
        // have been refused anyway.
        m_failNextCreateTexture = false;
        if (!injected && offered && fits) id = m_nextTextureId++;
    }
    // An id of 0 means that a check above refused the texture. When CanCreate is what refuses, the
    // id has already been spent, so the ids of the existing textures can have gaps.
    if (id == 0 || !SoftwareSurface::CanCreate(desc.width, desc.height, desc.format)) {
        Trace([&] { return "CreateTexture " + size() + " failed"; });
        return nullptr;
    }
    Trace([&] { return "CreateTexture " + std::to_string(id) + " " + size(); });
    return std::make_unique<RecordedTexture>(*this, id, desc);
}

std::unique_ptr<Surface> RecordingRenderDevice::CreatePlainSurface(int32_t width, int32_t height) {
    // Plain surfaces take the screen's format and have no id; neither success nor failure is
    // traced.
    if (!SoftwareSurface::CanCreate(width, height, m_screenFormat)) return nullptr;
    return std::make_unique<SoftwareSurface>(width, height, m_screenFormat, SurfaceKind::Plain);
}

Surface& RecordingRenderDevice::GetBackBuffer() { return m_backBuffer; }

// Null selects the back buffer. Each successful change resets the viewport to the whole new
// target, so a caller that wants a smaller one must set it afterwards. A refused texture leaves
// both target and viewport as they were.
bool RecordingRenderDevice::SetRenderTarget(Surface* texture) {
    if (texture == nullptr) {
        m_renderTarget = nullptr;
        m_viewport = DeviceViewport{0, 0, m_backBuffer.GetWidth(), m_backBuffer.GetHeight(), 0.0f, 1.0f};
        Trace([] { return std::string("SetRenderTarget backbuffer"); });
        return true;
    }
    const int32_t id = GetTextureId(texture);
    auto* recorded = dynamic_cast<RecordedTexture*>(texture);
    // The id is tested first: it is 0 for null, for surfaces of another type and for textures of
    // another device, and only a non-zero id guarantees that the cast succeeded.
    if (id == 0 || !recorded->IsRenderTarget()) {
        Trace([id] { return "SetRenderTarget " + std::to_string(id) + " failed"; });
        return false;
    }
    m_renderTarget = recorded;
    m_viewport = DeviceViewport{0, 0, recorded->GetWidth(), recorded->GetHeight(), 0.0f, 1.0f};
    Trace([id] { return "SetRenderTarget " + std::to_string(id); });
    return true;
}

bool RecordingRenderDevice::SetViewport(const DeviceViewport& viewport) {
    const SoftwareSurface& target = CurrentTarget();
    // The viewport must lie wholly inside the current target. On a target 800 wide, x 700 with
    // width 100 is accepted and x 701 is refused; a refused viewport leaves the old one in force.
    const bool ok = viewport.x >= 0 && viewport.y >= 0 && viewport.width >= 1 && viewport.height >= 1 &&
                    viewport.x + viewport.width <= target.GetWidth() &&
                    viewport.y + viewport.height <= target.GetHeight();
    if (ok) m_viewport = viewport;
    Trace([&] {
        return "SetViewport " + std::to_string(viewport.x) + " " + std::to_string(viewport.y) + " " +
               std::to_string(viewport.width) + " " + std::to_string(viewport.height) + FailedSuffix(ok);
    });
    return ok;
}

void RecordingRenderDevice::SetRenderState(RenderState state, uint32_t value) {
    // The state table is updated whether or not tracing is on, since GetRenderState answers from
    // it.
    m_states.SetRenderState(state, value);
    Trace([&] { return "SetRenderState " + RenderStateName(state) + " " + std::to_string(value); });
}

uint32_t RecordingRenderDevice::GetRenderState(RenderState state) const {
    return m_states.GetRenderState(state);
}

void RecordingRenderDevice::SetTextureStageState(int32_t stage, StageState state, uint32_t value) {
    m_states.SetStageState(stage, state, value);
    Trace([&] {
        return "SetTextureStageState " + std::to_string(stage) + " " + StageStateName(state) + " " +
               std::to_string(value);
    });
}

uint32_t RecordingRenderDevice::GetTextureStageState(int32_t stage, StageState state) const {
    return m_states.GetStageState(stage, state);
}

void RecordingRenderDevice::SetTexture(int32_t stage, Surface* texture) {
    const int32_t id = GetTextureId(texture);
    // The id is stored, not the surface, so a binding does not keep a texture alive. A stage out
    // of range changes nothing but is still traced, and a surface that is not this device's
    // texture binds as 0, shown as none.
    if (stage >= 0 && stage < DeviceStateTable::kStageCount) m_boundTextures[static_cast<size_t>(stage)] = id;
    Trace([&] {
        return "SetTexture " + std::to_string(stage) + " " + (id == 0 ? std::string("none") : std::to_string(id));
    });
}

// Only the kind of transform is noted; the matrix is neither kept nor traced.
void RecordingRenderDevice::SetTransform(TransformKind kind, const float* /*matrix*/) {
    Trace([kind] { return "SetTransform " + TransformName(kind); });
}

void RecordingRenderDevice::SetLight(int32_t index, const DeviceLight& /*light*/) {
    Trace([index] { return "SetLight " + std::to_string(index); });
}

void RecordingRenderDevice::LightEnable(int32_t index, bool enable) {
    Trace([&] { return "LightEnable " + std::to_string(index) + (enable ? " 1" : " 0"); });
}

bool RecordingRenderDevice::BeginScene() {
    // Scenes do not nest: a second BeginScene without an EndScene fails and leaves the first scene
    // open. An injected failure lasts for one call, whatever the reason that call fails.
    const bool ok = !m_inScene && !m_failNextBeginScene;
    m_failNextBeginScene = false;
    if (ok) m_inScene = true;
    Trace([ok] { return "BeginScene" + FailedSuffix(ok); });
    return ok;
}

bool RecordingRenderDevice::EndScene() {
    const bool ok = m_inScene;
    m_inScene = false;
    Trace([ok] { return "EndScene" + FailedSuffix(ok); });
    return ok;
}

bool RecordingRenderDevice::Clear(const SurfaceRect* rect, uint32_t flags, uint32_t colour, float /*z*/,
                                  uint32_t /*stencil*/) {
    // The line shows the rectangle as the caller gave it, before it is cut to the viewport below.
    Trace([&] {
        std::string line = "Clear " + std::to_string(flags) + " " + HexColour(colour);
        if (rect != nullptr) {
            line += " " + std::to_string(rect->left) + " " + std::to_string(rect->top) + " " +
                    std::to_string(rect->right) + " " + std::to_string(rect->bottom);
        }
        return line;
    });
    // A clear never reaches outside the viewport.
    SurfaceRect area{m_viewport.x, m_viewport.y, m_viewport.x + m_viewport.width,
                     m_viewport.y + m_viewport.height};
    // The area becomes the overlap of both rectangles. With a viewport 800 wide at x 0, a
    // rectangle from 700 to 900 is cut to 700 to 800; one from 900 to 950 ends with right below
    // left, a negative width, and nothing is filled.
    if (rect != nullptr) {
        area.left = std::max(area.left, rect->left);
        area.top = std::max(area.top, rect->top);
        area.right = std::min(area.right, rect->right);
        area.bottom = std::min(area.bottom, rect->bottom);
    }
    // Only the colour target has pixels here. Clearing depth or stencil alone is traced and
    // succeeds without changing anything.
    if ((flags & ClearFlags::Target) != 0 && area.Width() > 0 && area.Height() > 0) {
        SoftwareSurface& target = CurrentTarget();
        target.Fill(&area, ArgbToPixel(target.GetPixelFormat(), colour));
    }
    return true;
}

bool RecordingRenderDevice::DrawPrimitive(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                          int32_t vertexCount) {
    const bool ok = DrawAllowed(type, vertexFormat, vertices, vertexCount);
    // Without tracing a draw is only checked: a frame makes thousands of them.
    if (m_tracing.load(std::memory_order_relaxed)) TraceDraw(type, vertexFormat, vertices, vertexCount, ok);
    return ok;
}

bool RecordingRenderDevice::DrawIndexedPrimitive(PrimitiveType type, uint32_t vertexFormat,
                                                 const void* vertices, int32_t vertexCount,
                                                 const uint16_t* indices, int32_t indexCount) {
    // The order matters: the vertex checks and the null test come before the loop, which reads the
    // indices only while ok is still true.
    bool ok = DrawAllowed(type, vertexFormat, vertices, vertexCount) && indices != nullptr &&
              indexCount >= MinimumVertices(type);
    // An index past the vertices would read outside the caller's buffer.
    for (int32_t i = 0; ok && i < indexCount; ++i) ok = indices[i] < vertexCount;
    if (m_tracing.load(std::memory_order_relaxed))
        TraceIndexedDraw(type, vertexFormat, vertices, vertexCount, indices, indexCount, ok);
    return ok;
}

// A refused draw leaves only its line, marked as failed. Its data is not copied, because the
// pointer or the count may be the very thing that was wrong.
void RecordingRenderDevice::TraceDraw(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                      int32_t vertexCount, bool ok) {
    Trace([&] {
        return "DrawPrimitive " + std::to_string(static_cast<uint32_t>(type)) + " " + HexUpper(vertexFormat) +
               " " + std::to_string(vertexCount) + FailedSuffix(ok);
    });
    // Null indices are what marks the recorded draw as not indexed.
    if (ok) Record(type, vertexFormat, vertices, vertexCount, nullptr, 0);
}

void RecordingRenderDevice::TraceIndexedDraw(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                             int32_t vertexCount, const uint16_t* indices, int32_t indexCount,
                                             bool ok) {
    Trace([&] {
        return "DrawIndexedPrimitive " + std::to_string(static_cast<uint32_t>(type)) + " " +
               HexUpper(vertexFormat) + " " + std::to_string(vertexCount) + " " + std::to_string(indexCount) +
               FailedSuffix(ok);
    });
    if (ok) Record(type, vertexFormat, vertices, vertexCount, indices, indexCount);
}

bool RecordingRenderDevice::Present() {
    const bool ok = !m_failNextPresent;
    m_failNextPresent = false;
    // Only successful presents are counted; an injected failure is traced and then cleared.
    if (ok) ++m_presentCount;
    Trace([ok] { return "Present" + FailedSuffix(ok); });
    return ok;
}

void RecordingRenderDevice::EvictManagedTextures() {
    Trace([] { return std::string("EvictManagedTextures"); });
}

// The new limits apply to textures created from now on; existing ones stay.
void RecordingRenderDevice::SetCaps(const DeviceCaps& caps) { m_caps = caps; }

// This list also decides what CreateTexture accepts, so with an empty list every texture is
// refused.
void RecordingRenderDevice::SetTextureFormats(const std::vector<PixelFormat>& formats) {
    m_textureFormats = formats;
}

// Switching tracing off keeps what has been recorded so far; the Take and Clear methods empty the
// lists.
void RecordingRenderDevice::SetTracing(bool on) {
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    m_tracing = on;
}
bool RecordingRenderDevice::IsTracing() const { return m_tracing.load(); }
void RecordingRenderDevice::FailNextBeginScene() { m_failNextBeginScene = true; }
void RecordingRenderDevice::FailNextPresent() { m_failNextPresent = true; }
void RecordingRenderDevice::FailNextCreateTexture() {
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    m_failNextCreateTexture = true;
}

// The reference is to the live list, which later traced calls extend; TakeTrace hands out a list
// of its own instead.
const std::vector<std::string>& RecordingRenderDevice::GetTrace() const { return m_trace; }

std::vector<std::string> RecordingRenderDevice::TakeTrace() {
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    // The exchange moves the lines out and leaves an empty trace in one step under the lock, so a
    // line added by another thread lands either in this result or in the next one.
    return std::exchange(m_trace, {});
}

void RecordingRenderDevice::ClearTrace() {
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    m_trace.clear();
}

const std::vector<RecordedDraw>& RecordingRenderDevice::GetDraws() const { return m_draws; }

// The draws are kept without the shared mutex, so this must not run while another thread is
// drawing.
std::vector<RecordedDraw> RecordingRenderDevice::TakeDraws() { return std::exchange(m_draws, {}); }

void RecordingRenderDevice::ClearDraws() { m_draws.clear(); }

std::vector<RecordedTextureWrite> RecordingRenderDevice::TakeTextureWrites() {
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    return std::exchange(m_textureWrites, {});
}

void RecordingRenderDevice::ClearTextureWrites() {
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    m_textureWrites.clear();
}

// Public to the textures of this device, which may be written on other threads; hence the lock
// around the list.
void RecordingRenderDevice::RecordTextureWrite(const RecordedTextureWrite& write) {
    if (!m_tracing.load(std::memory_order_relaxed)) return;
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    m_textureWrites.push_back(write);
}

int32_t RecordingRenderDevice::GetTextureId(const Surface* texture) const {
    // typeid looks at the object's real type, and since RecordedTexture is final an exact match is
    // enough to make the static_cast below valid.
    if (texture == nullptr || typeid(*texture) != typeid(RecordedTexture)) return 0;
    const auto* recorded = static_cast<const RecordedTexture*>(texture);
    // Ids are counted per device, so a texture of another device could carry the same number; it
    // is treated as no texture at all.
    if (recorded->GetOwner() != this) return 0;
    return recorded->GetId();
}

int32_t RecordingRenderDevice::GetBoundTextureId(int32_t stage) const {
    if (stage < 0 || stage >= DeviceStateTable::kStageCount) return 0;
    return m_boundTextures[static_cast<size_t>(stage)];
}

// Null while drawing goes to the back buffer.
Surface* RecordingRenderDevice::GetRenderTarget() const { return m_renderTarget; }
const DeviceViewport& RecordingRenderDevice::GetViewport() const { return m_viewport; }
bool RecordingRenderDevice::IsInScene() const { return m_inScene; }
int32_t RecordingRenderDevice::GetPresentCount() const { return m_presentCount; }
const DeviceStateTable& RecordingRenderDevice::GetStateTable() const { return m_states; }

// A null render target stands for the back buffer, so Clear and SetViewport need no case of their
// own for it.
SoftwareSurface& RecordingRenderDevice::CurrentTarget() {
    return m_renderTarget != nullptr ? *m_renderTarget : m_backBuffer;
}

// Whether a scene is open is not checked here; Record notes it in the draw instead. The minimum
// depends on the type: two vertices are enough for a line list but not for a triangle list.
bool RecordingRenderDevice::DrawAllowed(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                        int32_t count) const {
    // Three vertices are enough for every type, so most draws need not look the type up.
    return VertexSize(vertexFormat) != 0 && vertices != nullptr &&
           (count >= kMostMinimumVertices || count >= MinimumVertices(type));
}

// Takes only draws that passed the checks. Vertices and indices are copied, since the caller may
// reuse its buffers after the call, and the bound texture ids, scene and target are stored as they
// are at this moment.
void RecordingRenderDevice::Record(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                   int32_t vertexCount, const uint16_t* indices, int32_t indexCount) {
    if (!m_tracing) return;
    RecordedDraw draw;
    draw.type = type;
    draw.vertexFormat = vertexFormat;
    draw.vertexCount = vertexCount;
    // For example, 3 vertices of the 32-byte format make 96 bytes.
    const size_t byteCount = static_cast<size_t>(vertexCount) * static_cast<size_t>(VertexSize(vertexFormat));
    draw.vertexBytes.resize(byteCount);
    std::memcpy(draw.vertexBytes.data(), vertices, byteCount);
    draw.indexed = indices != nullptr;
    if (indices != nullptr) draw.indices.assign(indices, indices + indexCount);
    draw.textures = m_boundTextures;
    draw.insideScene = m_inScene;
    draw.toBackBuffer = m_renderTarget == nullptr;
    m_draws.push_back(std::move(draw));
}

DeviceOpenResult RecordingRenderDeviceFactory::Open(const DeviceOpenRequest& request) {
    DeviceOpenResult result;
    // Kept before any check, so GetLastRequest also shows a request that was refused.
    m_lastRequest = request;
    if (request.width < 1 || request.height < 1 ||
        !SoftwareSurface::CanCreate(request.width, request.height, m_screenFormat)) {
        result.error = DeviceOpenError::InvalidArgument;
        result.message =
            "invalid size " + std::to_string(request.width) + " x " + std::to_string(request.height);
        return result;
    }
    // The failure stays in force for every later Open until SetOpenFailure is called with None. An
    // invalid size is reported first, even when a failure is set.
    if (m_failure != DeviceOpenError::None) {
        result.error = m_failure;
        result.message = "the recording device was told to fail";
        return result;
    }
    for (const DisplayModeSize& refused : m_refusedModes) {
        // Refused modes matter only in full screen; a window of the same size still opens.
        if (request.fullScreen && refused.width == request.width && refused.height == request.height) {
            result.error = DeviceOpenError::DisplayMode;
            result.message = "the recording display refuses this mode";
            return result;
        }
    }
    auto device = std::make_unique<RecordingRenderDevice>(request.width, request.height, m_screenFormat);
    device->SetCaps(m_caps);
    device->SetTextureFormats(m_textureFormats);
    // A plain pointer, taken before ownership moves into the result. It is valid only as long as
    // whoever receives the result keeps the device.
    m_lastDevice = device.get();
    ++m_openCount;
    result.device = std::move(device);
    return result;
}

void RecordingRenderDeviceFactory::SetScreenFormat(const PixelFormat& format) { m_screenFormat = format; }
void RecordingRenderDeviceFactory::SetCaps(const DeviceCaps& caps) { m_caps = caps; }

void RecordingRenderDeviceFactory::SetTextureFormats(const std::vector<PixelFormat>& formats) {
    m_textureFormats = formats;
}

void RecordingRenderDeviceFactory::SetOpenFailure(DeviceOpenError error) { m_failure = error; }
// Modes and displays are separate lists: setting one does not change what the other reports.
void RecordingRenderDeviceFactory::SetDisplayModes(const std::vector<DisplayModeSize>& modes) {
    m_displayModes = modes;
}
std::vector<DisplayModeSize> RecordingRenderDeviceFactory::ListDisplayModes() { return m_displayModes; }
std::vector<DisplayInfo> RecordingRenderDeviceFactory::DefaultDisplays() {
    DisplayInfo display;
    display.description = "Recording display";
    display.renderers = {{"Recording renderer", true, kRenderDepth16 | kRenderDepth24 | kRenderDepth32}};
    display.modes = {{800, 600, 16}, {800, 600, 32}, {1024, 768, 16}, {1024, 768, 32}};
    return {display};
}

void RecordingRenderDeviceFactory::SetDisplays(const std::vector<DisplayInfo>& displays) { m_displays = displays; }
std::vector<DisplayInfo> RecordingRenderDeviceFactory::ListDisplays() { return m_displays; }
// Adds one size to those refused before. Open compares width and height alone, so the size is
// refused at any colour depth.
void RecordingRenderDeviceFactory::RefuseFullScreenMode(int32_t width, int32_t height) {
    m_refusedModes.push_back({width, height});
}
RecordingRenderDevice* RecordingRenderDeviceFactory::GetLastDevice() const { return m_lastDevice; }
const DeviceOpenRequest& RecordingRenderDeviceFactory::GetLastRequest() const { return m_lastRequest; }
// Counts only the calls to Open that produced a device.
int32_t RecordingRenderDeviceFactory::GetOpenCount() const { return m_openCount; }

}  // namespace platform
