// Files the service windows read, through the windows that show them: the
// player's notes, the tip box's script, the tip-of-the-day text, a movie
// clip that the movie window plays and the styling shop's favourites. (The
// tip readers alone have targets of their own among the world data.)

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CClientState.h"
#include "data/CTipBoxMgr.h"
#include "data/TipOfTheDayStore.h"
#include "framework/CMoviePlayer.h"
#include "platform/MovieDecoder.h"
#include "platform/Services.h"
#include "platform/native/movies/FfmpegMovieDecoder.h"
#include "sample_data/SampleMovie.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/windows/basic/UITipOfTheDayWnd.h"
#include "ui/windows/basic/UITipboxWnd.h"
#include "ui/windows/feature1/styleshop/LikeListFile.h"
#include "ui/windows/feature1/styleshop/StyleLook.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UISlotOfMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"
#include "ui/windows/guild/PlayerNotesFile.h"
#include "ui/windows/guild/UINoteWnd.h"

namespace fuzz {

namespace {

Bytes ServiceReadClientFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(ClientFolder()) / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- The player's notes ----

constexpr const char* kNotesDiskName = "SaveData/Notes.txt";

std::vector<Bytes> NotesSeeds() {
    return {TextBytes("Meet Corwin at noon\r\nSell the slime jelly\r\n"),
            TextBytes("\xB8\xDE\xB8\xF0 \xC7\xCF\xB3\xAA\n\x80\xFF tail"), Bytes()};
}

// Opens the notes as the notes key does and closes them untouched: the
// file must come out byte for byte as it went in, whether the note showed
// it or refused it as damaged.
bool OpenAndCloseNotes(const Bytes& bytes) {
    WriteClientFile(kNotesDiskName, bytes);
    auto* note = dynamic_cast<UINoteWnd*>(g_windowMgr.MakeWindow(UINoteWnd::kWindowId));
    if (note == nullptr) std::abort();
    const bool shown = note->ShowPlayerNotes(PlayerNotesFile::kPath);
    if (shown != (note->GetNotesEdit() != nullptr)) std::abort();
    g_windowMgr.RemoveAllWindows();
    if (ServiceReadClientFile(kNotesDiskName) != bytes) std::abort();
    g_windowMgr.TakePendingChatLines();
    return shown;
}

// ---- The tip box's script ----

constexpr const char* kServiceTipScript = R"(function main()
  AddTip(1, "Banking with the banker#bank zido", 1, "유저인터페이스\\tipbox\\tip")
  AddImgcoord(1, 3, 80)
  AddPage(1, "The banker stands east.\\nClick him.")
  AddPage(1, "Type an amount.")
  AddPageEx(1, 1, 1, 150, 70, 150, 70, 0)
  AddPageEx(1, 6, 0, 40, 250, 200, 250, 3)
  AddTip(2, "A title long enough to take two lines of the box", 1, "slime")
  AddPage(2, "one page")
  AddTip(1000, "Linked#link", 1, "")
  AddPage(1000, "linked")
  return true, "good"
end
)";

// Loads the script, then shows every tip in the box and pages and searches
// through it as a player would.
bool LoadAndBrowseTips(const Bytes& bytes) {
    if (!bytes.empty() && bytes[0] == 0x1B) return false;  // precompiled chunks have their own target
    WriteClientFile("System/tipbox.lua", bytes);
    CTipBoxMgr::CreateInstance();
    CTipBoxMgr& tips = *CTipBoxMgr::GetInstance();
    bool accepted = false;
    if (tips.LoadScript()) {
        for (const int32_t number : {1, 2, 1000, 0, -1}) {
            UITipboxWnd::ShowTip(number);
            UIWindow* box = g_windowMgr.GetWindow(UITipboxWnd::kWindowId);
            if (box == nullptr) continue;
            accepted = accepted || !tips.GetTip(number).pages.empty();
            for (int32_t step = 0; step < 4; ++step) {
                box->SendMsg(nullptr, kWndMsgCommand, UITipboxWnd::kNextId);
                box->OnProcess();
            }
            box->SendMsg(nullptr, kWndMsgCommand, UITipboxWnd::kBackId);
            box->OnProcess();
        }
        tips.SearchTips("ban");
        tips.GetRandomTip();
    }
    g_windowMgr.RemoveAllWindows();
    CTipBoxMgr::DestroyInstance();
    return accepted;
}

// ---- The tip of the day ----

std::vector<Bytes> TipOfTheDayWindowSeeds() {
    return {TextBytes("Welcome!\nPress Alt+T for the tips.#\nType /tip again.#\nA third tip#tail"),
            TextBytes("#\n#\n\n#")};
}

// Reads the tips as the first use does and steps the window through all of
// them and once round the ring.
bool ReadTipsOfTheDay(const Bytes& bytes) {
    WriteClientFile("tipOfTheday.txt", bytes);
    GetClientState().m_serviceType = 0;
    TipOfTheDayStore& store = TipOfTheDayStore::GetInstance();
    store.Reset();
    const int32_t count = store.GetCount();
    if (UIWindow* window = g_windowMgr.MakeWindow(UITipOfTheDayWnd::kWindowId)) {
        for (int32_t step = 0; step <= count; ++step)
            window->SendMsg(nullptr, kWndMsgCommand, UITipOfTheDayWnd::kNextId);
        window->SendMsg(nullptr, kWndMsgCommand, UITipOfTheDayWnd::kBackId);
    }
    g_windowMgr.RemoveAllWindows();
    store.Reset();
    return count > 0;
}

// ---- Movie clips ----

// The FFmpeg decoder the movie module holds, without its sound.
class FuzzMovieDecoders final : public platform::MovieDecoderFactory {
public:
    std::unique_ptr<platform::MovieDecoder> OpenMemory(const uint8_t* image, size_t size,
                                                       std::string& error) override {
        return platform::FfmpegMovieDecoder::Open(image, size, error, nullptr);
    }
};

constexpr const char* kClipName = "video/clip.avi";
constexpr int32_t kClipFrames = 4;
constexpr uint32_t kClipStepMs = 100;

// Four frames of 32 x 16 at 10 frames a second.
std::vector<Bytes> ClipSeeds() {
    std::vector<sample_data::Picture> frames;
    for (int32_t frame = 0; frame < kClipFrames; ++frame) {
        sample_data::Picture picture;
        picture.width = 32;
        picture.height = 16;
        picture.pixels.assign(32 * 16, 0xFF102030u + static_cast<uint32_t>(frame) * 0x00202020u);
        for (int32_t x = 0; x < 8 * (frame + 1) && x < 32; ++x)
            picture.pixels[static_cast<size_t>(15 * 32 + x)] = 0xFFF0C040u;
        frames.push_back(std::move(picture));
    }
    const std::string clip = sample_data::EncodeMovie(frames, 10);
    return {TextBytes(clip)};
}

// Opens the clip from the client folder as the movie window does and plays
// it to its end: a clip that does not open must have said why in a box.
bool PlayClip(const Bytes& bytes) {
    WriteClientFile(kClipName, bytes);
    FuzzMovieDecoders decoders;
    testkit::ManualClock clock;
    const testkit::ScopedServices services{platform::Services{
        .clock = &clock, .movies = &decoders, .codePage = platform::GetServices().codePage}};
    const long boxesBefore = MessageBoxCount();
    CMoviePlayer player;
    const bool opened = player.Open(kClipName, CMoviePlayer::kLoopOnce, false);
    if (!opened) {
        if (MessageBoxCount() == boxesBefore) std::abort();
        return false;
    }
    for (int32_t step = 0; step < 8 * kClipFrames && player.GetState() == CMoviePlayer::kStatePlaying; ++step) {
        clock.AdvanceMilliseconds(kClipStepMs);
        player.Advance();
    }
    return true;
}

// ---- The styling shop's favourites ----

constexpr const char* kFavouritesDiskName = "savedata/LikeListInfoFile.lua";
constexpr const char* kFavouritesOwner = "Mira";

LikeListRecord FavouriteRecord(const char* name, int32_t slot, int32_t hairStyle, int32_t hairPalette) {
    LikeListRecord record;
    record.characterName = name;
    record.slotNum = slot;
    record.headStyle = hairStyle;
    record.headPaletteNum = hairPalette;
    record.bodyPaletteNum = 2;
    record.topAccNum = 31;
    record.robe = 4;
    return record;
}

std::vector<Bytes> FavouritesSeeds() {
    const std::string file = LikeListFile::Format(FavouriteRecord(kFavouritesOwner, 0, 5, 3)) +
                             LikeListFile::Format(FavouriteRecord("Bram", 2, 8, 1)) +
                             LikeListFile::Format(FavouriteRecord(kFavouritesOwner, 2, 3, 9));
    // A hand-edited file: a line without a colon, an unknown key, a record
    // of a slot the page has not; and one with LF alone, which loses values.
    return {TextBytes(file),
            TextBytes("characterName:Mira\r\nslotNum:1\r\nheadStyle:8\r\nnote\r\ncolour:3\r\n*\r\nslotNum:7\r\n*"),
            TextBytes("characterName:Mira\nslotNum:1\nheadStyle:8\n*\n"), Bytes()};
}

// The values a saved look keeps, by slot; none for an empty slot.
using FavouriteLooks = std::vector<std::optional<std::vector<int32_t>>>;

// Opens the shop as its NPC does, takes the looks of its favourites page and
// closes it, which saves them. `damaged` tells whether the page refused the file.
FavouriteLooks OpenAndCloseFavourites(bool& damaged) {
    FavouriteLooks looks;
    auto* shop = dynamic_cast<UIStylingShopWnd*>(g_windowMgr.MakeWindow(UIStylingShopWnd::kWindowId));
    UIMyStyleWnd* page = shop != nullptr ? shop->GetFavouritePage() : nullptr;
    if (page == nullptr) std::abort();
    damaged = page->IsFileDamaged();
    for (int32_t slot = 0; slot < UIMyStyleWnd::kSlotCount; ++slot) {
        const UISlotOfMyStyleWnd* window = page->GetSlot(slot);
        if (window == nullptr) {
            looks.emplace_back();
            continue;
        }
        const StyleLook& look = window->GetPreview()->Look();
        looks.emplace_back(std::vector<int32_t>{look.slotNumber, look.robe, look.hairStyle, look.bodyStyle,
                                                look.hairPalette, look.bodyPalette, look.topView, look.midView,
                                                look.bottomView, look.topItem, look.midItem, look.bottomItem});
    }
    g_windowMgr.RemoveAllWindows();
    g_windowMgr.TakePendingChatLines();
    return looks;
}

// Reads the favourites through the shop and lets it save them. A file the
// shop refused must stay as it was; a file it took must come back with the
// same looks after the save, and a second save must write the same bytes.
bool ReadAndSaveFavourites(const Bytes& bytes) {
    WriteClientFile(kFavouritesDiskName, bytes);
    GetClientState().m_charName = kFavouritesOwner;
    bool damaged = false;
    const FavouriteLooks first = OpenAndCloseFavourites(damaged);
    const Bytes saved = ServiceReadClientFile(kFavouritesDiskName);
    if (damaged) {
        if (saved != bytes) std::abort();
        return false;
    }
    bool damagedAgain = false;
    const FavouriteLooks second = OpenAndCloseFavourites(damagedAgain);
    if (damagedAgain || second != first) std::abort();
    if (ServiceReadClientFile(kFavouritesDiskName) != saved) std::abort();
    for (const auto& look : first) {
        if (look.has_value()) return true;
    }
    return false;
}

}  // namespace

std::vector<FuzzTarget> ServiceWindowTargets() {
    return {
        {"notes window", NotesSeeds, OpenAndCloseNotes},
        {"tip box window", [] { return std::vector<Bytes>{TextBytes(kServiceTipScript)}; }, LoadAndBrowseTips},
        {"tip of the day window", TipOfTheDayWindowSeeds, ReadTipsOfTheDay},
        {"movie clip", ClipSeeds, PlayClip},
        {"styling shop favourites", FavouritesSeeds, ReadAndSaveFavourites},
    };
}

}  // namespace fuzz
