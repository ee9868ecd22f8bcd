/*
 * Builds a strip of menu buttons from one table, flows them into rows, paints their surfaces
 * straight to the screen and turns a button's command into opening or closing a window. A button's
 * place in the Button enum selects both its table row and its slot in m_buttons, while its control
 * id is what comes back in the command message. SendMsg hands that id to PressButton, which first
 * asks AnswersDuringReplay whether a running replay lets the button through. Layout and drawing
 * both read m_bShowBattleFieldIcon from the client state, so after that flag changes the strip
 * needs kMsgLayOut to close or open the gap.
 */
#include "ui/windows/chat/UIButtonsOfBasicWnd.h"

#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "app/CClientState.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

namespace {

// The suffixes of a button's normal, hover and pressed bitmaps.
enum class FaceNames { kDigits, kLetters, kUnderscoreDigits };

// Stores only what differs between buttons; the three bitmap paths are put together in OnCreate
// from base and the suffix that faces selects.
struct BasicMenuButton {
    const char* base;  // the bitmap path without its face suffix
    FaceNames faces;
    int32_t id;
};

// The rows must stand in the order of the Button enum, because OnCreate and ControlIdOf index them
// by it. The ids appear again as literals in PressButton's switch, so an id has to be changed in
// both places.
const BasicMenuButton kBasicMenuButtons[UIButtonsOfBasicWnd::kButtonCount] = {
    {"유저인터페이스\\basic_interface\\info", FaceNames::kDigits, 180},
    {"유저인터페이스\\basic_interface\\skill", FaceNames::kDigits, 181},
    {"유저인터페이스\\basic_interface\\item", FaceNames::kDigits, 179},
    {"유저인터페이스\\basic_interface\\map", FaceNames::kDigits, 204},
    {"유저인터페이스\\basic_interface\\party", FaceNames::kDigits, 184},
    {"유저인터페이스\\basic_interface\\guild", FaceNames::kDigits, 358},
    {"유저인터페이스\\basic_interface\\quest", FaceNames::kDigits, 346},
    {"유저인터페이스\\basic_interface\\option", FaceNames::kDigits, 178},
    {"유저인터페이스\\basic_interface\\booking", FaceNames::kDigits, 364},
    {"유저인터페이스\\replay_interface\\rec", FaceNames::kDigits, 384},
    {"유저인터페이스\\basic_interface\\btn_battle_field", FaceNames::kDigits, 361},
    {"유저인터페이스\\navigation_interface\\btn_Navigation", FaceNames::kLetters, 415},
    {"유저인터페이스\\basic_interface\\btn_bank", FaceNames::kLetters, 446},
    {"유저인터페이스\\basic_interface\\btn_status", FaceNames::kLetters, 177},
    {"유저인터페이스\\basic_interface\\quorosystem\\renewal\\mail", FaceNames::kUnderscoreDigits, 461},
    {"유저인터페이스\\MV_menu_icon\\achievement", FaceNames::kUnderscoreDigits, 458},
};

// Face 0 is normal, 1 is hover and 2 is pressed; the index is not range checked. With kLetters and
// face 1 the suffix is "_b.bmp", so the bank button hovers with btn_bank_b.bmp.
const char* FaceSuffix(FaceNames names, int32_t face) {
    static const char* const kDigits[] = {"1.bmp", "2.bmp", "3.bmp"};
    static const char* const kLetters[] = {"_a.bmp", "_b.bmp", "_c.bmp"};
    static const char* const kUnderscoreDigits[] = {"_1.bmp", "_2.bmp", "_3.bmp"};
    switch (names) {
        case FaceNames::kLetters:
            return kLetters[face];
        case FaceNames::kUnderscoreDigits:
            return kUnderscoreDigits[face];
        // Stands for kDigits and also gives the function a result on every path.
        default:
            return kDigits[face];
    }
}

// The flow order of the layout.
constexpr UIButtonsOfBasicWnd::Button kFlowOrder[UIButtonsOfBasicWnd::kButtonCount] = {
    UIButtonsOfBasicWnd::kStatus,      UIButtonsOfBasicWnd::kInfo,        UIButtonsOfBasicWnd::kSkill,
    UIButtonsOfBasicWnd::kItem,        UIButtonsOfBasicWnd::kBooking,     UIButtonsOfBasicWnd::kParty,
    UIButtonsOfBasicWnd::kGuild,       UIButtonsOfBasicWnd::kBattlefield, UIButtonsOfBasicWnd::kQuest,
    UIButtonsOfBasicWnd::kMap,         UIButtonsOfBasicWnd::kNavigation,  UIButtonsOfBasicWnd::kOption,
    UIButtonsOfBasicWnd::kBank,        UIButtonsOfBasicWnd::kRecord,      UIButtonsOfBasicWnd::kMail,
    UIButtonsOfBasicWnd::kAchievement,
};

constexpr uint32_t kBasicHalfAlpha = 128;
// A button that is not shown is parked with its corner outside the window instead of being
// destroyed, so the next layout can bring it back.
constexpr int32_t kBasicHiddenPlace = -100;
// Counted in enum order, not flow order: kInfo to kOption start at half alpha, and kBooking
// onwards keep the alpha they were made with.
constexpr int32_t kFirstDimmedButtons = 8;

// The windows the buttons toggle.
constexpr int32_t kEquipWnd = 10;
constexpr int32_t kSkillListWnd = 37;
constexpr int32_t kItemWnd = 8;
constexpr int32_t kWorldMapWnd = 140;
constexpr int32_t kMessengerTabWnd = 69;
constexpr int32_t kGuildWnd = 59;
constexpr int32_t kGuildStartWnd = 212;
constexpr int32_t kQuestWnd = 321;
constexpr int32_t kEscOptionWnd = 155;
constexpr int32_t kPartyBookingSearchWnd = 169;
constexpr int32_t kReplayRecordWnd = 198;
constexpr int32_t kBattlefieldWnd = 157;
constexpr int32_t kNavigationWnd = 203;
constexpr int32_t kStatusWnd = 11;
constexpr int32_t kMailWnd = 263;
constexpr int32_t kAchievementWnd = 270;
constexpr int32_t kMsgStrMailBlocked = 2992;
constexpr uint32_t kNoticeColour = 255;
constexpr int32_t kWndMsgChatLine = 1;

// Relies on DeleteWindow answering false when there was nothing to close, so one call either
// closes or opens. The battlefield window does not fit that rule and has its own branch in
// PressButton.
void ToggleBasicWindow(int32_t id) {
    if (!g_windowMgr.DeleteWindow(id)) g_windowMgr.MakeWindow(id);
}

}  // namespace

