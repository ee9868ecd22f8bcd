#pragma once

#include <cstdint>
#include <string>

class CBitmapRes;
class UIWindow;

// The pictures and colours the achievement windows share: their bitmaps are
// files of the interface folder's "achievement_re" sub-folder.
namespace achievementart {

// A GDI colour 0x00BBGGRR, as the text drawing takes it.
constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | green << 8 | blue << 16; }
// The same colour, opaque, as the fills take it.
constexpr uint32_t Opaque(uint32_t gdiColour) { return 0xFF000000 | gdiColour; }

// "유저인터페이스\achievement_re\<name>".
std::string PathOf(const std::string& name);
// The bitmap of that name, null when it does not load.
const CBitmapRes* Bitmap(const std::string& name);
// Draws the named bitmap at (x, y); nothing when it does not load.
void Draw(UIWindow& window, int32_t x, int32_t y, const std::string& name, bool transparent);
// "icon_<icon name>.bmp".
std::string IconFile(const std::string& iconName);
// The completion date "%4d.%2d.%2d".
std::string FormatDate(int32_t year, int32_t month, int32_t day);

}  // namespace achievementart
