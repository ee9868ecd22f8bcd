#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBasicButton;
class UIBitmapButton;
class UIBmpRadioBtn;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UITextButton;
struct QUORO_MAIL_INFO;

// One mail found by a search: its tab and its full id.
struct QUORO_MAIL_REF {
    int32_t tab = 0;
    int64_t mailId = 0;
};

// The mailbox (window 263): asks the server for the mail list when it is
// made, shows the mail of the current tab six rows a page from the mail
// store, and lets the player switch tabs, turn pages, read a mail, answer its
// sender, write a mail, refresh, delete and take attachments in bulk and
// search the whole store by title or sender.
//
// A row keeps its mail's id, cut to 32 bits, in its check box's extra value
// and in its text buttons' link parameter; a deleted mail has -1 there.
class UIQuoroInboxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 263;
    static constexpr int32_t kRowCount = 6;
    static constexpr int32_t kTabButtonCount = 4;  // tabs 0, 1, 2 and the search result
    // Window messages.
    static constexpr int32_t kMsgListReset = 23;
    static constexpr int32_t kMsgRedraw = 60;
    // Control ids.
    static constexpr int32_t kRefreshId = 400;
    static constexpr int32_t kWriteId = 290;
    static constexpr int32_t kSenderId = 307;
    static constexpr int32_t kTitleId = 308;
    static constexpr int32_t kRowCheckId = 198;
    static constexpr int32_t kDeleteSelectedId = 196;
    static constexpr int32_t kDeleteAllId = 531;
    static constexpr int32_t kReceiveSelectedId = 532;
    static constexpr int32_t kReceiveAllId = 533;
    static constexpr int32_t kPreviousId = 301;
    static constexpr int32_t kNextId = 302;
    static constexpr int32_t kSearchId = 306;
    static constexpr int32_t kRadioId = 200;
    // Requests.
    static constexpr uint16_t kPacketOpen = 0x0AC0;
    static constexpr uint16_t kPacketRefresh = 0x0AC1;
    static constexpr uint16_t kPacketClose = 0x09E9;
    static constexpr uint16_t kPacketReceiveItems = 0x09F3;
    static constexpr uint16_t kPacketReceiveZido = 0x09F1;

    UIQuoroInboxWnd();
    ~UIQuoroInboxWnd() override;

    bool WantsFullRedraw() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // ---- Entry points of the server's answers ----
    // Page + 1, the selection cleared.
    void NextPage();
    // Disables (or enables) the previous, next, refresh, delete, write and
    // receive buttons.
    void SetButtonsDisabled(bool disabled);
    // Page 0, the selection cleared, the bottom buttons in their modes for
    // no selection.
    void ResetList();

    // ---- The actions (UIQuoroInboxWndActions.cpp) ----
    // Asks the game mode to delete the mail; false when there is no such
    // mail or it still holds zido or items.
    bool DeleteMail(int32_t tab, int64_t mailId);
    void DeleteAllMails();
    // The receive requests of the mail: items first, then zido.
    void RequestAttachments(int32_t tab, int64_t mailId);
    void RequestAllAttachments();
    void SearchByTitle(const std::string& text);
    void SearchBySender(const std::string& text);
    // True when a's mail comes before b's: the larger time first.
    static bool CompareMailTime(const QUORO_MAIL_REF& a, const QUORO_MAIL_REF& b);
    // 0x09F3 or 0x09F1 for the mail: {u16 id, i64 mail id, u8 tab}.
    static void SendReceiveRequest(uint16_t packetId, int64_t mailId, int32_t tab);

    int32_t GetPage() const { return m_page; }
    bool IsSearchMode() const { return m_searchMode; }
    const std::vector<QUORO_MAIL_REF>& GetSearchResult() const { return m_searchResult; }
    UIBmpRadioBtn* GetTabButton(int32_t index) const { return m_tabButtons[static_cast<size_t>(index)]; }
    UICheckBox* GetRowCheck(int32_t row) const { return m_rowChecks[static_cast<size_t>(row)]; }
    UITextButton* GetTitleButton(int32_t row) const { return m_titleButtons[static_cast<size_t>(row)]; }
    UITextButton* GetSenderButton(int32_t row) const { return m_senderButtons[static_cast<size_t>(row)]; }
    UIBasicButton* GetDeleteButton() const { return m_deleteButton; }
    UIBasicButton* GetReceiveButton() const { return m_receiveButton; }
    UIBitmapButton* GetRefreshButton() const { return m_refreshButton; }
    UIBitmapButton* GetWriteButton() const { return m_writeButton; }
    UIBitmapButton* GetPreviousButton() const { return m_previousButton; }
    UIBitmapButton* GetNextButton() const { return m_nextButton; }
    UIRadioBtn* GetSearchRadio(int32_t index) const { return m_searchRadios[static_cast<size_t>(index)]; }
    UIEditCtrl* GetSearchEdit() const { return m_searchEdit; }