UIButtonsOfBasicWnd::UIButtonsOfBasicWnd() = default;

// The enum value is used as an index without a check, so only real buttons may be passed; kStatus,
// for example, is row 13 and gives 177.
int32_t UIButtonsOfBasicWnd::ControlIdOf(Button button) { return kBasicMenuButtons[button].id; }

// The size arguments are ignored, because LayOut works from m_width and stretches the height
// itself.
void UIButtonsOfBasicWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    for (int32_t i = 0; i < kButtonCount; ++i) {
        const BasicMenuButton& entry = kBasicMenuButtons[i];
        const std::string base = entry.base;
        auto* button = new UIBitmapButton();
        button->SetBitmapName((base + FaceSuffix(entry.faces, 0)).c_str(), UIButton::kStateNormal);
        button->SetBitmapName((base + FaceSuffix(entry.faces, 1)).c_str(), UIButton::kStateHover);
        button->SetBitmapName((base + FaceSuffix(entry.faces, 2)).c_str(), UIButton::kStatePressed);
        // The bitmaps have to be named before this, since the button takes its size from the
        // largest of them.
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->m_id = entry.id;
        if (i < kFirstDimmedButtons) {
            // Current and target alpha are set to the same value so that the two agree from the
            // start.
            button->m_alpha = kBasicHalfAlpha;
            button->m_targetAlpha = kBasicHalfAlpha;
        }
        // The child list holds the button; m_buttons keeps a plain pointer to the same object for
        // access by enum index.
        AddChild(button);
        m_buttons[static_cast<size_t>(i)] = button;
    }
    m_alpha = kBasicHalfAlpha;
    m_targetAlpha = kBasicHalfAlpha;
    // Comes last because the flow needs the size of each button.
    LayOut();
}

