/*
 * Loads the tips of the tip box from a Lua script, picks the one to show and works out where its
 * picture goes. While the script runs, it calls the native functions below, which find the manager
 * through DataScriptOwner and fill m_tips. Choosing a tip copies it into m_currentTip, goes back
 * to the first page and places the picture from that copy. Random choice and search share
 * m_candidates, so each replaces the result of the other.
 */
#include "data/CTipBoxMgr.h"

#include <array>

#include "data/DataScript.h"
#include "platform/CodePage.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"

CTipBoxMgr* CTipBoxMgr::s_instance = nullptr;

namespace {

const std::array<LuaNativeFunction, 4> kNatives = {{
    {"AddTip", CTipBoxMgr::AddTip},
    {"AddImgcoord", CTipBoxMgr::AddImgcoord},
    {"AddPageEx", CTipBoxMgr::AddPageEx},
    {"AddPage", CTipBoxMgr::AddPage},
}};

// Pictures whose name holds this folder are bitmaps.
constexpr const char* kInterfaceFolder = "유저인터페이스\\";
// Bitmaps are kept right of x = 1 and below y = 17; sprites inside 240 x 320.
constexpr float kPictureMinLeft = 1.0f;
// Larger than the left limit, and matched by CellCentre, whose rows also start at 17.
constexpr float kPictureMinTop = 17.0f;
constexpr float kPictureMaxRight = 240.0f;
constexpr float kPictureMaxBottom = 320.0f;

// Each two-character sequence backslash, n becomes a line break.
std::string WithLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test keeps a backslash at the very end from reading past the text; it is
        // copied as it is, like one before any other character.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            // Steps over the n, so the two characters leave a single line break.
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// True when `keyword` starts at a character boundary of `text` in the code page.
bool ContainsMultibyte(const std::string& text, const std::string& keyword, uint32_t codePage) {
    // Moving by whole characters keeps the keyword from matching at the second byte of a
    // double-byte character. The end offset is tried too, and an empty keyword matches at once, so
    // a search with it returns all listed tips.
    for (size_t offset = 0; offset <= text.size();
         offset = platform::NextCharOffset(codePage, text, offset)) {
        if (text.compare(offset, keyword.size(), keyword) == 0) return true;
        if (offset == text.size()) break;
    }
    return false;
}

// The first image of a sprite: the first indexed image, else the first true-colour one.
const CSprImage* FirstImage(const CSprRes& sprite) {
    for (int list = 0; list < 2; ++list) {
        if (sprite.GetImageCount(list) > 0) return sprite.GetImage(list, 0);
    }
    return nullptr;
}

}  // namespace

bool CTipBoxMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    // The pointer is stored before the check so that DestroyInstance can delete an instance that
    // did not initialise.
    s_instance = new CTipBoxMgr();
    if (s_instance->m_initialised) return true;
    DestroyInstance();
    return false;
}

void CTipBoxMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CTipBoxMgr::LoadScript() {
    // `this` is handed over as the owner that the native functions get back from DataScriptOwner.
    return RunDataScript({"System/tipbox.lua", "System/tipbox.lub"}, kNatives, this, "TipBox",
                         MainResultCheck::kErrorFound);
}

const TipEntry& CTipBoxMgr::GetRandomTip() {
    m_candidates.clear();
    for (const auto& [id, tip] : m_tips) {
        // Ids from kFirstUnlistedId up are left out of the random choice even when marked as
        // listed; SelectTip and SearchTips can still reach them.
        if (id < kFirstUnlistedId && tip.listed) m_candidates.push_back(id);
    }
    // With nothing to pick from, the tip shown stays.
    if (m_candidates.empty()) return m_currentTip;
    // The modulo needs a non-empty list, which the return above ensures.
    const auto pick = static_cast<size_t>(platform::GetRandom().Rand()) % m_candidates.size();
    m_currentPage = 0;
    m_currentTip = m_tips[m_candidates[pick]];
    // Must follow the copy, because the placement reads m_currentTip.
    PlacePicture();
    return m_currentTip;
}

// An unknown id keeps the current tip but still returns it to its first page.
void CTipBoxMgr::SelectTip(int32_t id) {
    m_currentPage = 0;
    const auto found = m_tips.find(id);
    if (found != m_tips.end()) m_currentTip = found->second;
    PlacePicture();
}

