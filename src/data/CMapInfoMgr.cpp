/*
 * Keeps the names, banner lines and background picture that a Lua script gives for each map, and
 * shows them as a fading banner. The script's callbacks write into the map table;
 * ShowMapNameBanner looks a map up there and builds the picture and a text bitmap;
 * DrawMapNameBanner then works out the opacity from the time passed and deletes the banner when it
 * has faded. A new banner replaces the one still showing. LoadScript also sets the default name
 * used for maps without an entry.
 */
#include "data/CMapInfoMgr.h"

#include <algorithm>
#include <array>

#include "3dlib/C3dDevice.h"
#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextDC.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "data/DataScript.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"

CMapInfoMgr* CMapInfoMgr::s_instance = nullptr;

namespace {

constexpr int32_t kDefaultDisplayNameMsg = 187;
constexpr int32_t kBannerFont = 29;
constexpr uint32_t kBannerTextColour = 0xFFFFFF;

const std::array<LuaNativeFunction, 3> kMapInfoNatives = {{
    {"AddMapDisplayName", CMapInfoMgr::AddMapDisplayName},
    {"AddMapSignName", CMapInfoMgr::AddMapSignName},
    {"AddMapBackgroundBmp", CMapInfoMgr::AddMapBackgroundBmp},
}};

int32_t ScreenWidth() { return g_renderer != nullptr ? g_renderer->GetWidth() : 0; }
int32_t ScreenHeight() { return g_renderer != nullptr ? g_renderer->GetHeight() : 0; }

// Draws one line centred across the bitmap's width.
void DrawCentredLine(CTextDC& dc, int32_t width, float fontHeight, float top, const std::string& text) {
    dc.SetFont(kBannerFont, static_cast<int32_t>(fontHeight), 1, 0);
    dc.SetTextColor(kBannerTextColour);
    const auto length = static_cast<int32_t>(text.size());
    TextSize size;
    // The extent depends on the font, so the font has to be set before measuring. The length
    // counts bytes, not characters.
    dc.GetTextExtent(text.c_str(), length, size);
    // A 300 wide line on an 800 wide bitmap starts at 250. A line wider than the bitmap starts at
    // a negative position and is cut at both ends.
    const auto left = static_cast<int32_t>(static_cast<float>(width - size.cx) * 0.5f);
    dc.TextOut(left, static_cast<int32_t>(top), text.c_str(), length);
}

}  // namespace

// Only the text bitmap belongs to the banner; the picture comes from the texture cache and is not
// deleted here.
MapNameBanner::~MapNameBanner() { delete textBitmap; }

bool CMapInfoMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CMapInfoMgr();
    // False can mean two things: an existing instance was left untouched, or the new one did not
    // initialise and is gone again.
    if (s_instance->m_initialised) return true;
    DestroyInstance();
    return false;
}

void CMapInfoMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CMapInfoMgr::~CMapInfoMgr() { DeleteBanner(); }

bool CMapInfoMgr::LoadScript() {
    // Set before the script runs, so the default name is there even when the script fails.
    m_defaultDisplayName = MsgStr(kDefaultDisplayNameMsg);
    return RunDataScript({"system\\mapInfo_van.lub"}, kMapInfoNatives, this, "CMapInfoMgr",
                         MainResultCheck::kIgnored);
}

void CMapInfoMgr::SetDisplayName(const std::string& mapKey, const std::string& displayName, bool showBanner) {
    MapInfoEntry& entry = Entry(mapKey);
    entry.displayName = displayName;
    entry.showBanner = showBanner;
}

std::string CMapInfoMgr::MapKeyOf(std::string mapName) {
    const size_t at = mapName.rfind('@');
    // Drops three characters and keeps the one right before the "@": "1231@abc" becomes "1@abc",
    // so names that differ only in those three share an entry. With fewer than four characters
    // before the "@" the name stays whole.
    if (at != std::string::npos && at >= 4) mapName.erase(at - 4, 3);
    return mapName;
}

MapInfoEntry* CMapInfoMgr::FindMapInfo(std::string mapName) {
    const auto found = m_mapTable.find(MapKeyOf(std::move(mapName)));
    return found == m_mapTable.end() ? nullptr : &found->second;
}

std::string CMapInfoMgr::GetDisplayName(const std::string& mapName) const {
    const auto found = m_mapTable.find(MapKeyOf(mapName));
    return found == m_mapTable.end() ? m_defaultDisplayName : found->second.displayName;
}

void CMapInfoMgr::ShowMapNameBanner(const std::string& mapKey) {
    const MapInfoEntry* entry = FindMapInfo(mapKey);
    // Returning here leaves a banner that is already showing to run its course.
    if (entry == nullptr || !entry->showBanner) return;
    const std::string picture = entry->backgroundBmp.empty() ? std::string("noname") : entry->backgroundBmp;
    const std::string& firstLine = entry->signName.first;
    std::string secondLine = entry->signName.second;
    // The default name stands in only when both lines are empty; a single empty line stays blank.
    if (firstLine.empty() && secondLine.empty()) secondLine = m_defaultDisplayName;
    // BuildBanner overwrites m_banner without freeing it, so the old banner has to go first.
    DeleteBanner();
    BuildBanner(firstLine, secondLine, picture);
}

