// The answers of the web services: the account- and character-linked data,
// the party board's pages and own entry, the guild emblems and the saved
// shops, handed to their managers as a finished transfer would hand them.

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CClientState.h"
#include "contents/AsyncWorkResult.h"
#include "contents/WebAnswer.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "contents/emblem/CEmblemDataMgr.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "platform/MemorySettingsStore.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"

namespace fuzz {

namespace {

AsyncWorkResult FinishedTransfer() {
    AsyncWorkResult result;
    result.Set("good", true);
    return result;
}

std::string AnswerText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

bool RunAccountAnswer(const Bytes& bytes) {
    CWhisperBlockMgr::CreateInstance();
    CAccountLinkedUserDataMgr::CreateInstance();
    CAccountLinkedUserDataMgr* const manager = CAccountLinkedUserDataMgr::GetInstance();
    manager->OnLoadComplete(FinishedTransfer(), 2000001, "Vale", AnswerText(bytes));
    const bool accepted = manager->m_loaded;
    CAccountLinkedUserDataMgr::DestroyInstance();
    CWhisperBlockMgr::DestroyInstance();
    GetClientState().m_savedEmotionShortcutTexts.clear();
    return accepted;
}

bool RunCharacterAnswer(const Bytes& bytes) {
    platform::MemorySettingsStore settings;
    testkit::ScopedServices services(platform::Services{.settings = &settings});
    CCharacterLinkedUserDataMgr::CreateInstance();
    CCharacterLinkedUserDataMgr* const manager = CCharacterLinkedUserDataMgr::GetInstance();
    manager->OnLoadComplete(FinishedTransfer(), 2000001, 150001, "Vale", AnswerText(bytes));
    const bool accepted = manager->m_loaded;
    CCharacterLinkedUserDataMgr::DestroyInstance();
    return accepted;
}

bool RunPartyPage(const Bytes& bytes) {
    CAdventurerAgencyMgr::CreateInstance();
    CAdventurerAgencyMgr* const manager = CAdventurerAgencyMgr::GetInstance();
    manager->OnPartyListLoaded(FinishedTransfer(), AnswerText(bytes));
    const bool accepted = !manager->GetPartyList().empty();
    CAdventurerAgencyMgr::DestroyInstance();
    return accepted;
}

bool RunOwnEntry(const Bytes& bytes) {
    CAdventurerAgencyMgr::CreateInstance();
    CAdventurerAgencyMgr* const manager = CAdventurerAgencyMgr::GetInstance();
    manager->OnMyPartyLoaded(FinishedTransfer(), AnswerText(bytes));
    const bool accepted = manager->myPartyRegistered;
    CAdventurerAgencyMgr::DestroyInstance();
    return accepted;
}

bool RunEmblemUploadAnswer(const Bytes& bytes) {
    CEmblemDataMgr::CreateInstance();
    CEmblemDataMgr::GetInstance()->OnUploadComplete(FinishedTransfer(), AnswerText(bytes), 42);
    CEmblemDataMgr::DestroyInstance();
    g_windowMgr.RemoveAllWindows();
    Json::Value root;
    return web_answer::Parse(AnswerText(bytes), root);
}

bool RunEmblemPicture(const Bytes& bytes) {
    CEmblemDataMgr::CreateInstance();
    CEmblemDataMgr::GetInstance()->OnDownloadComplete(FinishedTransfer(), 200, AnswerText(bytes), 42, 3);
    CEmblemDataMgr::DestroyInstance();
    return CEmblemDataMgr::IsEmblemPicture(AnswerText(bytes));
}

bool RunSavedShop(const Bytes& bytes) {
    CMCStoreInfoBackup& backup = GetClientState().m_storeInfoBackup;
    backup.OnLoadComplete(FinishedTransfer(), AnswerText(bytes));
    const bool accepted = backup.m_loaded;
    backup = CMCStoreInfoBackup();
    return accepted;
}

}  // namespace

std::vector<FuzzTarget> WebAnswerTargets() {
    return {
        {"web.account_linked_data",
         [] {
             return std::vector<Bytes>{
                 TextBytes("{\"Type\":1,\"data\":{\"WhisperBlockList\":[\"Corwin\",\"Mira\"],"
                           "\"EmotionHotkey\":[\"a\",\"b\",\"c\"],\"UserHotkey_V2\":{\"SkillBar_1Tab\":"
                           "[{\"index\":3,\"key1\":112,\"key2\":0,\"desc\":\"F1\"}]}}}"),
                 TextBytes("{\"Type\":2}")};
         },
         RunAccountAnswer},
        {"web.character_linked_data",
         [] {
             return std::vector<Bytes>{
                 TextBytes("{\"Type\":1,\"data\":{\"UseSkillInfo\":[{\"SKID\":28,\"SKLv\":5}],"
                           "\"HomunSkillInfo\":[{\"HomunSKID\":8001,\"HomunSKLv\":3}]}}"),
                 TextBytes("{\"Type\":4}")};
         },
         RunCharacterAnswer},
        {"web.party_board_page",
         [] {
             return std::vector<Bytes>{
                 TextBytes("{\"Type\":1,\"totalPage\":2,\"data\":[{\"CharName\":\"Alder\",\"AID\":2000001,"
                           "\"GID\":150001,\"Tanker\":1,\"Healer\":0,\"MinLV\":10,\"MaxLV\":99,\"Type\":2,"
                           "\"Memo\":\"ET run\"},{}]}")};
         },
         RunPartyPage},
        {"web.party_board_own_entry",
         [] {
             return std::vector<Bytes>{TextBytes("{\"Type\":1,\"data\":{\"CharName\":\"Alder\",\"AID\":2000001}}")};
         },
         RunOwnEntry},
        {"web.emblem_upload_answer",
         [] {
             return std::vector<Bytes>{TextBytes("{\"Type\":1,\"version\":7}"), TextBytes("{\"Type\":2}")};
         },
         RunEmblemUploadAnswer},
        {"web.emblem_picture",
         [] { return std::vector<Bytes>{TextBytes("GIF89a"), TextBytes("BM")}; },
         RunEmblemPicture},
        {"web.merchant_store_record",
         [] {
             return std::vector<Bytes>{
                 TextBytes("{\"Type\":1,\"data\":{\"Title\":\"Apples\",\"Item\":[{\"ID\":512,\"Count\":3,"
                           "\"Identified\":true,\"RandomOptionCount\":1,\"RandomOptionList\":[{\"OptIndex\":1,"
                           "\"Value\":5,\"Parm1\":0}],\"Price\":100}]}}"),
                 TextBytes("{\"Type\":4}")};
         },
         RunSavedShop},
    };
}

}  // namespace fuzz
