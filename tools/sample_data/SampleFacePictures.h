#pragma once

// Window pictures drawn from a few plain faces: the panels, buttons and
// marks of the sample folder's feature windows, of the sizes the windows lay
// out with, the larger ones captioned.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SamplePictures.h"

namespace sample_data {

enum class PictureFace { Panel, Button, Pressed, Mark };

// One picture: its file name, size, face and caption ("" for none).
struct FacePicture {
    const char* name;
    int32_t width;
    int32_t height;
    PictureFace face;
    const char* caption;
};

// The colour of a mark face: a plain orange square.
inline constexpr uint32_t kMarkColour = 0xFFD8A030;

// The picture in its face, with its caption centred in the colour that reads on it.
Picture DrawFace(const FacePicture& sample);

// Adds `picture` as a 24-bit bitmap at `path` (below the client folder).
void AddBitmapFile(std::vector<GeneratedFile>& files, const std::string& path, const Picture& picture);

// Adds each picture in its face as a 24-bit bitmap below `folder`.
void AddFaceBitmaps(std::vector<GeneratedFile>& files, const char* folder,
                    std::span<const FacePicture> pictures);

}  // namespace sample_data
