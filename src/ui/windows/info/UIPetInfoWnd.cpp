/*
 * Presents the pet held in g_petRecord and turns the player's clicks into requests to the game
 * mode. OnCreate builds the controls, UpdateIntimacy caches the intimacy text and sets the bar,
 * and OnDraw paints the rest from the record and the client state. SendMsg is where control comes
 * in: the rename button leads to Rename, the command box opens a popup list, and the list's choice
 * comes back as a message that OnMenuChoice carries out. Feeding takes one more step, a
 * confirmation box remembered by its serial, and while that box exists SendMsg drops every message
 * that does not come from it.
 */
#include "ui/windows/info/UIPetInfoWnd.h"

#include <array>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ClientPetRecord.h"
#include "data/CPetEvolutionMgr.h"
#include "data/ItemRecord.h"
#include "mode/packets/ConfigPackets.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBarGraph.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/guild/UINormalMB.h"

namespace {

// Message-table texts.
constexpr int32_t kPetMsgName = 407;
constexpr int32_t kPetMsgLevel = 408;
constexpr int32_t kPetMsgTitle = 584;
constexpr int32_t kPetMsgFullness = 585;
constexpr int32_t kPetMsgIntimacy = 586;
constexpr int32_t kMsgMenuFeed = 592;
constexpr int32_t kMsgMenuPerformance = 593;
constexpr int32_t kMsgMenuReturnToEgg = 594;
constexpr int32_t kMsgMenuTakeOffAccessory = 595;
constexpr int32_t kMsgAccessory = 597;
constexpr int32_t kMsgWorn = 598;
constexpr int32_t kMsgNotWorn = 600;
constexpr int32_t kPetMsgFeedQuestion = 601;
constexpr int32_t kMsgUndetermined = 676;
constexpr int32_t kPetMsgNameTooLong = 682;
constexpr int32_t kMsgEvolveInto = 2568;
constexpr int32_t kMsgEvolutionNeedsLoyal = 2576;
constexpr int32_t kMsgAutoFeeding = 2577;
constexpr int32_t kMsgNameNotUsable = 2812;
constexpr int32_t kPetMsgRenameQuestion = 2931;
constexpr int32_t kPetMsgBadName = 2948;
constexpr int32_t kMsgFeedRefusedMail = 2985;
constexpr int32_t kPetMsgFeedFailed = 3550;

// Menu commands of the popup list.
constexpr int32_t kCmdFeed = 452;
constexpr int32_t kCmdPerformance = 453;
constexpr int32_t kCmdTakeOffAccessory = 454;
constexpr int32_t kCmdReturnToEgg = 455;
constexpr int32_t kCmdEvolve = 456;

// Pet commands of game-mode message 150.
constexpr int32_t kPetFeed = 1;
constexpr int32_t kPetPerformance = 2;
constexpr int32_t kPetReturnToEgg = 3;
constexpr int32_t kPetTakeOffAccessory = 4;

// Windows this one opens or looks at.
constexpr int32_t kComboListWnd = 260;
constexpr int32_t kPetEvolutionWnd = 261;
constexpr int32_t kMailComposeWnd = 264;

// Popup list messages.
constexpr int32_t kListMsgAddLine = 31;
constexpr int32_t kListMsgDone = 40;
constexpr int32_t kListMsgSetOwner = 83;
constexpr int32_t kListWidth = 110;
constexpr int32_t kListLineHeight = 16;

constexpr int32_t kMsgEvolveToWindow = 142;
constexpr int32_t kCheckBoxId = 198;

// A name of this many bytes or more is refused.
constexpr size_t kMaxNameBytes = 24;
// This limit of the edit control lies above kMaxNameBytes, so the control alone does not keep a
// name short enough; Rename checks the byte count.
constexpr int32_t kNameEditMaxLength = 50;
// Colours are 0x00BBGGRR, so the low byte is the red part.
constexpr uint32_t kPetRed = 0x0000FF;
constexpr int32_t kLoyalIntimacy = 900;
constexpr size_t kIllustNameSize = 260;

const char* const kUIFolder = "유저인터페이스\\";

// Pets of these classes have an illustration and the command box.
bool HasPetDetails(int32_t petClass) {
    // Both ends of both ranges count: 1001 and 3998 have details, 3999 and 20020 do not.
    return (petClass >= 1001 && petClass <= 3998) || (petClass >= 20021 && petClass <= 31999);
}

// Jobs whose players see the lowest intimacy band split into three.
bool SplitsLowIntimacy(int32_t job) { return job >= 4050 && job <= 4052; }

// One band of the intimacy scale: the text to show and the limits between which the bar runs from
// empty to full. A default-made value means the intimacy is unknown.
struct IntimacyLevel {
    int32_t msg = kMsgUndetermined;
    int32_t low = 0;
    int32_t high = 0;  // low == high: no range
};

// The tests run upwards and each upper limit belongs to the lower band, so 250 still gives 673
// while 251 gives 669. Only the bands up to 100 look at the job. Values outside 0..1000 return the
// default, whose empty range UpdateIntimacy relies on to skip its division.
IntimacyLevel IntimacyLevelOf(int32_t intimacy, int32_t job) {
    if (intimacy < 0 || intimacy > 1000) return {};
    if (intimacy <= 100) {
        if (!SplitsLowIntimacy(job)) return {672, 0, 100};
        if (intimacy <= 20) return {1022, 0, 100};
        if (intimacy <= 40) return {1021, 20, 40};
        return {672, 40, 100};
    }
    if (intimacy <= 250) return {673, 100, 250};
    if (intimacy <= 750) return {669, 250, 750};
    if (intimacy <= 900) return {674, 750, 900};
    return {675, 900, 1000};
}

// The message text formatted with one text; the raw text when the table's
// format does not take one text.
std::string FormatWithText(int32_t msg, const char* text) {
    // The format comes from the message table and may not fit the argument, so it is checked at
    // run time; on a mismatch the player sees the unformatted text instead of nothing.
    std::string out;
    if (!CheckedFormat(out, MsgStr(msg), {text}).IsOk()) out = MsgStr(msg);
    return out;
}

void PrintChatLine(int32_t msg, uint32_t colour) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(msg), colour);
}

