#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "ui/windows/chat/PartyBookingCommon.h"
#include "ui/windows/chat/PartyBookingFrame.h"

class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;

// The party booking registration (window 168): a level, a region and map
// and up to six wanted jobs, sent to the map server with OK. The answer's
// handler opens the own booking window, which takes over the jobs of the
// last request sent from here.
class UISeekPartyMBWnd : public PartyBookingFrame {
public:
    static constexpr int32_t kWindowId = 168;
    static constexpr int32_t kWidth = 360;
    static constexpr int32_t kHeight = 350;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kMsgPlacement = 34;

    UISeekPartyMBWnd();
    ~UISeekPartyMBWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Shows the job boxes of category index + 1 (0 to 7) and hides the
    // others, which keep their checks.
    void ShowJobCategory(int32_t index);
    // The jobs of the request last built (-1 in free slots).
    const party_booking::JobSlots& GetRegisteredJobs() const { return m_jobs; }
    // The box of a job code; null when there is none.
    UICheckBox* GetJobBox(int16_t code) const;

    UIEditCtrl* GetLevelField() const { return m_levelField; }
    UIComboBoxDefWnd* GetRegionCombo() const { return m_regionCombo; }
    UIComboBoxDefWnd* GetMapCombo() const { return m_mapCombo; }
    UIComboBoxDefWnd* GetCategoryCombo() const { return m_categoryCombo; }
    int32_t GetShownCategory() const { return m_shownCategory; }

private:
    void MakeJobCheckBoxes();
    void FillRegionCombos();
    void FillJobCategoryCombo();
    void ChooseFromCombo(UIWindow* sender, int32_t row);
    void Register();

    UIEditCtrl* m_levelField = nullptr;
    UIComboBoxDefWnd* m_regionCombo = nullptr;
    UIComboBoxDefWnd* m_mapCombo = nullptr;
    UIComboBoxDefWnd* m_categoryCombo = nullptr;
    party_booking::RegionMaps m_regionMaps;
    std::array<std::map<int16_t, UICheckBox*>, party_booking::kJobCategories.size()> m_jobBoxes;
    int32_t m_shownCategory = -1;
    int16_t m_regionSelection = 0;
    int16_t m_mapSelection = 0;
    // The registration request's payload.
    int16_t m_level = 0;
    uint16_t m_mapCode = 0;
    party_booking::JobSlots m_jobs{-1, -1, -1, -1, -1, -1};
};
