#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UITextButton;
struct STORE_SEARCH_RESULT;

// The store search (window 181): the player names an item, optionally a
// card and a price range, and one of two search kinds; the server answers
// with offers of the players' shops, ten to a page, and a double click on
// an offer's shop title asks the server to show that shop.
class UISerachStoreInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 181;
    static constexpr int32_t kRowHeight = 25;
    static constexpr int32_t kRowsPerPage = 10;
    // The answers of the server (message 60 with a = 1 and the code) and the
    // button update (message 60 with a = 0).
    static constexpr int32_t kMsgAnswer = 60;
    static constexpr intptr_t kAnswerNewSearch = 372;
    // Control ids.
    static constexpr int32_t kKindButtonId = 200;
    static constexpr int32_t kPartialMatchId = 198;
    static constexpr int32_t kFindButtonId = 350;
    static constexpr int32_t kPreviousPageId = 301;
    static constexpr int32_t kNextPageId = 302;
    // A search asks for at most this many item and card ids together.
    static constexpr size_t kMostSearchIds = 20;
    static constexpr size_t kMostRequestBytes = 2048;

    UISerachStoreInfoWnd();
    ~UISerachStoreInfoWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The item of the offer under the point (an empty record when none);
    // the row under the point becomes the selected row.
    ITEM_RECORD GetRowItem(int32_t x, int32_t y);

    UIEditCtrl* GetItemField() const { return m_itemField; }
    UIEditCtrl* GetCardField() const { return m_cardField; }
    UIEditCtrl* GetMinPriceField() const { return m_minPriceField; }
    UIEditCtrl* GetMaxPriceField() const { return m_maxPriceField; }
    UIBitmapButton* GetFindButton() const { return m_findButton; }
    UITextButton* GetPreviousButton() const { return m_previousButton; }
    UITextButton* GetNextButton() const { return m_nextButton; }
    UICheckBox* GetPartialMatchBox() const { return m_partialMatchBox; }
    const std::string& GetStatusText() const { return m_statusText; }
    int32_t GetPage() const { return m_page; }
    int32_t GetSelectedRow() const { return m_selectedRow; }
    int32_t GetSearchKind() const { return m_searchKind; }
    bool IsSearching() const { return m_searching != 0; }

private:
    UIEditCtrl* MakeField(int32_t x, bool enabled);
    UITextButton* MakePageButton(int32_t messageId, int32_t id);
    void DrawCaptions();
    void DrawListFrame();
    void DrawRows();
    void DrawRow(int32_t row, const STORE_SEARCH_RESULT& offer);
    // The offer under the point, with its row; null when none.
    const STORE_SEARCH_RESULT* OfferAt(int32_t x, int32_t y);
    void TakeAnswer(intptr_t code);
    void UpdatePageButtons();
    void ChooseKind(int32_t kind);
    void Search();
    // The price fields as numbers; false when they are not valid.
    bool ReadPrices(int32_t& minPrice, int32_t& maxPrice) const;
    void EnableFind(bool enabled);
    void AskForShop(const STORE_SEARCH_RESULT& offer);
    void Close();
    void PreviousPage();
    void NextPage();

    std::array<UIRadioBtn*, 2> m_kindButtons{};
    UIEditCtrl* m_itemField = nullptr;
    UIEditCtrl* m_cardField = nullptr;
    UIEditCtrl* m_minPriceField = nullptr;
    UIEditCtrl* m_maxPriceField = nullptr;
    UICheckBox* m_partialMatchBox = nullptr;
    UIBitmapButton* m_findButton = nullptr;
    UITextButton* m_previousButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    int32_t m_page = 1;
    int32_t m_selectedRow = -1;
    int32_t m_searchKind = 0;
    uint8_t m_searching = 0;
    uint8_t m_partialMatch = 1;
    std::string m_statusText;
};