// The record stores only the egg's inventory index, so the item id is looked up anew on each call.
int32_t PetEggItemId() { return ItemIdOf(GetClientState().GetItemByIndex(g_petRecord.eggItemIndex)); }

// Builds a button with one bitmap per state, without id, position or parent; the caller sets those
// and hands the button to AddChild.
UIBitmapButton* MakeStateBitmapButton(const std::string& normal, const std::string& hover,
                                      const std::string& pressed) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(normal.c_str(), UIButton::kStateNormal);
    button->SetBitmapName(hover.c_str(), UIButton::kStateHover);
    button->SetBitmapName(pressed.c_str(), UIButton::kStatePressed);
    // Create must follow the three SetBitmapName calls, because the button's size is taken from
    // the largest bitmap seen so far.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    return button;
}

void PetDrawLabel(UIWindow& window, int32_t x, int32_t y, const char* text, uint32_t colour = 0) {
    window.DrawTextAt(x, y, text, 0, 0, 12, colour, 0, 0);
}

}  // namespace

UIPetInfoWnd::UIPetInfoWnd() { m_id = kWindowId; }

// The feed box was created with this window as its owner and reports its answer here, so it must
// not outlast the window. The removal is posted to the window manager.
UIPetInfoWnd::~UIPetInfoWnd() {
    if (UINormalMB* box = GetFeedBox()) g_windowMgr.PostRemoveWindow(box);
}

// Serial 0 stands for no box. A serial whose window is gone, or belongs to another type, also
// gives null, so a box that vanished without an answer does not keep SendMsg locked.
UINormalMB* UIPetInfoWnd::GetFeedBox() const {
    if (m_feedBoxSerial == 0) return nullptr;
    return dynamic_cast<UINormalMB*>(g_windowMgr.FindWindowBySerial(m_feedBoxSerial));
}

