/*
 * Runs the refining window as a state machine driven by packets, mouse input and a frame timer. An
 * offered item is only sent out; the answer in OnRefineItemInfo fills the slot and enters the
 * ready state, where the player picks a material and requests the attempt. SetState starts the
 * process picture with the result as its value, and the last frame makes ApplyResult install the
 * values stored meanwhile, before the result state begins. m_requestPending blocks a second
 * request until fresh information, a reset or a result clears it.
 */
#include "ui/windows/feature1/UIRefiningWnd.h"

#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "framework/CSoundMgr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/windows/basic/ItemTextSegments.h"
#include "ui/windows/feature1/UIRefiningControls.h"

namespace {

// Window messages, drag kinds and the item description window.
constexpr int32_t kRefiningMsgButton = 6;
constexpr int32_t kRefiningModeEndDrag = 18;
constexpr int32_t kRefiningDragInventory = 1;
constexpr int32_t kRefiningDragSlot = 28;
constexpr int32_t kRefiningItemInfoWnd = 12;

// Message-table texts.
constexpr int32_t kMsgRefiningTitle = 2966;
constexpr int32_t kMsgRefiningClose = 218;
constexpr int32_t kMsgRefiningWithOptions = 2600;
constexpr int32_t kMsgRefiningNoItem = 2970;
constexpr int32_t kMsgRefiningExtraOn = 2967;
constexpr int32_t kMsgRefiningNoMoney = 2968;
constexpr int32_t kMsgRefiningNoExtra = 2969;
constexpr int32_t kMsgRefiningHintA = 2988;
constexpr int32_t kMsgRefiningHintB = 2989;
constexpr int32_t kMsgRefiningHintC = 2990;
constexpr int32_t kMsgRefiningListChanged = 3242;
constexpr int32_t kMsgRefiningNoStock = 3243;
constexpr int32_t kMsgRefiningNoMoneyAgain = 3244;
constexpr int32_t kMsgRefiningNoExtraAgain = 3245;
constexpr int32_t kMsgRefiningBroken = 3246;
constexpr int32_t kMsgRefiningRate = 2974;
constexpr int32_t kMsgRefiningSucceeded = 2971;
constexpr int32_t kMsgRefiningFailed = 2972;
constexpr int32_t kMsgRefinedChat = 498;
constexpr int32_t kMsgRefineFailedChat = 499;
constexpr int32_t kMsgRefineDowngradedChat = 1537;

constexpr uint32_t kRefiningChatColour = 0xFFFF00;
constexpr uint32_t kRefiningBackground = 0xFFFF00FF;
constexpr uint32_t kRefiningBoxColour = 0xC2C2C2;
constexpr uint32_t kRefiningNameColour = 0x462117;
constexpr uint32_t kRefiningLabelColour = 0x422B1F;
constexpr uint32_t kRefiningRateColour = 0xDE612A;

// Short notices answer something the player just did; long ones accompany a result and explain why
// another attempt is not possible.
constexpr uint32_t kShortNoticeMs = 3000;
constexpr uint32_t kLongNoticeMs = 5000;

// The frame counts of the pictures of states 0 to 6.
constexpr int32_t kRefiningFrameCounts[] = {4, 3, 14, 17, 20, 20, 20};

// The title bar's height: points above it drag the window.
constexpr int32_t kRefiningTitleHeight = 17;

// The item box, the chosen-material and extra-material pictures.
constexpr int32_t kSlotLeft = 109;
// InBox counts both edges as inside, so the item box reaches from 109 to 155, which is 47 pixels.
constexpr int32_t kSlotRight = 155;
constexpr int32_t kSlotTop = 201;
constexpr int32_t kSlotBottom = 247;
constexpr int32_t kPictureTop = 150;
constexpr int32_t kPictureBottom = 174;
constexpr int32_t kChosenPictureLeft = 81;
constexpr int32_t kExtraPictureLeft = 161;
constexpr int32_t kPictureSize = 24;
// The last of the five positions. It shows the extra material unless the material list is long
// enough to fill it.
constexpr int32_t kExtraPosition = 4;
constexpr int32_t kMaterialPositions = 5;
constexpr int32_t kMaterialPitch = 49;
// The amount under each material, centred in this width.
constexpr int32_t kCountWidth = 48;
constexpr int32_t kCentredLine = 6;

constexpr const char* kRefiningFolder = "유저인터페이스\\refining_renewal\\";

const char* const kProcessSounds[] = {"effect\\refine\\bs_refine_1.wav", "effect\\refine\\bs_refine_2.wav"};
constexpr const char* kSuccessSound = "effect\\refine\\bs_refine_success.wav";
constexpr const char* kFailureSound = "effect\\refine\\bs_refine_failed.wav";

uint32_t RefiningClock() { return platform::GetClock().TimeGetTime(); }

bool InBox(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// A picture of the refining folder: stem, then the frame as two digits.
std::string RefiningFramePath(const std::string& stem, int32_t frame) {
    // At least two digits, padded with zero: stem "bg_refining_wait_" and frame 3 give a name
    // ending in "bg_refining_wait_03.bmp".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", frame);
    return std::string(kRefiningFolder) + stem + digits + ".bmp";
}

// The amount of the first inventory stack of an item id.
int32_t InventoryAmountOf(int32_t itemId) { return GetClientState().GetItemById(itemId, false).m_count; }

// The steady hint for a material whose rate is below 100; 0 for none.
int32_t MaterialHintOf(int32_t itemId) {
    switch (itemId) {
        case 984: case 985: case 1010: case 1011: case 7619: case 7620:
            return kMsgRefiningHintA;
        case 6223: case 6224:
            return kMsgRefiningHintC;
        case 6225: case 6226: case 6240: case 6241: case 6327: case 6906: case 6910: case 6911:
            return kMsgRefiningHintB;
        default:
            return 0;
    }
}

void PlayRefiningSound(const char* name) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->PlayWave(name, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

void SendRefiningPacket(platform::ByteWriter& writer, uint16_t packetId) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    std::vector<uint8_t> bytes = writer.Bytes();
    // The packet goes out at the length registered for its id, whatever the writer holds: shorter
    // content is filled up with zeros and longer content is cut. Without a connection or a
    // positive length nothing is sent, and the caller isn't told.
    const int32_t length = connection->GetPacketSize(packetId);
    if (length <= 0) return;
    bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}

void EndRefiningDrag() {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kRefiningModeEndDrag);
}

// Shows an item record in the item description window.
void ShowRefiningItemInfo(UIWindow* sender, const ITEM_RECORD& item) {
    // The receiver gets a bare pointer, and OnRBtnUp passes a local record, so the pointer is good
    // only for the duration of this call.
    if (UIWindow* info = g_windowMgr.MakeWindow(kRefiningItemInfoWnd))
        info->SendMsg(sender, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
}

}  // namespace

UIRefiningWnd::UIRefiningWnd() = default;

UIRefiningWnd::~UIRefiningWnd() = default;

// ---- Children ----

void UIRefiningWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);

    auto* close = new UIBasicButton();
    close->Create(56, UIBasicButton::kDefaultHeight);
    close->SetText(56, MsgStr(kMsgRefiningClose));
    close->Move(204, 322);
    close->m_id = kCloseId;
    AddChild(close);

    m_refineButton = new UIRefining_BtnRefining();
    const std::string folder = kRefiningFolder;
    // The bitmaps are loaded before Create because the button's size is taken from the largest of
    // them. The return and again buttons go the other way: they are created at 1 by 1, and
    // UpdateBitmaps resizes them.
    m_refineButton->SetBitmapName((folder + "bt_refining_normal.bmp").c_str(), UIButton::kStateNormal);
    m_refineButton->SetBitmapName((folder + "bt_refining_normal.bmp").c_str(), UIButton::kStateHover);
    m_refineButton->SetBitmapName((folder + "bt_refining_press.bmp").c_str(), UIButton::kStatePressed);
    m_refineButton->SetBitmapName((folder + "bt_refining_disable.bmp").c_str(), UIBitmapButton::kDisabledFace);
    m_refineButton->Create(m_refineButton->m_maxBitmapWidth, m_refineButton->m_maxBitmapHeight);
    m_refineButton->Move(84, 262);
    m_refineButton->m_id = kRefineButtonId;
    // The refine button starts visible but disabled, and OnProcess enables it once a material is
    // chosen. The other two are hidden until ApplyResult activates them.
    m_refineButton->m_disabled = true;
    AddChild(m_refineButton);

    m_returnButton = new UIRefining_BtnReturn();
    m_returnButton->Create(1, 1);
    m_returnButton->UpdateBitmaps();
    m_returnButton->Move(20, 267);
    m_returnButton->m_id = kReturnButtonId;
    AddChild(m_returnButton);
    m_returnButton->SetActive(false);

    m_againButton = new UIRefining_BtnAgain();
    m_againButton->Create(1, 1);
    m_againButton->UpdateBitmaps();
    m_againButton->Move(142, 267);
    m_againButton->m_id = kAgainButtonId;
    AddChild(m_againButton);
    m_againButton->SetActive(false);

    m_notice = new UIRefining_Notice();
    // The height of 22 holds two notice lines of 11 pixels.
    m_notice->Create(194, 22);
    m_notice->Move(6, 322);
    AddChild(m_notice);
}

