// The answers of the web services: the account- and character-linked data,
// the party board's pages and own entry and the guild emblems, handed to their managers as a finished transfer would hand them.

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CClientState.h"
#include "contents/AsyncWorkResult.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "contents/emblem/CEmblemDataMgr.h"
#include "platform/ByteStream.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "platform/MemorySettingsStore.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"

namespace fuzz {

namespace {

// Every runner passes this same successful result, so only the answer text differs between inputs.
AsyncWorkResult FinishedTransfer() {
    AsyncWorkResult result;
    result.Set("good", true);
    return result;
}

// Built from the iterator range, so zero bytes inside the input stay in the text and its length
// equals the input's.
std::string AnswerText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The whisper block manager is created first and destroyed last, so it exists for the whole life
// of the account manager, whose answer can carry a WhisperBlockList.
bool RunAccountAnswer(const Bytes& bytes) {
    CWhisperBlockMgr::CreateInstance();
    CAccountLinkedUserDataMgr::CreateInstance();
    CAccountLinkedUserDataMgr* const manager = CAccountLinkedUserDataMgr::GetInstance();
    manager->OnLoadComplete(FinishedTransfer(), 2000001, "Vale", AnswerText(bytes));
    // The flag is copied out before DestroyInstance, after which the manager pointer must not be
    // used.
    const bool accepted = manager->m_loaded;
    CAccountLinkedUserDataMgr::DestroyInstance();
    CWhisperBlockMgr::DestroyInstance();
    // The client state outlives both managers, so the texts are cleared here to keep one input's
    // shortcuts from reaching the next run.
    GetClientState().m_savedEmotionShortcutTexts.clear();
    return accepted;
}

bool RunCharacterAnswer(const Bytes& bytes) {
    platform::MemorySettingsStore settings;
    // The services hold a pointer to the settings store. The store is declared first and therefore
    // destroyed last, so the pointer stays valid throughout the run.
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
    // Accepted means at least one party was listed; an answer that leaves the list empty counts as
    // not accepted.
    const bool accepted = !manager->GetPartyList().empty();
    CAdventurerAgencyMgr::DestroyInstance();
    return accepted;
}

bool RunOwnEntry(const Bytes& bytes) {
    CAdventurerAgencyMgr::CreateInstance();
    CAdventurerAgencyMgr* const manager = CAdventurerAgencyMgr::GetInstance();
    manager->OnMyPartyLoaded(FinishedTransfer(), AnswerText(bytes));
    // Success is read from the registration flag here, not from the party list that RunPartyPage
    // checks.
    const bool accepted = manager->myPartyRegistered;
    CAdventurerAgencyMgr::DestroyInstance();
    return accepted;
}

// The result is true when the upload was refused, the reverse of the other runners. It is read
// from the window list, so that list has to be empty on entry.
bool RunEmblemUploadAnswer(const Bytes& bytes) {
    CEmblemDataMgr::CreateInstance();
    CEmblemDataMgr::GetInstance()->OnUploadComplete(FinishedTransfer(), AnswerText(bytes), 42);
    CEmblemDataMgr::DestroyInstance();
    // A refused upload shows its box.
    const bool refused = !g_windowMgr.GetWindowList().empty();
    // Removing the box restores the empty list the next run depends on; a box left behind would
    // make a later answer look refused.
    g_windowMgr.RemoveAllWindows();
    return refused;
}

// A 24 x 24 bitmap of 24 bits per pixel, every pixel grey.
Bytes EmblemBitmap() {
    constexpr uint32_t kSide = 24;
    // 24 * 24 * 3 = 1728 bytes. A row is 72 bytes, already a multiple of four, so the bitmap needs
    // no row padding.
    constexpr uint32_t kPixelBytes = kSide * kSide * 3;
    constexpr uint32_t kHeaderBytes = 54;
    platform::ByteWriter writer;
    writer.U8('B');
    writer.U8('M');
    // The file size is 54 + 1728 = 1782. After a reserved zero comes the offset of the pixels, 54,
    // which closes the 14-byte file header.
    writer.U32(kHeaderBytes + kPixelBytes);
    writer.U32(0);
    writer.U32(kHeaderBytes);
    // The info header counts its own 40 bytes, and 14 + 40 gives kHeaderBytes.
    writer.U32(40);
    writer.U32(kSide);
    writer.U32(kSide);
    writer.U16(1);
    writer.U16(24);
    writer.U32(0);
    writer.U32(kPixelBytes);
    // The fields written since the 40 take 24 bytes with their own size field included, then 4 for
    // the pixel byte count; these 16 zeros complete the 40.
    writer.Zeros(16);
    for (uint32_t n = 0; n < kPixelBytes; ++n) writer.U8(0x80);
    return writer.Bytes();
}

// The check a downloaded emblem passes before it is cut into packets.
bool RunEmblemPicture(const Bytes& bytes) {
    // Packets are built only for a picture that passed the check, and an input is accepted only if
    // that yields at least one packet.
    if (!CEmblemDataMgr::IsEmblemPicture(AnswerText(bytes))) return false;
    return !CEmblemDataMgr::BuildEmblemPackets(42, 3, AnswerText(bytes)).empty();
}

}  // namespace

std::vector<FuzzTarget> WebAnswerTargets() {
    return {
        {"web.account_linked_data",
         [] {
             // One full answer with all three kinds of data, and one with another Type and no data
             // member at all.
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
             // The second array element is an empty object, so the seed also covers an entry with
             // every field absent.
             return std::vector<Bytes>{
                 TextBytes("{\"Type\":1,\"totalPage\":2,\"data\":[{\"CharName\":\"Alder\",\"AID\":2000001,"
                           "\"GID\":150001,\"Tanker\":1,\"Healer\":0,\"MinLV\":10,\"MaxLV\":99,\"Type\":2,"
                           "\"Memo\":\"ET run\"},{}]}")};
         },
         RunPartyPage},
        {"web.party_board_own_entry",
         [] {
             // Here data is a single object, where the page answer above has an array.
             return std::vector<Bytes>{TextBytes("{\"Type\":1,\"data\":{\"CharName\":\"Alder\",\"AID\":2000001}}")};
         },
         RunOwnEntry},
        {"web.emblem_upload_answer",
         [] {
             return std::vector<Bytes>{TextBytes("{\"Type\":1,\"version\":7}"), TextBytes("{\"Type\":2}")};
         },
         RunEmblemUploadAnswer},
        {"web.emblem_picture",
         [] { return std::vector<Bytes>{EmblemBitmap()}; },
         RunEmblemPicture},
    };
}

}  // namespace fuzz
