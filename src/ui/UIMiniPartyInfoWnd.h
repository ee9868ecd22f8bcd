#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ClientStateRecords.h"
#include "ui/MenuEntry.h"
#include "ui/UIFrameWnd.h"

class CBitmapRes;
class UIMiniPartyWnd;
class UIPcGage;

// The content of a mini party window: job icon, crown, level, name, map and
// HP gauge of the owner's member, its member menu and the commands on that
// member. Clicks use a waiting skill on the member; the drag goes to the
// owner.
class UIMiniPartyInfoWnd : public UIFrameWnd {
public:
    // Commands (message 6 with the button id).
    static constexpr int32_t kCmdNothing = 216;
    static constexpr int32_t kCmdWhisper = 217;
    static constexpr int32_t kCmdUnavailable = 218;
    static constexpr int32_t kCmdOptions = 219;
    static constexpr int32_t kCmdExpel = 220;
    static constexpr int32_t kCmdLeave = 221;
    // Menu commands.
    static constexpr int32_t kMenuExpel = 0;
    static constexpr int32_t kMenuUnavailable = 3;
    static constexpr int32_t kMenuInvite = 5;
    static constexpr int32_t kMenuNothing = 6;
    static constexpr int32_t kMenuWhisper = 7;
    static constexpr int32_t kMenuLeave = 9;
    static constexpr int32_t kMenuExpel2 = 19;
    static constexpr int32_t kMenuUnhandled = 20;
    static constexpr int32_t kMenuLeaderRequest = 43;
    static constexpr int32_t kMenuNameRequest = 58;
    static constexpr int32_t kMenuUnpin = 61;

    explicit UIMiniPartyInfoWnd(UIMiniPartyWnd* owner);

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The member text of a size mode: "%s" with the name in the small mode,
    // "Lv.%d %s(%s)" with level, name and map display name otherwise.
    static std::string MemberText(const PARTY_MEMBER_RECORD& member, int32_t sizeMode);
    // The width the member text is cut to in a size mode.
    static int32_t TextWidthLimit(int32_t windowWidth, int32_t sizeMode);

    UIPcGage* GetGauge() const { return m_gauge; }
    const std::vector<MenuEntry>& GetMenu() const { return m_menu; }

private:
    const PARTY_MEMBER_RECORD& Member() const;
    // Puts the gauge on the member's HP when the member is online and its
    // actor known, else out of sight.
    void RefreshGauge(bool fromMessage, int32_t hp, int32_t maxHp);
    void ShowMemberMenu();
    void BuildMemberMenu();
    void RunMenuPick(intptr_t index);
    void RunCommand(int32_t command);
    void ToggleOptionsWindow();
    void SendLeaderRequest();

    UIMiniPartyWnd* m_owner;  // the parent window
    UIPcGage* m_gauge = nullptr;  // a child, owned by the window tree
    std::vector<MenuEntry> m_menu;
};

// Drawing shared by the mini party windows and the drag ghost.
namespace miniparty {

// The folder of the party pictures.
inline constexpr const char* kPictureFolder = "유저인터페이스\\renewalparty\\";

// "icon_jobs_<job>_die.bmp" for a dead member (or the player while the game
// reports the player dead), else "icon_jobs_<job>.bmp".
std::string JobIconName(const PARTY_MEMBER_RECORD& member);
// "icon_party_off.bmp" offline, "icon_party_me.bmp" for the player,
// "icon_party_on.bmp" otherwise.
std::string StatusIconName(const PARTY_MEMBER_RECORD& member);
std::string CrownName();
// A party picture, null when it cannot be loaded.
CBitmapRes* LoadPicture(const std::string& name);

}  // namespace miniparty