// ---- Messages ----

intptr_t UIRefiningWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    if (message == kRefiningMsgButton) {
        switch (a1) {
            case kRefineButtonId:
                RequestRefine();
                break;
            case kReturnButtonId:
                Return();
                break;
            case kAgainButtonId:
                // Another attempt is the same request as the first, with the selection that
                // ApplyResult carried over into the new material list.
                SendMsg(this, kRefiningMsgButton, kRefineButtonId);
                break;
            case kCloseId:
            case kCloseButtonId:
                Close();
                // Close has deleted the window through the manager, so the base class handler at
                // the end must not be reached with it.
                return 0;
            default:
                break;
        }
    } else if (message == kMsgOfferItem && (m_refineState == kStateWait || m_refineState == kStateReady)) {
        // Items are accepted only while waiting or ready, so an attempt in progress keeps its
        // item. One reserved for equipment swapping is refused with -1 and its drag is ended.
        if (GetClientState().IsSwapEquipItem(static_cast<int32_t>(a1))) {
            EndRefiningDrag();
            return -1;
        }
        OfferItem(static_cast<int32_t>(a1));
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIRefiningWnd::OfferItem(int32_t itemIndex) {
    CClientState& state = GetClientState();
    if (!state.HasItemIndex(itemIndex)) return;
    const ITEM_RECORD item = state.GetItemByIndex(itemIndex);
    // An unidentified item is turned down here without asking the server. For others only the
    // index is sent, and the slot stays as it is until OnRefineItemInfo brings the answer.
    if (item.m_identified == 0) {
        ShowTimedNotice(kMsgRefiningNoItem, kShortNoticeMs);
        return;
    }
    platform::ByteWriter writer;
    writer.U16(kPacketOfferItem);
    writer.U16(static_cast<uint16_t>(itemIndex));
    SendRefiningPacket(writer, kPacketOfferItem);
}

void UIRefiningWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // Only an inventory drag released over the item box counts as an offer. The drag is ended in
    // either case, also when there is no record.
    if (drag != nullptr && drag->Source() == kRefiningDragInventory &&
        InBox(x, y, kSlotLeft, kSlotTop, kSlotRight, kSlotBottom))
        SendMsg(this, kMsgOfferItem, drag->ItemIndex());
    EndRefiningDrag();
}

