/*
 * Runs an HTTP server on the loopback address that answers form posts with JSON, keeping its data
 * in the maps, vector and counter of one State object. The constructor binds each path to a
 * handler; Start then binds the port and runs the accept loop on its own thread. A routed post
 * passes the token check, takes the mutex, runs its handler and sends the returned JSON. The news
 * page and the emblem download have their own lambdas, since they answer with something other than
 * JSON. Handlers read their input through the small field helpers, which turn missing or malformed
 * values into defaults.
 */
#include "server/DemoWebService.h"

#include <httplib.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace demo_server {

namespace {

// The answer codes of the services.
constexpr int kAnswerDone = 1;
// Answers both a failed token check and a request that a handler turns down, so a client cannot
// tell the two apart by the code alone.
constexpr int kAnswerRefused = 3;
// Kept apart from the refusal so that a load of a record never saved is not taken for an error.
constexpr int kAnswerNothingStored = 4;
constexpr int kRoleCount = 4;
// The news page that players open in the game's browser with "/web".
constexpr const char* kNewsPagePath = "/news";
constexpr const char* kNewsPage =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Morvania news</title></head>\n"
    "<body style=\"font-family: sans-serif; background: #f4efe2; color: #3a2a12\">\n"
    "<h1>News of the demo world</h1>\n"
    "<p>The battle queue is open: two players can join it and fight.</p>\n"
    "<p><a href=\"/news\" target=\"_blank\">Open this page in a new window</a></p>\n"
    "</body></html>\n";
// The order fixes the index into PartyEntry::roles. The same names serve as form fields and as
// JSON members, so a change here changes both directions.
constexpr const char* kRoleKeys[kRoleCount] = {"Tanker", "Healer", "Dealer", "Assist"};

// Reads a part of a multipart form, which httplib keeps among the request's files. A missing part
// gives the same empty string as an empty one, so callers cannot tell them apart.
std::string Field(const httplib::Request& request, const char* name) {
    if (!request.has_file(name)) return {};
    return request.get_file_value(name).content;
}

// A decimal field; `absent` for an empty field or one that is not a number
// in range.
int64_t NumberField(const httplib::Request& request, const char* name, int64_t absent) {
    // The text must outlive the parse, because the end pointer is compared with its buffer below.
    const std::string text = Field(request, name);
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be consumed: "12" gives 12 and "-5" gives -5, but "12x", " 12" and
    // "+5" give the absent value, as does a number too large for 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return absent;
    return number;
}

// Zero stands for "no id" throughout, so a missing field, "-1" and "4294967296" all end up as 0,
// while "4294967295" is still accepted. Parsing in 64 bits first is what keeps too large an id
// from wrapping round to a valid one.
uint32_t IdField(const httplib::Request& request, const char* name) {
    const int64_t id = NumberField(request, name, 0);
    return id > 0 && id <= 0xFFFF'FFFF ? static_cast<uint32_t>(id) : 0;
}

// A number outside 32 bits falls back to the default instead of being cut down, so "3000000000"
// counts as absent.
int32_t IntField(const httplib::Request& request, const char* name, int32_t absent) {
    const int64_t number = NumberField(request, name, absent);
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<int32_t>(number) : absent;
}

std::string JsonText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// True only for well-formed JSON whose top level is an object; an array or a bare number fails.
// SaveRecord looks up a member by name next, which needs an object.
bool ParseObject(const std::string& text, Json::Value& value) {
    Json::CharReaderBuilder builder;
    // The parser recurses into nested values, so this bounds how deep a posted text can take it.
    builder["stackLimit"] = 32;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(text.data(), text.data() + text.size(), &value, &errors) && value.isObject();
}

// The code's member name differs between services ("Result" or "Type"), so the caller passes it.
// Handlers add further members to the returned object.
Json::Value Answer(const char* key, int code) {
    Json::Value answer(Json::objectValue);
    answer[key] = code;
    return answer;
}

// A row of the party board. World and account id together identify it, and AddParty and
// ChangePartyMaster keep at most one row for each such pair.
struct PartyEntry {
    std::string world;
    uint32_t accountId = 0;
    uint32_t characterId = 0;
    std::string charName;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    bool roles[kRoleCount] = {};
    int32_t type = 0;
    std::string memo;

