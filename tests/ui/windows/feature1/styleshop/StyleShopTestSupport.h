#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "script/CLuaBridge.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace styleshoptest {

// The goods of the tests: ten hair colours; hair styles 3, 5, 8 (Doram 101,
// 102, of which 102 may not be coloured); clothes colours 0, 1, 2 (Doram 7);
// accessories 5001 and 5002 on top, 5101 in the middle, 5201 at the bottom,
// of which 5002 and 5201 are offered to Doram characters; body styles 0, 1.
// Prices: hair colour 600 zido, hair style 500, clothes colour the item
// 7001, top accessory 300, mid accessory the item 7002 or else 7003, body
// style 2000; bottom accessories have no payment.
inline constexpr const char* kGoodsScript = R"(
Goods = {
  HeadPalette = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
  HeadStyle = {3, 5, 8},
  DoramHeadStyle = {101, 102},
  BodyPalette = {0, 1, 2},
  DoramBodyPalette = {7},
  TopAccessory = {5001, 5002},
  MidAccessory = {5101},
  BottomAccessory = {5201},
  BodyStyle = {0, 1},
}
Prices = {
  HeadPalette = {600, 0, 0}, HeadStyle = {500, 0, 0}, BodyPalette = {0, 7001, 0},
  TopAccessory = {300, 0, 0}, MidAccessory = {0, 7002, 7003}, BodyStyle = {2000, 0, 0},
  DoramHeadStyle = {100, 0, 0}, DoramBodyPalette = {100, 0, 0},
}
NotColourable = { [102] = true }
DoramAccessories = { [5002] = true, [5201] = true }
function StylingShop_GetSizeInTable(key)
  local t = Goods[key]
  if t == nil then return 0 end
  return #t
end
function StylingShop_GetGoods(key, position)
  local t = Goods[key]
  if t == nil or t[position] == nil then return 0 end
  return t[position]
end
function StylingShop_GetSeqnumber_by_goods(key, goods)
  local t = Goods[key]
  if t == nil then return 0 end
  for i, v in ipairs(t) do if v == goods then return i end end
  return 0
end
function StylingShop_GetIsColoring_by_goods(style) return NotColourable[style] == nil end
function StylingShop_GetIsDoram_by_goods(key, item) return DoramAccessories[item] == true end
function StylingShop_GetPayment_by_goods(key, goods)
  local p = Prices[key]
  if p == nil then return 0, 0, 0 end
  return p[1], p[2], p[3]
end
)";

// Headgear views of the accessories.
inline constexpr int32_t kTopView1 = 31;    // item 5001
inline constexpr int32_t kTopView2 = 32;    // item 5002
inline constexpr int32_t kMidView = 41;     // item 5101
inline constexpr int32_t kBottomView = 51;  // item 5201

inline constexpr int32_t kKnightJob = 7;
inline constexpr int32_t kThirdTierJob = 4054;
inline constexpr int32_t kDoramJob = 4218;

// The game mode running a test body; a modal box that comes up is answered
// with the fixture's answer and its text recorded.
class BoxAnsweringMode : public basicwindowtest::BodyGameMode {
public:
    BoxAnsweringMode(std::function<void()> body, const int32_t& answer, std::vector<std::string>& texts)
        : BodyGameMode(std::move(body)), m_answer(answer), m_texts(texts) {}
    void OnUpdate() override {
        if (!g_windowMgr.IsModalBoxOpen()) return;
        const auto* box = dynamic_cast<const UIMessageBox*>(g_windowMgr.GetWindowList().back());
        m_texts.push_back(box != nullptr ? box->m_formatText : "?");
        g_windowMgr.m_modalAnswer = m_answer;
    }

private:
    const int32_t& m_answer;
    std::vector<std::string>& m_texts;
};

// The shop's fixture: the goods script, the accessories' item descriptions,
// a knight named "Mira" with hair style 3, hair colour 2, clothes colour 0,
// no headgears, body style 0 and 1,000 zido.
class StyleShopTest : public basicwindowtest::BasicWindowTest {
protected:
    static constexpr int32_t kAnswerYes = 172;
    static constexpr int32_t kAnswerNo = 173;
    static constexpr int32_t kAnswerOk = 169;

    StyleShopTest() {
        ClearItemDescs();
        DescribeItem(5001, kTopView1, "Ribbon");
        DescribeItem(5002, kTopView2, "Crown");
        DescribeItem(5101, kMidView, "Glasses");
        DescribeItem(5201, kBottomView, "Pipe");
        DescribeItem(7001, 0, "Dye");
        DescribeItem(7002, 0, "Coupon");
        DescribeItem(7003, 0, "Old Coupon");
        m_lua.Init();
        EXPECT_EQ(luaL_dostring(m_lua.GetState(), kGoodsScript), 0);
        CClientState& state = GetClientState();
        state.m_luaState = &m_lua;
        state.m_charName = "Mira";
        state.m_job = kKnightJob;
        state.m_sex = 1;
        state.m_charSex = 1;
        state.m_headType = 3;
        state.m_headPalette = 2;
        state.m_bodyPalette = 0;
        state.m_bodyStyle = 0;
        state.m_money = 1000;
    }
    ~StyleShopTest() override {
        g_windowMgr.RemoveAllWindows();
        GetClientState().m_luaState = nullptr;
        ClearItemDescs();
    }

    static void DescribeItem(int32_t id, int32_t view, const char* name) {
        ITEM_DESC desc;
        desc.classNum = view;
        desc.identifiedDisplayName = name;
        desc.identifiedResName = name;
        SetItemDesc(id, desc);
    }

    // Runs `body` in the game mode; modal boxes get m_answer.
    void RunWithBoxes(const std::function<void()>& body) {
        g_modeHost.SetModeFactory(
            [&](int) { return std::make_unique<BoxAnsweringMode>(body, m_answer, m_modalTexts); });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    static UIStylingShopWnd* OpenShop() { return Open<UIStylingShopWnd>(); }

    CLuaBridge m_lua;
    int32_t m_answer = kAnswerYes;
    std::vector<std::string> m_modalTexts;
};

}  // namespace styleshoptest
