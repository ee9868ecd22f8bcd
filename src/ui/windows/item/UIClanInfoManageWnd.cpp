/*
 * Draws the clan page from the clan manager's current data and keeps just the emblem bitmap
 * between redraws. OnCreate builds the caption and close button once and then loads the emblem;
 * OnDraw paints the shared frame first and the text, pictures and related clans over it. The
 * helpers in the unnamed namespace turn an absent manager into null, false or 0, so the drawing
 * code can run without clan data. A refresh message must go through LoadEmblem before the redraw,
 * because OnDraw does not look the emblem up again.
 */
#include "ui/windows/item/UIClanInfoManageWnd.h"

#include <cstdio>

#include "app/CClientState.h"
#include "data/CClanInfoMgr.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr int32_t kClanMsgCaption = 2355;
constexpr int32_t kClanMsgLevel = 2356;
constexpr int32_t kClanMsgName = 2357;
constexpr int32_t kClanMsgEmblem = 2358;
constexpr int32_t kClanMsgFirstRelations = 2359;
constexpr int32_t kClanMsgSecondRelations = 2360;
constexpr int32_t kClanMsgMaster = 2362;
constexpr int32_t kClanMsgOnline = 2363;
constexpr int32_t kClanMsgMap = 2364;

constexpr int32_t kClanFontHeight = 12;
constexpr uint32_t kClanTextColour = 0x000000;
constexpr int32_t kClanRelatedLineHeight = 16;
constexpr const char* kClanFallbackEmblem = "유저인터페이스\\clan_system\\clan_emblem01.bmp";
constexpr const char* kClanFallbackIllustration = "유저인터페이스\\illust\\펫_포포링.bmp";
constexpr const char* kClanOnlineMark = "유저인터페이스\\basic_interface\\grp_online.bmp";

CClanInfoMgr* ClanInfoRecord() { return CClanInfoMgr::GetInstance(); }

bool HasValidClanInfo() {
    const CClanInfoMgr* clan = ClanInfoRecord();
    return clan != nullptr && clan->m_hasClan;
}

int32_t CurrentClanId() {
    const CClanInfoMgr* clan = ClanInfoRecord();
    return clan != nullptr ? clan->m_clanId : 0;
}

// A clan picture by its numbered name ("...%02d.bmp").
const CBitmapRes* LoadClanNumberedBitmap(const char* kind, int32_t clanId) {
    // The number is padded to at least two digits, not cut to two: clan 5 gives
    // "clan_emblem05.bmp" and clan 123 gives "clan_emblem123.bmp". snprintf bounds the write to
    // the buffer.
    char name[96];
    std::snprintf(name, sizeof(name), "유저인터페이스\\clan_system\\%s%02d.bmp", kind, clanId);
    return LoadUIBitmap(name);
}

}  // namespace

UIClanInfoManageWnd::UIClanInfoManageWnd() { m_id = kWindowId; }

UIClanInfoManageWnd::~UIClanInfoManageWnd() = default;

int32_t UIClanInfoManageWnd::GetClanPageValue() { return 0; }

void UIClanInfoManageWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // A repeated OnCreate must not add a second caption and close button, so they are made only
    // while m_caption is null. The emblem below is loaded again each time.
    if (m_caption == nullptr) {
        m_caption = new UIStaticText();
        m_caption->Create(62, 15);
        m_caption->Move(3, 22);
        m_caption->SetText(MsgStr(kClanMsgCaption), 0);
        AddChild(m_caption);
        MakeCloseButton("Ctrl+G", 0);
    }
    // DrawInformation prints m_counter1 as the level, so creating the window with a clan makes
    // that line start at 1.
    if (HasValidClanInfo()) ClanInfoRecord()->m_counter1 = 1;
    LoadEmblem();
}

void UIClanInfoManageWnd::LoadEmblem() {
    // Cleared before the clan check, so a player who has left the clan does not keep the old
    // emblem.
    m_emblem = nullptr;
    if (!HasValidClanInfo()) return;
    m_emblem = LoadClanNumberedBitmap("clan_emblem", CurrentClanId());
    if (m_emblem == nullptr) m_emblem = LoadUIBitmap(kClanFallbackEmblem);
}

std::string UIClanInfoManageWnd::MapTableName(const std::string& mapName) {
    std::string name = mapName;
    const size_t gat = name.find(".gat");
    // "field.gat" becomes "field.rsw", while the bare text ".gat" has just 4 characters and is
    // returned unchanged, as is a name without ".gat".
    if (name.size() > 4 && gat != std::string::npos) name.replace(gat, 4, ".rsw");
    return name;
}

