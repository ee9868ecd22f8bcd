/*
 * Shows the guild's figures, emblem, castles and relations, and carries out the master's actions
 * on them. The global guild store is the source: drawing reads it directly, while the castle list
 * and the button positions are copies that the refresh message brings up to date. Right-clicking a
 * relation selects its row and opens a menu window, and the emblem button opens a file list
 * window. Both answer with an index through SendMsg, which is resolved against the entries or file
 * names kept in this object since the window was opened.
 */
#include "ui/windows/guild/UIGuildInfoManageWnd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/CClientState.h"
#include "contents/emblem/CEmblemDataMgr.h"
#include "data/CGuildInfoStore.h"
#include "data/CGuildMgr.h"
#include "framework/CMouse.h"
#include "resource/CBitmapRes.h"
#include "resource/CEmblemRes.h"
#include "resource/CResourceCache.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/guild/GuildEmblemFiles.h"
#include "ui/windows/guild/UIAgitWnds.h"

namespace {

// Message-table texts.
constexpr int32_t kGuildInfoMsgName = 328;
constexpr int32_t kGuildInfoMsgLevel = 329;
constexpr int32_t kGuildInfoMsgMaster = 330;
constexpr int32_t kGuildInfoMsgMembers = 331;
constexpr int32_t kGuildInfoMsgAverageLevel = 332;
constexpr int32_t kGuildInfoMsgLand = 333;
constexpr int32_t kGuildInfoMsgExp = 335;
constexpr int32_t kGuildInfoMsgEmblem = 336;
constexpr int32_t kGuildInfoMsgAllies = 338;
constexpr int32_t kGuildInfoMsgHostile = 339;
constexpr int32_t kGuildInfoMsgEndRelation = 351;
constexpr int32_t kGuildInfoMsgDisbandNotice = 2564;
constexpr int32_t kGuildInfoMsgNoEmblemFiles = 3037;
constexpr int32_t kGuildInfoMsgUploadRefused = 3586;
constexpr int32_t kGuildInfoMsgBadEmblem = 3587;
constexpr int32_t kGuildInfoMsgCastleEnter = 3629;
constexpr int32_t kGuildInfoMsgCastleLeave = 3630;

// Other windows.
constexpr int32_t kGuildInfoMenuWnd = 18;
constexpr int32_t kGuildInfoListWnd = 26;
constexpr int32_t kGuildDisbandFormWnd = 215;
constexpr int32_t kGuildInfoMenuMsgAddItem = 31;
constexpr int32_t kGuildInfoMenuMsgLayout = 30;
constexpr int32_t kGuildInfoListMsgAddItem = 31;
constexpr int32_t kGuildInfoListMsgSelect = 40;
constexpr int32_t kGuildInfoMsgSetOwner = 83;

// Message boxes.
constexpr const char* kGuildInfoBoxTitle = "메시지";
constexpr const char* kGuildInfoCautionTitle = "Caution";
constexpr int32_t kGuildInfoBoxWidth = 280;
constexpr int32_t kGuildInfoBoxHeight = 120;

// Layout.
constexpr int32_t kGuildInfoFont = 0;
constexpr int32_t kGuildInfoFontHeight = 12;
constexpr uint32_t kGuildInfoBlack = 0x000000;
constexpr uint32_t kGuildInfoRed = 0x0000FF;  // 0x00BBGGRR
constexpr int32_t kGuildInfoLeftX = 8;
constexpr int32_t kGuildInfoRightX = 200;
// Buttons that do not apply are parked at this coordinate on both axes instead of being hidden.
constexpr int32_t kGuildInfoOffScreen = -200;
constexpr int32_t kGuildInfoEmblemButtonY = 69;
constexpr int32_t kGuildInfoEmblemButtonGap = 8;
constexpr int32_t kGuildInfoDisbandRightGap = 15;
constexpr int32_t kGuildInfoDisbandBottomGap = 5;
constexpr int32_t kGuildInfoCastleListGap = 19;
constexpr int32_t kGuildInfoCastleListY = 129;
constexpr int32_t kGuildInfoCastleListWidth = 95;
constexpr int32_t kGuildInfoCastleListHeight = 158;
constexpr int32_t kGuildInfoCastleLineHeight = 13;
constexpr int32_t kGuildInfoCastleMenuWidth = 120;
constexpr int32_t kGuildInfoCastleMenuHeight = 35;
constexpr int32_t kGuildInfoOnlineIconX = 128;
constexpr int32_t kGuildInfoOnlineIconY = 95;
constexpr int32_t kGuildInfoOnlineTextX = 138;
constexpr int32_t kGuildInfoOnlineGap = 16;
constexpr const char* kGuildInfoOnlineIcon = "유저인터페이스\\basic_interface\\grp_online.bmp";
// A guild at this level or above has its experience line drawn in red.
constexpr int32_t kGuildInfoTopLevel = 50;
// The emblem: a 26 x 26 frame with the 24 x 24 picture inside.
constexpr int32_t kGuildInfoEmblemFrameX = 299;
constexpr int32_t kGuildInfoEmblemFrameY = 64;
constexpr int32_t kGuildInfoEmblemFrameSize = 26;
// Relation boxes: 168 x 48 at x 200; names at x 204 on 16-pixel rows.
constexpr int32_t kGuildInfoAllyBoxY = 155;
constexpr int32_t kGuildInfoHostileBoxY = 229;
constexpr int32_t kGuildInfoBoxW = 168;
constexpr int32_t kGuildInfoBoxH = 48;
constexpr int32_t kGuildInfoRowX = 204;
constexpr int32_t kGuildInfoRowBarWidth = 80;
// The right-click area of the rows.
constexpr int32_t kGuildInfoRowClickLeft = 201;
// Both limits are inclusive. The area is much narrower than the box, which runs from x 200 to 368,
// so a click in the right part of a box does not hit a row.
constexpr int32_t kGuildInfoRowClickRight = 287;
// The emblem file list: 160 wide, 16 pixels a row, at most 160 high.
constexpr int32_t kGuildInfoFileListWidth = 160;
constexpr int32_t kGuildInfoFileRowHeight = 16;
constexpr int32_t kGuildInfoFileListMaxHeight = 160;
constexpr int32_t kGuildInfoFileListRightGap = 163;
constexpr int32_t kGuildInfoFileListY = 86;
// Castle names from the script are read up to this many bytes.
constexpr size_t kGuildInfoMaxCastleName = 256;

// Joins the table text and the value with a colon, so level 12 reads as the level text followed by
// " : 12".
std::string Labelled(int32_t messageId, const std::string& value) {
    return std::string(MsgStr(messageId)) + " : " + value;
}

std::string Labelled(int32_t messageId, int32_t value) { return Labelled(messageId, std::to_string(value)); }

// The top of a relation box's row, or of its first row (row 0).
int32_t RelationBoxY(int32_t kind) { return kind == UIGuildInfoManageWnd::kAlly ? kGuildInfoAllyBoxY : kGuildInfoHostileBoxY; }

// The castle's name from the castle scripts; empty when it has none.
std::string CastleNameOf(uint8_t castleId) {
    // The format passes one integer and takes one string back. Without a script state, on a failed
    // call or on a null result the name is empty, which makes FillCastleList leave the castle out.
    CLuaBridge* lua = GetClientState().m_luaState;
    const char* name = nullptr;
    if (lua == nullptr || !lua->CallFunc("get_agit_name", "d>s", static_cast<int32_t>(castleId), &name) ||
        name == nullptr) {
        return {};
    }
    // Copied at once, so the result does not depend on how long the script keeps its string. The
    // length limit stops the read after 256 bytes even if no terminator was found.
    return std::string(name, ::strnlen(name, kGuildInfoMaxCastleName));
}

void ShowGuildInfoBox(int32_t messageId, const char* title) {
    g_windowMgr.ModalMsgBox(MsgStr(messageId), 0, 1, 0, 0, title, kGuildInfoBoxWidth, kGuildInfoBoxHeight);
}

}  // namespace

