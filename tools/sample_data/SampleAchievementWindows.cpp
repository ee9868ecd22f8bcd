/*
 * Supplies sample art and wording for an achievement window and an attendance window from fixed
 * tables. AddAchievementWindowPictures hands the two bitmap tables, each with its folder, to
 * AddFaceBitmaps, then draws the attendance stamps itself, encodes them as TGA and appends them to
 * the caller's list. AchievementWindowMessageTexts gives out the message table separately, so
 * neither function needs the other to have run. The tables are compile-time constants, and the
 * functions here keep no state between calls.
 */
#include "sample_data/SampleAchievementWindows.h"

#include <cstdint>
#include <string>

#include "sample_data/SampleFacePictures.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kAchievementFolder = "data/texture/유저인터페이스/achievement_re/";
// The trailing slash is needed because the stamps' file names are joined straight onto this text.
constexpr const char* kAttendanceFolder = "data/texture/유저인터페이스/check_attendance/";

// The sizes fit together like tiles: tab strip, list and detail pane are 102 + 320 + 328 = 750
// pixels wide, the width of the upper bar, and the summary's 648 equals list plus detail. A row of
// 309 and a scroll bar of 11 make the list's 320, and five rows of 81 make its height of 405. A
// change to one size therefore affects its neighbours.
constexpr FacePicture kAchievementPictures[] = {
    {"bg_upper.bmp", 750, 46, PictureFace::Panel, ""},
    {"upper_trophy.bmp", 36, 40, PictureFace::Mark, ""},
    {"bg_tab.bmp", 102, 405, PictureFace::Panel, ""},
    {"tab_out.bmp", 102, 40, PictureFace::Button, ""},
    {"tab_over.bmp", 102, 40, PictureFace::Button, ""},
    {"tab_press.bmp", 102, 40, PictureFace::Pressed, ""},
    {"tab_sub_out.bmp", 102, 26, PictureFace::Panel, ""},
    {"tab_sub_over.bmp", 102, 26, PictureFace::Button, ""},
    {"tab_sub_press.bmp", 102, 26, PictureFace::Pressed, ""},
    {"tab_subarrow.bmp", 8, 10, PictureFace::Mark, ""},
    {"bg_list.bmp", 320, 405, PictureFace::Panel, ""},
    {"list_out.bmp", 309, 81, PictureFace::Panel, ""},
    {"list_press.bmp", 309, 81, PictureFace::Button, ""},
    {"list_complete_out.bmp", 309, 81, PictureFace::Panel, ""},
    {"list_complete_press.bmp", 309, 81, PictureFace::Pressed, ""},
    {"list_pin.bmp", 12, 12, PictureFace::Mark, ""},
    {"badge_complete.bmp", 48, 24, PictureFace::Pressed, "Done"},
    {"list_rewardbox_default.bmp", 40, 26, PictureFace::Panel, ""},
    {"list_rewardbox_not_receive.bmp", 40, 26, PictureFace::Mark, ""},
    {"icon_firstkill.bmp", 40, 40, PictureFace::Mark, ""},
    {"bg_summary.bmp", 648, 404, PictureFace::Panel, ""},
    {"bg_detail.bmp", 328, 405, PictureFace::Panel, ""},
    {"detail_stamp.bmp", 60, 40, PictureFace::Pressed, "Done"},
    {"detail_bullet.bmp", 5, 5, PictureFace::Mark, ""},
    {"reward_title.bmp", 60, 60, PictureFace::Button, "Title"},
    {"reward_buff.bmp", 60, 60, PictureFace::Button, "Buff"},
    {"reward_item.bmp", 60, 60, PictureFace::Button, ""},
    {"btn_receive_out.bmp", 148, 26, PictureFace::Button, "Receive reward"},
    {"btn_receive_over.bmp", 148, 26, PictureFace::Button, "Receive reward"},
    {"btn_receive_press.bmp", 148, 26, PictureFace::Pressed, "Receive reward"},
    {"btn_receive_disable.bmp", 148, 26, PictureFace::Panel, "Receive reward"},
    {"scroll_v_bg_mid.bmp", 11, 11, PictureFace::Panel, ""},
    {"scroll_v_bg_down.bmp", 11, 11, PictureFace::Panel, ""},
    {"scroll_v_arrow_up.bmp", 11, 11, PictureFace::Button, ""},
    {"scroll_v_arrow_down.bmp", 11, 11, PictureFace::Button, ""},
    {"scroll_v_thumb_up.bmp", 11, 4, PictureFace::Pressed, ""},
    {"scroll_v_thumb_mid.bmp", 11, 4, PictureFace::Pressed, ""},
    {"scroll_v_thumb_down.bmp", 11, 4, PictureFace::Pressed, ""},
};