// ---- Item information from the server ----

std::string UIRefiningWnd::SlotNameText(const ITEM_RECORD& item) {
    ItemTextSegments segments;
    ComposeItemText(this, item, segments, false, false);
    std::string text = segments.Text();
    if (item.m_identified != 0 && item.m_optionCount > 0) {
        std::string withOptions;
        // If the format fails, the name without the option count is kept.
        if (CheckedFormat(withOptions, MsgStr(kMsgRefiningWithOptions), {text.c_str(), item.m_optionCount}).IsOk())
            text = withOptions;
    }
    return text;
}

std::vector<RefiningMaterial> UIRefiningWnd::ReadMaterials(const uint8_t* entries, int32_t count) {
    std::vector<RefiningMaterial> materials;
    if (entries == nullptr || count <= 0) return materials;
    // The reader's range is computed from count alone, so the caller must make sure that entries
    // really holds count records of kWireSize bytes. Each record is read in the order id (4
    // bytes), rate (1 byte), cost (4 bytes), and a field that can't be read becomes 0.
    platform::ByteReader reader(entries, static_cast<size_t>(count) * RefiningMaterial::kWireSize);
    for (int32_t i = 0; i < count; ++i) {
        RefiningMaterial material;
        material.itemId = reader.I32().value_or(0);
        material.rate = reader.U8().value_or(0);
        material.cost = reader.I32().value_or(0);
        materials.push_back(material);
    }
    return materials;
}

void UIRefiningWnd::OnRefineItemInfo(int32_t itemIndex, int32_t count, const uint8_t* entries,
                                     int32_t extraNeeded) {
    if (m_refineState > 6) return;
    const bool hasEntries = count > 0 && entries != nullptr;
    CClientState& state = GetClientState();
    // Outside an attempt the answer takes effect at once. A new item invalidates the earlier
    // choice, so selection and extra material are dropped before the ready state is entered again.
    if (m_refineState == kStateWait || m_refineState == kStateReady) {
        if (itemIndex == -1 || !hasEntries) {
            ShowTimedNotice(kMsgRefiningNoItem, kShortNoticeMs);
            return;
        }
        if (!state.HasItemIndex(itemIndex)) return;
        m_slotItem = state.GetItemByIndex(itemIndex);
        m_slotItem.SetNameText(SlotNameText(m_slotItem));
        m_materials = ReadMaterials(entries, count);
        m_selected = -1;
        m_extraNeeded = extraNeeded;
        m_useExtra = false;
        ClearNotice();
        EnterState(kStateReady);
        m_requestPending = false;
        return;
    }
    // During the process and result pictures the values wait for the end of
    // the animation.
    if (itemIndex == -1 || itemIndex != m_slotItem.m_index || !state.HasItemIndex(itemIndex)) return;
    m_nextSlotItem = state.GetItemByIndex(itemIndex);
    m_nextSlotItem.SetNameText(SlotNameText(m_nextSlotItem));
    m_nextMaterials = ReadMaterials(entries, count);
    m_nextExtraNeeded = extraNeeded;
}

// ---- Materials ----

int32_t UIRefiningWnd::RefiningMaterialSlotAt(int32_t x, int32_t y) {
    if (x < 11 || x > 253 || y < 55 || y > 107) return -1;
    // Each position is 47 pixels wide with a gap of 2 after it. x = 60 gives (60 - 11) / 49 = 1,
    // the first pixel of position 1; x = 59 gives 0 but lies beyond 57, so it falls into the gap
    // and returns -1.
    const int32_t c = (x - 11) / kMaterialPitch;
    if (x > kMaterialPitch * c + 57 || c >= kMaterialPositions) return -1;
    return c;
}