// The guild id is taken once here and again on each refresh; the emblem lookup and the upload use
// this copy, not the store.
UIGuildInfoManageWnd::UIGuildInfoManageWnd() : m_emblemGuildId(g_guildInfoStore.GetGuildId()) {}

UIGuildInfoManageWnd::~UIGuildInfoManageWnd() = default;

// ---- Creation and refresh ----

void UIGuildInfoManageWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeTabStrip();
    m_selectedAllyRow = kNoRow;
    m_selectedHostileRow = kNoRow;
    CGuildInfoStore& store = g_guildInfoStore;
    // An empty master name is taken to mean that the store holds no basic information yet.
    if (store.m_masterName.empty()) SendToMode(kModeMsgAskGuildInfo, kInfoKindBasic);
    // The store's flag for a kind is set before that kind is requested, so it is already in place
    // when the answer comes.
    for (int32_t kind : {kInfoKindExpelled, kInfoKindBasic, kInfoKindMembers}) {
        store.SetRequestFlag(kind);
        SendToMode(kModeMsgAskGuildInfo, kind);
    }

    // Both buttons are created for members as well and start out of view. PlaceMasterButtons then
    // decides where they go, which lets a later refresh bring them in without creating anything.
    m_emblemButton = AddDialogButton(*this, "btn_edit", kEmblemButtonId, kGuildInfoOffScreen, kGuildInfoOffScreen);
    m_disbandButton =
        AddDialogButton(*this, "btn_disBand", kDisbandButtonId, kGuildInfoOffScreen, kGuildInfoOffScreen);
    PlaceMasterButtons();

    // The land label is measured because its width depends on the message table. The list starts
    // 19 pixels past that width, so a 40-pixel label puts it at x 59, level with the land line at
    // y 129.
    const int32_t labelWidth =
        GetTextWidth(MsgStr(kGuildInfoMsgLand), 0, kGuildInfoFont, kGuildInfoFontHeight, 0, 0);
    m_castleList = new UIListBoxAgit();
    m_castleList->Create(labelWidth + kGuildInfoCastleListGap, kGuildInfoCastleListY, kGuildInfoCastleListWidth,
                         kGuildInfoCastleListHeight, 1);
    m_castleList->m_lineHeight = kGuildInfoCastleLineHeight;
    m_castleList->m_id = kCastleListId;
    AddChild(m_castleList);

    m_castleMenu = new UIListBoxAgitMenu();
    m_castleMenu->Create(0, 0, kGuildInfoCastleMenuWidth, kGuildInfoCastleMenuHeight, 0);
    m_castleMenu->m_id = kCastleMenuId;
    // The order of these two lines fixes their indices in the menu: entering is 0 and leaving is
    // 1.
    m_castleMenu->AddItem(MsgStr(kGuildInfoMsgCastleEnter));
    m_castleMenu->AddItem(MsgStr(kGuildInfoMsgCastleLeave));
    // The menu is a child that lives as long as the window; opening and closing it only changes
    // its visibility, position and castle index.
    m_castleMenu->SetShow(0);
    AddChild(m_castleMenu);

    FillCastleList();
}