// The two backgrounds share the width 488, but the second is 455 - 413 = 42 pixels taller. The
// slots are 58 x 60, as are the stamp textures below, so a stamp drawn at a slot's corner covers
// it exactly.
constexpr FacePicture kAttendancePictures[] = {
    {"attendance_bg.bmp", 488, 413, PictureFace::Panel, ""},
    {"attendance_bg_ad.bmp", 488, 455, PictureFace::Panel, ""},
    {"bt_ok_normal.bmp", 148, 26, PictureFace::Button, ""},
    {"bt_ok_press.bmp", 148, 26, PictureFace::Pressed, ""},
    {"bt_slot_a.bmp", 58, 60, PictureFace::Button, "Today"},
    {"bt_slot_b.bmp", 58, 60, PictureFace::Pressed, "Today"},
    {"bt_slot_press.bmp", 58, 60, PictureFace::Pressed, "Today"},
    {"btn_ad_off.bmp", 10, 10, PictureFace::Panel, ""},
    {"btn_ad_on.bmp", 10, 10, PictureFace::Mark, ""},
};

// The stamps over attended days, drawn as textures.
constexpr FacePicture kAttendanceTextures[] = {
    {"bt_slot_off.tga", 58, 60, PictureFace::Pressed, "Attended"},
    {"bt_slot_complete.tga", 58, 60, PictureFace::Mark, "Today done"},
};

// The achievement window's categories by number: 2656 the summary tab,
// then each category and its sub-categories (the sample's daily hunt is
// filed under "General", "Daily"); 2679 titles the summary pane and 2651
// its recent achievements. The attendance window formats 3465 with the
// server's name, 3466 with the event's first and last month and day, 3467
// with a day, 3468 with the day to take and 3469 with the days attended.
constexpr MessageText kAchievementWindowTexts[] = {
    {2651, "Recently completed"},
    {2656, "Summary"},
    {2657, "General"},
    {2658, "Daily"},
    {2659, "Battle"},
    {2660, "Adventure"},
    {2661, "Exploration"},
    {2662, "Meadow"},
    {2663, "Grove"},
    {2664, "Towns"},
    {2665, "Fields"},
    {2666, "Caves"},
    {2667, "Dungeons"},
    {2668, "Quests"},
    {2669, "Main quests"},
    {2670, "Side quests"},
    {2671, "Items"},
    {2672, "Collection"},
    {2673, "Crafting"},
    {2674, "Friends"},
    {2675, "Party"},
    {2676, "Guild"},
    {2677, "Trade"},
    {2678, "Special"},
    {2679, "Achievement summary"},
    {2681, "Achievement completed: %s"},
    {3105, "Total"},
    {3106, "All"},
    {3107, "Rewards to receive"},
    {3465, "%s Attendance Event"},
    {3466, "Event period: %d/%d - %d/%d"},
    {3467, "Day %d"},
    {3468, "Click today's slot to take day %d."},
    {3469, "%d day(s) attended. Come back tomorrow!"},
    {3470, "Event ends in"},
    {3471, "days"},
    {3472, "Attendance could not be checked."},
};

}  // namespace

void AddAchievementWindowPictures(std::vector<GeneratedFile>& files) {
    AddFaceBitmaps(files, kAchievementFolder, kAchievementPictures);
    AddFaceBitmaps(files, kAttendanceFolder, kAttendancePictures);
    for (const FacePicture& sample : kAttendanceTextures) {
        const Picture picture = DrawFace(sample);
        const std::vector<uint8_t> bytes =
            testkit::WriteTga(picture.width, picture.height, picture.pixels, 32, false);
        // Building the string from the byte range keeps zero bytes, which binary image data can
        // hold; building it from a plain char pointer would stop at the first one. The folder
        // becomes a std::string first so that + joins text.
        files.push_back(
            {std::string(kAttendanceFolder) + sample.name, std::string(bytes.begin(), bytes.end())});
    }
}

// The span takes its length from the array, so a new row needs no count changed, and it stays
// valid for the whole run because the table has static storage. A reworded text must keep its
// placeholders in number, kind and order, such as the four %d of 3466.
std::span<const MessageText> AchievementWindowMessageTexts() { return kAchievementWindowTexts; }

}  // namespace sample_data
