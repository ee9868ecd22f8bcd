#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/controls/UITextButton.h"

// An entry of a tag list: a click reports message 98; a Shift-click inserts
// the entry's item into the focused edit control as an item link.
class UITagButton : public UITextButton {
public:
    // The message that hands the focused edit control an item to link.
    static constexpr int32_t kMsgInsertItemLink = 148;

    UITagButton();
    ~UITagButton() override;

    void OnLBtnUp(int32_t x, int32_t y) override;

    void AddTagString(const std::string& text) { m_tagStrings.push_back(text); }
    // A copy of entry n; empty when n is out of range.
    std::string GetTagString(int32_t n) const;
    int32_t GetTagStringCount() const { return static_cast<int32_t>(m_tagStrings.size()); }

    ITEM_RECORD m_item;
    std::vector<std::string> m_tagStrings;
    // The line of a tag list that holds the tag.
    int32_t m_lineIndex = 0;
};