void UIGuildInfoManageWnd::PlaceMasterButtons() {
    // Run at creation and on each refresh, so gaining or losing the master's role moves the
    // buttons in or out while the window is open.
    const bool master = g_guildInfoStore.m_isMaster != 0;
    if (m_emblemButton != nullptr) {
        if (master) {
            // Measured from the right edge with the button's own width: a window 400 wide and a
            // button 40 wide give x 352.
            m_emblemButton->Move(m_width - m_emblemButton->m_width - kGuildInfoEmblemButtonGap,
                                 kGuildInfoEmblemButtonY);
        } else {
            m_emblemButton->Move(kGuildInfoOffScreen, kGuildInfoOffScreen);
        }
    }
    if (m_disbandButton != nullptr) {
        if (master) {
            m_disbandButton->Move(m_width - m_disbandButton->m_width - kGuildInfoDisbandRightGap,
                                  m_height - m_disbandButton->m_height - kGuildInfoDisbandBottomGap);
        } else {
            m_disbandButton->Move(kGuildInfoOffScreen, kGuildInfoOffScreen);
        }
    }
}

void UIGuildInfoManageWnd::FillCastleList() {
    if (m_castleList == nullptr) return;
    // Refresh calls this again on a filled list, and without clearing it the castles would appear
    // twice.
    m_castleList->ClearItems();
    const CGuildInfoStore& store = g_guildInfoStore;
    for (int32_t i = 0; i < store.GetCastleCount(); ++i) {
        const std::string name = CastleNameOf(store.GetCastle(i));
        // A castle whose name could not be read gets no line.
        if (!name.empty()) m_castleList->AddItem(name.c_str());
    }
}