// Writes position and size back into the record received through kMsgPlacement. Without such a
// record nothing is saved. The pointer is kept, not copied from, so the record must stay alive as
// long as this window may save.
void UIPetInfoWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIPetInfoWnd::OnCreate(int32_t w, int32_t /*h*/) {
    MakeCloseButton("", w);

    CClientState& state = GetClientState();
    // An unnamed pet takes its class name, and this is stored in the client state itself, so
    // RestoreName and OnDraw later see the same name as the edit control.
    if (state.m_petName.empty()) state.m_petName = state.GetJobName(g_petRecord.petClass, -1);
    m_nameEdit = new UIEditCtrl2();
    m_nameEdit->Create(80, 16);
    m_nameEdit->Move(135, 24);
    m_nameEdit->m_maxLength = kNameEditMaxLength;
    m_nameEdit->SetText(state.m_petName.c_str());
    m_nameEdit->SetBackColor(232, 232, 232);
    AddChild(m_nameEdit);

    const std::string rewrite = std::string(kUIFolder) + "btn_rewrite";
    m_renameButton = MakeStateBitmapButton(rewrite + ".bmp", rewrite + "_a.bmp", rewrite + "_b.bmp");
    m_renameButton->Move(230, 21);
    m_renameButton->m_id = kRenameId;
    AddChild(m_renameButton);

    // An invisible button over the command box. It shares kCommandId with the bitmap button below,
    // so a click on either one opens the menu.
    m_commandArea = new UINoneVisibleButton();
    m_commandArea->Create(120, 18);
    m_commandArea->Move(150, 44);
    m_commandArea->m_id = kCommandId;
    AddChild(m_commandArea);

    const std::string textBox = std::string(kUIFolder) + "basic_interface\\txtbox_btn_";
    UIBitmapButton* command = MakeStateBitmapButton(textBox + "a.bmp", textBox + "b.bmp", textBox + "c.bmp");
    // Keeps the right edge at x = 270 whatever the bitmap's width, level with the end of the
    // command area (150 + 120).
    command->Move(270 - command->m_width, 44);
    command->SetToolTip("Pet Command");
    command->m_id = kCommandId;
    AddChild(command);

    m_intimacyBar = new UIPetInfoBarGraph();
    m_intimacyBar->Create(120, 9);
    m_intimacyBar->Move(145, 105);
    AddChild(m_intimacyBar);

    // UpdateIntimacy compares against this text, so it gets a starting value first. The call also
    // has to come after the bar is made, or the bar would miss its first percentage.
    m_intimacyText = MsgStr(kMsgUndetermined);
    UpdateIntimacy();
    m_defPushId = kCloseButtonId;

    const CPetEvolutionMgr* evolutions = CPetEvolutionMgr::GetInstance();
    // The answer is kept because DrawPetDetails needs it for the label; without an evolution
    // manager the pet counts as not feeding itself, and m_autoFeedCheck stays null.
    m_autoFeedPet = evolutions != nullptr && evolutions->IsAutoFeedingPet(PetEggItemId());
    if (m_autoFeedPet) {
        m_autoFeedCheck = new UICheckBox();
        m_autoFeedCheck->SetBitmaps("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp");
        m_autoFeedCheck->Create(12, 12);
        // The label is drawn at x = 100, so the box lands 10 pixels after its end: a 60 pixel
        // label puts it at 170.
        m_autoFeedCheck->Move(GetTextWidth(MsgStr(kMsgAutoFeeding), 0, 0, 12, 0, 0) + 110, 159);
        m_autoFeedCheck->SetCheckSilent(g_petRecord.autoFeed != 0 ? 1 : 0);
        AddChild(m_autoFeedCheck);
    }
}

// Upper limits are inclusive: 25 gives 668 and 26 gives 669. Anything outside 0..100 reads as
// undetermined.
int32_t UIPetInfoWnd::FullnessTextMsg(int32_t fullness) {
    if (fullness < 0 || fullness > 100) return kMsgUndetermined;
    if (fullness <= 10) return 667;
    if (fullness <= 25) return 668;
    if (fullness <= 75) return 669;
    if (fullness <= 90) return 670;
    return 671;
}

// OnDraw paints the cached m_intimacyText, so a changed intimacy reaches the text and the bar only
// after this has run.
void UIPetInfoWnd::UpdateIntimacy() {
    const IntimacyLevel level = IntimacyLevelOf(g_petRecord.intimacy, GetClientState().GetMountedJob());
    const std::string text = MsgStr(level.msg);
    // Outside every level the range is empty: the bar shows nothing.
    uint32_t percent = 0;
    if (level.high > level.low) {
        // Intimacy 500 lies in the band 250..750, so the share is 250 / 500 and the bar shows 50.
        // The casts keep the division from being done in integers, which would give 0 for
        // everything below the upper limit.
        const float share =
            static_cast<float>(g_petRecord.intimacy - level.low) / static_cast<float>(level.high - level.low);
        percent = static_cast<uint32_t>(share * 100.0f);
    }
    // The bar is set on every call, since the value can move within a band while the text stays
    // the same.
    if (m_intimacyBar != nullptr) m_intimacyBar->SetPercent(percent);
    if (text != m_intimacyText) {
        m_intimacyText = text;
        Invalidate();
    }
}

