/*
 * Runs the script host of the player's own homunculus or mercenary, one stage per call. The first
 * ProcessUnitAI call for a kind creates its host, a later one loads the shipped or user script,
 * and calls made once the host has state pass the unit's id to Think. Other actors are ignored.
 */
#include <memory>
#include <string>

#include "actor/CGameActor.h"
#include "actor/CMercenaryAI.h"
#include "app/CClientState.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace {

// The script of each kind as the client ships it, and the user's own copy.
struct UnitScriptFiles {
    const char* shipped;
    const char* user;
};
// Indexed by the kind that ProcessUnitAI picks, so the row order must match the CMercenaryAI kind
// constants.
constexpr UnitScriptFiles kUnitScriptFiles[2] = {
    {"./AI_vantor/AI.lua", "./AI_vantor/USER_AI/AI.lua"},
    {"./AI_vantor/AI_M.lua", "./AI_vantor/USER_AI/AI_M.lua"},
};
constexpr const char* kUserScriptFolder = "./AI_vantor/USER_AI";

// Makes the user's script folder and, when the user has no copy yet, copies
// the shipped script there.
void PrepareUserScript(const UnitScriptFiles& files) {
    platform::FileSystem* disk = platform::GetServices().files;
    if (disk == nullptr) return;
    if (!disk->IsDirectory(kUserScriptFolder)) disk->CreateDirectories(kUserScriptFolder);
    // An existing user copy is left alone, so the user's edits survive.
    if (disk->Exists(files.user)) return;
    std::unique_ptr<platform::HostFile> source = disk->Open(files.shipped, platform::FileMode::Read);
    if (source == nullptr || source->Size() > CMercenaryAI::kMaxScriptBytes) return;
    std::string text(static_cast<size_t>(source->Size()), '\0');
    // A short read writes nothing; otherwise a truncated script would count as the user's copy
    // from then on.
    if (source->Read(text.data(), text.size()) != text.size()) return;
    disk->WriteFileAtomically(files.user, text.data(), text.size());
}

}  // namespace

void CGameActor::ProcessUnitAI() {
    const CClientState& client = GetClientState();
    int32_t kind = 0;
    if (client.IsMyHomunId(m_id))
        kind = CMercenaryAI::kHomunculus;
    else if (client.IsMyMercenaryId(m_id))
        kind = CMercenaryAI::kMercenary;
    else
        return;
    // A reference, so the host created below stays in the actor's slot for the next call.
    std::shared_ptr<CMercenaryAI>& host = m_aiHosts[static_cast<size_t>(kind)];
    if (host == nullptr) {
        host = std::make_shared<CMercenaryAI>(kind);
        return;
    }
    if (host->HasState()) {
        host->Think(static_cast<uint32_t>(m_id));
        return;
    }
    const UnitScriptFiles& files = kUnitScriptFiles[kind];
    const bool custom =
        (kind == CMercenaryAI::kHomunculus ? client.m_homunCustomAI : client.m_mercenaryCustomAI) != 0;
    if (custom) {
        PrepareUserScript(files);
        host->LoadScript(files.user);
    } else {
        host->LoadScript(files.shipped);
    }
    SendMsg(this, kMsgAIScriptLoaded, 0, 0, 0, 0);
}