void UIGuildInfoManageWnd::HideCastleMenu() {
    // Each mouse press in the window comes through here, so an already hidden menu returns early
    // and causes no redraw.
    if (m_castleMenu == nullptr || m_castleMenu->m_isShown == 0) return;
    m_castleMenu->SetShow(0);
    // Forgets the castle, so the hidden menu does not keep pointing at the earlier choice.
    m_castleMenu->m_castleIndex = -1;
    Invalidate();
}

void UIGuildInfoManageWnd::ShowCastleMenu(int32_t x, int32_t y) {
    if (m_castleMenu == nullptr) return;
    m_castleMenu->Move(x, y);
    m_castleMenu->SetShow(1);
    // The castle is fixed when the menu opens, from the line selected in the list at that moment;
    // -1 stands for no list.
    m_castleMenu->m_castleIndex = m_castleList != nullptr ? m_castleList->m_selected : -1;
    Invalidate();
}

// ---- Drawing ----

const CBitmapRes* UIGuildInfoManageWnd::EmblemPicture() const {
    // Looked up anew on each call and never stored, so a changed emblem shows up at the next draw.
    // Null means there is no manager, no resource name, or no resource usable as a picture, and
    // callers must expect it.
    CGuildMgr* guilds = CGuildMgr::GetInstance();
    if (guilds == nullptr) return nullptr;
    const std::string name = guilds->GetEmblemResName(m_emblemGuildId);
    if (name.empty()) return nullptr;
    CRes* resource = CResourceCache::GetInstance().GetRes(name.c_str());
    // An emblem resource holds its picture inside, while another resource has to be a bitmap
    // itself. The last cast yields null for a missing resource as well as for one of another type.
    if (auto* emblem = dynamic_cast<CEmblemRes*>(resource)) return &emblem->GetPicture();
    return dynamic_cast<const CBitmapRes*>(resource);
}

void UIGuildInfoManageWnd::OnProcess() {
    // The cast gives null both for a missing emblem and for a still picture, so only an animated
    // emblem whose frame has changed causes a redraw.
    const auto* picture = dynamic_cast<const CGifRes*>(EmblemPicture());
    if (picture != nullptr && picture->IsChanged()) Invalidate();
}

void UIGuildInfoManageWnd::OnDraw() {
    // The base window draws first, since the parts below are painted on top of it.
    UIGuildWnd::OnDraw();
    DrawFigures();
    DrawEmblem();
    DrawRelationBox(kAlly, kGuildInfoAllyBoxY, m_selectedAllyRow);
    DrawRelationBox(kHostile, kGuildInfoHostileBoxY, m_selectedHostileRow);
}