// Walks kFlowOrder with a running position and can be repeated at will, as it starts again from
// the corner and only moves existing buttons.
void UIButtonsOfBasicWnd::LayOut() {
    const bool showBattlefield = GetClientState().m_bShowBattleFieldIcon != 0;
    int32_t x = 0;
    int32_t y = 0;
    for (const Button which : kFlowOrder) {
        UIBitmapButton* button = m_buttons[which];
        if (button == nullptr) continue;
        if (which == kBattlefield && !showBattlefield) {
            // x and y stay as they are, so the next button in the flow, kQuest, takes the free
            // place.
            button->Move(kBasicHiddenPlace, kBasicHiddenPlace);
            continue;
        }
        button->Move(x, y);
        // Looks one button ahead, taking the next to be as wide as this one. With buttons 30 wide
        // in a window of 100, x = 30 passes (90 fits) and x = 60 fails (120 does not), so a row
        // holds three.
        if (x + 2 * button->m_width <= m_width) {
            x += button->m_width;
        } else {
            x = 0;
            y += button->m_height;
        }
        // Tested after the step, so the window already covers the row where the next button goes.
        // The height only grows here; fewer buttons do not shrink it.
        if (m_height < y + button->m_height) Resize(m_width, y + button->m_height);
    }
}

// The skip test for the battlefield button must match the one in LayOut, or a parked button would
// be painted away from the strip.
void UIButtonsOfBasicWnd::DrawButtons() {
    const bool showBattlefield = GetClientState().m_bShowBattleFieldIcon != 0;
    int32_t screenX = 0;
    int32_t screenY = 0;
    // Button positions are relative to this window, so its screen corner is added to each of them.
    GetGlobalCoor(screenX, screenY);
    for (int32_t i = 0; i < kButtonCount; ++i) {
        UIBitmapButton* button = m_buttons[static_cast<size_t>(i)];
        if (button == nullptr || (i == kBattlefield && !showBattlefield)) continue;
        CDCBitmap* surface = button->GetSurface();
        if (surface == nullptr) continue;
        surface->DrawToScreen(screenX + button->m_x, screenY + button->m_y, button->m_width, button->m_height,
                              m_drawColour);
    }
}

intptr_t UIButtonsOfBasicWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            // For a command, a1 carries the control id of the pressed button. Commands are not
            // passed on to the base class, even when the id is unknown.
            PressButton(static_cast<int32_t>(a1));
            return 0;
        case kMsgLayOut:
            LayOut();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// Outside playback everything answers. During playback the interface lock comes before all else,
// then five buttons depend on whether the replay recorded their kind of data.
bool UIButtonsOfBasicWnd::AnswersDuringReplay(int32_t id) const {
    const CReplayMgr& replay = CReplayMgr::GetInstance();
    if (!replay.IsPlaying()) return true;
    if (replay.IsInterfaceLocked()) return false;
    const auto recorded = [&replay](int32_t option) { return replay.m_options[option] != 0; };
    if (id == ControlIdOf(kStatus)) return recorded(CReplayMgr::kOptionStatus);
    if (id == ControlIdOf(kItem)) return recorded(CReplayMgr::kOptionItem);
    if (id == ControlIdOf(kInfo)) return recorded(CReplayMgr::kOptionEquip);
    if (id == ControlIdOf(kSkill)) return recorded(CReplayMgr::kOptionSkill);
    if (id == ControlIdOf(kParty)) return recorded(CReplayMgr::kOptionParty);
    // Map and quest need no recorded option. Whatever is left, such as guild, mail or the bank, is
    // refused during playback.
    return id == ControlIdOf(kMap) || id == ControlIdOf(kQuest);
}

