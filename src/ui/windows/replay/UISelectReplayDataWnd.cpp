/*
 * Lets the user pick a replay file, shows its header and starts its play-back. A press in the list
 * or a selection message ends in RefreshInfo, which passes the selected row to the file manager,
 * opens that file and fills the info lines from the header the player then holds. Button commands
 * arrive through SendMsg and go to HandleCommand, which starts play-back, goes back or asks to
 * quit. The file manager's chosen entry and the player's open file are shared state, so
 * StartPlayback selects the row again before it opens the file.
 */
#include "ui/windows/replay/UISelectReplayDataWnd.h"

#include <iterator>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CSoundMgr.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/replay/ReplayWindowTexts.h"

namespace {

// Buttons placed here lie outside the window's visible area but remain children with their ids, so
// HandleCommand still serves those ids.
constexpr int32_t kSelectionHiddenX = -100;
constexpr int32_t kSelectionHiddenY = -100;
constexpr int32_t kExitX = 234;

// Indexed by the header's server type, so the order is fixed: 0 gives "Primary", 5 gives "PK".
constexpr const char* kServerTypeNames[] = {"Primary", "Vantor", "Local", "InstantEvent", "PVP", "PK"};

void SelectionSendToCurrentMode(int message) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, 0, 0, 0);
}

void PlaySelectReplayButtonSound() {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) {
        sound->PlayWave(CSoundMgr::kButtonSoundName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    }
}

// A button of "유저인터페이스\" + base name (+ "_a", "_b" for hover and
// pressed) + ".bmp", sized to its largest bitmap.
UIBitmapButton* MakeButton(UIWindow& parent, const char* baseName, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    const std::string base = std::string("유저인터페이스\\") + baseName;
    button->SetBitmapName((base + ".bmp").c_str(), 0);
    button->SetBitmapName((base + "_a.bmp").c_str(), 1);
    button->SetBitmapName((base + "_b.bmp").c_str(), 2);
    // The bitmaps must be set before this, since the size comes from the largest one loaded.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

}  // namespace

void UIReplayListBox::OnLBtnDown(int32_t x, int32_t y) {
    // Stored before the parent is told, because the parent's RefreshInfo reads m_selected.
    m_selected = GetRowAtPoint(x, y);
    Invalidate();
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgSelectionChanged, 0, 0, 0, 0);
}

UISelectReplayDataWnd::UISelectReplayDataWnd() { m_defPushId = kOkId; }

UISelectReplayDataWnd::~UISelectReplayDataWnd() = default;

const char* UISelectReplayDataWnd::ServerTypeName(int32_t serverType) {
    if (serverType < 0 || serverType >= static_cast<int32_t>(std::size(kServerTypeNames))) return nullptr;
    return kServerTypeNames[serverType];
}

void UISelectReplayDataWnd::OnCreate(int32_t w, int32_t h) {
    m_list = new UIReplayListBox();
    // With w = 280 and h = 400 the list is 268 by 230 and ends at y 357, above the buttons at y
    // 375.
    m_list->Create(6, 127, w - 12, h - 170, 0);
    m_list->m_backColorR = 240;
    m_list->m_backColorG = 240;
    m_list->m_backColorB = 240;
    // The list shares its id with the OK button, so a command carrying the list's id also starts
    // play-back.
    m_list->m_id = kOkId;
    AddChild(m_list);

    MakeButton(*this, "btn_ok", kOkId, 189, h - 25);
    MakeButton(*this, "btn_cancel", kCancelId, kSelectionHiddenX, kSelectionHiddenY);
    m_exitButton = MakeButton(*this, "login_interface\\btn_exit", kExitId, kExitX, h - 25);
    MakeButton(*this, "replay_interface\\btn_selectserver", kServerId, kSelectionHiddenX, kSelectionHiddenY);

    for (int32_t k = 0; k < kInfoLineCount; ++k) {
        auto* line = new UIStaticText();
        line->Create(w - 12, 15);
        // The lines start at y 35, 50, 65, 80 and 95, over the box that OnDraw fills from y 32.
        line->Move(12, 35 + 15 * k);
        line->SetTextColor(100, 100, 200);
        AddChild(line);
        m_infoLines[static_cast<size_t>(k)] = line;
    }
}

void UISelectReplayDataWnd::OnDestroy() {}

void UISelectReplayDataWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kMsgTitle), 0);
    DrawPanelBack(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    FillBox(6, 32, 268, 77, 0xFFE7E7E7);
    DrawTextAt(6, 19, MsgStr(kMsgListHeading), 0, 0, 12, 0, 0, 0);
    DrawTextAt(6, 112, MsgStr(kMsgInfoHeading), 0, 0, 12, 0, 0, 0);
}

