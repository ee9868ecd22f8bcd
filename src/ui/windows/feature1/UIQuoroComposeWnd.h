#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/windows/feature1/MailItemSlots.h"

class UIBasicButton;
class UIBmpTextButton;
class UIEditCtrl_Currency;
class UIEditCtrl_Custom;
class UIQuoroEditCtrl3;
class UIItemTagOnMail;
class UIStaticText;

// The mail writer (window 264): the player types a recipient and has the
// server confirm it, writes a title and a text, attaches up to five
// inventory items (the server holds them meanwhile; the client state keeps
// the held items) and zido, sees the postage fee and sends.
class UIQuoroComposeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 264;
    static constexpr int32_t kBodyId = 476;
    static constexpr int32_t kBodyLength = 500;
    // Window messages.
    static constexpr int32_t kMsgRebuildAttachments = 23;
    static constexpr int32_t kMsgTakeDraggedItem = 38;
    static constexpr int32_t kMsgGiveBackAttachment = 104;
    // Control ids.
    static constexpr int32_t kCheckId = 198;
    static constexpr int32_t kSendId = 330;
    // Requests.
    static constexpr uint16_t kPacketCheckRecipient = 0x0A13;
    // The postage: per attached item, and per 100 zido.
    static constexpr int64_t kFeePerItem = 2500;
    static constexpr int64_t kFeePerHundredZido = 2;

    UIQuoroComposeWnd();
    ~UIQuoroComposeWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The server confirmed the recipient.
    void SetRecipientInfo(int32_t characterId, int32_t job, int32_t level, const std::string& name);
    void SetRecipientName(const std::string& name);
    // Shift and a click on an item while the body has the keyboard focus:
    // the item's name goes into the body as a link.
    void InsertItemLink(const ITEM_RECORD& item);
    // The zido edit's amount: its digits without the commas; 0 for none.
    int64_t GetZidoAmount();
    // 2500 a held item and 2 per 100 zido.
    static int64_t ComputeFee(int32_t heldItems, int64_t zido);

    int32_t GetRecipientCharacterId() const { return m_recipientCharacterId; }
    int64_t GetFee() const { return m_fee; }
    const std::vector<ITEM_RECORD>& GetAttachments() const { return m_slots.Items(); }
    UIEditCtrl_Custom* GetRecipientEdit() const { return m_recipientEdit; }
    UIEditCtrl_Custom* GetConfirmedNameEdit() const { return m_confirmedNameEdit; }
    UIBmpTextButton* GetCheckButton() const { return m_checkButton; }
    UIStaticText* GetLevelText() const { return m_levelText; }
    UIStaticText* GetJobText() const { return m_jobText; }
    UIStaticText* GetCodeText() const { return m_codeText; }
    UIEditCtrl_Custom* GetTitleEdit() const { return m_titleEdit; }
    UIQuoroEditCtrl3* GetBodyEdit() const { return m_bodyEdit; }
    UIItemTagOnMail* GetItemTags() const { return m_itemTags; }
    UIEditCtrl_Currency* GetZidoEdit() const { return m_zidoEdit; }

private:
    void MakeRecipientControls();
    UIStaticText* MakeRecipientText(int32_t y, int32_t width);
    void MakeTextControls();
    void CheckRecipient();
    void Send();
    // The first failed check's message; 0 when the mail may go.
    int32_t SendRefusal();
    // The text the mail carries: the item links' encoded text, the
    // navigation links' tagged text or the body as typed.
    std::string BodyToSend();
    void RebuildAttachments();
    void UpdateItemTags();
    void SendDragToGameMode(int32_t message);
    void DrawCounters();
    void DrawZidoAndFee();
    static void Note(int32_t messageId, uint32_t colour);

    UIEditCtrl_Custom* m_recipientEdit = nullptr;
    UIEditCtrl_Custom* m_confirmedNameEdit = nullptr;
    UIBmpTextButton* m_checkButton = nullptr;
    UIStaticText* m_levelText = nullptr;
    UIStaticText* m_jobText = nullptr;
    UIStaticText* m_codeText = nullptr;
    int32_t m_recipientCharacterId = 0;
    UIEditCtrl_Custom* m_titleEdit = nullptr;
    UIQuoroEditCtrl3* m_bodyEdit = nullptr;
    UIBasicButton* m_sendButton = nullptr;
    UIEditCtrl_Currency* m_zidoEdit = nullptr;
    MailItemSlots m_slots;  // the attachments
    int64_t m_fee = 0;
    UIItemTagOnMail* m_itemTags = nullptr;  // while the body holds an item link
};
