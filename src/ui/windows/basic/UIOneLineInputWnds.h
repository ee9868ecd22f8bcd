#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIEditCtrl;

// The small boxes that ask for one line of text. The auto message box and
// the skill rename box share one look: 280 x 48, a prompt at (15, 6), an
// edit of (width - 77) x 16 at (15, 22) and OK at (width - 55, height - 32),
// the default button. Escape does nothing in them.

// The auto message box (window id 116): edits the automatic whisper reply
// of the client state. OK stores the text, says so in the chat window and
// closes the box.
class UIAutoMessageWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 116;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kMaxLength = 100;
    static constexpr int32_t kMsgPrompt = 944;
    static constexpr int32_t kMsgStored = 942;
    static constexpr uint32_t kStoredColour = 0x64FFFF;

    UIAutoMessageWnd();
    ~UIAutoMessageWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIEditCtrl* m_edit = nullptr;  // child
};

// The skill rename box (window id 55): message 68 names the skill, whose
// current name becomes the prompt and the edit's text. OK hands a non-empty
// new name to the current mode (message 98 with the skill id) and closes the
// box in every case.
class UISkillNameChangeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 55;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kMaxLength = 29;
    static constexpr int32_t kMsgSetSkill = 68;
    static constexpr int32_t kModeMsgRenameSkill = 98;

    UISkillNameChangeWnd();
    ~UISkillNameChangeWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIEditCtrl* m_edit = nullptr;  // child
    int32_t m_skillId = -1;
    std::string m_currentName;
};

// The text of the ground text skill (window id 101, a new one per use):
// message 68 gives it the skill id, cell x, cell y and skill level; OK hands
// them with the text (at most 20 characters) to the game mode as message 131
// and closes the box, Cancel closes it.
class UIGraffiStrboxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 101;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kMaxLength = 20;
    static constexpr int32_t kMsgSetSkill = 68;
    static constexpr int32_t kModeMsgGroundText = 131;
    static constexpr int32_t kMsgPrompt = 436;

    UIGraffiStrboxWnd();
    ~UIGraffiStrboxWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // Message 68: a1 points to the four 32-bit skill values.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    std::array<int32_t, 4> m_skillValues{};
    UIEditCtrl* m_edit = nullptr;  // child
};