void UIPetInfoWnd::OnDraw() {
    ClearDC(GetColorChipGdi(2, 2));
    const int32_t titleHeight = DrawTitleBar(false, "", 0);
    DrawPanelBack(titleHeight, 0, nullptr);
    if (const CBitmapRes* corner = LoadUIBitmap("유저인터페이스\\sysboxs_ld.bmp")) {
        DrawBitmap(0, m_height - corner->GetHeight(), corner, true);
    }
    if (const CBitmapRes* corner = LoadUIBitmap("유저인터페이스\\sysboxs_rd.bmp")) {
        DrawBitmap(m_width - corner->GetWidth(), m_height - corner->GetHeight(), corner, true);
    }

    const CClientState& state = GetClientState();
    // A pet whose name was changed gets it painted twice, dark over green and one pixel to the
    // right, which leaves a green edge on the left.
    if (g_petRecord.nameChanged != 0) {
        PetDrawLabel(*this, 135, 24, state.m_petName.c_str(), 0x00FF00);
        PetDrawLabel(*this, 136, 24, state.m_petName.c_str(), 0x1E1E1E);
    }
    PetDrawLabel(*this, 5, 2, MsgStr(kPetMsgTitle));
    PetDrawLabel(*this, 100, 24, MsgStr(kPetMsgName));
    PetDrawLabel(*this, 100, 44, MsgStr(kPetMsgLevel));
    PetDrawLabel(*this, 100, 69, MsgStr(kPetMsgFullness));
    PetDrawLabel(*this, 100, 89, MsgStr(kPetMsgIntimacy));
    PetDrawLabel(*this, 135, 44, std::to_string(g_petRecord.level).c_str());
    PetDrawLabel(*this, 145, 69, MsgStr(FullnessTextMsg(g_petRecord.fullness)));
    PetDrawLabel(*this, 145, 89, m_intimacyText.c_str());

    if (HasPetDetails(g_petRecord.petClass)) DrawPetDetails();
}

// Runs only for classes that pass HasPetDetails, after OnDraw has painted the common labels.
void UIPetInfoWnd::DrawPetDetails() {
    std::array<char, kIllustNameSize> illust{};
    GetClientState().GetPetIllustName(g_petRecord.petClass, g_petRecord.accessory, illust.data(),
                                      illust.size());
    // The cast gives null when the resource is not a bitmap, and then the illustration is left out
    // while the rest is still drawn.
    if (const auto* bitmap =
            dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(illust.data()))) {
        DrawBitmap(5, 21, bitmap, true);
    }

    FillBox(160, 44, 110, 18, 0xFAE6E6);
    const char* command = "< Command >";
    // Half the text width is taken off to centre the caption on x = 206; a 70 pixel text starts at
    // 171.
    PetDrawLabel(*this, 206 - GetTextWidth(command, 0, 0, 12, 0, 0) / 2, 48, command);

    PetDrawLabel(*this, 100, 119, MsgStr(kMsgAccessory));
    PetDrawLabel(*this, 100, 139, MsgStr(g_petRecord.accessory != 0 ? kMsgWorn : kMsgNotWorn));
    if (m_autoFeedPet) PetDrawLabel(*this, 100, 159, MsgStr(kMsgAutoFeeding));
}

