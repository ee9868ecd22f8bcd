// The service windows the server opens on its word (0x0A38): by one kind
// byte it asks for the bank's balance, or opens the styling shop, the
// captcha registration or the bot report.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint16_t kServiceWindowPacket = 0x0A38;
constexpr size_t kServiceWindowLength = 3;

constexpr uint8_t kKindBankBalance = 0;
constexpr uint8_t kKindStylingShop = 1;
constexpr uint8_t kKindCaptchaRegister = 2;
constexpr uint8_t kKindBotReport = 3;

// The request of the bank's balance: the id and the player's account id.
constexpr uint16_t kBankBalanceRequest = 0x09AB;
constexpr int32_t kServiceBankWnd = 251;
constexpr int32_t kStylingShopWnd = 281;
constexpr int32_t kCaptchaRegisterWnd = 284;
constexpr int32_t kBotReportWnd = 286;

constexpr PacketHandlerEntry kServiceWindowPacketHandlers[] = {
    {kServiceWindowPacket, &CGameMode::OnPacket0A38},
};

std::vector<uint8_t> BankBalanceRequest(int32_t accountId) {
    const auto id = static_cast<uint32_t>(accountId);
    return {static_cast<uint8_t>(kBankBalanceRequest & 0xFF), static_cast<uint8_t>(kBankBalanceRequest >> 8),
            static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id >> 16),
            static_cast<uint8_t>(id >> 24)};
}

}  // namespace

PacketHandlerList ServiceWindowPacketHandlers() { return kServiceWindowPacketHandlers; }

void CGameMode::OnPacket0A38(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kServiceWindowLength);
    if (!reader) return CountDroppedPacket();
    switch (reader->U8()) {
        case kKindBankBalance:
            if (!g_windowMgr.IsWindowOpen(kServiceBankWnd)) SendPacket(BankBalanceRequest(GetClientState().m_aid));
            return;
        case kKindStylingShop:
            if (!g_windowMgr.IsWindowOpen(kStylingShopWnd)) g_windowMgr.MakeWindow(kStylingShopWnd);
            return;
        case kKindCaptchaRegister:
            g_windowMgr.MakeWindow(kCaptchaRegisterWnd);
            return;
        case kKindBotReport:
            g_windowMgr.MakeWindow(kBotReportWnd);
            return;
        default:
            return;
    }
}
