#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sample_data/SamplePictures.h"

namespace sample_data {

// The caption colours: white on a dark face, dark on a light one.
inline constexpr uint32_t kCaptionLight = 0xFFFFFFFF;
inline constexpr uint32_t kCaptionDark = 0xFF202838;

// `text` in the built-in font (SampleFont.h), its top-left corner at
// (left, top); what falls outside the picture is cut off.
void DrawText(Picture& picture, int32_t left, int32_t top, const std::string& text, uint32_t colour);

// The lines `caption` takes in a width of `width` font pixels: broken at
// blanks, and a word too long for a line broken with a '-'.
std::vector<std::string> CaptionLines(const std::string& caption, int32_t width);

// How a caption is drawn on a picture: its lines, centred one below the
// other.
struct CaptionLayout {
    std::vector<std::string> lines;
    // True when every line lies inside the picture, clear of its border.
    bool fits = false;
};
CaptionLayout LayOutCaption(const std::string& caption, int32_t width, int32_t height);

// `caption` centred on `picture` in the colour that reads on it.
void DrawCaption(Picture& picture, const std::string& caption);

// The caption of the window picture `fileName` (below the interface folder,
// with its face ending, such as "esc_01a.bmp"); "" for a picture without one.
std::string CaptionOf(const std::string& fileName);

// `picture` as the file `fileName` of the interface folder shows it: with
// its caption, the status window's row names or the refining window's
// item slot.
Picture DecorateWindowPicture(Picture picture, const std::string& fileName);

}  // namespace sample_data
