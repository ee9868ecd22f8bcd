#include "data/StoreSearchState.h"

#include "app/CClientState.h"

std::string STORE_SEARCH_RESULT::ShownTitle() const { return shopTitle.substr(0, shopTitle.find('\r')); }

void STORE_SEARCH_STATE::ClearSelection() {
    GetClientState().m_serverValuePair = {-1, -1};
    selectedSeller = -1;
}

STORE_SEARCH_STATE& GetStoreSearchState() {
    static STORE_SEARCH_STATE state;
    return state;
}
