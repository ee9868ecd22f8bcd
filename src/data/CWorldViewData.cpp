#include "data/CWorldViewData.h"

CWorldViewData& CWorldViewData::GetInstance() {
    static CWorldViewData worldView;
    return worldView;
}

void CWorldViewData::LoadFromLua(CLuaBridge* lua) {
    m_loadedFrom = lua;
    ++m_loadCount;
}