intptr_t UISelectReplayDataWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        case UIListBox::kMsgSelectUp:
        case UIListBox::kMsgSelectDown:
            // The list moves its selection first; RefreshInfo then reads the new row.
            m_list->SendMsg(this, message, 0, 0, 0, 0);
            RefreshInfo();
            Invalidate();
            return 0;
        case UIListBox::kMsgSelectRow:
            m_list->SendMsg(this, message, a1, 0, 0, 0);
            RefreshInfo();
            Invalidate();
            return 0;
        case kMsgSelectionChanged:
            RefreshInfo();
            Invalidate();
            return 0;
        case kMsgShowExitButton:
            m_exitButton->Move(kExitX, m_exitButton->m_y);
            return 0;
        case kWndMsgCommand:
            HandleCommand(static_cast<int32_t>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UISelectReplayDataWnd::ShowUnreadable() {
    // All lines are emptied first so that nothing of the previously shown header stays beside the
    // message.
    for (UIStaticText* line : m_infoLines) line->SetTextWithEllipsis("");
    m_infoLines[1]->SetTextWithEllipsis(MsgStr(kMsgUnreadable));
}

bool UISelectReplayDataWnd::RefreshInfo() {
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    // A row the file manager cannot select, such as a negative one, just empties the lines and
    // doesn't count as a failure.
    if (!files.SelectEntry(m_list->m_selected)) {
        for (UIStaticText* line : m_infoLines) line->SetTextWithEllipsis("");
        return true;
    }
    if (files.OpenReplayFile() != 1) {
        ShowUnreadable();
        return true;
    }
    CReplayMgr& player = CReplayMgr::GetInstance();
    // The file is needed open only long enough to load its header. The header and play time are
    // read after the close, so the player has to keep both past CloseFile.
    player.CloseFile();
    const ReplayInfo& header = player.GetFileInfo();
    const char* serverName = ServerTypeName(header.serverType);
    // Checked before formatting, because a null name must not reach the text below.
    if (serverName == nullptr) {
        ShowUnreadable();
        return false;
    }
    // Three numbers packed in one value: the low 16 bits, the next 8 and the top 8, shown in that
    // order. For example 0x1E0F0002 gives 2, 15 and 30.
    const uint32_t length = player.GetPlayTime();
    // The order here is the order on screen, one text per info line.
    const std::string lines[kInfoLineCount] = {
        FormatReplayText(kMsgServerType, {serverName}),
        FormatReplayText(kMsgFirstText, {header.characterName.c_str()}),
        FormatReplayText(kMsgSecondText, {header.mapName.c_str()}),
        FormatReplayText(kMsgRecorded,
                         {int32_t{header.year}, int32_t{header.month}, int32_t{header.day},
                          int32_t{header.hour}, int32_t{header.minute}, int32_t{header.second}}),
        FormatReplayText(kMsgLength, {length & 0xFFFF, (length >> 16) & 0xFF, length >> 24}),
    };
    for (int32_t k = 0; k < kInfoLineCount; ++k) {
        m_infoLines[static_cast<size_t>(k)]->SetTextWithEllipsis(lines[k].c_str());
    }
    return true;
}

void UISelectReplayDataWnd::HandleCommand(int32_t childId) {
    switch (childId) {
        case kOkId:
            StartPlayback();
            break;
        case kCancelId:
        case kServerId:
            GoBack();
            break;
        case kExitId:
            AskToQuit();
            break;
        default:
            break;
    }
}

void UISelectReplayDataWnd::StartPlayback() {
    if (m_list->m_selected < 0) return;
    // Makes the selected row the file manager's current entry, which the open below depends on. It
    // also closes the file again, hence the second open.
    RefreshInfo();
    Invalidate();
    if (CReplayFileMgr::GetInstance().OpenReplayFile() != 1) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgUnreadable), 0, 1, 1);
        return;
    }
    CReplayMgr& player = CReplayMgr::GetInstance();
    if (!player.IsServerTypeOk(GetClientState().m_serverType)) {
        // The open above succeeded, so a refusal has to close the file; on success it stays open
        // when the mode is told to start.
        player.CloseFile();
        g_windowMgr.ModalMsgBox(MsgStr(kMsgWrongServer), 0, 1, 1);
        return;
    }
    SelectionSendToCurrentMode(kModeMsgStartPlayback);
    g_windowMgr.PostRemoveWindow(this);
    PlaySelectReplayButtonSound();
}

void UISelectReplayDataWnd::GoBack() {
    // Set before the mode is told to go back, so the player is already in live mode when the mode
    // handles the message.
    CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModeLive);
    g_windowMgr.PostRemoveWindow(this);
    SelectionSendToCurrentMode(kModeMsgBack);
}

void UISelectReplayDataWnd::AskToQuit() {
    // Any answer but yes leaves the window and the mode as they were.
    if (g_windowMgr.ModalMsgBox(MsgStr(kMsgQuitQuestion), 2) != kAnswerYes) return;
    SelectionSendToCurrentMode(kModeMsgQuit);
    g_windowMgr.PostRemoveWindow(this);
}