void UIRefiningWnd::OnLBtnUp(int32_t x, int32_t y) {
    // The title bar belongs to the frame, whose release handling has to match the press that
    // OnLBtnDown passes on.
    if (y < kRefiningTitleHeight) {
        UIFrameWnd::OnLBtnUp(x, y);
        return;
    }
    if (m_refineState != kStateReady) return;
    const int32_t position = RefiningMaterialSlotAt(x, y);
    if (position < 0) return;
    // Listed materials take precedence, so position 4 toggles the extra material only if the list
    // has fewer than five entries and the item calls for it.
    if (position < static_cast<int32_t>(m_materials.size())) {
        ChooseMaterial(position);
    } else if (position == kExtraPosition && m_extraNeeded >= 1) {
        ToggleExtraMaterial();
        Invalidate();
    }
}

void UIRefiningWnd::ChooseMaterial(int32_t position) {
    // position must be a valid index into m_materials, which OnLBtnUp checks. A material that is
    // not in stock leaves the earlier choice untouched.
    const RefiningMaterial& material = m_materials[static_cast<size_t>(position)];
    if (InventoryAmountOf(material.itemId) < 1) return;
    m_selected = position;
    m_refineButton->m_cost = material.cost;
    m_refineButton->Invalidate();
    // While the extra material is on, its own steady notice stays and the hint is withheld.
    if (material.rate < 100 && !m_useExtra) {
        const int32_t hint = MaterialHintOf(material.itemId);
        if (hint != 0) ShowSteadyNotice(hint);
    }
    Invalidate();
}

void UIRefiningWnd::ToggleExtraMaterial() {
    // The stock is compared with the amount the item needs, so holding 3 of 5 gives the notice and
    // leaves the choice unchanged.
    if (InventoryAmountOf(m_extraMaterialId) < m_extraNeeded) {
        ShowTimedNotice(kMsgRefiningNoExtra, kShortNoticeMs);
        return;
    }
    m_useExtra = !m_useExtra;
    if (m_useExtra)
        ShowSteadyNotice(kMsgRefiningExtraOn);
    else
        ClearNotice();
}

int32_t UIRefiningWnd::GetSelectedCost() const {
    // Without a valid selection the cost is 0, so callers can use the result without testing
    // first.
    if (m_selected < 0 || m_selected >= static_cast<int32_t>(m_materials.size())) return 0;
    return m_materials[static_cast<size_t>(m_selected)].cost;
}

// ---- Requests ----

void UIRefiningWnd::RequestRefine() {
    // Index 0 stands for an empty slot. Both the refine and the again button end up here, so the
    // checks on pending request, selection and money apply to each attempt.
    if (m_requestPending || m_slotItem.m_index == 0) return;
    if (m_selected < 0 || m_selected >= static_cast<int32_t>(m_materials.size())) return;
    if (GetClientState().m_money < GetSelectedCost()) {
        ShowTimedNotice(kMsgRefiningNoMoney, kShortNoticeMs);
        return;
    }
    // Set before sending, so a second click can't send the same attempt again while the answer is
    // outstanding.
    m_requestPending = true;
    platform::ByteWriter writer;
    writer.U16(kPacketRefine);
    writer.U16(static_cast<uint16_t>(m_slotItem.m_index));
    writer.U32(static_cast<uint32_t>(m_materials[static_cast<size_t>(m_selected)].itemId));
    writer.U8(m_useExtra ? 1 : 0);
    SendRefiningPacket(writer, kPacketRefine);
}

void UIRefiningWnd::Return() {
    ClearNotice();
    m_selected = -1;
    m_useExtra = false;
    // A broken item is gone, so the slot is emptied. After the other results the item stays in the
    // slot with the material list that ApplyResult installed, and the player chooses again.
    if (m_refineState == kStateBroken) {
        ResetSlot();
        return;
    }
    EnterState(kStateReady);
}

void UIRefiningWnd::Close() {
    platform::ByteWriter writer;
    // The close packet goes out first, because DeleteWindow ends the life of this object.
    writer.U16(kPacketClose);
    SendRefiningPacket(writer, kPacketClose);
    g_windowMgr.DeleteWindow(kWindowId);
}

void UIRefiningWnd::ResetSlot() {
    m_requestPending = false;
    m_slotItem = ITEM_RECORD();
    m_selected = -1;
    m_materials.clear();
    m_useExtra = false;
    m_extraNeeded = 0;
    // Stored values belong to the item being removed. They are dropped along with it, so that they
    // can't be applied to the next item.
    ClearNextValues();
    m_nextSlotItem = ITEM_RECORD();
    ClearNotice();
    if (m_refineButton != nullptr) {
        m_refineButton->m_cost = 0;
        m_refineButton->m_disabled = true;
    }
    EnterState(kStateWait);
}

// ---- States ----

void UIRefiningWnd::ShowWaitingButtons() {
    // The three buttons are created together in OnCreate, so this one test stands for all of them
    // and lets states be entered before that.
    if (m_refineButton == nullptr) return;
    m_refineButton->SetActive(true);
    // Must follow SetActive(true), which shows the button but also clears the disabled flag.
    // OnProcess clears it later, when there is an item and a valid choice.
    m_refineButton->m_disabled = true;
    m_refineButton->Invalidate();
    m_returnButton->SetActive(false);
    m_againButton->SetActive(false);
}

// State 0 or 1 with no pending result, from its first frame.
void UIRefiningWnd::EnterState(int32_t state) {
    m_refineState = state;
    m_pendingResult = kNoResult;
    m_frame = 0;
    m_lastFrameTime = RefiningClock();
    ShowWaitingButtons();
    Invalidate();
}

