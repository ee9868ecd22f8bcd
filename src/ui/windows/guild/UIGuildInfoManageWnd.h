#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/MenuEntry.h"
#include "ui/windows/guild/UIGuildWnd.h"

class CBitmapRes;
class UIBitmapButton;
class UIListBoxAgit;
class UIListBoxAgitMenu;

// Tab 0 of the guild window (window id 60): the guild's summary figures, its
// emblem, the allied and hostile guilds with a right-click menu that ends a
// relation, and the castles the guild owns. The guild master also gets a
// button that uploads a new emblem from the client's "emblem" folder and a
// button that disbands the guild. Everything shown comes from the guild
// information store; the window only reads it and sends requests.
class UIGuildInfoManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 60;
    static constexpr int32_t kTabIndex = 0;

    // Child ids.
    static constexpr int32_t kEmblemButtonId = 263;
    static constexpr int32_t kDisbandButtonId = 434;
    static constexpr int32_t kCastleListId = 543;
    static constexpr int32_t kCastleMenuId = 544;

    // Window messages beyond the base's.
    static constexpr int32_t kMsgIgnored = 13;
    static constexpr int32_t kMsgEmblemFileChosen = 39;  // a1: index into the file list
    static constexpr int32_t kMsgMenuCommand = 48;       // a1: menu entry index
    static constexpr int32_t kMsgOpenRelationMenu = 49;
    static constexpr int32_t kMsgShowCastleMenu = 162;  // a1, a2: x, y
    static constexpr int32_t kMsgHideCastleMenu = 163;

    // Game mode messages.
    static constexpr int32_t kModeMsgAskGuildInfo = 107;  // a1: kind
    static constexpr int32_t kModeMsgEndRelation = 127;   // a1: guild id, a2: relation kind
    static constexpr int32_t kInfoKindBasic = 0;
    static constexpr int32_t kInfoKindMembers = 1;
    static constexpr int32_t kInfoKindExpelled = 4;

    // The relation menu's one command.
    static constexpr int32_t kCommandEndRelation = 27;

    // Relation kinds and their boxes: three rows of 16 pixels each.
    static constexpr int32_t kAlly = 0;
    static constexpr int32_t kHostile = 1;
    static constexpr int32_t kRelationRows = 3;
    static constexpr int32_t kRelationRowHeight = 16;
    static constexpr int32_t kNoRow = -1;

    UIGuildInfoManageWnd();
    ~UIGuildInfoManageWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    int32_t GetTabIndex() override { return kTabIndex; }

    // Refills the castle list with the names of the store's castles.
    void FillCastleList();
    // Hides the castle menu when it is shown.
    void HideCastleMenu();

    // The relation box row under a point, for kind 0 (allies) and 1
    // (hostile guilds); false when the point is on neither box.
    static bool RelationRowAt(int32_t x, int32_t y, int32_t& kind, int32_t& row);

    int32_t m_emblemGuildId = 0;
    int32_t m_selectedAllyRow = kNoRow;
    int32_t m_selectedHostileRow = kNoRow;
    std::vector<std::string> m_emblemFiles;
    std::vector<MenuEntry> m_menuEntries;
    UIBitmapButton* m_emblemButton = nullptr;   // child
    UIBitmapButton* m_disbandButton = nullptr;  // child
    UIListBoxAgit* m_castleList = nullptr;      // child
    UIListBoxAgitMenu* m_castleMenu = nullptr;  // child

private:
    // The master's two buttons at their places, or both off screen.
    void PlaceMasterButtons();
    void DrawFigures();
    void DrawOnlineCount(int32_t memberLineWidth);
    void DrawEmblem();
    void DrawRelationBox(int32_t kind, int32_t boxY, int32_t selectedRow);
    // The guild id of the row-th relation of a kind among the first three of
    // that kind; 0 when there is none.
    static int32_t RelationGuildId(int32_t kind, int32_t row);
    void OpenRelationMenu();
    void RunMenuCommand(int32_t entry);
    void OpenEmblemFileList();
    void UploadEmblemFile(int32_t index);
    void ShowDisbandForm();
    void ShowCastleMenu(int32_t x, int32_t y);
    // The emblem picture of the emblem guild id, or null while there is none.
    const CBitmapRes* EmblemPicture() const;
};
