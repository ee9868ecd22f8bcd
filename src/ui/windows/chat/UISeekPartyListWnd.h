#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/chat/PartyBookingCommon.h"
#include "ui/windows/chat/PartyBookingFrame.h"

class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIScrollBar;
class UIStaticText;
class UITextButton;
struct SeekPartyEntry;

// The party booking search (window 169): up to three criteria (level,
// region and map, job), Find and next page requests to the map server, the
// result list five rows at a time, a whisper to a booking's owner, the
// new-booking alarm box and the buttons that open the registration and
// help windows. The results themselves live in the client state's booking
// data.
class UISeekPartyListWnd : public PartyBookingFrame {
public:
    static constexpr int32_t kWindowId = 169;
    static constexpr int32_t kWidth = 550;
    static constexpr int32_t kHeight = 350;
    static constexpr int32_t kVisibleRows = 5;
    static constexpr int32_t kRowHeight = 40;
    static constexpr int32_t kListTop = 120;
    static constexpr int32_t kFindId = 350;
    static constexpr int32_t kNextPageId = 365;
    static constexpr int32_t kWhisperId = 366;
    static constexpr int32_t kRegisterId = 363;
    static constexpr int32_t kHelpId = 328;
    static constexpr int32_t kMsgPlacement = 34;
    // The value no search sends, so that the first Find always does.
    static constexpr int16_t kNoSearch = -5;

    UISeekPartyListWnd();
    ~UISeekPartyListWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // True when the booking fits the last search sent (every booking before
    // the first).
    bool MatchesLevelFilter(const SeekPartyEntry& entry) const;
    // The alarm, when its box is checked.
    void PlayPartyAlarm();
    // The result under the point (its place in the list) or -1.
    int32_t HitTestRow(int32_t x, int32_t y) const;
    void UpdateScrollBar();

    UIEditCtrl* GetLevelField() const { return m_levelField; }
    UIComboBoxDefWnd* GetRegionCombo() const { return m_regionCombo; }
    UIComboBoxDefWnd* GetMapCombo() const { return m_mapCombo; }
    UIComboBoxDefWnd* GetCategoryCombo() const { return m_categoryCombo; }
    UIComboBoxDefWnd* GetJobCombo() const { return m_jobCombo; }
    UICheckBox* GetAlarmBox() const { return m_alarmBox; }
    UIScrollBar* GetScrollBar() const { return m_scrollBar; }
    UIStaticText* GetTitleText() const { return m_titleText; }
    int32_t GetScrollRow() const { return m_scrollRow; }
    int32_t GetSelectedResult() const { return m_selectedResult; }
    bool IsScrollable() const { return m_scrollable != 0; }

private:
    void MakeLabels(int32_t w, int32_t h);
    void MakeButtons(int32_t w, int32_t h);
    void FillRegionCombos();
    void FillMapCombo(int32_t regionIndex);
    void FillJobCombos();
    void SelectJobCategory(int32_t category);
    void ChooseFromCombo(UIWindow* sender, int32_t row);
    void Search(bool nextPage);
    void ShowSearchTitle(int16_t level);
    void ActOnSelectedRow();
    int32_t ScrollBy(int32_t rows);
    void DrawRow(int32_t y, int32_t counter, bool last, const SeekPartyRow& row);

    UIStaticText* m_titleText = nullptr;
    UIEditCtrl* m_levelField = nullptr;
    UIComboBoxDefWnd* m_regionCombo = nullptr;
    UIComboBoxDefWnd* m_mapCombo = nullptr;
    UIComboBoxDefWnd* m_categoryCombo = nullptr;
    UIComboBoxDefWnd* m_jobCombo = nullptr;
    UICheckBox* m_alarmBox = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    party_booking::RegionMaps m_regionMaps;
    std::array<std::vector<std::string>, 9> m_jobNames;
    int32_t m_regionSelection = 0;
    int32_t m_mapSelection = 0;
    int32_t m_jobCategory = 0;
    int32_t m_jobSelection = 0;
    int32_t m_scrollRow = 0;
    int32_t m_selectedResult = -1;
    int32_t m_scrollable = 0;
    int16_t m_lastLevel = kNoSearch;
    int16_t m_lastMapCode = kNoSearch;
    int16_t m_lastJobCode = kNoSearch;
};