void UIRefiningWnd::SetState(int32_t state, int32_t value) {
    m_refineState = state;
    // The value matters for the process state, which carries its coming result this way. The
    // waiting and ready states never have one.
    m_pendingResult = state <= kStateReady ? kNoResult : value;
    m_lastFrameTime = RefiningClock();
    m_frame = 0;
    if (state >= kStateWait && state <= kStateProcess) {
        // Result states leave the buttons alone, because ApplyResult has arranged them just
        // before.
        ShowWaitingButtons();
    } else if (state >= kStateSuccess && state <= 6) {
        int32_t message = kMsgRefineFailedChat;
        if (state == kStateSuccess) message = kMsgRefinedChat;
        // The chat line has three forms: success, downgrade for state 5, and the general failure
        // text for the broken state and state 6.
        if (state == 5) message = kMsgRefineDowngradedChat;
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(message), kRefiningChatColour);
    }
    Invalidate();
}

void UIRefiningWnd::OnProcess() {
    if (m_notice != nullptr) m_notice->OnProcess();
    // Testing m_disabled makes this run once for each enabling and not on each call. The cost is
    // taken again here because ResetSlot sets it to 0 and Return drops the selection.
    if (m_refineState == kStateReady && m_refineButton != nullptr && m_refineButton->m_disabled &&
        m_slotItem.m_index != 0 && m_selected >= 0 && m_selected < static_cast<int32_t>(m_materials.size())) {
        m_refineButton->m_disabled = false;
        m_refineButton->m_cost = GetSelectedCost();
        m_refineButton->Invalidate();
        Invalidate();
    }
    AdvanceAnimation();
}

void UIRefiningWnd::AdvanceAnimation() {
    if (m_refineState < 0 || m_refineState > 6) return;
    const int32_t count = kRefiningFrameCounts[m_refineState];
    if (m_frame >= count) return;
    const uint32_t now = RefiningClock();
    // At most one frame passes per call, however late it comes, so no frame is skipped. The sounds
    // tied to frames 7 and 12 depend on that.
    if (now <= m_lastFrameTime + static_cast<uint32_t>(m_frameInterval)) return;
    ++m_frame;
    if (m_refineState == kStateProcess && m_frame == 7) PlayRefiningSound(kProcessSounds[0]);
    if (m_refineState == kStateProcess && m_frame == 12) PlayRefiningSound(kProcessSounds[1]);
    if (m_frame >= count) {
        // Past the last frame, waiting starts over, ready holds its last frame, success repeats
        // from frame 13 and the failure pictures repeat from frame 18. Only the process state
        // moves on to another state.
        switch (m_refineState) {
            case kStateWait:
                m_frame = 0;
                break;
            case kStateSuccess:
                m_frame = 13;
                break;
            case kStateReady:
                m_frame = count - 1;
                break;
            case kStateProcess:
                m_frame = count - 1;
                PlayRefiningSound(m_pendingResult == kStateSuccess ? kSuccessSound : kFailureSound);
                // ApplyResult reads m_pendingResult, so it must run before SetState, which
                // overwrites it. The early return keeps the frame and time that SetState has just
                // set for the new state.
                ApplyResult();
                SetState(m_pendingResult, kNoResult);
                return;
            default:
                m_frame = 18;
                break;
        }
    }
    m_lastFrameTime = now;
    Invalidate();
}

