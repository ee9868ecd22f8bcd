#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RenderStates.h"

namespace platform {

// A pixel layout: bits per pixel and the mask of each channel inside a pixel
// (little-endian 16- or 32-bit values). A zero alpha mask means no alpha.
struct PixelFormat {
    uint32_t bitCount = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;

    friend bool operator==(const PixelFormat&, const PixelFormat&) = default;
};

// The formats the devices offer.
inline constexpr PixelFormat kFormatXrgb8888{32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
inline constexpr PixelFormat kFormatArgb8888{32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
inline constexpr PixelFormat kFormatArgb1555{16, 0x7C00, 0x03E0, 0x001F, 0x8000};
inline constexpr PixelFormat kFormatArgb4444{16, 0x0F00, 0x00F0, 0x000F, 0xF000};
inline constexpr PixelFormat kFormatRgb565{16, 0xF800, 0x07E0, 0x001F, 0};

// A pixel rectangle: left and top inside, right and bottom outside.
struct SurfaceRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const SurfaceRect&, const SurfaceRect&) = default;
};

// What Surface::Lock hands out: the first pixel of the locked rectangle and
// the distance between two rows in bytes.
struct LockedPixels {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
};

// How a lock is used.
enum class LockAccess {
    ReadWrite,  // the pixels are current; what is written is shown/used after Unlock
    ReadOnly,   // the pixels are current; writes are not kept
    WriteOnly,  // every pixel of the rectangle is written; what the lock shows first is unspecified
};

// One picture in memory the device can use: a plain surface (system memory,
// for pictures blitted with a colour key), a texture (bound to texture stages,
// possibly with mipmap levels and usable as a render target), or the back
// buffer. Every surface keeps its pixels on the CPU side so that Lock can read
// and write them; the device moves them to and from the GPU as needed.
//
// Creation, Lock/Unlock, the blits and destruction may happen on any thread;
// only one thread uses a given surface at a time. Everything that reaches the
// GPU is done on the device's thread.
class Surface {
public:
    virtual ~Surface() = default;

    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual const PixelFormat& GetPixelFormat() const = 0;
    // Bytes between two rows of a lock of this surface.
    virtual int32_t GetPitch() const = 0;

    // Locks a rectangle (null: the whole surface). False, with `pixels`
    // unchanged, for a rectangle outside the surface, an empty one, or a
    // surface that is locked already.
    virtual bool Lock(const SurfaceRect* rect, LockAccess access, LockedPixels& pixels) = 0;
    virtual void Unlock() = 0;

    // The source colour key: pixels of this surface whose value lies in
    // [low, high] are not copied by blits that ask for the key, and are
    // discarded when the surface is a texture drawn with ColorKeyEnable on.
    virtual void SetColourKey(uint32_t low, uint32_t high) = 0;
    virtual bool HasColourKey() const = 0;

    // Copies `sourceRect` of `source` (null: the whole source) to `(x, y)`
    // without scaling. Clipping is the caller's job: false when either
    // rectangle does not lie inside its surface. Pixels are converted when the
    // two formats differ. With `sourceColourKey`, keyed source pixels are skipped.
    virtual bool BltFast(int32_t x, int32_t y, Surface& source, const SurfaceRect* sourceRect,
                         bool sourceColourKey) = 0;
    // Copies `sourceRect` of `source` onto `destRect` of this surface (null:
    // the whole surface), scaled by point sampling when the sizes differ.
    virtual bool Blt(const SurfaceRect* destRect, Surface& source, const SurfaceRect* sourceRect,
                     bool sourceColourKey) = 0;
    // Fills a rectangle (null: the whole surface) with a pixel value of this
    // surface's format.
    virtual bool Fill(const SurfaceRect* rect, uint32_t pixelValue) = 0;

    // Mipmap levels of a texture: level 0 is the surface itself, each further
    // level half the size of the one before (at least 1 x 1). A plain surface
    // has one level.
    virtual int32_t GetMipLevelCount() const = 0;
    virtual Surface* GetMipLevel(int32_t level) = 0;
};

// What the device can do, in the bits of the game's era (Caps).
struct DeviceCaps {
    uint32_t minTextureWidth = 1;
    uint32_t minTextureHeight = 1;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxTextureAspectRatio = 0;  // 0: any
    uint32_t maxTextureBlendStages = 0;
    uint32_t maxSimultaneousTextures = 0;
    uint32_t textureOpCaps = 0;
    uint32_t triangleRasterCaps = 0;
    uint32_t textureFilterCaps = 0;
};

// A texture to create.
struct TextureDesc {
    int32_t width = 0;   // the device does not round sizes: the caller fits them first
    int32_t height = 0;
    PixelFormat format;  // one of EnumerateTextureFormats()
    int32_t mipLevels = 1;      // levels including the top one
    bool renderTarget = false;  // usable with SetRenderTarget
};

// The directional light and the transforms are kept for the game's record;
// the device draws transformed-and-lit vertices only, so they do not change
// what is drawn.
struct DeviceLight {
    float direction[3] = {0, 0, 1};
    float diffuse[4] = {0, 0, 0, 0};
    float ambient[4] = {0, 0, 0, 0};
};

enum class TransformKind { World, View, Projection };

struct DeviceViewport {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

// The 3D device: the state machine of a fixed-function pipeline with two
// texture stages, drawing transformed-and-lit vertices into the back buffer
// (or a texture made a render target) and presenting the back buffer.
//
// A stage whose texture is not bound (none set, null, or a surface that is
// not a texture) passes on the colour and alpha it receives, whatever its
// operation: stage 0 passes the diffuse colour, so an untextured primitive is
// drawn with its vertex colours, and a later stage without a texture leaves
// the result of the stages before it unchanged. A disabled stage ends the
// chain; the stages after a stage without a texture still run.
//
// States start as the fixed-function pipeline of the game's era starts them
// (Z on with LessEqual, no blending, alpha test off, cull counter-clockwise,
// stage 0 modulating texture and diffuse colour, the other stages disabled,
// wrap addressing, point filters); the game sets what it relies on.
//
// Drawing, states, clears and Present belong to the thread that opened the
// device.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The back buffer's size.
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // The back buffer's format: kFormatXrgb8888.
    virtual const PixelFormat& GetScreenFormat() const = 0;
    virtual const DeviceCaps& GetCaps() const = 0;
    // The texture formats, in the order a format search should try them.
    virtual const std::vector<PixelFormat>& EnumerateTextureFormats() const = 0;