void UIGuildInfoManageWnd::DrawFigures() {
    const CGuildInfoStore& store = g_guildInfoStore;
    // Binds the font, height and flags shared by these lines, leaving only position, text and
    // colour to vary.
    auto line = [this](int32_t x, int32_t y, const std::string& text, uint32_t colour) {
        DrawTextAt(x, y, text.c_str(), 0, kGuildInfoFont, kGuildInfoFontHeight, colour, 0, 0);
    };
    // The left column has one line every 16 pixels, from y 49 down to 129.
    line(kGuildInfoLeftX, 49, Labelled(kGuildInfoMsgName, store.m_guildName), kGuildInfoBlack);
    line(kGuildInfoLeftX, 65, Labelled(kGuildInfoMsgLevel, store.m_level), kGuildInfoBlack);
    line(kGuildInfoLeftX, 81, Labelled(kGuildInfoMsgMaster, StripNamelessTag(store.m_masterName)), kGuildInfoBlack);
    const std::string members = Labelled(kGuildInfoMsgMembers, std::to_string(store.m_memberCount) + " / " +
                                                                   std::to_string(store.m_maxMembers));
    line(kGuildInfoLeftX, 97, members, kGuildInfoBlack);
    // The width of the finished members line is handed over because the online count may be placed
    // right behind it.
    DrawOnlineCount(GetTextWidth(members.c_str(), 0, kGuildInfoFont, kGuildInfoFontHeight, 0, 0));
    line(kGuildInfoLeftX, 113, Labelled(kGuildInfoMsgAverageLevel, store.m_averageLevel), kGuildInfoBlack);
    line(kGuildInfoLeftX, 129, Labelled(kGuildInfoMsgLand, store.m_landName), kGuildInfoBlack);
    const uint32_t expColour = store.m_level >= kGuildInfoTopLevel ? kGuildInfoRed : kGuildInfoBlack;
    line(kGuildInfoRightX, 49, Labelled(kGuildInfoMsgExp, store.m_exp), expColour);
    line(kGuildInfoRightX, 73, MsgStr(kGuildInfoMsgEmblem), kGuildInfoBlack);
    line(kGuildInfoRightX, 139, MsgStr(kGuildInfoMsgAllies), kGuildInfoBlack);
    line(kGuildInfoRightX, 213, MsgStr(kGuildInfoMsgHostile), kGuildInfoBlack);
}

void UIGuildInfoManageWnd::DrawOnlineCount(int32_t memberLineWidth) {
    const CBitmapRes* icon = LoadUIBitmap(kGuildInfoOnlineIcon);
    const int32_t online = g_guildInfoStore.m_onlineCount;
    // Service type 0 uses fixed positions, so the count does not move with the length of the
    // members line. Other types let it follow that line.
    if (GetClientState().m_serviceType == 0) {
        DrawBitmap(kGuildInfoOnlineIconX, kGuildInfoOnlineIconY, icon, true);
        const std::string text = "   " + std::to_string(online);
        DrawTextAt(kGuildInfoOnlineTextX, 97, text.c_str(), 0, kGuildInfoFont, kGuildInfoFontHeight,
                   kGuildInfoBlack, 0, 0);
        return;
    }
    const int32_t iconX = memberLineWidth + kGuildInfoOnlineGap;
    DrawBitmap(iconX, kGuildInfoOnlineIconY, icon, true);
    // A missing icon counts as zero wide, so the number is still drawn, at the icon's place.
    const int32_t iconWidth = icon != nullptr ? icon->GetWidth() : 0;
    const std::string text = " " + std::to_string(online);
    DrawTextAt(iconX + iconWidth, 97, text.c_str(), 0, kGuildInfoFont, kGuildInfoFontHeight, kGuildInfoBlack, 0,
               0);
}

void UIGuildInfoManageWnd::DrawEmblem() {
    // The frame is filled even without an emblem. The picture goes one pixel in, at 300, 65, which
    // leaves the fill visible as a border.
    FillBox(kGuildInfoEmblemFrameX, kGuildInfoEmblemFrameY, kGuildInfoEmblemFrameSize, kGuildInfoEmblemFrameSize,
            GetColorChipGdi(6, 2));
    if (const CBitmapRes* picture = EmblemPicture()) {
        DrawBitmap(kGuildInfoEmblemFrameX + 1, kGuildInfoEmblemFrameY + 1, picture, false);
    }
}

