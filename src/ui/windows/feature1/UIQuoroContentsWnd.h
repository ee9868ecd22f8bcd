#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/windows/feature1/MailItemSlots.h"

class UIBasicButton;
class UIBitmapButton;
class UIQuoroEditCtrl3;

// One mail read from the mailbox (window 265): its sender, title, text, zido
// and up to five items, with buttons to take the items and the zido, delete
// the mail and answer its sender. The contents answer opens it; the items
// shown are the client state's held items, which that answer fills.
class UIQuoroContentsWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 265;
    static constexpr int32_t kBodyViewId = 489;
    // Window messages.
    static constexpr int32_t kMsgRebuildItems = 23;
    static constexpr int32_t kMsgDisableReply = 106;
    // Control ids.
    static constexpr int32_t kReceiveItemsId = 174;
    static constexpr int32_t kReceiveZidoId = 175;
    static constexpr int32_t kDeleteId = 196;
    static constexpr int32_t kReplyId = 290;

    UIQuoroContentsWnd();
    ~UIQuoroContentsWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // ---- Entry points of the server's answers ----
    void SetReceiveItemButtonDisabled(bool disabled);
    void SetReceiveZidoButtonDisabled(bool disabled);
    void HideReceiveItemButton();
    void ClearZido();

    const std::string& GetSender() const { return m_sender; }
    const std::string& GetTitle() const { return m_title; }
    int64_t GetZido() const { return m_zido; }
    bool IsNoReply() const { return m_noReply; }
    const std::vector<ITEM_RECORD>& GetItems() const { return m_slots.Items(); }
    UIQuoroEditCtrl3* GetBodyView() const { return m_bodyView; }
    UIBitmapButton* GetReceiveItemsButton() const { return m_receiveItemsButton; }
    UIBitmapButton* GetReceiveZidoButton() const { return m_receiveZidoButton; }
    UIBasicButton* GetDeleteButton() const { return m_deleteButton; }
    UIBasicButton* GetReplyButton() const { return m_replyButton; }

private:
    void SetMail(const std::string& sender, const std::string& title, const std::string& body, uint8_t itemCount,
                 int64_t zido, uint8_t attachmentFlags);
    void MakeBodyView(const std::string& body);
    UIBitmapButton* MakeReceiveButton(int32_t y, int32_t id);
    void ReceiveItems();
    void ReceiveZido();
    void Close();
    void Delete();
    void Reply();
    void RebuildItems();
    static void SetButtonDisabled(UIBitmapButton* button, bool disabled);

    UIQuoroEditCtrl3* m_bodyView = nullptr;
    std::string m_sender;
    std::string m_title;
    int64_t m_zido = 0;
    MailItemSlots m_slots;
    UIBitmapButton* m_receiveItemsButton = nullptr;
    UIBitmapButton* m_receiveZidoButton = nullptr;
    UIBasicButton* m_deleteButton = nullptr;
    UIBasicButton* m_replyButton = nullptr;
    bool m_noReply = false;
};