intptr_t UIPetInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    // While the feed question is open only its box gets through. Rename, close, menu and placement
    // messages are all swallowed with 0, which also prevents a second feed box from being opened
    // through the menu.
    if (UINormalMB* box = GetFeedBox(); box != nullptr && sender != box) return 0;
    switch (message) {
        case kWndMsgEnter:
            return 0;
        case kWndMsgCommand:
            switch (a1) {
                case kRenameId:
                    RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2),
                                      static_cast<int32_t>(a3), static_cast<int32_t>(a4));
                    Rename();
                    return 0;
                case kCloseButtonId:
                    RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2),
                                      static_cast<int32_t>(a3), static_cast<int32_t>(a4));
                    g_windowMgr.DeleteWindow(kWindowId);
                    return 0;
                case kCheckBoxId:
                    // Without the null test a message with no sender would match the null
                    // m_autoFeedCheck of a pet that has no check box.
                    if (sender != nullptr && sender == m_autoFeedCheck) SendPetAutoFeedConfig(a2 >= 1);
                    return 0;
                case kCommandId:
                    OpenCommandMenu();
                    return 0;
                case kFeedAnswerId:
                    // Only the box now on record may answer; the null test keeps a message without
                    // a sender from matching when there is no box.
                    if (sender != nullptr && sender == GetFeedBox()) OnFeedAnswer(static_cast<int32_t>(a2));
                    return 0;
                default:
                    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
            }
        case kMsgPlacement:
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgMenuChoice:
            OnMenuChoice(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// Called with the record to restore from and later save to. A null record leaves the window where
// it is and makes SaveInfo do nothing.
void UIPetInfoWnd::UsePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    // The defaults are written into the record itself, so it is valid from here on. Only the
    // position is applied, not the stored size.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

// Checks run from cheap to final: length, item link tags, the player's confirmation, then the word
// filter. The first two leave the typed text in place so that it can be corrected; the last two
// put the old name back.
void UIPetInfoWnd::Rename() {
    const std::string name = m_nameEdit->GetText();
    // The size counts bytes, not characters: 23 bytes pass and 24 are refused, so names in
    // multi-byte text reach the limit with fewer characters.
    if (name.size() >= kMaxNameBytes) {
        g_windowMgr.ModalMsgBox(MsgStr(kPetMsgNameTooLong));
        return;
    }
    if (name.find("<ITEML>") != std::string::npos || name.find("</ITEML>") != std::string::npos) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgNameNotUsable));
        return;
    }
    const std::string question = FormatWithText(kPetMsgRenameQuestion, name.c_str());
    // Only a Yes renames: a box refused because another one is open answers
    // neither Yes nor No.
    if (g_windowMgr.ModalMsgBox(question.c_str(), 2) != kAnswerYes) {
        RestoreName();
        return;
    }
    if (CMannerFilter::GetInstance().HasBadWord(name)) {
        g_windowMgr.ModalMsgBox(MsgStr(kPetMsgBadName));
        RestoreName();
        return;
    }
    // The message carries a bare pointer into the local string, which is valid only until Rename
    // returns.
    if (CMode* mode = g_modeHost.GetGameMode())
        mode->SendMsg(kModeMsgRename, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
    // The client state takes the new name at once, without waiting for a reply, so RestoreName
    // falls back to this name from now on.
    GetClientState().m_petName = name;
    Invalidate();
}

void UIPetInfoWnd::RestoreName() {
    m_nameEdit->SetText(GetClientState().m_petName.c_str());
    m_nameEdit->Invalidate();
}

// Fills the popup list with four fixed commands and one line per possible evolution. The choice
// returns later as kMsgMenuChoice, so nothing is carried out here.
void UIPetInfoWnd::OpenCommandMenu() {
    UIWindow* list = g_windowMgr.MakeWindow(kComboListWnd);
    if (list == nullptr) return;
    auto addLine = [this, list](const char* text, int32_t command, int32_t extra) {
        list->SendMsg(this, kListMsgAddLine, reinterpret_cast<intptr_t>(text), command, extra);
    };
    addLine(MsgStr(kMsgMenuFeed), kCmdFeed, 0);
    addLine(MsgStr(kMsgMenuPerformance), kCmdPerformance, 0);
    addLine(MsgStr(kMsgMenuTakeOffAccessory), kCmdTakeOffAccessory, 0);
    addLine(MsgStr(kMsgMenuReturnToEgg), kCmdReturnToEgg, 0);

    std::vector<int32_t> targets;
    const CPetEvolutionMgr* evolutions = CPetEvolutionMgr::GetInstance();
    // A failed lookup may leave entries behind, so the list is cleared; its size also decides the
    // popup's height.
    if (evolutions == nullptr || !evolutions->GetEvolutionTargets(PetEggItemId(), targets)) targets.clear();
    CClientState& state = GetClientState();
    for (const int32_t target : targets) {
        const int32_t petClass = state.GetPetJobByEggItem(target);
        const char* petString = state.GetPetString(petClass);
        const std::string name = petString != nullptr ? petString : state.GetJobName(petClass, -1);
        // The formatted text is a temporary that lives until addLine returns. The target's egg
        // item id goes along as the line's extra value, which OnMenuChoice needs for
        // OpenEvolution.
        addLine(FormatWithText(kMsgEvolveInto, name.c_str()).c_str(), kCmdEvolve, target);
    }

    list->SendMsg(this, kListMsgDone);
    // The 4 stands for the fixed lines above and must change with them. With two evolutions the
    // height is (2 + 4) * 16 = 96.
    list->Resize(kListWidth, (static_cast<int32_t>(targets.size()) + 4) * kListLineHeight);
    list->SendMsg(this, kListMsgSetOwner, kWindowId);
    // Places the list's corner on that of the command box, which DrawPetDetails fills at (160,
    // 44).
    list->Move(m_x + 160, m_y + 44);
}

