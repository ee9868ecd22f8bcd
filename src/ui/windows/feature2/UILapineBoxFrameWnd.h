#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;

// What the lapine box and the lapine upgrade box windows share: the cancel,
// make and move-item buttons, the box item and its title, the recipe's
// source text, the timed notice, the busy wait for the server's answer, the
// heading of the picture, and the mouse on a filled item slot (a press drags
// it out, a double click takes it back to the list, hovering names it, a
// right press describes it).
//
// Messages: 6 a button was clicked, 111 show a notice; others go on to
// UIFrameWnd::SendMsg.
class UILapineBoxFrameWnd : public UIFrameWnd {
public:
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Sets the busy flag and disables the make button with it.
    void SetBusy(int32_t busy);

    // The server's answer to a box request: zero closes the window of
    // `windowId`, anything else ends the open window's wait.
    static void EndRequest(int32_t windowId, uint16_t result);

    UIBitmapButton* m_cancelButton = nullptr;    // a child
    UIBitmapButton* m_makeButton = nullptr;      // a child
    UIBitmapButton* m_moveItemButton = nullptr;  // a child
    int32_t m_boxItemId = 0;
    std::string m_title;
    std::string m_sourceText;
    std::string m_noticeText;
    uint32_t m_noticeStart = 0;
    uint32_t m_noticeDuration = 3000;
    uint8_t m_busy = 0;

protected:
    // A filled item slot of the box: its item, its place and the count a
    // drag out of it carries.
    struct FilledSlot {
        const ITEM_RECORD* item = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        int32_t dragCount = 0;
    };

    virtual void OnClick(int32_t id) = 0;
    // The filled slot holding the point; false when there is none.
    virtual bool FindFilledSlot(int32_t x, int32_t y, FilledSlot& slot) const = 0;
    // Gives the item of a slot back to the list.
    virtual void TakeOutOfSlot(int32_t inventoryIndex) = 0;

    // Adds the cancel button, the make button with its id, and the move-item
    // button.
    void AddButtons(int32_t makeButtonId);
    // Sends a request and waits for its answer.
    void SendRequest(const std::vector<uint8_t>& bytes);
    // The frame's button states: the move-item button follows the selected
    // row while the box has room for it; the make button, while not busy,
    // is enabled exactly when the box is ready. An expired notice goes.
    void UpdateButtonsAndNotice(bool rowSelected, bool roomForRow, bool readyToMake);
    // The background picture, the title bar, the heading and the source
    // text, both centred in `textWidth` pixels from `textX`.
    void DrawHeading(const char* background, int32_t textX, int32_t textWidth);
    void DrawNotice();

private:
    void ShowNotice(const char* text);
    bool IsNoticeRunning() const;
};
