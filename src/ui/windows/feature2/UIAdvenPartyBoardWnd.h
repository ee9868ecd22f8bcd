/*
 * Declares a board window that plays two parts: as a UIFrameWnd it receives messages, drawing
 * calls and control clicks, and as a PartyBoardView it is told the page total, the player's own
 * entry and the recruiting state. Pages are asked for through RequestPage, and what comes back
 * changes the same members that the getters expose. The controls are held as plain pointers that
 * start out null, so a getter can return null while its control has not been made yet. The page
 * numbers, kind and search flag are the state shared between filtering, paging and filling the
 * rows.
 */
#pragma once

#include <array>
#include <cstdint>

#include "contents/adventureragency/CAdvenPartyInfo.h"
#include "ui/UIFrameWnd.h"

// Forward declarations are enough because the class holds just pointers to these types; code that
// calls through a getter must include the control's own header.
class UIBasicButton;
class UIBitmapButton;
class UIBmpTextButton;
class UIComboBoxDef2Wnd;
class UIEditCtrl2;
class UIEditCtrl5;
class UIJobSlotButton;
class UIPartyInfoWnd;
class UIStaticText;
class WindowPlacement;

// The party board (window 324): one page of ten recruiting entries of the
// board service, the filter (level range, wanted roles, kind and a text),
// paging, and the player's own entry with the buttons to recruit or stop
// recruiting. The web traffic is CAdventurerAgencyMgr's; its answers come
// back as messages and through PartyBoardView.
class UIAdvenPartyBoardWnd : public UIFrameWnd, public PartyBoardView {
public:
    static constexpr int32_t kWindowId = 324;
    static constexpr int32_t kRegisterWnd = 323;
    // Equal to UIApplyForPartyWnd::kWindowId, so the two numbers must change together.
    static constexpr int32_t kApplyWnd = 345;
    static constexpr int32_t kWidth = 480;
    static constexpr int32_t kHeight = 340;
    // Sizes m_rows, which makes 0 to 9 the valid indices for GetRow.
    static constexpr int32_t kRowCount = 10;
    // Messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgKindChosen = 39;
    static constexpr int32_t kMsgPageArrived = 60;
    static constexpr int32_t kMsgPageButtons = 165;
    // Control ids.
    static constexpr int32_t kPreviousPageId = 231;
    static constexpr int32_t kNextPageId = 203;
    static constexpr int32_t kInitializeId = 348;
    static constexpr int32_t kSearchId = 350;
    static constexpr int32_t kRowId = 364;
    static constexpr int32_t kStopRecruitingId = 395;
    static constexpr int32_t kRefreshId = 400;
    static constexpr int32_t kOwnEntryId = 549;
    static constexpr int32_t kRecruitId = 550;

    UIAdvenPartyBoardWnd();
    ~UIAdvenPartyBoardWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // The arguments are pointer-wide so that a message can carry either a number or an address;
    // sender and receiver must agree on which it is for a given message.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // PartyBoardView.
    void SetTotalPage(int32_t totalPage) override { m_totalPage = totalPage; }
    void ShowMyParty(const CAdvenPartyInfo& entry) override;
    void SetMyPartyMode(bool registered) override;
    void SetStopRecruitingActive(bool active) override;

    // Asks for a page of the plain list (and the own entry of a leader).
    void RequestPage(int32_t page);

    // Pages count from 1 here, as the initial value of m_page shows, unlike an array index.
    int32_t GetPage() const { return m_page; }
    int32_t GetTotalPage() const { return m_totalPage; }
    bool IsSearchMode() const { return m_searchMode; }
    // The caller must keep the index within 0 to 9, since operator[] of std::array does not check
    // it and a negative number turns into a huge size_t.
    UIPartyInfoWnd* GetRow(int32_t index) const { return m_rows[static_cast<size_t>(index)]; }
    UIPartyInfoWnd* GetOwnEntryRow() const { return m_ownEntryRow; }
    UIBmpTextButton* GetRecruitButton() const { return m_recruitButton; }
    UIBasicButton* GetStopRecruitingButton() const { return m_stopButton; }
    UIBitmapButton* GetPreviousPageButton() const { return m_previousButton; }
    UIBitmapButton* GetNextPageButton() const { return m_nextButton; }
    UIBitmapButton* GetRefreshButton() const { return m_refreshButton; }
    UIStaticText* GetPageText() const { return m_pageText; }
    UIEditCtrl2* GetMinLevelField() const { return m_minLevelField; }
    UIEditCtrl2* GetMaxLevelField() const { return m_maxLevelField; }
    UIEditCtrl5* GetSearchField() const { return m_searchField; }
    // Valid roles are 0 to 3, the four slots of m_roleButtons; the index is not checked.
    UIJobSlotButton* GetRoleButton(int32_t role) const { return m_roleButtons[static_cast<size_t>(role)]; }

private:
    void MakeLevelFields();
    void MakeRoleButtons();
    void MakeButtons();
    void MakeRows();
    void MakeKindSelector();
    void UsePlacement(WindowPlacement* record);
    void OnClick(int32_t control, intptr_t value, intptr_t origin);
    void Search(intptr_t origin);
    void Initialize();
    void OpenRow(int32_t index);
    // Opens the registration window, filled with `entry` when one is given.
    void OpenRegistration(const CAdvenPartyInfo* entry);
    void FillRows();
    void PlacePageText();
    void SetPageButtons();
    void EnablePaging(bool enabled);

    UIStaticText* m_pageText = nullptr;
    UIBitmapButton* m_refreshButton = nullptr;
    UIEditCtrl5* m_searchField = nullptr;
    // The empty braces set all ten pointers to null; without them the array would start with
    // indeterminate values.
    std::array<UIPartyInfoWnd*, kRowCount> m_rows{};
    UIPartyInfoWnd* m_ownEntryRow = nullptr;
    UIBmpTextButton* m_recruitButton = nullptr;
    UIBasicButton* m_stopButton = nullptr;
    UIBitmapButton* m_previousButton = nullptr;
    UIBitmapButton* m_nextButton = nullptr;
    // Page and total both start at 1, so the window reads as page 1 of 1 until SetTotalPage brings
    // another total. That setter stores the number as given and leaves m_page alone.
    int32_t m_page = 1;
    int32_t m_totalPage = 1;
    WindowPlacement* m_placement = nullptr;
    UIEditCtrl2* m_minLevelField = nullptr;
    UIEditCtrl2* m_maxLevelField = nullptr;
    std::array<UIJobSlotButton*, 4> m_roleButtons{};
    UIComboBoxDef2Wnd* m_kindSelector = nullptr;
    int32_t m_kind = 0;
    bool m_searchMode = false;
};