// Every choice, even an unknown command or a refused one, ends with the popup list being deleted.
void UIPetInfoWnd::OnMenuChoice(int32_t command, int32_t extra) {
    switch (command) {
        case kCmdFeed:
            if (g_windowMgr.GetWindow(kMailComposeWnd) != nullptr) {
                PrintChatLine(kMsgFeedRefusedMail, kPetRed);
            } else {
                OpenFeedBox();
            }
            break;
        case kCmdPerformance:
            SendPetCommand(kPetPerformance);
            break;
        case kCmdTakeOffAccessory:
            SendPetCommand(kPetTakeOffAccessory);
            break;
        case kCmdReturnToEgg:
            SendPetCommand(kPetReturnToEgg);
            break;
        case kCmdEvolve:
            // Exactly 900 is still refused and 901 is enough, the same limit at which
            // IntimacyLevelOf moves to its top band.
            if (g_petRecord.intimacy <= kLoyalIntimacy) {
                PrintChatLine(kMsgEvolutionNeedsLoyal, kPetRed);
            } else {
                OpenEvolution(extra);
            }
            break;
        default:
            break;
    }
    g_windowMgr.DeleteWindow(kComboListWnd);
}

// Does not wait for the answer: the box is a normal window, and its reply arrives in SendMsg as
// kFeedAnswerId.
void UIPetInfoWnd::OpenFeedBox() {
    auto* box = new UINormalMB();
    box->Create(this, MsgStr(kPetMsgFeedQuestion), 2, true, nullptr, 280, 120, nullptr);
    g_windowMgr.AddWindow(box);
    // From here on SendMsg is locked to this box, until OnFeedAnswer clears the serial or the box
    // disappears.
    m_feedBoxSerial = box->GetSerial();
}

void UIPetInfoWnd::OnFeedAnswer(int32_t answer) {
    // Cleared before the answer is looked at, so that any answer, not just Yes, makes the window
    // accept messages again.
    m_feedBoxSerial = 0;
    if (answer != kAnswerYes) return;
    // The exchange window is tested at the time of the answer, because it may have been opened
    // while the question was waiting.
    if (g_windowMgr.GetWindow(kExchangeWnd) != nullptr) {
        PrintChatLine(kPetMsgFeedFailed, kPetRed);
        return;
    }
    SendPetCommand(kPetFeed);
}

void UIPetInfoWnd::OpenEvolution(int32_t targetEggItemId) {
    g_windowMgr.DeleteWindow(kComboListWnd);
    if (UIWindow* evolution = g_windowMgr.MakeWindow(kPetEvolutionWnd)) {
        evolution->SendMsg(this, kMsgEvolveToWindow, PetEggItemId(), targetEggItemId);
    }
    // Closes this window along the same path as the close button. It has to stay the last step,
    // and OnMenuChoice uses no member of this object after OpenEvolution returns.
    SendMsg(this, kWndMsgCommand, kCloseButtonId);
}

// Outside the game mode there is nobody to take the request, and it is dropped without notice.
void UIPetInfoWnd::SendPetCommand(int32_t command) const {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(kModeMsgPetCommand, command, 0, 0);
}