    // Null when the format is not offered, a size is below 1 or above the
    // limits, or memory runs out.
    virtual std::unique_ptr<Surface> CreateTexture(const TextureDesc& desc) = 0;
    // A plain surface in the screen format; null when a size is below 1.
    virtual std::unique_ptr<Surface> CreatePlainSurface(int32_t width, int32_t height) = 0;
    // The back buffer; it lives as long as the device.
    virtual Surface& GetBackBuffer() = 0;

    // Draws into a texture made with renderTarget (null: the back buffer
    // again). False, with the target unchanged, for another surface. The
    // viewport becomes the whole target.
    virtual bool SetRenderTarget(Surface* texture) = 0;
    virtual bool SetViewport(const DeviceViewport& viewport) = 0;

    virtual void SetRenderState(RenderState state, uint32_t value) = 0;
    virtual uint32_t GetRenderState(RenderState state) const = 0;
    virtual void SetTextureStageState(int32_t stage, StageState state, uint32_t value) = 0;
    virtual uint32_t GetTextureStageState(int32_t stage, StageState state) const = 0;
    // Binds a texture to a stage (0..7; stages above 1 are only ever disabled);
    // null, or a surface that is not a texture, unbinds it.
    virtual void SetTexture(int32_t stage, Surface* texture) = 0;
    virtual void SetTransform(TransformKind kind, const float matrix[16]) = 0;
    virtual void SetLight(int32_t index, const DeviceLight& light) = 0;
    virtual void LightEnable(int32_t index, bool enable) = 0;

    // A scene brackets the draws of a frame. BeginScene fails inside a scene.
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;
    // Clears a rectangle of the target (null: the viewport) with ClearFlags.
    virtual bool Clear(const SurfaceRect* rect, uint32_t flags, uint32_t colour, float z, uint32_t stencil) = 0;
    // Draws vertices of a VertexFormat (TLVertex or TLVertex2) as they lie in
    // memory. False for another format or too few vertices.
    virtual bool DrawPrimitive(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                               int32_t vertexCount) = 0;
    virtual bool DrawIndexedPrimitive(PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                                      int32_t vertexCount, const uint16_t* indices, int32_t indexCount) = 0;

    // Shows the back buffer. False when the picture could not be shown.
    virtual bool Present() = 0;
    // Present for a frame loop that goes on to its next frame at once: the
    // picture may show only later, before anything of the next frame reaches
    // the back buffer and at the latest when the next scene ends, at the next
    // present, at ShowPresentedFrameIfDoneWithin or when the device goes, so
    // that the caller's work until then runs while the frame is finished.
    virtual bool PresentShownLater() { return Present(); }
    // Shows the picture PresentShownLater left for later, if any, once the GPU
    // has finished it, waiting for that at most `milliseconds`; a picture not
    // finished by then stays for later.
    virtual void ShowPresentedFrameIfDoneWithin(double /*milliseconds*/) {}
    // Gives up GPU copies of textures that are not bound; they come back on use.
    virtual void EvictManagedTextures() = 0;
};

// What the program asks for when it opens the device.
struct DeviceOpenRequest {
    int32_t width = 0;   // the client size of the window, or the display mode in full screen
    int32_t height = 0;
    int32_t bitCount = 32;
    bool fullScreen = false;
    bool stencil = false;  // the depth buffer carries a stencil part
};

enum class DeviceOpenError {
    None,
    InvalidArgument,   // sizes below 1
    DisplayMode,       // the full-screen mode could not be set
    Device,            // no device (no GL context of the needed version, ...)
    OutOfVideoMemory,  // the back or depth buffer could not be made
};

struct DeviceOpenResult {
    std::unique_ptr<RenderDevice> device;
    DeviceOpenError error = DeviceOpenError::None;
    std::string message;  // why it failed, for the log
};

// The size of a full-screen mode of the display.
struct DisplayModeSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Opens the one device of the program on its window.
class RenderDeviceFactory {
public:
    virtual ~RenderDeviceFactory() = default;
    virtual DeviceOpenResult Open(const DeviceOpenRequest& request) = 0;
    // The full-screen modes of the display the device opens on; empty when
    // there is no display to ask.
    virtual std::vector<DisplayModeSize> ListDisplayModes() { return {}; }
};

}  // namespace platform
