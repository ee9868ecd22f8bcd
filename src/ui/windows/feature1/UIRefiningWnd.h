#pragma once

#include <cstdint>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIRefining_BtnAgain;
class UIRefining_BtnRefining;
class UIRefining_BtnReturn;
class UIRefining_Notice;

// One material the refining service offers: 9 bytes on the wire.
struct RefiningMaterial {
    static constexpr size_t kWireSize = 9;
    int32_t itemId = 0;
    uint8_t rate = 0;  // success rate in percent
    int32_t cost = 0;  // money
};

// The refining window: the player drops an inventory item on its slot, the
// server offers materials, the player picks one (and optionally the extra
// material) and asks for a refinement; the server's result plays a short
// animation that ends in a success or failure picture.
class UIRefiningWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 295;
    static constexpr int32_t kWidth = 264;
    static constexpr int32_t kHeight = 346;
    // Window messages: an inventory item dropped on the slot (a = item index).
    static constexpr int32_t kMsgOfferItem = 23;
    // Control ids.
    static constexpr int32_t kRefineButtonId = 169;
    static constexpr int32_t kCloseId = 170;
    static constexpr int32_t kReturnButtonId = 504;
    static constexpr int32_t kAgainButtonId = 505;
    // States.
    static constexpr int32_t kStateWait = 0;
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateProcess = 2;
    static constexpr int32_t kStateSuccess = 3;
    static constexpr int32_t kStateBroken = 4;
    static constexpr int32_t kNoResult = 7;
    static constexpr int32_t kExtraMaterialId = 6635;
    // Packets.
    static constexpr uint16_t kPacketOfferItem = 0x0AA1;
    static constexpr uint16_t kPacketRefine = 0x0AA3;
    static constexpr uint16_t kPacketClose = 0x0AA4;

    UIRefiningWnd();
    ~UIRefiningWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The server's item information: the slot item and its materials;
    // `entries` holds `count` material entries as they come on the wire.
    void OnRefineItemInfo(int32_t itemIndex, int32_t count, const uint8_t* entries, int32_t extraNeeded);
    // `count` wire entries read into records.
    static std::vector<RefiningMaterial> ReadMaterials(const uint8_t* entries, int32_t count);
    void SetState(int32_t state, int32_t value);
    void ResetSlot();
    // The selected material's cost; 0 without a valid selection.
    int32_t GetSelectedCost() const;
    // The material position under a window point; -1 for none.
    static int32_t RefiningMaterialSlotAt(int32_t x, int32_t y);

    int32_t GetState() const { return m_refineState; }
    int32_t GetPendingResult() const { return m_pendingResult; }
    int32_t GetFrame() const { return m_frame; }
    int32_t GetSelected() const { return m_selected; }
    bool UsesExtraMaterial() const { return m_useExtra; }
    int32_t GetExtraNeeded() const { return m_extraNeeded; }
    bool IsRequestPending() const { return m_requestPending; }
    const ITEM_RECORD& GetSlotItem() const { return m_slotItem; }
    const std::vector<RefiningMaterial>& GetMaterials() const { return m_materials; }
    UIRefining_BtnRefining* GetRefineButton() const { return m_refineButton; }
    UIRefining_BtnReturn* GetReturnButton() const { return m_returnButton; }
    UIRefining_BtnAgain* GetAgainButton() const { return m_againButton; }
    UIRefining_Notice* GetNotice() const { return m_notice; }

private:
    void OfferItem(int32_t itemIndex);
    void ChooseMaterial(int32_t position);
    void ToggleExtraMaterial();
    void RequestRefine();
    void Return();
    void Close();
    void ApplyResult();
    void ClearNextValues();
    void AdvanceAnimation();
    // Refine button shown and disabled, return and again hidden.
    void ShowWaitingButtons();
    void EnterState(int32_t state);
    void ShowTimedNotice(int32_t messageId, uint32_t durationMs);
    void ShowSteadyNotice(int32_t messageId);
    void ClearNotice();
    void DisableAgainButton();
    // The slot item's name text as the window shows it.
    std::string SlotNameText(const ITEM_RECORD& item);
    // The item id whose details or name a point shows in state 1; 0 for none.
    int32_t MaterialIdAt(int32_t x, int32_t y, int32_t& anchorX, int32_t& anchorY) const;
    void DrawBackground();
    void DrawMaterials();
    void DrawTexts();

    UIRefining_BtnRefining* m_refineButton = nullptr;
    UIRefining_BtnReturn* m_returnButton = nullptr;
    UIRefining_BtnAgain* m_againButton = nullptr;
    UIRefining_Notice* m_notice = nullptr;
    int32_t m_refineState = kStateWait;
    int32_t m_pendingResult = kNoResult;
    int32_t m_frameInterval = 100;
    uint32_t m_lastFrameTime = 0;
    int32_t m_frame = 0;
    int32_t m_selected = -1;
    std::vector<RefiningMaterial> m_materials;
    bool m_useExtra = false;
    int32_t m_extraMaterialId = kExtraMaterialId;
    int32_t m_extraNeeded = 0;
    ITEM_RECORD m_slotItem;
    bool m_requestPending = false;
    std::vector<RefiningMaterial> m_nextMaterials;
    int32_t m_nextExtraNeeded = 0;
    ITEM_RECORD m_nextSlotItem;
};
