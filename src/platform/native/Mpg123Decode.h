#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/SoundMixing.h"

struct mpg123_handle_struct;

namespace platform {

// A new libmpg123 handle that decodes quietly to 16-bit signed samples at any
// rate, mono or stereo, so that the format cannot change along the way. Null
// when the library cannot start. Free it with mpg123_delete.
mpg123_handle_struct* NewSixteenBitMpg123Handle();

// Decodes a whole MPEG audio stream (MP3, optionally behind an ID3 tag) held
// in memory to 16-bit PCM. False, leaving `out` untouched, when the data holds
// no audio, breaks off with a decoder error or changes its rate or channels
// partway.
bool DecodeMp3Memory(const uint8_t* data, size_t size, PcmSound& out);

}  // namespace platform
