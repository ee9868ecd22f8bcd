/*
 * Asks the player to accept or refuse a trade, and gives derived dialogs the pieces for showing,
 * saving and answering a similar request. SendMsg is the way in: a placement record, a new request
 * and a snapshot each arrive as a message, and a button click ends the dialog and passes the
 * answer to the current mode. The requester's name is the one piece of request data kept;
 * GetSaveData writes it and Restore sends it back through the same message that a live request
 * uses.
 */
#include "ui/windows/basic/UIExchangeAcceptWnd.h"

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/windows/basic/TaggedBlock.h"

namespace {

// The service types that change the requester line.
constexpr int32_t kServiceLevelOnly = 6;
constexpr int32_t kServiceNvLevel = 12;
constexpr int32_t kLowestShownLevel = 1;
constexpr int32_t kHighestShownLevel = 99;

}  // namespace

UIExchangeAcceptWnd::UIExchangeAcceptWnd() = default;

UIExchangeAcceptWnd::~UIExchangeAcceptWnd() = default;

void UIExchangeAcceptWnd::OnCreate(int32_t w, int32_t h) {
    AddDialogButton(*this, "btn_ok", kOkId, 189, 96);
    AddDialogButton(*this, "btn_cancel", kCancelId, 234, 96);
    m_defPushId = kOkId;
    MakeTextViewer(w, h, "deal");
}

void UIExchangeAcceptWnd::SaveInfo() {
    // The record arrives with kMsgPlacement; until then there is nowhere to save to.
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

intptr_t UIExchangeAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                              static_cast<int32_t>(a4));
            if (a1 == kOkId || a1 == kCancelId) {
                // kWindowId is this class's 32 even when the object is a derived dialog, so a
                // dialog with another id has to handle the command itself. The answer below is
                // chosen from a1, not from a field, and so does not depend on the dialog's state
                // after the close.
                g_windowMgr.DeleteWindow(kWindowId);
                SendToMode(kModeMsgTradeAnswer, a1 == kOkId ? kAnswerAccept : kAnswerRefuse);
            }
            return 0;
        case kMsgPlacement:
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgShowRequest:
            ShowTradeRequest(reinterpret_cast<const char*>(a1), static_cast<int32_t>(a2),
                             static_cast<int32_t>(a3));
            return 0;
        case kMsgRestore:
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            // Goes straight to UIFrameWnd and passes over the direct base, UIChooseSellBuyWnd.
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIExchangeAcceptWnd::UsePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    // The defaults are written into the record itself, so the two reads below see usable values.
    // The record's size is not applied here.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIExchangeAcceptWnd::ShowRequest(const std::string& name, const std::string& text) {
    m_requesterName = name;
    ShowText(text, kCharsPerLine);
}

void UIExchangeAcceptWnd::ShowTradeRequest(const char* name, int32_t number, int32_t level) {
    // A null name counts as empty. The copy also means that the caller's buffer need only last for
    // this call.
    const std::string requester = name != nullptr ? name : "";
    m_requesterName = requester;
    // The request text goes first because ShowText starts the viewer afresh; a requester line
    // added earlier would be lost.
    ShowText("(" + requester + ")" + MsgStr(kRequestTextMsg), kPlainTextWidthCode);
    const std::string line = MakeRequesterLine(number, level, GetClientState().m_serviceType);
    if (!line.empty()) AddTextLine(line, kPlainTextWidthCode);
}

std::string UIExchangeAcceptWnd::MakeNumberLetters(int32_t number) {
    std::string letters;
    int32_t rest = number;
    bool started = false;
    // Expects a number that is not negative; 0 gives an empty text. For 305 the places above the
    // hundreds write nothing, then 3, 0 and 5 give three letters: the 0 counts because the 3 has
    // set `started`.
    for (int32_t place = 100000000; place != 0; place /= 10) {
        const int32_t digit = rest / place;
        rest -= digit * place;
        if (digit != 0) started = true;
        if (started && digit <= 9) letters += DigitLetter(digit);
    }
    return letters;
}