// Only looks a tip up; the current tip, page and picture stay as they are.
const TipEntry& CTipBoxMgr::GetTip(int32_t id) const {
    const auto found = m_tips.find(id);
    return found == m_tips.end() ? m_defaultTip : found->second;
}

// The result refers to m_candidates, so it changes with the next search or random choice; copy it
// to keep it longer. Titles are compared byte by byte, so case matters.
const std::vector<int32_t>& CTipBoxMgr::SearchTips(const std::string& keyword) {
    m_candidates.clear();
    const uint32_t codePage = platform::GetServices().codePage;
    for (const auto& [id, tip] : m_tips) {
        if (tip.listed && ContainsMultibyte(tip.title, keyword, codePage)) m_candidates.push_back(id);
    }
    return m_candidates;
}

bool CTipBoxMgr::IsLastPage() const {
    // Signed arithmetic keeps an empty page list from wrapping around: it compares the page with
    // -1.
    return static_cast<int64_t>(m_currentPage) == static_cast<int64_t>(m_currentTip.pages.size()) - 1;
}

// Cells count from 1, row by row in three columns. Cell 5 gives column 1 and row 1, so its centre
// is x = 120 and y = about 177. A row is a third of 320 high, and 70.33 is half a row plus 17.
void CTipBoxMgr::CellCentre(int32_t cell, float& x, float& y) {
    const int32_t column = (cell - 1) % 3;
    const int32_t row = (cell - 1) / 3;
    x = static_cast<float>(column) * 80.0f + 40.0f;
    y = static_cast<float>(row) * 106.666664f + 70.33333f;
}

void CTipBoxMgr::PlacePicture() {
    if (m_currentTip.pictureName.empty()) {
        // Only the kind is reset; path, position and size keep their old values, so the kind has
        // to be checked before they are used.
        m_pictureKind = kPictureNone;
        return;
    }
    float centreX = 0.0f;
    float centreY = 0.0f;
    CellCentre(m_currentTip.cell, centreX, centreY);
    // The script gives the scale in percent: 50 becomes 0.5.
    const float scale = static_cast<float>(m_currentTip.scale) * 0.01f;
    if (m_currentTip.pictureName.find(kInterfaceFolder) != std::string::npos) {
        PlaceBitmap(centreX, centreY, scale);
    } else {
        PlaceSprite(centreX, centreY, scale);
    }
}

void CTipBoxMgr::PlaceBitmap(float centreX, float centreY, float scale) {
    m_picturePath = m_currentTip.pictureName + ".bmp";
    const auto* bitmap =
        dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetResStr(m_picturePath));
    if (bitmap == nullptr) return;
    const auto width = static_cast<float>(bitmap->GetWidth());
    const auto height = static_cast<float>(bitmap->GetHeight());
    const float left = centreX - width * 0.5f * scale;
    const float top = centreY - height * 0.5f * scale;
    // A bitmap that starts too far left is moved to the limit and the overlap is recorded as a
    // clip. With width 200, scale 0.5 and centre 40, left is -10, so it becomes 1 with a clip of
    // 11.
    m_pictureLeft = left < kPictureMinLeft ? kPictureMinLeft : left;
    m_leftClip = left < kPictureMinLeft ? static_cast<int32_t>(kPictureMinLeft - left) : 0;
    m_pictureTop = top < kPictureMinTop ? kPictureMinTop : top;
    // The clip is cut to whole units: a top of -79.67 gives 96, not 96.67.
    m_topClip = top < kPictureMinTop ? static_cast<int32_t>(kPictureMinTop - top) : 0;
    // The full scaled size is stored, without taking off the clipped part.
    m_pictureWidth = width * scale;
    m_pictureHeight = height * scale;
    m_pictureKind = kPictureBitmap;
    m_pictureScale = scale;
}

