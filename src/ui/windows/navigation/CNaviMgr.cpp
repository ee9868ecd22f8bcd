#include "ui/windows/navigation/CNaviMgr.h"

namespace {

CNaviMgr* g_naviMgr = nullptr;

}  // namespace

CNaviMgr* CNaviMgr::CreateInstance() {
    if (g_naviMgr == nullptr) g_naviMgr = new CNaviMgr();
    return g_naviMgr;
}

void CNaviMgr::DestroyInstance() {
    delete g_naviMgr;
    g_naviMgr = nullptr;
}

CNaviMgr* CNaviMgr::GetInstance() { return g_naviMgr; }

void CNaviMgr::DrawLocationMarks(const C3dMatrix& /*view*/) { ++m_drawCount; }

void CNaviMgr::LoadTables(CLuaBridge& lua) { m_tableSource = &lua; }

void CNaviMgr::GuideToMapPos(const std::string& mapName, int32_t x, int32_t y) { m_guideTarget = {mapName, x, y}; }