// The case labels are the ids of kBasicMenuButtons, and an id without a case does nothing.
void UIButtonsOfBasicWnd::PressButton(int32_t id) {
    if (!AnswersDuringReplay(id)) return;
    const CClientState& state = GetClientState();
    switch (id) {
        case 180:
            ToggleBasicWindow(kEquipWnd);
            return;
        case 181:
            ToggleBasicWindow(kSkillListWnd);
            return;
        case 179:
            ToggleBasicWindow(kItemWnd);
            return;
        case 204:
            ToggleBasicWindow(kWorldMapWnd);
            return;
        case 184:
            ToggleBasicWindow(kMessengerTabWnd);
            return;
        case 358:
            // Membership is read at the moment of the press, so the same button leads to a
            // different window after the player joins or leaves a guild.
            ToggleBasicWindow(state.m_isInGuild != 0 ? kGuildWnd : kGuildStartWnd);
            return;
        case 346:
            ToggleBasicWindow(kQuestWnd);
            return;
        case 178:
            ToggleBasicWindow(kEscOptionWnd);
            return;
        case 364:
            ToggleBasicWindow(kPartyBookingSearchWnd);
            return;
        case 384:
            // The recording window is reachable only in live mode; in any other mode a message box
            // appears instead.
            if (CReplayMgr::GetInstance().m_mode == CReplayMgr::kModeLive) {
                ToggleBasicWindow(kReplayRecordWnd);
            } else {
                g_windowMgr.ModalMsgBox("REC End please", 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280,
                                        120);
            }
            return;
        case 361:
            // While applied, the server is asked for the queue's state;
            // otherwise the application window opens or closes.
            if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
                queue != nullptr && queue->GetState() != 0) {
                queue->SendQueueRequest();
            } else if (g_windowMgr.IsWindowOpen(kBattlefieldWnd)) {
                // Closing this id answers true whether it was open or not.
                g_windowMgr.DeleteWindow(kBattlefieldWnd);
            } else {
                g_windowMgr.MakeWindow(kBattlefieldWnd);
            }
            return;
        case 415:
            if (UIWindow* navigation = g_windowMgr.GetWindow(kNavigationWnd)) {
                // An open navigation window gets its own close command rather than DeleteWindow,
                // so its command handler decides how it closes.
                navigation->SendMsg(this, kWndMsgCommand, kCloseButtonId);
            } else {
                g_windowMgr.MakeWindow(kNavigationWnd);
            }
            return;
        case 446:
            SendBankRequest();
            return;
        case 177:
            ToggleBasicWindow(kStatusWnd);
            return;
        case 461:
            // While the window with id kRefiningWnd exists the mail window is neither opened nor
            // closed; the player gets a chat line instead.
            if (g_windowMgr.GetWindow(kRefiningWnd) != nullptr) {
                g_windowMgr.SendMsg(kWndMsgChatLine, MsgStr(kMsgStrMailBlocked), kNoticeColour);
            } else {
                ToggleBasicWindow(kMailWnd);
            }
            return;
        case 458:
            ToggleBasicWindow(kAchievementWnd);
            return;
        default:
            return;
    }
}

// Sends nothing when there is no connection or when the connection knows no positive length for
// the packet.
void UIButtonsOfBasicWnd::SendBankRequest() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(kPacketBank);
    writer.U32(static_cast<uint32_t>(GetClientState().m_aid));
    std::vector<uint8_t> bytes = writer.Bytes();
    const int32_t length = connection->GetPacketSize(kPacketBank);
    if (length <= 0) return;
    // The two fields written take 2 + 4 = 6 bytes. The buffer is brought to the length the
    // connection expects, with zero bytes filling any rest, so Send never reads past its end.
    bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}
