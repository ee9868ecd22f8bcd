#pragma once

#include <cstdint>
#include <string>

#include "data/CharacterRecord.h"
#include "ui/UIPlainFrameWnd.h"

class UIBitmapButton;
class UIBitmapEditCtrl;

// The change-name window of the character selection (window id 128): an
// edit field with the selected character's name. OK checks the new name,
// asks for confirmation, leaves the rename in the login mode's pending name
// change (the server's answer reads it), sends the rename request to the
// character server and closes; Cancel closes.
class UIChangeNameWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kWindowId = 128;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kNameEditId = 169;
    // Message 34: a1 is the address of the character record to rename.
    static constexpr int32_t kMsgSetRecord = 34;
    static constexpr uint16_t kPacketChangeName = 0x08FC;

    // Names must be narrower than this many display columns.
    static constexpr int32_t kNameWidthLimit = 24;

    UIChangeNameWnd();
    ~UIChangeNameWnd() override;

    // True when the display width of the code page 949 text is below
    // `limit`: a single-byte character counts 1, a double-byte character 2,
    // a byte that forms no character 0.
    static bool IsNameWidthBelow(const char* text, int32_t limit);

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIBitmapButton* m_okButton = nullptr;      // child
    UIBitmapButton* m_cancelButton = nullptr;  // child
    UIBitmapEditCtrl* m_nameEdit = nullptr;    // child
    // The login mode's record of the character; not owned.
    const CharacterRecord* m_record = nullptr;
    // The record as it was on OK, with the new name in its name field.
    CharacterRecord m_recordCopy;

private:
    void OnOk();
    // The local checks of a new name, in order; false (after the boxes and
    // the clearing of the field that the failed check asks for) when the
    // name is refused.
    bool CheckName(const std::string& name);
    // Shows the refusal text `msgId`; with `clear` the field is emptied.
    void Refuse(int32_t msgId, bool clear);
    bool Confirm(const std::string& name);
    void StorePendingNameChange(const std::string& name);
    void SendChangeName();
};