    // The world is left out, since a client is only given rows of the world it named. Roles go out
    // as the numbers 1 and 0.
    Json::Value ToJson() const {
        Json::Value object(Json::objectValue);
        object["AID"] = accountId;
        object["GID"] = characterId;
        object["CharName"] = charName;
        object["MinLV"] = minLevel;
        object["MaxLV"] = maxLevel;
        for (int role = 0; role < kRoleCount; ++role) object[kRoleKeys[role]] = roles[role] ? 1 : 0;
        object["Type"] = type;
        object["Memo"] = memo;
        return object;
    }
};

// Whether the entry is one that a search with the request's filter finds:
// its level range meets the filter's, it wants every role the filter names,
// its kind is the filter's (when one is named) and its memo holds the text.
bool MatchesFilter(const PartyEntry& entry, const httplib::Request& request) {
    const int32_t minLevel = IntField(request, "MinLV", 0);
    const int32_t maxLevel = IntField(request, "MaxLV", INT32_MAX);
    // Two ranges meet unless one ends before the other begins. An entry for levels 50 to 80 is
    // found by a filter of 70 to 99, but not by 90 to 99. Without level fields the filter spans 0
    // to INT32_MAX.
    if (entry.maxLevel < minLevel || entry.minLevel > maxLevel) return false;
    for (int role = 0; role < kRoleCount; ++role) {
        // Only "1" names a role. A role left out of the filter is not compared, so an entry that
        // wants more roles than asked for still matches.
        if (Field(request, kRoleKeys[role]) == "1" && !entry.roles[role]) return false;
    }
    // Type 0, also the default for a missing field, means any type.
    const int32_t type = IntField(request, "Type", 0);
    if (type != 0 && entry.type != type) return false;
    // The memo search is a plain, case-sensitive substring match.
    const std::string memo = Field(request, "Memo");
    return memo.empty() || entry.memo.find(memo) != std::string::npos;
}

// The version counts the uploads stored for one guild: 0 exists only until UploadEmblem stores the
// first image, which becomes version 1.
struct Emblem {
    uint32_t version = 0;
    std::string bytes;
};

}  // namespace

// Defined here so that the header needs neither httplib nor jsoncpp. Requests run on the server's
// worker threads, so the board, the maps and the post count are used only with the mutex held.
struct DemoWebService::State {
    TokenCheck tokenCheck;
    Log log;
    httplib::Server server;
    std::thread thread;
    uint16_t port = 0;
    std::mutex mutex;
    std::vector<PartyEntry> partyBoard;  // in order of registration
    // The world name is part of the key in this map and the ones below, so equal ids on two worlds
    // keep separate records.
    std::map<std::pair<std::string, uint32_t>, Json::Value> accountData;
    std::map<std::tuple<std::string, uint32_t, uint32_t>, Json::Value> characterData;
    std::map<std::pair<std::string, uint32_t>, Emblem> emblems;
    std::map<std::tuple<std::string, uint32_t, uint32_t, int32_t>, Json::Value> storeRecords;
    int32_t microblogPosts = 0;

    // An id of 0 is refused before the token check is called. Handlers behind this check can
    // therefore rely on AID being a nonzero account whose token was accepted.
    bool Authorised(const httplib::Request& request) const {
        const uint32_t accountId = IdField(request, "AID");
        return accountId != 0 && tokenCheck(accountId, Field(request, "AuthToken"));
    }

    // Registers a JSON service. The path and key are captured as bare pointers, so they must
    // outlive the server, as string literals do. The refused key has to be the member in which the
    // handler itself reports its code, or the client would look for the refusal in the wrong
    // place.
    void Route(const char* path, Json::Value (State::*handler)(const httplib::Request&),
               const char* refusedKey) {
        server.Post(path, [this, path, handler, refusedKey](const httplib::Request& request,
                                                            httplib::Response& response) {
            // The check comes before the lock, so a slow token check does not hold up other
            // requests; it may run on several threads at once.
            if (!Authorised(request)) {
                log(std::string("web: ") + path + " refused: no valid account token");
                response.set_content(JsonText(Answer(refusedKey, kAnswerRefused)), "application/json");
                return;
            }
            // Held for the whole handler, including the writing of its JSON. Handlers must not
            // lock the mutex again, because std::mutex is not recursive.
            std::lock_guard<std::mutex> lock(mutex);
            response.set_content(JsonText((this->*handler)(request)), "application/json");
        });
    }

    // ---- The party board ----
    PartyEntry* FindEntry(const std::string& world, uint32_t accountId) {
        // The returned pointer leads into the vector, so it holds only until an entry is added or
        // erased, and only under the mutex.
        for (PartyEntry& entry : partyBoard) {
            if (entry.world == world && entry.accountId == accountId) return &entry;
        }
        return nullptr;
    }

