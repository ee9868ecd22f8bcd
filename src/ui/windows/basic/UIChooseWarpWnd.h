#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIListBox;

// The destinations of a map-changing skill (window id 39): each received map
// name shown by its display name, "Random" and "cancel" by their message
// texts. OK hands the picked entry as received and the skill id to the
// current mode; Cancel hands "cancel". Either closes the window.
class UIChooseWarpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 39;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;

    static constexpr int32_t kMsgLineUp = 18;
    static constexpr int32_t kMsgLineDown = 19;
    static constexpr int32_t kMsgAddEntry = 27;
    static constexpr int32_t kMsgSetSkill = 59;
    static constexpr int32_t kMsgRestore = 123;

    static constexpr int32_t kModeMsgWarpChoice = 74;

    static constexpr int32_t kMsgStrRandom = 212;
    static constexpr int32_t kMsgStrPrompt = 213;
    static constexpr int32_t kMsgStrCancel = 218;

    static constexpr uint16_t kTagStart = 21950;
    static constexpr uint16_t kTagEnd = 21951;
    static constexpr uint16_t kTagEntry = 21953;

    // The entries the server may send beside the map names.
    static constexpr const char* kRandomEntry = "Random";
    static constexpr const char* kCancelEntry = "cancel";

    UIChooseWarpWnd();
    ~UIChooseWarpWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    std::vector<uint8_t> GetSaveData() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIListBox* m_listBox = nullptr;  // child
    int32_t m_skillId = 0;
    // The entry texts as received, one per shown line.
    std::vector<std::string> m_entries;

private:
    void OnButtonClick(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);
    void Answer(const char* entry);
    void AddEntry(const char* text);
    void Restore(const uint8_t* bytes, size_t length);
};
