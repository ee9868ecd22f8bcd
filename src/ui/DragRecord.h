#pragma once

#include <array>
#include <cstdint>
#include <string>

class UIWindow;

// One item option of a dragged item: a value and a parameter byte.
struct DragItemOption {
    int32_t value = 0;
    uint8_t param = 0;
};

// The game mode's record of what is being dragged, filled when an item drag
// starts and handed to the window it is dropped on.
struct DragRecord {
    static constexpr int kValueCount = 8;
    static constexpr int kTextCount = 3;
    static constexpr int kSlotBytes = 16;
    static constexpr int kOptionCount = 5;

    std::array<int32_t, kValueCount> values{};
    uint8_t flag = 0;
    std::array<std::string, kTextCount> texts;
    int32_t extraValue = 0;
    std::array<uint8_t, kSlotBytes> slots{};
    uint8_t extraFlag = 0;
    UIWindow* dropTarget = nullptr;  // the window under the cursor, set on the drop
    int32_t optionCount = 0;
    std::array<DragItemOption, kOptionCount> options{};

    // ---- Named fields: which field carries what (filled by the game
    // mode's drag operations) ----
    // values: 0 source kind, 1 inventory index (a skill's id), 2 count (a
    // skill's level), 3 auxiliary value (-1 none), 4 price, 5 second price,
    // 6 item type, 7 drag state (1 while dragging). texts: 0 display name,
    // 1 id text, 2 a skill's id name. flag: 0 item, 1 skill. extraValue: the
    // index-keyed flag. slots: the four card slots. extraFlag: identified.
    static constexpr uint8_t kItemDrag = 0;
    static constexpr uint8_t kSkillDrag = 1;
    // 0 for an item, anything else for a skill.
    uint8_t Kind() const { return flag; }
    // The drag source kind (1 inventory, 2 equipment, ...).
    int32_t Source() const { return values[0]; }
    // The inventory index of a dragged item.
    int32_t ItemIndex() const { return values[1]; }
    int32_t Count() const { return values[2]; }
    int32_t Aux() const { return values[3]; }
    // The skill id and level of a dragged skill.
    int32_t SkillId() const { return values[1]; }
    int32_t SkillLevel() const { return values[2]; }
    const std::string& IdText() const { return texts[1]; }
    // A barter entry's shop index and an expanded barter entry's refine
    // level (not part of the replay record).
    int32_t shopIndex = -1;
    int32_t refine = 0;
    // ---- end of the named fields ----
};