    // Registers the account's entry or overwrites the one it has. An overwritten entry keeps its
    // place on the board; a new one goes to the end.
    Json::Value AddParty(const httplib::Request& request) {
        PartyEntry entry;
        entry.world = Field(request, "WorldName");
        entry.accountId = IdField(request, "AID");
        entry.characterId = IdField(request, "GID");
        entry.charName = Field(request, "CharName");
        entry.minLevel = IntField(request, "MinLV", 1);
        entry.maxLevel = IntField(request, "MaxLV", 999);
        for (int role = 0; role < kRoleCount; ++role)
            entry.roles[role] = Field(request, kRoleKeys[role]) == "1";
        entry.type = IntField(request, "Type", 0);
        entry.memo = Field(request, "Memo");
        if (PartyEntry* known = FindEntry(entry.world, entry.accountId)) {
            *known = entry;
        } else {
            partyBoard.push_back(entry);
        }
        log("web: party board entry of account " + std::to_string(entry.accountId) + " (" + entry.charName +
            ")");
        return Answer("Result", kAnswerDone);
    }

    // Serves both the full list and the search; only the search applies the filter fields.
    Json::Value PartyPage(const httplib::Request& request, bool search) {
        const std::string world = Field(request, "WorldName");
        // Pointers avoid copying the entries; they stay valid because the board is not changed
        // while the mutex is held.
        std::vector<const PartyEntry*> found;
        for (const PartyEntry& entry : partyBoard) {
            if (entry.world == world && (!search || MatchesFilter(entry, request))) found.push_back(&entry);
        }
        // Rounds up: 23 entries at 10 a page give (23 + 9) / 10 = 3 pages. An empty result still
        // counts as one page, which also keeps the clamp's upper bound from falling below its
        // lower one.
        const int32_t pageCount = std::max<int32_t>(
            1, static_cast<int32_t>((found.size() + kPartyBoardPageRows - 1) / kPartyBoardPageRows));
        // A page past either end becomes the nearest real one. With 23 entries, page 5 becomes
        // page 3, which starts at index 20 and holds three rows.
        const int32_t page = std::clamp(IntField(request, "page", 1), 1, pageCount);
        Json::Value answer = Answer("Type", kAnswerDone);
        answer["totalPage"] = pageCount;
        Json::Value rows(Json::arrayValue);
        const size_t first = static_cast<size_t>(page - 1) * kPartyBoardPageRows;
        for (size_t i = first; i < found.size() && i < first + kPartyBoardPageRows; ++i)
            rows.append(found[i]->ToJson());
        answer["data"] = rows;
        return answer;
    }

    Json::Value ListParties(const httplib::Request& request) { return PartyPage(request, false); }
    Json::Value SearchParties(const httplib::Request& request) { return PartyPage(request, true); }

    // Having no entry is not an error here: the code is still "done" and "data" is null.
    Json::Value OwnParty(const httplib::Request& request) {
        Json::Value answer = Answer("Type", kAnswerDone);
        const PartyEntry* const entry = FindEntry(Field(request, "WorldName"), IdField(request, "AID"));
        answer["data"] = entry != nullptr ? entry->ToJson() : Json::Value();
        return answer;
    }

    // Only the owner may take an entry off the board.
    Json::Value DeleteParty(const httplib::Request& request) {
        const uint32_t accountId = IdField(request, "AID");
        const std::string world = Field(request, "WorldName");
        // The sender's account is already proven by its token, so matching MasterAID against it
        // limits removal to the sender's own entry.
        if (IdField(request, "MasterAID") != accountId || FindEntry(world, accountId) == nullptr)
            return Answer("Result", kAnswerRefused);
        std::erase_if(partyBoard, [&](const PartyEntry& entry) {
            return entry.world == world && entry.accountId == accountId;
        });
        log("web: party board entry of account " + std::to_string(accountId) + " removed");
        return Answer("Result", kAnswerDone);
    }

    // The owner hands the entry to another character.
    Json::Value ChangePartyMaster(const httplib::Request& request) {
        const std::string world = Field(request, "WorldName");
        PartyEntry* const entry = FindEntry(world, IdField(request, "AID"));
        const uint32_t toAccountId = IdField(request, "To_AID");
        // An account that already has an entry on this world cannot receive another, which keeps
        // world and account id unique on the board.
        if (entry == nullptr || toAccountId == 0 || FindEntry(world, toAccountId) != nullptr)
            return Answer("Result", kAnswerRefused);
        // Only the owner's fields change; levels, roles, type and memo stay. The entry is edited
        // in place, so it also keeps its position.
        entry->accountId = toAccountId;
        entry->characterId = IdField(request, "To_GID");
        entry->charName = Field(request, "To_CharName");
        return Answer("Result", kAnswerDone);
    }