private:
    // The index of the result tab among the tab buttons.
    static constexpr size_t kResultTab = 3;

    void HandleCommand(UIWindow* sender, intptr_t id, intptr_t value);
    void Close();
    void Write();
    void Refresh();
    void PreviousPage();
    void TryNextPage();
    void SelectTab(UIWindow* sender);
    void ChooseSearchField(UIWindow* sender);
    void UpdateSelectionCaptions();
    void ReadMail(intptr_t rowValue);
    void AnswerSender(intptr_t rowValue);
    // Unchecks the six row boxes and sets their extra values to 0.
    void ClearSelection();
    void SetBottomButtons(int32_t deleteMessage, int32_t deleteId, int32_t receiveMessage, int32_t receiveId);
    // The number of entries of the list on show.
    size_t ListSize() const;
    void SendMailboxRequest(uint16_t packetId) const;

    // ---- Layout (UIQuoroInboxWnd.cpp) ----
    void MakeTabButtons();
    void MakeTopButtons();
    void MakeRows();
    void MakeBottomButtons();
    void MakeSearchControls();
    UIBmpRadioBtn* MakeTabButton(int32_t captionMessage, int32_t x, int32_t y);

    // ---- Drawing (UIQuoroInboxWndDrawing.cpp) ----
    void DrawWaitingNotice();
    void DrawRows();
    void DrawSearchRows();
    void DrawTabRows();
    // Draws a row's icons and time and fills its controls; false when the
    // mail has expired (it is erased from the store then).
    bool DrawMailRow(int32_t row, int32_t tab, int64_t mailId, const QUORO_MAIL_INFO& mail);
    void DrawRowIcons(int32_t row, uint8_t attachmentFlags, uint8_t readFlag, bool returned);
    void DrawRowTime(int32_t row, int32_t time, int32_t expiry, bool returned);
    void SetRow(int32_t row, int64_t mailId, const std::string& sender, const std::string& title,
                uint8_t readFlag, bool deleted);
    void HideRow(int32_t row);
    void DrawNewMailCount();

    // ---- Actions (UIQuoroInboxWndActions.cpp) ----
    // The mail of every selected row, in row order.
    std::vector<QUORO_MAIL_REF> CollectSelection() const;
    void DeleteSelected();
    void ConfirmDeleteAll();
    void ReceiveSelected();
    void ConfirmReceiveAll();
    void Search();
    // The mails of the list on show: the search result or the current tab's map.
    std::vector<QUORO_MAIL_REF> ListOnShow() const;
    std::string TabName() const;
    void FillSearchResult(const std::string& text, bool bySender);

    std::array<UIBmpRadioBtn*, kTabButtonCount> m_tabButtons{};
    UIBitmapButton* m_refreshButton = nullptr;
    UIBitmapButton* m_writeButton = nullptr;
    std::array<UITextButton*, kRowCount> m_senderButtons{};
    std::array<UITextButton*, kRowCount> m_titleButtons{};
    std::array<UICheckBox*, kRowCount> m_rowChecks{};
    UIBasicButton* m_deleteButton = nullptr;
    UIBasicButton* m_receiveButton = nullptr;
    UIBitmapButton* m_previousButton = nullptr;
    UIBitmapButton* m_nextButton = nullptr;
    int32_t m_page = 0;
    bool m_expired = false;
    std::array<UIRadioBtn*, 2> m_searchRadios{};
    UIEditCtrl* m_searchEdit = nullptr;
    UIBitmapButton* m_searchButton = nullptr;
    bool m_searchMode = false;
    std::vector<QUORO_MAIL_REF> m_searchResult;
};
