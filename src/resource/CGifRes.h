#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CBitmapRes.h"

class CResourceCache;

// A picture that may be an animated GIF. Every frame of the animation is kept
// as a full-size pixel array with its delay; Update, called once per frame by
// the resource cache, shows the next frame when the current one's delay has
// passed. Data that is not a GIF is decoded like any other picture, by the
// extension of its name, so this class also holds still pictures (the guild
// emblems rely on that).
class CGifRes : public CBitmapRes {
public:
    // One frame: its delay in hundredths of a second and its screen-size pixels.
    struct Frame {
        uint16_t delay = 0;
        std::vector<uint32_t> pixels;
    };

    CGifRes() = default;

    std::unique_ptr<CRes> Clone() override;
    // Frees every frame and the pixels; the picture becomes empty.
    void Reset() override;
    // Shows the next frame (after the last, the first again) once the current
    // frame's delay has passed.
    void Update() override;
    // True once a GIF with at least one frame has been loaded.
    bool IsAnimated() override;

    // Data that starts with "GIF" goes to the GIF decoder; anything else to
    // the decoders of the other picture formats, by the extension of `name`.
    // With `emblemCheck` the picture must be 24 x 24.
    bool LoadFromBuffer(const std::string& name, const uint8_t* data, size_t size, bool emblemCheck) override;

    // A width x height picture of opaque white held as one frame of delay 0.
    void Create(int32_t width, int32_t height);

    size_t GetFrameCount() const { return m_frames.size(); }
    const Frame& GetFrame(size_t index) const { return m_frames[index]; }
    uint16_t GetCurrentFrame() const { return m_currentFrame; }
    // The NETSCAPE loop count plus one, or 0 (not used for playback).
    uint16_t GetLoopCount() const { return m_loopCount; }
    // True when the last Update switched frames.
    bool IsChanged() const { return m_changed != 0; }

private:
    // Decodes GIF data into frames; the first becomes the current picture.
    // False when the data is cut short, has no trailer or no frame, or fails
    // the emblem check (the frames decoded so far stay).
    bool DecodeGif(const uint8_t* data, size_t size, bool emblemCheck);
    // Makes frame `index` the current picture.
    void ShowFrame(uint16_t index);

    std::vector<Frame> m_frames;
    uint16_t m_loopCount = 0;
    uint16_t m_currentFrame = 0;
    uint32_t m_lastSwitchTime = 0;  // milliseconds of the platform clock
    uint8_t m_animated = 0;
    uint8_t m_changed = 0;
};

// Registers the GIF loader for the extension "gif" with the folder "texture\".
void RegisterGifResType(CResourceCache& cache);