void UIGuildInfoManageWnd::DrawRelationBox(int32_t kind, int32_t boxY, int32_t selectedRow) {
    FillBox(kGuildInfoRightX, boxY, kGuildInfoBoxW, kGuildInfoBoxH, GetColorChipGdi(14, 6));
    // Counts only relations of the wanted kind, so a row number is a position among those and not
    // an index into the store. RelationGuildId counts the same way, and the two must stay in step
    // or the menu would act on a different guild than the one marked.
    int32_t row = 0;
    for (const CGuildInfoStore::Relation& relation : g_guildInfoStore.m_relations) {
        if (relation.relation != kind) continue;
        if (row >= kRelationRows) break;
        // Names start 2 pixels below the top of the box: the second allied guild is drawn at 155 +
        // 2 + 16 = 173.
        const int32_t y = boxY + 2 + kRelationRowHeight * row;
        // A selected row without a name is never reached by this loop, so no bar appears for it.
        if (row == selectedRow) {
            FillBox(kGuildInfoRowX, y, kGuildInfoRowBarWidth, kRelationRowHeight, GetColorChipGdi(6, 2));
        }
        DrawTextAt(kGuildInfoRowX, y, relation.guildName.c_str(), 0, kGuildInfoFont, kGuildInfoFontHeight,
                   kGuildInfoBlack, 0, 0);
        ++row;
    }
}

// ---- Mouse ----

void UIGuildInfoManageWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // A left press that reaches the window itself closes the castle menu, wherever it lands.
    HideCastleMenu();
}

// The press only closes the castle menu; selecting a relation waits for the button's release in
// OnRBtnUp.
void UIGuildInfoManageWnd::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) { HideCastleMenu(); }

bool UIGuildInfoManageWnd::RelationRowAt(int32_t x, int32_t y, int32_t& kind, int32_t& row) {
    // kind and row are written only on a hit; on false they keep the caller's values.
    if (x < kGuildInfoRowClickLeft || x > kGuildInfoRowClickRight) return false;
    for (int32_t candidate : {kAlly, kHostile}) {
        const int32_t firstRowY = RelationBoxY(candidate) + 2;
        const int32_t top = firstRowY + 1;
        // The last accepted line is one above the end of the last row, so the division below stays
        // under kRelationRows.
        const int32_t bottom = firstRowY + kRelationRowHeight * kRelationRows - 1;
        if (y >= top && y <= bottom) {
            kind = candidate;
            // The allied rows start at y 157, so a click at y 175 gives (175 - 157) / 16 = 1, the
            // second row.
            row = (y - firstRowY) / kRelationRowHeight;
            return true;
        }
    }
    return false;
}

void UIGuildInfoManageWnd::OnRBtnUp(int32_t x, int32_t y) {
    int32_t kind = kAlly;
    int32_t row = kNoRow;
    if (!RelationRowAt(x, y, kind, row)) return;
    const int32_t count = g_guildInfoStore.CountRelations(kind);
    // Both selections are cleared before one is set, so at most one box has a selected row.
    // RunMenuCommand depends on this to tell which kind was meant.
    m_selectedAllyRow = kNoRow;
    m_selectedHostileRow = kNoRow;
    // With no relation of that kind the click only clears the selection. Below the last name the
    // row is remembered but no menu opens, because there is no guild to act on.
    if (count != 0) {
        (kind == kAlly ? m_selectedAllyRow : m_selectedHostileRow) = row;
        if (row < count) SendMsg(this, kMsgOpenRelationMenu);
    }
    Invalidate();
}

// ---- Messages ----

