#include "contents/adventureragency/CAdventurerAgencyMgr.h"

#include <new>

#include "app/CClientState.h"
#include "contents/WebAnswer.h"
#include "contents/WebFormText.h"
#include "contents/WebServiceAddress.h"
#include "contents/adventureragency/AdventurerAgencyWorks.h"
#include "framework/CAsyncWorkMgr.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kPartyBoardPaths[] = {"/party/add",    "/party/list", "/party/add",   "/party/search",
                                            "/party/del",    "/party/get",  "/party/change"};
constexpr int32_t kPartyBoardRegister = 0;
constexpr int32_t kPartyBoardList = 1;
constexpr int32_t kPartyBoardSearch = 3;
constexpr int32_t kPartyBoardDelete = 4;
constexpr int32_t kPartyBoardOwn = 5;
constexpr int32_t kPartyBoardChange = 6;

// The result codes by which the service refuses a request.
bool IsRefused(int32_t code) { return code == 2 || code == 3; }

uint32_t OwnAccountId() { return static_cast<uint32_t>(GetClientState().m_aid); }
uint32_t OwnCharacterId() { return static_cast<uint32_t>(GetClientState().m_gid); }
std::string OwnToken() { return web_form::TokenText(GetClientState().m_webAuthToken); }

// The answer's result code under `key`, or nothing for a damaged answer.
bool ReadPartyBoardAnswer(const AsyncWorkResult& result, const std::string& answer, const char* key,
                          Json::Value& root, int32_t& code) {
    if (!result.success || !web_answer::Parse(answer, root)) return false;
    code = web_answer::Int(web_answer::Member(root, key), 0);
    return true;
}

}  // namespace

bool CAdventurerAgencyMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CAdventurerAgencyMgr();
    if (s_instance == nullptr) return false;
    if (!s_instance->m_created) {
        DestroyInstance();
        return false;
    }
    return true;
}

void CAdventurerAgencyMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CAdventurerAgencyMgr::CAdventurerAgencyMgr() { m_created = true; }

std::string CAdventurerAgencyMgr::GetServiceUrl(int32_t index) {
    if (index < 0 || index > kPartyBoardChange) return {};
    return web_service::Url(kPartyBoardPaths[index]);
}

void CAdventurerAgencyMgr::RequestRegisterParty(const CAdvenPartyInfo& entry) {
    const CClientState& state = GetClientState();
    if (CAsyncWorkMgr* works = InstanceCAsyncWorkMgr()) {
        works->Queue<CRegisterPartyAsyncWork>(OwnAccountId(), OwnCharacterId(), state.m_serverName,
                                              GetServiceUrl(kPartyBoardRegister), OwnToken(), state.m_charName,
                                              entry);
    }
}

void CAdventurerAgencyMgr::RequestPartyList(int32_t page) {
    if (CAsyncWorkMgr* works = InstanceCAsyncWorkMgr()) {
        works->Queue<CLoadPartyListAsyncWork>(OwnAccountId(), OwnCharacterId(), GetClientState().m_serverName,
                                              GetServiceUrl(kPartyBoardList), OwnToken(), 0, CAdvenPartyInfo(),
                                              page);
    }
}

void CAdventurerAgencyMgr::RequestSearch(const CAdvenPartyInfo& filter, int32_t page) {
    if (CAsyncWorkMgr* works = InstanceCAsyncWorkMgr()) {
        works->Queue<CLoadPartyListAsyncWork>(OwnAccountId(), OwnCharacterId(), GetClientState().m_serverName,
                                              GetServiceUrl(kPartyBoardSearch), OwnToken(), 1, filter, page);
    }
}

void CAdventurerAgencyMgr::RequestStopRecruiting() {
    if (!myPartyRegistered) return;
    RequestDeleteEntry(OwnAccountId());
}

void CAdventurerAgencyMgr::RequestDeleteEntry(uint32_t ownerAccountId) {
    stopTargetAid = ownerAccountId;
    if (CAsyncWorkMgr* works = InstanceCAsyncWorkMgr()) {
        works->Queue<CStopRecruitingAsyncWork>(OwnAccountId(), GetClientState().m_serverName,
                                               GetServiceUrl(kPartyBoardDelete), OwnToken(), ownerAccountId);
    }
}

void CAdventurerAgencyMgr::RequestMyParty() {
    if (CAsyncWorkMgr* works = InstanceCAsyncWorkMgr()) {
        works->Queue<CLoadMyPartyAsyncWork>(OwnAccountId(), OwnCharacterId(), GetClientState().m_serverName,
                                            GetServiceUrl(kPartyBoardOwn), OwnToken());
    }
}

void CAdventurerAgencyMgr::RequestChangePartyMaster(uint32_t accountId, uint32_t characterId,
                                                    const std::string& charName) {
    const CClientState& state = GetClientState();
    if (CAsyncWorkMgr* works = InstanceCAsyncWorkMgr()) {
        works->Queue<CChangePartyMasterAsyncWork>(OwnAccountId(), OwnCharacterId(), state.m_charName, accountId,
                                                  characterId, charName, state.m_serverName,
                                                  GetServiceUrl(kPartyBoardChange), OwnToken());
    }
}

