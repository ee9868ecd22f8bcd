#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

// Encodes one second of a sine tone as a bare MPEG audio stream with FFmpeg:
// layer 3 when the FFmpeg build has an MP3 encoder, else layer 2 (libmpg123
// reads both). Channel c carries the tone at amplitude 0.5 / (c + 1) of full
// scale, so that the order of the channels shows. Empty when FFmpeg has no
// encoder for either.
std::vector<uint8_t> EncodeMpegTone(int rate, int channels, int toneHz);

}  // namespace testkit