    // ---- Stored records ----
    template <typename Key>
    static Json::Value LoadRecord(const std::map<Key, Json::Value>& records, const Key& key) {
        // Uses find, not the index operator, so that a load never creates an empty record.
        const auto found = records.find(key);
        if (found == records.end()) return Answer("Type", kAnswerNothingStored);
        Json::Value answer = Answer("Type", kAnswerDone);
        answer["data"] = found->second;
        return answer;
    }

    // Merges the members of the form's "data" object into the record (the
    // client sends only what changed); `replace` stores it whole instead.
    template <typename Key>
    static Json::Value SaveRecord(std::map<Key, Json::Value>& records, const Key& key,
                                  const httplib::Request& request, bool replace) {
        // The form's "data" field is JSON text that itself holds a "data" object. It is checked
        // before the map is touched, so a refused save leaves the old record as it was and creates
        // none.
        Json::Value body;
        if (!ParseObject(Field(request, "data"), body) || !body["data"].isObject())
            return Answer("Type", kAnswerRefused);
        Json::Value& record = records[key];
        if (replace || !record.isObject()) record = Json::Value(Json::objectValue);
        // The merge goes one level deep. With {"a":1,"b":2} stored, sending {"b":3} gives
        // {"a":1,"b":3}, or just {"b":3} with `replace`. A nested object that is sent replaces the
        // stored one entirely.
        for (const std::string& name : body["data"].getMemberNames()) record[name] = body["data"][name];
        return Answer("Type", kAnswerDone);
    }

    std::pair<std::string, uint32_t> AccountKey(const httplib::Request& request) const {
        return {Field(request, "WorldName"), IdField(request, "AID")};
    }
    std::tuple<std::string, uint32_t, uint32_t> CharacterKey(const httplib::Request& request) const {
        return {Field(request, "WorldName"), IdField(request, "AID"), IdField(request, "GID")};
    }
    // Type is part of the key, so one character can keep a separate record for each type; a
    // missing type counts as 0.
    std::tuple<std::string, uint32_t, uint32_t, int32_t> StoreKey(const httplib::Request& request) const {
        return {Field(request, "WorldName"), IdField(request, "AID"), IdField(request, "GID"),
                IntField(request, "Type", 0)};
    }

    Json::Value LoadAccountData(const httplib::Request& request) {
        return LoadRecord(accountData, AccountKey(request));
    }
    // The one save that merges: members the client leaves out keep their stored values.
    Json::Value SaveAccountData(const httplib::Request& request) {
        return SaveRecord(accountData, AccountKey(request), request, false);
    }
    Json::Value LoadCharacterData(const httplib::Request& request) {
        return LoadRecord(characterData, CharacterKey(request));
    }
    // Stores the sent object whole, so a member missing from it is dropped from the record.
    Json::Value SaveCharacterData(const httplib::Request& request) {
        return SaveRecord(characterData, CharacterKey(request), request, true);
    }
    Json::Value LoadStore(const httplib::Request& request) {
        return LoadRecord(storeRecords, StoreKey(request));
    }
    Json::Value SaveStore(const httplib::Request& request) {
        return SaveRecord(storeRecords, StoreKey(request), request, true);
    }

    // ---- Guild emblems ----
    // A new emblem of a guild: a BMP or GIF image of at most kMaxEmblemBytes;
    // the answer names its version.
    Json::Value UploadEmblem(const httplib::Request& request) {
        const uint32_t guildId = IdField(request, "GDID");
        const std::string type = Field(request, "ImgType");
        const std::string image = Field(request, "Img");
        // All checks come before the map lookup below, which would otherwise create an entry for a
        // refused upload. An image of exactly kMaxEmblemBytes is still accepted.
        if (guildId == 0 || (type != "BMP" && type != "GIF") || image.empty() ||
            image.size() > kMaxEmblemBytes)
            return Answer("Type", 2);
        Emblem& emblem = emblems[{Field(request, "WorldName"), guildId}];
        emblem.bytes = image;
        // Raised on each stored upload, even of the same picture, so a client can tell from the
        // number that the emblem was set anew.
        ++emblem.version;
        log("web: emblem of guild " + std::to_string(guildId) + ", version " +
            std::to_string(emblem.version));
        Json::Value answer = Answer("Type", kAnswerDone);
        answer["version"] = emblem.version;
        return answer;
    }