std::string UIExchangeAcceptWnd::MakeRequesterLine(int32_t number, int32_t level, int32_t serviceType) {
    if (number <= 0 || level < kLowestShownLevel || level > kHighestShownLevel) return "";
    std::string line = "PN : " + MakeNumberLetters(number);
    // Drops only the number's text; the range checks above still hold for this service type. Level
    // 50 leaves "     Lv.50".
    if (serviceType == kServiceLevelOnly) line.clear();
    line += serviceType == kServiceNvLevel ? "     Nv." : "     Lv.";
    return line + std::to_string(level);
}

std::vector<uint8_t> UIExchangeAcceptWnd::MakeSnapshot(uint16_t openTag, uint16_t valueTag,
                                                       const std::string& value, uint16_t closeTag) {
    std::vector<uint8_t> bytes = MakeTaggedBlock(openTag, {});
    if (valueTag != 0) {
        const std::vector<uint8_t> record = MakeTaggedBlock(valueTag, std::vector<uint8_t>(value.begin(), value.end()));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    const std::vector<uint8_t> close = MakeTaggedBlock(closeTag, {});
    bytes.insert(bytes.end(), close.begin(), close.end());
    return bytes;
}

void UIExchangeAcceptWnd::WalkSnapshot(const uint8_t* bytes, size_t length, uint16_t openTag, uint16_t closeTag,
                                       const std::function<void(const TaggedBlockView&)>& onValue) {
    const std::vector<TaggedBlockView> blocks = ReadTaggedBlocks(bytes, length);
    if (blocks.empty() || blocks.front().tag != openTag) return;
    for (size_t i = 1; i < blocks.size(); ++i) {
        // Records behind the closing one are ignored. Without a closing record the walk ends at
        // the last block.
        if (blocks[i].tag == closeTag) return;
        onValue(blocks[i]);
    }
}

std::vector<uint8_t> UIExchangeAcceptWnd::GetSaveData() {
    return MakeSnapshot(kSnapshotOpen, kSnapshotName, m_requesterName, kSnapshotClose);
}

// A restored request shows its first line only; the game mode learns the
// partner's name again, which the trade window is given when it opens.
void UIExchangeAcceptWnd::Restore(const uint8_t* bytes, size_t length) {
    WalkSnapshot(bytes, length, kSnapshotOpen, kSnapshotClose, [this](const TaggedBlockView& record) {
        if (record.tag != kSnapshotName) return;
        const std::string name = record.Text(kSnapshotNameMax);
        // Number 0 and level 0 make MakeRequesterLine return an empty text, so no second line is
        // added.
        SendMsg(this, kMsgShowRequest, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
        if (auto* game = GetGameModeLink()) game->SetTradePartnerName(name);
    });
}

void UIExchangeAcceptWnd::RestoreNamedRequest(intptr_t bytes, intptr_t length, uint16_t openTag, uint16_t closeTag,
                                              int32_t fillMessage) {
    WalkSnapshot(reinterpret_cast<const uint8_t*>(bytes), static_cast<size_t>(length), openTag, closeTag,
                 [this, fillMessage](const TaggedBlockView& record) {
                     // No tag is compared, so a record between the opening and closing ones counts
                     // as a name whatever its tag. The pointer sent below is valid only during
                     // that call.
                     const std::string name = record.Text(kSnapshotNameMax);
                     SendMsg(this, fillMessage, 0, reinterpret_cast<intptr_t>(name.c_str()));
                 });
}

// Neither closes the dialog nor sends an answer; both are left to the caller, which can take 0 as
// "no answer given".
int32_t UIExchangeAcceptWnd::TakeAnswerClick(intptr_t id, intptr_t a2, intptr_t a3, intptr_t a4) {
    const auto click = static_cast<int32_t>(id);
    RecordReplayEvent(click, static_cast<int32_t>(a2), static_cast<int32_t>(a3), static_cast<int32_t>(a4));
    return click == kOkId || click == kCancelId ? click : 0;
}