void CTipBoxMgr::PlaceSprite(float centreX, float centreY, float scale) {
    // The stored path has no extension; \".spr\" is added only for the lookup below.
    m_picturePath = "sprite\\" + m_currentTip.pictureName;
    const auto* sprite =
        dynamic_cast<const CSprRes*>(CResourceCache::GetInstance().GetResStr(m_picturePath + ".spr"));
    const CSprImage* image = sprite != nullptr ? FirstImage(*sprite) : nullptr;
    if (image == nullptr) return;
    const auto width = static_cast<float>(image->DrawnWidth());
    const auto height = static_cast<float>(image->DrawnHeight());
    float left = centreX - width * 0.5f * scale;
    float top = centreY - height * 0.5f * scale;
    // A sprite is shifted rather than clipped. With centre 200, width 100 and scale 1 it would
    // reach 250, so left moves from 150 to 140 and the right edge lands on 240.
    if (left + width * scale > kPictureMaxRight) left -= left + width * scale - kPictureMaxRight;
    if (top + height * scale > kPictureMaxBottom) top -= top + height * scale - kPictureMaxBottom;
    m_pictureLeft = left;
    m_pictureTop = top;
    m_pictureWidth = width * scale;
    m_pictureHeight = height * scale;
    m_pictureKind = kPictureSprite;
    m_pictureScale = scale;
}

// Arguments are checked from last to first, and nothing is stored until all of them pass. Calling
// it again for an id replaces title, listing and picture name but keeps the pages, cell and scale
// already there.
int CTipBoxMgr::AddTip(lua_State* state) {
    const DataScriptArgs args(state, 4);
    if (!args.IsString(4)) return AnswerFailure(state, "4th argment is must string");
    if (!args.IsNumber(3)) return AnswerFailure(state, "3nd argment is must number");
    if (!args.IsString(2)) return AnswerFailure(state, "2st argment is must string");
    if (!args.IsNumber(1) || args.Integer(1) == 0) return AnswerFailure(state, "1st argment is must number");
    TipEntry& tip = DataScriptOwner<CTipBoxMgr>(state).m_tips[args.Integer(1)];
    tip.title = args.Text(2);
    // Only the value 1 lists the tip; any other number hides it from search and random choice.
    tip.listed = args.Integer(3) == 1;
    tip.pictureName = args.Text(4);
    return AnswerGood(state);
}

int CTipBoxMgr::AddImgcoord(lua_State* state) {
    const DataScriptArgs args(state, 3);
    if (!args.IsNumber(3)) return AnswerFailure(state, "3nd argment is must number");
    if (!args.IsNumber(2)) return AnswerFailure(state, "2nd argment is must number");
    if (!args.IsNumber(1)) return AnswerFailure(state, "1st argment is must number");
    // The index operator creates a missing tip, so the script may give the coordinates before or
    // after AddTip.
    TipEntry& tip = DataScriptOwner<CTipBoxMgr>(state).m_tips[args.Integer(1)];
    tip.cell = args.Integer(2);
    tip.scale = args.Integer(3);
    return AnswerGood(state);
}

int CTipBoxMgr::AddPage(lua_State* state) {
    const DataScriptArgs args(state, 2);
    if (!args.IsString(2)) return AnswerFailure(state, "2st argment is must number");
    if (!args.IsNumber(1)) return AnswerFailure(state, "1th argment is must string");
    // Pages are appended, so the order of the calls in the script is the page order.
    DataScriptOwner<CTipBoxMgr>(state).m_tips[args.Integer(1)].pages.push_back(WithLineBreaks(args.Text(2)));
    return AnswerGood(state);
}

int CTipBoxMgr::AddPageEx(lua_State* state) {
    static constexpr const char* kErrors[] = {
        "1st argment is must number", "2st argment is must number", "3st argment is must number",
        "4st argment is must number", "5st argment is must number", "6st argment is must number",
        "7nd argment is must number", "8nd argment is must number",
    };
    const DataScriptArgs args(state, 8);
    // Counting down means the message names the highest-numbered argument that fails; message 0
    // belongs to argument 1.
    for (int argument = 8; argument >= 1; --argument) {
        if (!args.IsNumber(argument)) return AnswerFailure(state, kErrors[argument - 1]);
    }
    const int32_t id = args.Integer(1);
    // An id of 0 or below, or kind -1, adds no animation but still answers success.
    if (id <= 0 || args.Integer(2) == -1) return AnswerGood(state);
    TipPageAnimation animation;
    animation.kind = args.Integer(2);
    // Arguments 3 to 7 fill values 0 to 4; the eighth is the only one read as a fraction.
    for (int value = 0; value < 5; ++value) animation.values[value] = args.Integer(3 + value);
    animation.steps = args.Float(8);
    DataScriptOwner<CTipBoxMgr>(state).m_tips[id].pageAnimations.push_back(animation);
    return AnswerGood(state);
}