    // ---- Microblog posts ----
    // A screenshot with its text, as the sharing window posts it; the demo
    // keeps the count and logs what came.
    Json::Value PostToMicroblog(const httplib::Request& request) {
        const std::string image = Field(request, "image");
        const std::string tweet = Field(request, "tweet");
        // A post without a picture, or without the form's submit marker, is turned down before it
        // is counted.
        if (image.empty() || Field(request, "submit") != "submit") return Answer("Result", 2);
        ++microblogPosts;
        log("web: microblog post of account " + std::to_string(IdField(request, "AID")) + ": " +
            std::to_string(image.size()) + " picture bytes, " + std::to_string(tweet.size()) + " text bytes");
        return Answer("Result", kAnswerDone);
    }

    // Answers with the raw image, so it cannot go through Route. It repeats the token check and
    // the locking itself and reports failure by HTTP status instead of a JSON code.
    void DownloadEmblem(const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request)) {
            response.status = 403;
            return;
        }
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = emblems.find({Field(request, "WorldName"), IdField(request, "GDID")});
        if (found == emblems.end()) {
            response.status = 404;
            return;
        }
        // The response takes its own copy of the bytes, so a later upload cannot change them while
        // they are being sent.
        response.set_content(found->second.bytes, "application/octet-stream");
    }
};

DemoWebService::DemoWebService(TokenCheck tokenCheck, Log log) : m_state(std::make_unique<State>()) {
    m_state->tokenCheck = std::move(tokenCheck);
    m_state->log = std::move(log);
    // The lambdas hold references to the State, which stays at one address on the heap until the
    // service is destroyed.
    State& state = *m_state;
    // httplib turns away a larger body itself, before a handler sees it.
    state.server.set_payload_max_length(kMaxRequestBytes);
    state.Route("/party/add", &State::AddParty, "Result");
    state.Route("/party/list", &State::ListParties, "Type");
    state.Route("/party/search", &State::SearchParties, "Type");
    state.Route("/party/get", &State::OwnParty, "Type");
    state.Route("/party/del", &State::DeleteParty, "Result");
    state.Route("/party/change", &State::ChangePartyMaster, "Result");
    state.Route("/accountdata/load", &State::LoadAccountData, "Type");
    state.Route("/accountdata/save", &State::SaveAccountData, "Type");
    state.Route("/charconfig/load", &State::LoadCharacterData, "Type");
    state.Route("/charconfig/save", &State::SaveCharacterData, "Type");
    state.Route("/MerchantStore/load", &State::LoadStore, "Type");
    state.Route("/MerchantStore/save", &State::SaveStore, "Type");
    state.Route("/emblem/upload", &State::UploadEmblem, "Type");
    state.Route("/sns/upload", &State::PostToMicroblog, "Result");
    // The page is constant text, so this route asks for no account token and takes no lock.
    state.server.Get(kNewsPagePath, [&state](const httplib::Request& /*request*/, httplib::Response& response) {
        state.log(std::string("web: page ") + kNewsPagePath + " served");
        response.set_content(kNewsPage, "text/html; charset=utf-8");
    });
    state.server.Post("/emblem/download",
                      [&state](const httplib::Request& request, httplib::Response& response) {
                          state.DownloadEmblem(request, response);
                      });
}

// The thread is joinable only after a successful Start. It must be stopped and joined before the
// State goes, since it runs on the server inside, and destroying a joinable std::thread ends the
// program.
DemoWebService::~DemoWebService() {
    if (m_state->thread.joinable()) {
        m_state->server.stop();
        m_state->thread.join();
    }
}

bool DemoWebService::Start(uint16_t port, std::string& error) {
    if (m_state->thread.joinable()) {
        error = "the web service runs already";
        return false;
    }
    // Binding happens on the caller's thread, so a port already in use is reported through the
    // return value. For port 0 the system picks a free port and the call returns its number; both
    // branches give -1 on failure.
    const int bound = port == 0 ? m_state->server.bind_to_any_port("127.0.0.1")
                                : (m_state->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        error = "cannot listen on 127.0.0.1 port " + std::to_string(port) + " for the web service";
        return false;
    }
    m_state->port = static_cast<uint16_t>(bound);
    // Start waits until the accept loop reports that it runs. Without that, a destructor called
    // straight afterwards could find the server not yet running; stop would then do nothing and
    // the join would wait forever.
    m_state->thread = std::thread([this] { m_state->server.listen_after_bind(); });
    while (!m_state->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

uint16_t DemoWebService::Port() const { return m_state->port; }

}  // namespace demo_server
