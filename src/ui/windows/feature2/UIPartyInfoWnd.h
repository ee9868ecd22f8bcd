#pragma once

#include <cstdint>
#include <string>

#include "contents/adventureragency/CAdvenPartyInfo.h"
#include "ui/controls/UIBitmapButton.h"

// One row of the party board: a clickable button that shows one recruiting
// entry (level range, kind, wanted roles, owner's name and memo). A row
// without an entry is disabled and invisible. A right click opens a whisper
// window to the entry's owner.
class UIPartyInfoWnd : public UIBitmapButton {
public:
    static constexpr int32_t kMaxLevelTextBytes = 9;
    static constexpr int32_t kNameWidth = 119;

    UIPartyInfoWnd();
    ~UIPartyInfoWnd() override;

    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;

    // Shows the entry and enables the row.
    void SetInfo(const CAdvenPartyInfo& entry);
    // Empties and disables the row.
    void Clear();

    bool HasData() const { return m_hasData; }
    const CAdvenPartyInfo& GetInfo() const { return m_info; }
    const std::string& GetLevelText() const { return m_levelText; }

private:
    std::string m_memoText;
    std::string m_levelText;
    int32_t m_kind = 0;
    std::string m_charNameText;
    CAdvenPartyInfo m_info;
    bool m_hasData = false;
};