intptr_t UIGuildInfoManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            // Command ids other than these three are consumed here too and do not reach the base
            // class.
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kGuildWindowId);
            if (a1 == kEmblemButtonId) OpenEmblemFileList();
            if (a1 == kDisbandButtonId) ShowDisbandForm();
            return 0;
        case kMsgIgnored:
            return 0;
        // a1 is an index into the file names collected when the list was opened.
        case kMsgEmblemFileChosen:
            UploadEmblemFile(static_cast<int32_t>(a1));
            return 0;
        // a1 is the position of the chosen line in the relation menu.
        case kMsgMenuCommand:
            RunMenuCommand(static_cast<int32_t>(a1));
            return 0;
        case kMsgOpenRelationMenu:
            OpenRelationMenu();
            return 0;
        case kMsgRefresh:
            // The guild id comes first because the redraw at the end looks up the emblem by it.
            m_emblemGuildId = g_guildInfoStore.GetGuildId();
            PlaceMasterButtons();
            FillCastleList();
            InvalidateAll();
            return 0;
        case kMsgShowCastleMenu:
            ShowCastleMenu(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case kMsgHideCastleMenu:
            HideCastleMenu();
            return 0;
        default:
            return UIGuildWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Relations ----

int32_t UIGuildInfoManageWnd::RelationGuildId(int32_t kind, int32_t row) {
    // Finds the guild shown in a row. With the relations hostile, allied, hostile, row 1 of the
    // hostile box is the third one. The result is 0 when the row holds no guild.
    int32_t count = 0;
    for (const CGuildInfoStore::Relation& relation : g_guildInfoStore.m_relations) {
        if (relation.relation != kind) continue;
        if (count >= kRelationRows) break;
        if (count == row) return relation.guildId;
        ++count;
    }
    return 0;
}

void UIGuildInfoManageWnd::OpenRelationMenu() {
    // The entries are rebuilt on each opening, and a menu left from an earlier click is deleted
    // first so that its lines cannot be matched against the new entries.
    m_menuEntries.clear();
    if (g_windowMgr.GetWindow(kGuildInfoMenuWnd) != nullptr) g_windowMgr.DeleteWindow(kGuildInfoMenuWnd);
    if (g_guildInfoStore.m_isMaster != 0) {
        m_menuEntries.emplace_back(MsgStr(kGuildInfoMsgEndRelation), kCommandEndRelation);
    }
    // Only the master gets an entry, so for other members no window is made.
    if (m_menuEntries.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(kGuildInfoMenuWnd);
    if (menu == nullptr) return;
    for (const MenuEntry& entry : m_menuEntries) {
        // Lines are added in the order of m_menuEntries, because the menu reports its choice by
        // position and RunMenuCommand uses it as an index.
        menu->SendMsg(this, kGuildInfoMenuMsgAddItem, reinterpret_cast<intptr_t>(entry.text.c_str()));
    }
    menu->SendMsg(this, kGuildInfoMsgSetOwner, kWindowId);
    // The layout is requested after the last line is added and before the menu's width and height
    // are read for the placement below.
    menu->SendMsg(this, kGuildInfoMenuMsgLayout);
    const ScreenSize screen = CurrentScreenSize();
    // Opens one pixel from the pointer but keeps the menu on the screen: with a screen 800 wide, a
    // menu 100 wide and the pointer at 790, x becomes 700 instead of 791.
    const int32_t x = std::min(std::max(g_mouse.GetXPos() + 1, 1), screen.width - menu->m_width);
    const int32_t y = std::min(std::max(g_mouse.GetYPos() + 1, 1), screen.height - menu->m_height);
    menu->Move(x, y);
}

void UIGuildInfoManageWnd::RunMenuCommand(int32_t entry) {
    // The index arrives in a message from another window, so it is checked before use.
    if (entry < 0 || entry >= static_cast<int32_t>(m_menuEntries.size())) return;
    if (m_menuEntries[static_cast<size_t>(entry)].command != kCommandEndRelation) return;
    int32_t kind = kAlly;
    int32_t row = m_selectedAllyRow;
    // An empty allied selection means the hostile box was clicked, as the two are never set
    // together.
    if (row == kNoRow) {
        kind = kHostile;
        row = m_selectedHostileRow;
    }
    if (row == kNoRow) return;
    const int32_t guildId = RelationGuildId(kind, row);
    // The store may have changed while the menu was open. A row that no longer holds a guild gives
    // 0, and then nothing is sent.
    if (guildId != 0) SendToMode(kModeMsgEndRelation, guildId, kind);
}

// ---- The master's buttons ----

void UIGuildInfoManageWnd::ShowDisbandForm() {
    // The notice is modal, so the form is created only after it has been closed. The box's result
    // is not looked at.
    ShowGuildInfoBox(kGuildInfoMsgDisbandNotice, kGuildInfoBoxTitle);
    g_windowMgr.MakeWindow(kGuildDisbandFormWnd);
}

void UIGuildInfoManageWnd::OpenEmblemFileList() {
    if (g_windowMgr.GetWindow(kGuildInfoListWnd) != nullptr) g_windowMgr.DeleteWindow(kGuildInfoListWnd);
    // The names stay in the member because the list answers with an index. They are read anew on
    // each opening, after a list from an earlier one has been closed.
    m_emblemFiles = guildemblem::ListEmblemFiles();
    if (m_emblemFiles.empty()) {
        ShowGuildInfoBox(kGuildInfoMsgNoEmblemFiles, kGuildInfoCautionTitle);
        return;
    }
    UIWindow* list = g_windowMgr.MakeWindow(kGuildInfoListWnd);
    if (list == nullptr) return;
    for (const std::string& name : m_emblemFiles) {
        list->SendMsg(this, kGuildInfoListMsgAddItem, reinterpret_cast<intptr_t>(name.c_str()));
    }
    list->SendMsg(this, kGuildInfoListMsgSelect);
    const auto count = static_cast<int32_t>(m_emblemFiles.size());
    // The height follows the number of files up to the limit: 3 files give 48 pixels, 10 reach
    // 160, and more than that leave it at 160.
    list->Resize(kGuildInfoFileListWidth, std::min(kGuildInfoFileRowHeight * count, kGuildInfoFileListMaxHeight));
    list->SendMsg(this, kGuildInfoMsgSetOwner, kWindowId);
    // Starts from a point inside this window, 163 pixels from its right edge. GetGlobalCoor
    // converts x and y in place, since the list is a window of its own and not a child.
    int32_t x = m_width - kGuildInfoFileListRightGap;
    int32_t y = kGuildInfoFileListY;
    GetGlobalCoor(x, y);
    list->Move(x + 1, y + 1);
}

void UIGuildInfoManageWnd::UploadEmblemFile(int32_t index) {
    // The choice comes from another window, so an index outside the collected names is ignored.
    if (index < 0 || index >= static_cast<int32_t>(m_emblemFiles.size())) return;
    const std::string& name = m_emblemFiles[static_cast<size_t>(index)];
    // The file is read only now, after the choice, so its content is checked as it is at this
    // moment and not as it was when the list was built.
    guildemblem::CheckedEmblem checked = guildemblem::ReadEmblemFile(name, CGuildMgr::kEmblemBufferBase);
    if (checked.result != guildemblem::CheckResult::Accepted) {
        ShowGuildInfoBox(kGuildInfoMsgBadEmblem, kGuildInfoBoxTitle);
        return;
    }
    CEmblemDataMgr* uploads = CEmblemDataMgr::GetInstance();
    // The bytes are moved into the request, so checked.bytes must not be used afterwards. A
    // missing upload manager and a refused request lead to the same message.
    const bool queued = uploads != nullptr &&
                        uploads->RequestUpload(m_emblemGuildId, guildemblem::EmblemFilePath(name), std::move(checked.bytes));
    if (!queued) ShowGuildInfoBox(kGuildInfoMsgUploadRefused, kGuildInfoBoxTitle);
}