CAdvenPartyInfo CAdventurerAgencyMgr::ReadEntry(const Json::Value& object) {
    using web_answer::Member;
    CAdvenPartyInfo entry;
    entry.CharName = web_answer::String(Member(object, "CharName"));
    entry.Memo = web_answer::String(Member(object, "Memo"));
    entry.AID = web_answer::UnsignedId(Member(object, "AID"), 0);
    entry.GID = web_answer::UnsignedId(Member(object, "GID"), 0);
    entry.Assist = web_answer::Bool(Member(object, "Assist"), true);
    entry.Healer = web_answer::Bool(Member(object, "Healer"), true);
    entry.Dealer = web_answer::Bool(Member(object, "Dealer"), true);
    entry.Tanker = web_answer::Bool(Member(object, "Tanker"), true);
    entry.MinLV = web_answer::Int(Member(object, "MinLV"), 0);
    entry.MaxLV = web_answer::Int(Member(object, "MaxLV"), 999);
    entry.Type = web_answer::Int(Member(object, "Type"), 1);
    return entry;
}

void CAdventurerAgencyMgr::ParsePartyList(const Json::Value& data) {
    partyList.clear();
    if (!data.isArray() && !data.isObject()) return;
    for (const Json::Value& element : data) partyList.push_back(ReadEntry(element));
}

void CAdventurerAgencyMgr::OnPartyListLoaded(const AsyncWorkResult& result, const std::string& answer) {
    Json::Value root;
    int32_t code = 0;
    if (!ReadPartyBoardAnswer(result, answer, "Type", root, code) || IsRefused(code)) return;
    ParsePartyList(web_answer::Member(root, "data"));
    UIWindow* const board = g_windowMgr.MakeWindow(kPartyBoardWnd);
    if (board == nullptr) return;
    const int32_t totalPage = web_answer::Int(web_answer::Member(root, "totalPage"), 0);
    if (auto* view = dynamic_cast<PartyBoardView*>(board); view != nullptr && totalPage != 0)
        view->SetTotalPage(totalPage);
    board->SendMsg(nullptr, kMsgRefill, 0, 0, 0, 0);
}

void CAdventurerAgencyMgr::OnMyPartyLoaded(const AsyncWorkResult& result, const std::string& answer) {
    Json::Value root;
    int32_t code = 0;
    if (!ReadPartyBoardAnswer(result, answer, "Type", root, code) || IsRefused(code)) return;
    const Json::Value& data = web_answer::Member(root, "data");
    auto* const view = dynamic_cast<PartyBoardView*>(g_windowMgr.MakeWindow(kPartyBoardWnd));
    if (data.isNull()) {
        myPartyRegistered = false;
        if (view != nullptr) view->SetMyPartyMode(false);
        return;
    }
    if (view != nullptr) view->ShowMyParty(ReadEntry(data));
    myPartyRegistered = true;
}

void CAdventurerAgencyMgr::OnRegisterPartyComplete(const AsyncWorkResult& result, const std::string& answer) {
    Json::Value root;
    int32_t code = 0;
    if (!ReadPartyBoardAnswer(result, answer, "Result", root, code)) return;
    if (IsRefused(code)) {
        ChatLine(kMsgRegisterRefused, kColourRefused);
        return;
    }
    myPartyRegistered = true;
    ChatLine(kMsgRegistered, kColourDone);
    if (UIWindow* board = g_windowMgr.GetWindow(kPartyBoardWnd)) {
        board->SendMsg(nullptr, kMsgClick, kRefreshControl, 0, 0, 0);
    } else {
        g_windowMgr.MakeWindow(kPartyBoardWnd);
    }
}

void CAdventurerAgencyMgr::OnStopRecruitingComplete(const AsyncWorkResult& result, const std::string& answer) {
    const bool ownEntry = stopTargetAid == OwnAccountId();
    if (!result.success) {
        if (ownEntry) ChatLine(kMsgOwnEntryNotRemoved, kColourRefused);
        return;
    }
    Json::Value root;
    if (!web_answer::Parse(answer, root)) return;
    const int32_t code = web_answer::Int(web_answer::Member(root, "Result"), 0);
    if (IsRefused(code)) {
        if (ownEntry) ChatLine(kMsgOwnEntryNotRemoved, kColourRefused);
        return;
    }
    if (ownEntry) ChatLine(kMsgOwnEntryRemoved, kColourDone);
    myPartyRegistered = false;
    if (UIWindow* board = g_windowMgr.GetWindow(kPartyBoardWnd)) {
        if (auto* view = dynamic_cast<PartyBoardView*>(board)) view->SetStopRecruitingActive(false);
        board->SendMsg(nullptr, kMsgClick, kRefreshControl, 0, 0, 0);
    }
}

void CAdventurerAgencyMgr::OnChangePartyMasterComplete(const AsyncWorkResult& result, const std::string& answer) {
    Json::Value root;
    int32_t code = 0;
    if (!ReadPartyBoardAnswer(result, answer, "Result", root, code) || IsRefused(code)) return;
    RefreshOpenBoard();
}

void CAdventurerAgencyMgr::RefreshOpenBoard() {
    if (UIWindow* board = g_windowMgr.GetWindow(kPartyBoardWnd))
        board->SendMsg(nullptr, kMsgClick, kRefreshControl, 0, 0, 0);
}

void CAdventurerAgencyMgr::ChatLine(int32_t messageId, uint32_t colour) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(messageId), static_cast<intptr_t>(colour));
}
