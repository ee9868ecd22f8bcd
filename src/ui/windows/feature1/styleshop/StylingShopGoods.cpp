#include "ui/windows/feature1/styleshop/StylingShopGoods.h"

#include <cstdio>

#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "script/CLuaBridge.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kDoramPrefix = "Doram";

CLuaBridge* GoodsScript() { return GetClientState().m_luaState; }

const char* PlainKey(int32_t kind) {
    switch (kind) {
        case StylingShopGoods::kHairPalette:
            return "HeadPalette";
        case StylingShopGoods::kHairStyle:
            return "HeadStyle";
        case StylingShopGoods::kBodyPalette:
            return "BodyPalette";
        case StylingShopGoods::kTopAccessory:
            return "TopAccessory";
        case StylingShopGoods::kMidAccessory:
            return "MidAccessory";
        case StylingShopGoods::kBottomAccessory:
            return "BottomAccessory";
        case StylingShopGoods::kBodyStyle:
            return "BodyStyle";
        default:
            return nullptr;
    }
}

bool HasDoramKey(int32_t kind) {
    return kind == StylingShopGoods::kHairStyle || kind == StylingShopGoods::kBodyPalette ||
           kind == StylingShopGoods::kBodyStyle;
}

void ReportDamagedTable(const std::string& key, int32_t size) {
    char text[160];
    std::snprintf(text, sizeof(text),
                  "The styling goods table %s gives %d goods; it is left out of the shop.", key.c_str(),
                  size);
    g_windowMgr.AddMessageBox(text, 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120, nullptr);
}

}  // namespace

bool StylingShopGoods::IsDoramCharacter() {
    CClientState& state = GetClientState();
    return state.IsDoramJob(state.GetMountedJob());
}

std::string StylingShopGoods::GetStylingKeyName(int32_t kind) {
    const char* key = PlainKey(kind);
    if (key == nullptr) return {};
    if (HasDoramKey(kind) && IsDoramCharacter()) return std::string(kDoramPrefix) + key;
    return key;
}

const char* StylingShopGoods::AccessoryKey(int32_t group) {
    switch (group) {
        case 0:
            return "TopAccessory";
        case 1:
            return "MidAccessory";
        case 2:
            return "BottomAccessory";
        default:
            return "";
    }
}

int32_t StylingShopGoods::GetSizeInTable(const std::string& key) {
    int32_t size = 0;
    if (CLuaBridge* lua = GoodsScript())
        lua->CallFunc("StylingShop_GetSizeInTable", "s>d", key.c_str(), &size);
    if (size < 0 || size > kMaxTableSize) {
        ReportDamagedTable(key, size);
        return 0;
    }
    return size;
}

int32_t StylingShopGoods::GetGoods(const std::string& key, int32_t position) {
    int32_t goods = 0;
    if (CLuaBridge* lua = GoodsScript())
        lua->CallFunc("StylingShop_GetGoods", "sd>d", key.c_str(), position, &goods);
    return goods;
}

int32_t StylingShopGoods::GetSeqNumber(const std::string& key, int32_t goods) {
    int32_t position = 0;
    if (CLuaBridge* lua = GoodsScript())
        lua->CallFunc("StylingShop_GetSeqnumber_by_goods", "sd>d", key.c_str(), goods, &position);
    return position;
}

bool StylingShopGoods::GetIsColoring(int32_t hairStyle) {
    bool coloring = true;
    if (CLuaBridge* lua = GoodsScript())
        lua->CallFunc("StylingShop_GetIsColoring_by_goods", "d>b", hairStyle, &coloring);
    return coloring;
}

bool StylingShopGoods::GetIsDoram(const std::string& key, int32_t item, bool initial) {
    bool offered = initial;
    if (CLuaBridge* lua = GoodsScript())
        lua->CallFunc("StylingShop_GetIsDoram_by_goods", "sd>b", key.c_str(), item, &offered);
    return offered;
}

StylingPayment StylingShopGoods::GetPayment(const std::string& key, int32_t goods) {
    StylingPayment payment;
    if (CLuaBridge* lua = GoodsScript()) {
        lua->CallFunc("StylingShop_GetPayment_by_goods", "sd>ddd", key.c_str(), goods, &payment.zido,
                      &payment.item, &payment.alternativeItem);
    }
    // A negative price is no price the player can pay.
    if (payment.zido < 0) payment = StylingPayment{};
    return payment;
}

void StylingShopGoods::StepNext(const std::string& key, int32_t& value) {
    const int32_t size = GetSizeInTable(key);
    if (size == 0) return;
    int32_t position = GetSeqNumber(key, value) + 1;
    if (position > size) position = 1;
    value = GetGoods(key, position);
}

void StylingShopGoods::StepPrevious(const std::string& key, int32_t& value) {
    const int32_t size = GetSizeInTable(key);
    if (size == 0) return;
    int32_t position = GetSeqNumber(key, value) - 1;
    if (position < 1) position = size > 0 ? size : 1;
    value = GetGoods(key, position);
}

void StylingShopGoods::FindAccessoryItemForView(const std::string& key, int32_t view, int32_t& item) {
    if (view == 0) return;
    const int32_t size = GetSizeInTable(key);
    for (int32_t position = 1; position <= size; ++position) {
        const int32_t goods = GetGoods(key, position);
        if (GetItemDesc(goods).classNum == view) {
            item = goods;
            return;
        }
    }
}
