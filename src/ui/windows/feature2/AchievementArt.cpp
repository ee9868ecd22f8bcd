/*
 * Builds bitmap paths, loads and draws bitmaps by name, and formats icon file names and dates.
 */
#include "ui/windows/feature2/AchievementArt.h"

#include <cstdio>

#include "ui/UIResBitmap.h"
#include "ui/UIWindow.h"

namespace achievementart {

std::string PathOf(const std::string& name) { return "유저인터페이스\\achievement_re\\" + name; }

const CBitmapRes* Bitmap(const std::string& name) { return LoadUIBitmap(PathOf(name).c_str()); }

void Draw(UIWindow& window, int32_t x, int32_t y, const std::string& name, bool transparent) {
    if (const CBitmapRes* bitmap = Bitmap(name)) window.DrawBitmap(x, y, bitmap, transparent);
}

std::string IconFile(const std::string& iconName) { return "icon_" + iconName + ".bmp"; }

std::string FormatDate(int32_t year, int32_t month, int32_t day) {
    char text[48];
    // Short numbers are padded with spaces, not zeros: 2024, 3, 7 gives "2024. 3. 7".
    std::snprintf(text, sizeof text, "%4d.%2d.%2d", year, month, day);
    return text;
}

}  // namespace achievementart