void CMapInfoMgr::BuildBanner(const std::string& firstLine, const std::string& secondLine,
                              const std::string& picture) {
    m_banner = new MapNameBanner();
    const std::string path = "유저인터페이스\\display_mapname\\" + picture + ".png";
    CTexture* texture = CTextureCache::GetInstance().GetTexture(path.c_str(), false, false);
    // A texture without height cannot be scaled to the banner: it is dropped like a missing one.
    if (texture == nullptr || texture->GetUsedHeight() == 0) return;
    m_banner->picture = texture;
    // Both sizes are stored in 16 bits, hence the upper bound.
    const int32_t width = std::clamp(ScreenWidth(), 0, 0xFFFF);
    const int32_t height =
        std::clamp(static_cast<int32_t>(0.2f * static_cast<float>(ScreenHeight())), 0, 0xFFFF);
    m_banner->width = static_cast<uint16_t>(width);
    m_banner->height = static_cast<uint16_t>(height);
    // The text layout is given in the picture's own pixels. On a screen 1000 high the banner is
    // 200 high; a picture 160 high gives the scale 1.25, so the first line gets font height 20 at
    // 90 and the second 55 at 118.
    const float scale = static_cast<float>(height) / static_cast<float>(texture->GetUsedHeight());
    CDCBitmap* bitmap = GetC3dDevice().CreateDCBitmap(width, height);
    m_banner->textBitmap = bitmap;
    bitmap->Clear(nullptr, 0);
    bitmap->SetAlphaMode(1);
    {
        // The inner block ends the drawing context's life before the alpha is derived from the
        // finished text.
        CTextDC dc(bitmap);
        DrawCentredLine(dc, width, 16.0f * scale, 72.0f * scale, firstLine);
        DrawCentredLine(dc, width, 44.0f * scale, 95.0f * scale, secondLine);
    }
    bitmap->AlphaFromBrightness(255.0f);
    // Taken last, so the time spent building does not shorten the display.
    m_banner->startTime = platform::GetClock().TimeGetTime();
}

int32_t CMapInfoMgr::BannerAlpha(uint32_t elapsed) {
    if (elapsed <= kBannerOpaqueTime) return 255;
    if (elapsed >= kBannerEndTime) return 0;
    // The fade uses the milliseconds left as the alpha: 100 ms before the end gives 100. The two
    // limits may lie at most 256 ms apart, or the value would pass 255.
    return static_cast<int32_t>(kBannerEndTime - elapsed);
}

void CMapInfoMgr::DrawMapNameBanner() {
    if (m_banner == nullptr) return;
    if (m_banner->picture == nullptr) {
        DeleteBanner();
        return;
    }
    const int32_t alpha = BannerAlpha(platform::GetClock().TimeGetTime() - m_banner->startTime);
    if (alpha <= 0) {
        DeleteBanner();
        return;
    }
    // Alpha fills the top byte over white: 128 gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFF;
    const int32_t width = m_banner->width;
    const int32_t height = m_banner->height;
    const auto top = static_cast<int32_t>(0.12f * static_cast<float>(ScreenHeight()));
    CTexture* picture = m_banner->picture;
    // Keeps the picture's proportions: 640 by 160 at height 200 becomes 800 wide.
    const auto pictureWidth =
        static_cast<int32_t>(static_cast<float>(height) / static_cast<float>(picture->GetUsedHeight()) *
                             static_cast<float>(picture->GetUsedWidth()));
    picture->DrawAt(static_cast<int32_t>(static_cast<float>(width - pictureWidth) * 0.5f), top, pictureWidth,
                    height, colour);
    // Drawn after the picture so that the text lies on top, and with the same colour so that both
    // fade together.
    if (m_banner->textBitmap != nullptr) m_banner->textBitmap->DrawToScreen(0, top, width, height, colour);
}

void CMapInfoMgr::DeleteBanner() {
    delete m_banner;
    // The null marks that no banner is showing, which DrawMapNameBanner tests, and makes a
    // repeated call harmless.
    m_banner = nullptr;
}

int CMapInfoMgr::AddMapDisplayName(lua_State* state) {
    const DataScriptArgs args(state, 3);
    if (!args.IsString(1)) return AnswerFailure(state, "argument 1st is must string");
    if (!args.IsString(2)) return AnswerFailure(state, "argument 2nd is must string");
    if (!args.IsBoolean(3)) return AnswerFailure(state, "argument 3th is must boolean");
    // The arguments are map key, display name and banner switch; all are checked before the entry
    // is touched.
    DataScriptOwner<CMapInfoMgr>(state).SetDisplayName(args.Text(1), args.Text(2), args.Boolean(3));
    return AnswerGood(state);
}

int CMapInfoMgr::AddMapSignName(lua_State* state) {
    const DataScriptArgs args(state, 3);
    if (!args.IsString(1)) return AnswerFailure(state, "argument 1st is must string");
    if (!args.IsString(2)) return AnswerFailure(state, "argument 2nd is must string");
    if (!args.IsString(3)) return AnswerFailure(state, "argument 3st is must string");
    // The two texts become the banner's first and second line.
    DataScriptOwner<CMapInfoMgr>(state).Entry(args.Text(1)).signName = {args.Text(2), args.Text(3)};
    return AnswerGood(state);
}

int CMapInfoMgr::AddMapBackgroundBmp(lua_State* state) {
    const DataScriptArgs args(state, 2);
    if (!args.IsString(1)) return AnswerFailure(state, "argument 1nd is must string");
    if (!args.IsString(2)) return AnswerFailure(state, "argument 2st is must string");
    // The name is stored without folder or extension, which BuildBanner adds; an empty one makes
    // the banner use "noname".
    DataScriptOwner<CMapInfoMgr>(state).Entry(args.Text(1)).backgroundBmp = args.Text(2);
    return AnswerGood(state);
}