void UIRefiningWnd::ApplyResult() {
    // The notice is cleared through its fields, including the revert time, so that a warning from
    // before the attempt can't come back over the result.
    m_notice->m_highlight = false;
    m_notice->m_steadyHighlight = false;
    m_notice->m_text.clear();
    m_notice->m_steadyText.clear();
    m_notice->m_revertTime = 0;
    m_notice->Invalidate();
    m_slotItem = m_nextSlotItem;

    m_refineButton->SetActive(false);
    m_returnButton->SetActive(true);
    // Activating comes before the checks because SetActive(true) clears the disabled flag. From
    // here on the checks only disable, so a single failed one is enough; if several fail, the
    // notice of the last one is what the player sees.
    m_againButton->SetActive(true);
    const bool success = m_pendingResult == kStateSuccess;
    m_returnButton->m_success = success;
    m_againButton->m_success = success;
    m_returnButton->UpdateBitmaps();
    m_againButton->UpdateBitmaps();
    if (m_pendingResult == kStateBroken) DisableAgainButton();

    const bool validSelection = m_selected >= 0 && m_selected < static_cast<int32_t>(m_materials.size());
    // Finds the chosen material in the new list by id, since its position may have changed. This
    // has to happen while m_materials still holds the old list. If the id is missing, the index
    // ends at the size of the new list.
    size_t indexInNext = 0;
    if (validSelection && !m_nextMaterials.empty()) {
        const int32_t selectedId = m_materials[static_cast<size_t>(m_selected)].itemId;
        while (indexInNext < m_nextMaterials.size() && m_nextMaterials[indexInNext].itemId != selectedId)
            ++indexInNext;
    }

    const int32_t cost = GetSelectedCost();
    if (GetClientState().m_money < cost) {
        ShowTimedNotice(kMsgRefiningNoMoneyAgain, kLongNoticeMs);
        DisableAgainButton();
    } else {
        m_againButton->m_cost = cost;
    }
    m_againButton->Invalidate();

    m_extraNeeded = m_nextExtraNeeded;
    if (m_useExtra) {
        // The item no longer takes the extra material, so the choice made for the last attempt
        // doesn't apply to the next one.
        if (m_extraNeeded == 0) {
            m_useExtra = false;
            ShowTimedNotice(kMsgRefiningListChanged, kLongNoticeMs);
            DisableAgainButton();
        } else {
            // Set as the steady text only, so that it is what a timed warning falls back to.
            m_notice->m_steadyText = MsgStr(kMsgRefiningExtraOn);
            if (InventoryAmountOf(m_extraMaterialId) < m_extraNeeded) {
                m_useExtra = false;
                ShowTimedNotice(kMsgRefiningNoExtraAgain, kLongNoticeMs);
                DisableAgainButton();
            }
        }
    }

    // With no materials for a further attempt, the selection goes as well, which makes
    // RequestRefine refuse.
    if (m_nextMaterials.empty()) {
        m_materials.clear();
        m_selected = -1;
        ShowTimedNotice(kMsgRefiningNoItem, kLongNoticeMs);
        DisableAgainButton();
    } else {
        // The lists count as the same if they have equal size and each old id occurs in the new
        // one; order is ignored. With 984 and 7619 before and 7619 and 984 after, they match, and
        // a selection of 984 moves from index 0 to 1.
        bool same = m_materials.size() == m_nextMaterials.size();
        for (size_t i = 0; same && i < m_materials.size(); ++i) {
            bool found = false;
            for (const RefiningMaterial& next : m_nextMaterials) found = found || next.itemId == m_materials[i].itemId;
            same = found;
        }
        const int32_t previous = m_selected;
        m_materials = m_nextMaterials;
        const bool previousValid = previous >= 0 && previous < static_cast<int32_t>(m_materials.size());
        m_againButton->m_rate =
            m_slotItem.m_index != 0 && previousValid ? m_materials[static_cast<size_t>(previous)].rate : 0;
        m_againButton->Invalidate();
        if (!same) {
            // A different list drops the choice, so that the next attempt can't use up a material
            // the player never picked.
            m_selected = -1;
            ShowTimedNotice(kMsgRefiningListChanged, kLongNoticeMs);
            DisableAgainButton();
        } else {
            m_selected = static_cast<int32_t>(indexInNext);
            if (m_selected < static_cast<int32_t>(m_materials.size())) {
                // A temporary record with just the id set is enough to look up the name for the
                // tooltip.
                ITEM_RECORD material;
                material.SetItemId(m_materials[static_cast<size_t>(m_selected)].itemId);
                std::string name;
                material.CopyName(name);
                if (!name.empty()) m_againButton->SetToolTip(name.c_str());
                if (InventoryAmountOf(m_materials[static_cast<size_t>(m_selected)].itemId) < 1) {
                    ShowTimedNotice(kMsgRefiningNoStock, kLongNoticeMs);
                    DisableAgainButton();
                }
            }
        }
    }
    // The materials waiting for this result are used up: a later result
    // without fresh information must not bring them back.
    ClearNextValues();
    // The attempt is complete, so the again button may send the next request.
    m_requestPending = false;
    Invalidate();
}

void UIRefiningWnd::ClearNextValues() {
    // m_nextSlotItem is not touched here; ResetSlot empties it separately.
    m_nextMaterials.clear();
    m_nextExtraNeeded = 0;
}

// ---- Notices and buttons ----

void UIRefiningWnd::ShowTimedNotice(int32_t messageId, uint32_t durationMs) {
    // Timed notices are the highlighted ones and leave the steady text as it is. The null test
    // covers calls made before OnCreate has built the notice.
    if (m_notice != nullptr) m_notice->SetNotice(MsgStr(messageId), durationMs, true);
}

void UIRefiningWnd::ShowSteadyNotice(int32_t messageId) {
    if (m_notice != nullptr) m_notice->SetNotice(MsgStr(messageId), 0, false);
}

void UIRefiningWnd::ClearNotice() {
    // Duration 0 makes this replace the steady text as well as the shown one.
    if (m_notice != nullptr) m_notice->SetNotice("", 0, false);
}

void UIRefiningWnd::DisableAgainButton() {
    // Sets the flag directly because SetActive(false) would also hide the button, and it should
    // stay visible next to the return button.
    m_againButton->m_disabled = true;
    m_againButton->Invalidate();
}

// ---- Taking the item out, details and names ----

void UIRefiningWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kRefiningTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // The item can be dragged out only in the ready state. The drag kind differs from the
    // inventory's, the one source that OnDrop accepts, so letting go over the box again doesn't
    // offer the item anew.
    if (m_refineState != kStateReady || m_slotItem.m_index == 0) return;
    if (!InBox(x, y, kSlotLeft, kSlotTop, kSlotRight, kSlotBottom)) return;
    if (auto* mode = GetGameModeLink())
        mode->BeginItemDrag(kRefiningDragSlot, m_slotItem, 1, -1);
}

void UIRefiningWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    // Empties the slot on the client side only; ResetSlot sends no packet.
    if (m_slotItem.m_index != 0 && InBox(x, y, kSlotLeft, kSlotTop, kSlotRight, kSlotBottom)) ResetSlot();
}

// Deliberately replaces the base handling of the press with nothing; OnRBtnUp acts on the release.
void UIRefiningWnd::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {}

int32_t UIRefiningWnd::MaterialIdAt(int32_t x, int32_t y, int32_t& anchorX, int32_t& anchorY) const {
    const bool validSelection = m_selected >= 0 && m_selected < static_cast<int32_t>(m_materials.size());
    // The pictures of the chosen and extra material are tested before the row. The anchor lies 20
    // pixels above the part that was hit: 130 for the pictures at 150, and 35 for the row at 55.
    // It has a meaning only if the returned id is not 0.
    if (validSelection && InBox(x, y, kChosenPictureLeft, kPictureTop, kChosenPictureLeft + kPictureSize,
                                kPictureBottom)) {
        anchorX = 81;
        anchorY = 130;
        return m_materials[static_cast<size_t>(m_selected)].itemId;
    }
    if (m_useExtra &&
        InBox(x, y, kExtraPictureLeft, kPictureTop, kExtraPictureLeft + kPictureSize, kPictureBottom)) {
        anchorX = 161;
        anchorY = 130;
        return m_extraMaterialId;
    }
    const int32_t position = RefiningMaterialSlotAt(x, y);
    if (position < 0) return 0;
    // Left edge of the position: position 2 gives 11 + 49 * 2 = 109.
    anchorX = 11 + kMaterialPitch * position;
    anchorY = 35;
    if (position < static_cast<int32_t>(m_materials.size())) return m_materials[static_cast<size_t>(position)].itemId;
    if (position == kExtraPosition && m_extraNeeded >= 1) return m_extraMaterialId;
    return 0;
}

void UIRefiningWnd::OnRBtnUp(int32_t x, int32_t y) {
    if (y < kRefiningTitleHeight) return;
    if (m_refineState == kStateReady) {
        int32_t anchorX = 0;
        int32_t anchorY = 0;
        const int32_t itemId = MaterialIdAt(x, y, anchorX, anchorY);
        if (itemId != 0) {
            // The details come from the inventory record, so a material the player doesn't hold
            // (index 0) opens nothing. A hit on a material ends the handling either way.
            const ITEM_RECORD material = GetClientState().GetItemById(itemId, false);
            if (material.m_index != 0) ShowRefiningItemInfo(this, material);
            return;
        }
    }
    // Unlike the materials, the item in the slot can be looked at outside the ready state too.
    if (m_slotItem.m_index != 0 && InBox(x, y, kSlotLeft, kSlotTop, kSlotRight, kSlotBottom))
        ShowRefiningItemInfo(this, m_slotItem);
}