void UIClanInfoManageWnd::OnDraw() {
    DrawClanFrame();
    DrawInformation();
    DrawIllustration();
    DrawTextAt(200, 65, MsgStr(kClanMsgEmblem), 0, 0, kClanFontHeight, kClanTextColour, 0, 0);
    // The box starts one pixel above and to the left of the emblem, so a 24 by 24 picture leaves a
    // one-pixel rim inside the 26 by 26 fill. The fill is drawn even without a clan.
    FillBox(279, 64, 26, 26, GetColorChipGdi(6, 2));
    if (CurrentClanId() != 0 && m_emblem != nullptr) DrawBitmap(280, 65, m_emblem, true);
    DrawTextAt(200, 139, MsgStr(kClanMsgFirstRelations), 0, 0, kClanFontHeight, kClanTextColour, 0, 0);
    DrawTextAt(200, 213, MsgStr(kClanMsgSecondRelations), 0, 0, kClanFontHeight, kClanTextColour, 0, 0);
    // The height of 48 holds kRelatedLinesPerKind lines of 16 pixels, so a change to either number
    // needs both boxes resized. Each box is filled before its names, which would otherwise be
    // painted over.
    FillBox(200, 155, 168, 48, GetColorChipGdi(14, 6));
    DrawRelatedClans(CClanInfoMgr::kFirstGroup, 204, 157);
    FillBox(200, 229, 168, 48, GetColorChipGdi(14, 6));
    DrawRelatedClans(CClanInfoMgr::kSecondGroup, 204, 231);
}

void UIClanInfoManageWnd::DrawInformation() {
    // Without a manager the labels are still drawn, with empty names and zeros as their values.
    const CClanInfoMgr* clan = ClanInfoRecord();
    const std::string clanName = clan != nullptr ? clan->m_clanName : std::string();
    const std::string master = clan != nullptr ? clan->m_clanMaster : std::string();
    const std::string mapFile = clan != nullptr ? clan->m_clanText : std::string();
    const int32_t level = clan != nullptr ? clan->m_counter1 : 0;
    const int32_t online = clan != nullptr ? clan->m_counter2 : 0;
    auto line = [this](int32_t y, const std::string& text) {
        DrawTextAt(8, y, text.c_str(), 0, 0, kClanFontHeight, kClanTextColour, 0, 0);
    };
    line(49, std::string(MsgStr(kClanMsgName)) + " : " + clanName);
    line(65, std::string(MsgStr(kClanMsgLevel)) + " : " + std::to_string(level));
    line(81, std::string(MsgStr(kClanMsgMaster)) + " : " + master);
    line(97, std::string(MsgStr(kClanMsgOnline)) + " : ");
    if (const CBitmapRes* mark = LoadUIBitmap(kClanOnlineMark)) DrawBitmap(128, 95, mark, true);
    DrawTextAt(138, 97, ("   " + std::to_string(online)).c_str(), 0, 0, kClanFontHeight, kClanTextColour, 0, 0);
    // The display name is looked up by the ".rsw" form of the name, hence the conversion before
    // the call.
    const std::string mapName = GetClientState().GetMapDisplayName(MapTableName(mapFile).c_str());
    line(113, std::string(MsgStr(kClanMsgMap)) + " : " + mapName);
}

void UIClanInfoManageWnd::DrawIllustration() {
    const int32_t clanId = CurrentClanId();
    if (clanId != 0) {
        // Unlike the emblem, the illustration is requested at each draw, so it follows a changed
        // clan id without a reload step.
        const CBitmapRes* illustration = LoadClanNumberedBitmap("clan_illust", clanId);
        if (illustration == nullptr) illustration = LoadUIBitmap(kClanFallbackIllustration);
        if (illustration != nullptr) DrawBitmap(8, 145, illustration, true);
        return;
    }
    // With no clan the fallback picture is drawn further right, at x 50 instead of 8.
    if (const CBitmapRes* fallback = LoadUIBitmap(kClanFallbackIllustration)) DrawBitmap(50, 145, fallback, true);
}

void UIClanInfoManageWnd::DrawRelatedClans(int32_t kind, int32_t x, int32_t firstY) {
    const CClanInfoMgr* clan = ClanInfoRecord();
    if (clan == nullptr) return;
    int32_t drawn = 0;
    // Both groups share one list, so entries of the other kind are skipped without using up a
    // line. With firstY 157 the matches land at 157, 173 and 189, and a fourth match ends the
    // loop.
    for (const auto& [relationKind, name] : clan->m_relationNames) {
        if (relationKind != kind) continue;
        if (drawn == kRelatedLinesPerKind) return;
        DrawTextAt(x, firstY + kClanRelatedLineHeight * drawn, name.c_str(), 0, 0, kClanFontHeight, kClanTextColour, 0,
                   0);
        ++drawn;
    }
}

intptr_t UIClanInfoManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kCloseId) {
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    // Handled here and not left to UIClanWnd, whose refresh merely invalidates: the stored emblem
    // would stay that of the earlier clan data.
    if (message == kMsgRefresh) {
        LoadEmblem();
        InvalidateAll();
        return 0;
    }
    return UIClanWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
