// The chat command parser: turns a typed chat line into a command kind, up
// to three argument texts and the offset of the chat text the line carries.

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ChatCommandTable.h"
#include "framework/CSoundMgr.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kPlainChat = 0;
constexpr int32_t kUnknownCommand = 3;
constexpr int32_t kNoChatText = -1;
// The longest word the split keeps; longer words are cut.
constexpr size_t kMaxWordLength = 1023;
// The game mode message that asks the server to raise a status.
constexpr int kMsgRaiseStatus = 30;

bool IsAsciiSpace(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// Splits a chat line into words at runs of ASCII white space. The first "//"
// ends the split and drops the word it interrupts.
std::vector<std::string> SplitChatWords(std::string_view line) {
    bool cutByComment = false;
    const size_t comment = line.find("//");
    if (comment != std::string_view::npos) {
        cutByComment = comment > 0 && !IsAsciiSpace(static_cast<unsigned char>(line[comment - 1]));
        line = line.substr(0, comment);
    }
    std::vector<std::string> words;
    size_t position = 0;
    while (position < line.size()) {
        while (position < line.size() && IsAsciiSpace(static_cast<unsigned char>(line[position]))) ++position;
        const size_t start = position;
        while (position < line.size() && !IsAsciiSpace(static_cast<unsigned char>(line[position])))
            ++position;
        if (position > start)
            words.emplace_back(line.substr(start, std::min(position - start, kMaxWordLength)));
    }
    if (cutByComment && !words.empty()) words.pop_back();
    return words;
}

// The parser's view of one line: the line as typed and its words, the first
// of them lower-cased.
struct ChatLine {
    const char* text;
    const std::vector<std::string>& words;

    size_t Count() const { return words.size(); }
    const std::string& Command() const { return words[0]; }

    // Whether the command word is one of the spellings (lower-cased by the command rule).
    bool Is(std::initializer_list<const char*> spellings) const {
        for (const char* spelling : spellings) {
            if (CompareLoweredChatTexts(Command(), spelling) == 0) return true;
        }
        return false;
    }
    bool IsMessage(int32_t messageId) const {
        return CompareLoweredChatTexts(Command(), MsgStr(messageId)) == 0;
    }

    // The line behind the command word and the one byte after it.
    std::string TextAfterCommand() const {
        const size_t length = std::strlen(text);
        const size_t start = Command().size() + 1;
        return start < length ? std::string(text + start) : std::string();
    }
    // Words `first` to the last, each followed by one blank.
    std::string WordsWithTrailingBlanks(size_t first) const {
        std::string joined;
        for (size_t i = first; i < words.size(); ++i) joined += words[i] + " ";
        return joined;
    }
    // Words `first` to the last, joined by single blanks.
    std::string WordsJoined(size_t first) const {
        std::string joined;
        for (size_t i = first; i < words.size(); ++i) {
            if (i > first) joined += " ";
            joined += words[i];
        }
        return joined;
    }
};

// The offset of the first byte behind the command word that is not a blank.
int32_t ChatTextOffset(const ChatLine& line) {
    size_t offset = line.Command().size();
    while (line.text[offset] == ' ') ++offset;
    return static_cast<int32_t>(offset);
}

// The integer value of the leading sign and digits of a text; 0 when it does
// not start with a number. Values beyond the 32-bit range are clamped.
int32_t LeadingInteger(const std::string& text) {
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The status number that a status-raise command asks for; 0 for other words.
int32_t RaisedStatus(const ChatLine& line) {
    static constexpr const char* kCommands[] = {"/str+", "/agi+", "/vit+", "/int+", "/dex+", "/luk+"};
    constexpr int32_t kFirstStatus = 13;
    for (int32_t i = 0; i < 6; ++i) {
        if (line.Is({kCommands[i]})) return kFirstStatus + i;
    }
    return 0;
}

struct FixedKind {
    std::initializer_list<const char*> spellings;
    int32_t kind;
};

// The kind of the first command whose spellings hold the command word; 3 when none does.
template <size_t N>
int32_t MatchFixedKind(const ChatLine& line, const FixedKind (&commands)[N]) {
    for (const FixedKind& command : commands) {
        if (line.Is(command.spellings)) return command.kind;
    }
    return kUnknownCommand;
}

// The commands whose chat text follows the command word.
const FixedKind kTextCarryingCommands[] = {
    {{"/b", "/ㅠ"}, 1},       {{"/lb", "/ㅣㅠ"}, 86},        {{"/nb", "/ㅜㅠ"}, 89}, {{"/nlb", "/ㅟㅠ"}, 90},
    {{"/bb", "/파란말"}, 99}, {{"/mb", "/지역파란말"}, 100}, {{"/kill"}, 4},
};

// The commands that take exactly one argument word.
const FixedKind kOneWordArgumentCommands[] = {
    {{"/거래", "/rjfo", "/교환", "/ryghks", "/deal", "/ㅇㄷ미"}, 24},
    {{"/길드", "/rlfem", "/guild"}, 54},
    {{"/해체", "/gocp", "/breakguild"}, 55},
    {{"/결성", "/ruftjd", "/organize"}, 25},
};

// Single words without arguments, by the step of the parser they belong to.
const FixedKind kDisplayCommands[] = {
    {{"/emblem", "/엠블렘", "/앰블렘", "/dpaqmffpa", "/doaqmffpa"}, 63},
    {{"/hide"}, 87},
    {{"/폰트", "/font"}, 91},
    {{"/mineffect"}, 226},
};
const FixedKind kServiceCommands[] = {
    {{"/cashshop"}, 215},
    {{"/goldpc"}, 216},
    {{"/roulette"}, 217},
    {{"/quake"}, 218},
    {{"/트윗", "/트위터", "/twitter"}, 219},
    {{"/매크로등록", "/macro_register", "/mr"}, 221},
    // The client's own: the rebirth menu.
    {{"/rebirth"}, 260},
};
const FixedKind kCooltimeAndDressCommands[] = {
    {{"/resetcooltime", "/rct"}, 227},
    {{"/call", "/호출"}, 228},
    {{"/환복", "/changedress", "/nocosplay"}, 236},
    {{"/노점보기", "/showshop"}, 247},
};
const FixedKind kAccountCommands[] = {
    {{"/계정한정", "/AccountLimitedTool"}, 249},
    {{"/모험가중개소", "/중개소", "/agency"}, 234},
};

void SendStatusRaise(int32_t status, int32_t amount) {
    CMode* gameMode = g_modeHost.GetGameMode();
    if (gameMode != nullptr) gameMode->SendMsg(kMsgRaiseStatus, status, amount, 0);
}

std::string CurrentVolumeText(int32_t kind) {
    constexpr int32_t kEffectVolumeCommand = 11;
    if (kind != kEffectVolumeCommand) return std::to_string(CSoundMgr::GetBgmVolume());
    const CSoundMgr* sound = CSoundMgr::GetInstance();
    return std::to_string(sound != nullptr ? sound->GetEffectVolume() : 0);
}

}  // namespace

int32_t CClientState::ParseChatCommand(const char* line, int32_t& kind, std::array<std::string, 3>& args) {
    if (line == nullptr) {
        kind = kUnknownCommand;
        return kNoChatText;
    }
    std::vector<std::string> words = SplitChatWords(line);
    if (words.empty()) {
        kind = kUnknownCommand;
        return kNoChatText;
    }
    words[0] = LowerChatText(words[0]);
    if (line[0] != '/') {
        kind = kPlainChat;
        return 0;
    }
    return ParseCommandWords(line, words, kind, args);
}

int32_t CClientState::ParseCommandWords(const char* text, const std::vector<std::string>& words,
                                        int32_t& kind, std::array<std::string, 3>& args) {
    const ChatLine line{text, words};
    const size_t n = line.Count();

    const int32_t textKind = MatchFixedKind(line, kTextCarryingCommands);
    if (textKind != kUnknownCommand) {
        kind = textKind;
        return ChatTextOffset(line);
    }
    if (line.Is({"/v", "/ㅍ", "/bv", "/ㅠㅍ"})) {
        kind = line.Is({"/v", "/ㅍ"}) ? 11 : 12;
        args[0] = n >= 2 ? words[1] : CurrentVolumeText(kind);
        return kNoChatText;
    }
    if (n >= 2 && line.Is({"/gc", "/guildchat", "/ex", "/차단", "/in", "/해제"})) {
        kind = line.Is({"/gc", "/guildchat"}) ? 56 : line.Is({"/ex", "/차단"}) ? 17 : 18;
        args[0] = line.TextAfterCommand();
        return kNoChatText;
    }
    if (line.Is({"/red"})) {
        kind = 19;
        args[0] = line.WordsWithTrailingBlanks(1);
        return kNoChatText;
    }
    const int32_t oneWordKind = MatchFixedKind(line, kOneWordArgumentCommands);
    if (n == 2 && oneWordKind != kUnknownCommand) {
        kind = oneWordKind;
        args[0] = words[1];
        return kNoChatText;
    }
    if (n >= 2 && line.Is({"/몬스터", "/아이템", "/item", "/monster"})) {
        kind = 47;
        args[0] = line.WordsJoined(1);
        return kNoChatText;
    }
    if (n >= 2 && line.Is({"/맵이동", "/mapmove", "/mm"})) {
        kind = 48;
        args[0] = words[1];
        args[1] = n == 4 ? words[2] : "0";
        args[2] = n == 4 ? words[3] : "0";
        return kNoChatText;
    }
    if (n == 2 && line.Is({"/제명", "/wpaud", "/expel", "/sm"})) {
        kind = line.Is({"/sm"}) ? 57 : 27;
        args[0] = words[1];
        return kNoChatText;
    }
    if (line.Is({"/resetstate", "/resetskill"})) {
        kind = line.Is({"/resetstate"}) ? 60 : 61;
        return kNoChatText;
    }
    if (n == 4 && line.Is({"/changemaptype", "/cmt"})) {
        kind = 62;
        for (size_t i = 0; i < 3; ++i) args[i] = words[i + 1];
        return kNoChatText;
    }
    int32_t displayKind = MatchFixedKind(line, kDisplayCommands);
    if (displayKind == kUnknownCommand && line.IsMessage(698)) displayKind = 226;
    if (displayKind != kUnknownCommand) {
        kind = displayKind;
        return kNoChatText;
    }
    if (n == 2 && line.Is({"/remove", "/summon"})) {
        kind = line.Is({"/remove"}) ? 92 : 95;
        args[0] = words[1];
        return kNoChatText;
    }
    if (line.Is({"/shift"})) {
        kind = 93;
        for (size_t i = 1; i < n && i <= 3; ++i) args[i - 1] = words[i];
        return kNoChatText;
    }
    if (n == 2 && line.Is({"/recall", "/check", "/rc"})) {
        kind = line.Is({"/recall"}) ? 94 : line.Is({"/check"}) ? 140 : 141;
        args[0] = words[1];
        return kNoChatText;
    }
    if (line.Is({"/요금"})) {
        kind = 98;
        return kNoChatText;
    }
    if (line.Is({"/이름표시", "/showname"})) {
        kind = 105;
        return 0;
    }
    const int32_t status = RaisedStatus(line);
    if (n >= 2 && status != 0) {
        kind = 134;
        SendStatusRaise(status, LeadingInteger(words[1]));
        return 0;
    }
    if (line.Is({"/hi"})) {
        kind = 148;
        if (n >= 2) {
            args[0] = words[1];
            g_windowMgr.SetChatSendText(line.WordsWithTrailingBlanks(1));
        }
        return kNoChatText;
    }
    if (line.Is({"/초대", "/cheo", "/invite", "/길드초대", "/rlfemcheo", "/guildinvite"})) {
        const bool party = line.Is({"/초대", "/cheo", "/invite"});
        kind = party ? 181 : 208;
        const char* blank = std::strchr(text, ' ');
        if (blank != nullptr)
            args[0] = blank + 1;
        else
            g_windowMgr.SetChatSendText(MsgStr(party ? 2532 : 2533));
        return kNoChatText;
    }
    if (n >= 2 && line.Is({"/web"})) {
        kind = 205;
        args[0] = words[1];
        return 0;
    }
    if (n >= 3 && line.Is({"/navi", "/navigation"})) {
        kind = 206;
        args[0] = words[1];
        args[1] = words[2];
        return kNoChatText;
    }
    if (n >= 4 && line.Is({"/navi2", "/navigation2"})) {
        kind = 207;
        for (size_t i = 0; i < 3; ++i) args[i] = words[i + 1];
        return kNoChatText;
    }
    if (line.Is({"/naviopen"})) {
        kind = 214;
        return kNoChatText;
    }
    if (n >= 2 && line.Is({"/cl", "/clanchat"})) {
        kind = 211;
        args[0] = line.TextAfterCommand();
        return kNoChatText;
    }
    if (line.IsMessage(2527)) {
        kind = 213;
        return kNoChatText;
    }
    const int32_t lateKind = MatchFixedKind(line, kServiceCommands);
    if (lateKind != kUnknownCommand) {
        kind = lateKind;
        return kNoChatText;
    }
    if (line.Is({"/매크로확인", "/macro_preview", "/mp"})) {
        kind = 222;
        if (n >= 2) args[0] = words[1];
        return kNoChatText;
    }
    if (line.Is({"/매크로신고", "/macro_detector", "/md"})) {
        kind = 223;
        return kNoChatText;
    }
    if (n >= 3 && line.Is({"/setcamera"})) {
        kind = 225;
        args[0] = words[1];
        args[1] = words[2];
        if (n == 4) args[2] = words[3];
        return kNoChatText;
    }
    const int32_t cooltimeKind = MatchFixedKind(line, kCooltimeAndDressCommands);
    if (cooltimeKind != kUnknownCommand) {
        kind = cooltimeKind;
        return kNoChatText;
    }
    if (line.Is({"/prison"})) {
        kind = 248;
        if (n >= 2) args[0] = words[1];
        return kNoChatText;
    }
    const int32_t accountKind = MatchFixedKind(line, kAccountCommands);
    if (accountKind != kUnknownCommand) {
        kind = accountKind;
        return kNoChatText;
    }
    if (line.Is({"/pinglog"})) {
        kind = kChatCommandPingLog;
        return kNoChatText;
    }
    kind = FindChatCommandKind(line.Command().c_str());
    return kNoChatText;
}