void UIRefiningWnd::OnMouseHover(int32_t x, int32_t y) {
    if (m_refineState != kStateReady) return;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    const int32_t itemId = MaterialIdAt(x, y, anchorX, anchorY);
    if (itemId == 0) return;
    // The name comes from the id alone, so the balloon also works for materials that are not in
    // the inventory.
    ITEM_RECORD material;
    material.SetItemId(itemId);
    std::string name;
    material.CopyName(name);
    CMode* mode = g_modeHost.GetCurrentMode();
    if (name.empty() || mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    // The anchor is relative to the window while the balloon is placed on the screen, so the
    // window's origin is added.
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(name.c_str(), screenX + anchorX, screenY + anchorY, 0xFFFFFFFF, 0);
}

// ---- Drawing ----

void UIRefiningWnd::OnDraw() {
    // Drawn from back to front: the state picture covers the area below the title, so icons and
    // texts have to follow it, and the bars come last.
    ClearDC(kRefiningBackground);
    DrawBox(0, kRefiningTitleHeight, kWidth, 302, kRefiningBoxColour);
    DrawBackground();
    if (m_refineState == kStateReady) DrawMaterials();
    if (m_slotItem.m_index != 0) DrawItemIconOnly(120, 212, &m_slotItem, false);
    DrawTexts();
    DrawButtonBar(2, 0, 1);
    DrawTitleBar(false, MsgStr(kMsgRefiningTitle), 0);
}

void UIRefiningWnd::DrawBackground() {
    std::string stem;
    switch (m_refineState) {
        case kStateWait:
            stem = "bg_refining_wait_";
            break;
        case kStateReady:
            // The ready picture depends on whether the item takes an extra material; the process
            // picture depends on whether the player uses it, and only up to frame 8. Later process
            // frames are shared, as are the pictures of all failures.
            stem = std::string("bg_refining") + (m_extraNeeded > 0 ? "A" : "B") + "_ready_";
            break;
        case kStateProcess:
            stem = m_frame <= 8 ? std::string("bg_refining") + (m_useExtra ? "A" : "B") + "_process_"
                                : std::string("bg_refining_process_");
            break;
        case kStateSuccess:
            stem = "bg_refining_success_";
            break;
        default:
            stem = "bg_refining_fail_";
            break;
    }
    DrawBitmap(1, kRefiningTitleHeight, LoadUIBitmap(RefiningFramePath(stem, m_frame).c_str()), true);
}

void UIRefiningWnd::DrawMaterials() {
    const std::string folder = kRefiningFolder;
    // The highlight has one bitmap for each position, with the index in its name. The red one at
    // 207 belongs to the extra position: 11 + 49 * 4.
    if (m_selected >= 0)
        DrawBitmap(kMaterialPitch * m_selected + 11, 55,
                   LoadUIBitmap((folder + "slot_select_blue" + std::to_string(m_selected) + ".bmp").c_str()), true);
    if (m_useExtra) DrawBitmap(207, 55, LoadUIBitmap((folder + "slot_select_red.bmp").c_str()), true);
    for (size_t i = 0; i < m_materials.size(); ++i) {
        const int32_t column = static_cast<int32_t>(i);
        ITEM_RECORD icon;
        icon.SetItemId(m_materials[i].itemId);
        icon.m_count = InventoryAmountOf(m_materials[i].itemId);
        icon.m_identified = 1;
        DrawItemIconOnly(22 + kMaterialPitch * column, 69, &icon, true);
        // The held amount is preceded by a colour tag when there is none, and the second tag sets
        // the colour for the rest. Holding 3 gives "3^000000/1"; holding none gives
        // "^CA152E0^000000/1".
        const std::string text = std::string(icon.m_count == 0 ? "^CA152E" : "") + std::to_string(icon.m_count) +
                                 "^000000/1";
        DrawTaggedLine(10 + kMaterialPitch * column, 107, text.c_str(), kCountWidth, kCentredLine, 0, 12, 0, 0);
        if (column == m_selected) DrawItemIconOnly(81, 150, &icon, true);
    }
    if (m_extraMaterialId <= 0 || m_extraNeeded <= 0) return;
    ITEM_RECORD extra;
    extra.SetItemId(m_extraMaterialId);
    extra.m_count = InventoryAmountOf(m_extraMaterialId);
    extra.m_identified = 1;
    // Same columns as in the loop, at position 4: 22 + 49 * 4 = 218 for the icon and 10 + 49 * 4 =
    // 206 for the amount.
    DrawItemIconOnly(218, 69, &extra, true);
    // Here the tag already appears when the stock is below the need: 3 held of 5 needed gives
    // "^CA152E3^000000/5".
    const std::string text = std::string(extra.m_count < m_extraNeeded ? "^CA152E" : "") +
                             std::to_string(extra.m_count) + "^000000/" + std::to_string(m_extraNeeded);
    DrawTaggedLine(206, 107, text.c_str(), kCountWidth, kCentredLine, 0, 12, 0, 0);
    if (m_useExtra) DrawItemIconOnly(161, 150, &extra, true);
}

void UIRefiningWnd::DrawTexts() {
    // While waiting or processing no name is drawn, and for a broken item a message takes its
    // place.
    if (m_refineState == kStateReady)
        DrawTextCentered(0, 246, m_slotItem.m_nameText.c_str(), kWidth, 0, 12, kRefiningNameColour, 1);
    else if (m_refineState == kStateSuccess || m_refineState == 5 || m_refineState == 6)
        DrawTextCentered(0, 249, m_slotItem.m_nameText.c_str(), kWidth, 0, 12, kRefiningNameColour, 1);
    else if (m_refineState == kStateBroken)
        DrawTextCentered(0, 249, MsgStr(kMsgRefiningBroken), kWidth, 0, 12, kRefiningNameColour, 1);

    // The rate remains visible during the first four process frames, 0 to 3, and then the line
    // stays empty until the result text.
    const bool showsRate = m_refineState == kStateWait || m_refineState == kStateReady ||
                           (m_refineState == kStateProcess && m_frame <= 3);
    if (showsRate) {
        const int32_t rate = m_selected >= 0 && m_selected < static_cast<int32_t>(m_materials.size())
                                 ? m_materials[static_cast<size_t>(m_selected)].rate
                                 : 0;
        const char* label = MsgStr(kMsgRefiningRate);
        // Label and percentage are measured as one text to centre them, then drawn separately for
        // their two colours. The percentage is aligned to the end: with 100 for the whole and 30
        // for the percentage, it starts 70 pixels after the label does.
        const std::string whole = std::string(label) + " " + std::to_string(rate) + "%";
        const std::string percent = std::to_string(rate) + "%";
        const int32_t w = GetTextWidth(whole.c_str(), 0, 0, 12, 1, 0);
        const int32_t t = static_cast<int32_t>((m_width - w) * 0.5);
        DrawTextAt(t, 31, label, 0, 0, 12, kRefiningLabelColour, 1, 0);
        const int32_t percentWidth = GetTextWidth(percent.c_str(), 0, 0, 12, 1, 0);
        DrawTextAt(t + w - percentWidth, 31, percent.c_str(), 0, 0, 12, kRefiningRateColour, 1, 0);
    } else if (m_refineState >= kStateSuccess && m_refineState <= 6) {
        const char* text = MsgStr(m_refineState == kStateSuccess ? kMsgRefiningSucceeded : kMsgRefiningFailed);
        const int32_t w = GetTextWidth(text, 0, 0, 12, 1, 0);
        DrawTextAt(static_cast<int32_t>((m_width - w) * 0.5), 31, text, 0, 0, 12, kRefiningLabelColour, 1, 0);
    }
}
