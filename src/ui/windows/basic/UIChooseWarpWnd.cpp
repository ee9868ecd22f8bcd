/*
 * Lists the destinations under readable names but answers with the text as it was received. The
 * list box and m_entries each grow by one per added entry, so the selected line number serves as
 * index into m_entries. A snapshot stores the received texts, and a restore sends them through the
 * same add message, which looks the names up again. The skill id comes in a message of its own, is
 * not saved, and must be set before the player answers.
 */
#include "ui/windows/basic/UIChooseWarpWnd.h"

#include <algorithm>
#include <cstring>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/basic/NpcDialogShared.h"
#include "ui/windows/basic/TaggedBlock.h"
#include "ui/windows/basic/UIChooseWnd.h"

namespace {

constexpr int32_t kWarpPromptX = 12;
constexpr int32_t kWarpPromptY = 9;
constexpr int32_t kWarpPromptWidthLoss = 30;
constexpr int32_t kWarpPromptHeight = 15;
constexpr int32_t kWarpPromptFontHeight = 12;
constexpr size_t kWarpEntriesReserved = 6;

}  // namespace

// Room for six entries avoids early reallocation; it is no limit, and further entries still fit.
UIChooseWarpWnd::UIChooseWarpWnd() { m_entries.reserve(kWarpEntriesReserved); }

UIChooseWarpWnd::~UIChooseWarpWnd() = default;

void UIChooseWarpWnd::OnCreate(int32_t w, int32_t h) {
    auto* prompt = new UIStaticText();
    prompt->Create(w - kWarpPromptWidthLoss, kWarpPromptHeight);
    prompt->Move(kWarpPromptX, kWarpPromptY);
    prompt->SetFont(0, kWarpPromptFontHeight, 0, 0);
    prompt->SetText(MsgStr(kMsgStrPrompt), 0);
    AddChild(prompt);
    // The shared helper gives the buttons UIChooseWnd's ids, while OnButtonClick compares with
    // this class's 169 and 170. The two pairs must stay equal.
    m_listBox = AddChoiceListAndButtons(*this, w, h);
}

void UIChooseWarpWnd::OnDraw() { DrawSysBox(0, 0, m_width, m_height); }

std::vector<uint8_t> UIChooseWarpWnd::GetSaveData() {
    std::vector<uint8_t> bytes = MakeTaggedBlock(kTagStart, {});
    for (const std::string& entry : m_entries) {
        const std::vector<uint8_t> block =
            MakeTaggedBlock(kTagEntry, std::vector<uint8_t>(entry.begin(), entry.end()));
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    const std::vector<uint8_t> end = MakeTaggedBlock(kTagEnd, {});
    bytes.insert(bytes.end(), end.begin(), end.end());
    return bytes;
}

intptr_t UIChooseWarpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnButtonClick(a1, a2, a3, a4);
            return 0;
        case kMsgLineUp:
        case kMsgLineDown:
            if (m_listBox != nullptr) m_listBox->SendMsg(this, message);
            return 0;
        case kMsgAddEntry:
            if (a1 != 0) AddEntry(reinterpret_cast<const char*>(a1));
            return 0;
        case kMsgSetSkill:
            m_skillId = static_cast<int32_t>(a1);
            return 0;
        case kMsgRestore:
            // A negative length becomes 0 before the cast; cast directly, -1 would turn into a
            // huge size_t.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIChooseWarpWnd::OnButtonClick(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                      static_cast<int32_t>(a4));
    if (a1 == kOkId) {
        const int32_t selected = m_listBox != nullptr ? m_listBox->m_selected : -1;
        // With three entries the selections 0 to 2 pass. No list, no selection or a line beyond
        // the entries leaves the window open and sends nothing.
        if (selected < 0 || static_cast<size_t>(selected) >= m_entries.size()) return;
        // The answer is sent before the window (and the entry) goes.
        const std::string entry = m_entries[static_cast<size_t>(selected)];
        Answer(entry.c_str());
    } else if (a1 == kCancelId) {
        // Cancelling needs no selected line, as the answer is a fixed text.
        Answer(kCancelEntry);
    }
}

void UIChooseWarpWnd::Answer(const char* entry) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) {
        mode->SendMsg(kModeMsgWarpChoice, reinterpret_cast<intptr_t>(entry), m_skillId, 0, 0);
    }
    // The window closes even when there is no current mode to take the answer.
    g_windowMgr.DeleteWindow(kWindowId);
}

void UIChooseWarpWnd::AddEntry(const char* text) {
    std::string shown;
    // The comparison is exact and case-sensitive: "Random" gets its message text, whereas "random"
    // would be looked up as a map name.
    if (std::strcmp(text, kRandomEntry) == 0) {
        shown = MsgStr(kMsgStrRandom);
    } else if (std::strcmp(text, kCancelEntry) == 0) {
        shown = MsgStr(kMsgStrCancel);
    } else {
        CClientState& state = GetClientState();
        shown = state.GetMapDisplayName(state.MakeRswName(text));
    }
    if (m_listBox != nullptr) {
        m_listBox->AddItem(shown.c_str());
        m_listBox->Invalidate();
    }
    // The received text is kept, not the shown one, because Answer has to send it back unchanged.
    // Exactly one push per AddItem keeps the line numbers and this vector in step.
    m_entries.emplace_back(text);
}

void UIChooseWarpWnd::Restore(const uint8_t* bytes, size_t length) {
    for (const SavedBlock& block : ReadSavedBlocks(bytes, length, kTagStart, kTagEnd)) {
        if (block.tag == kTagEntry) {
            const std::string entry = SavedLineText(block);
            // The pointer is good for this call alone, which is enough because AddEntry stores its
            // own copy.
            SendMsg(this, kMsgAddEntry, reinterpret_cast<intptr_t>(entry.c_str()));
        } else if (block.tag == kTagEnd) {
            SendMsg(this, kMsgAddEntry, reinterpret_cast<intptr_t>(kCancelEntry));
        }
    }
}
