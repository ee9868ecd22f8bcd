/*
 * Holds the constant tables of chat commands, window shortcuts and emotion shortcuts, and lowers
 * and compares chat text. Tables of the same count belong together by index, so a row added to or
 * moved in one needs the same change in its partner. LowerChatText and CompareLoweredChatTexts
 * both read through LoweredByteReader, so a stored lowered text and a direct comparison follow one
 * rule.
 */
#include "app/ChatCommandTable.h"

// The count must match the included rows: surplus rows do not compile, and missing ones are left
// zero-initialised.
const ChatCommandRow kChatCommandRows[kChatCommandRowCount] = {
#include "app/ChatCommandTable.inc"
};

const CHAT_COMMAND_ENTRY kCommandListCommands[kCommandListCommandCount] = {
    {"/taekwon", 149},  {"/hi", 148},   {"/blacksmith", 143}, {"/alchemist", 144}, {"/help", 13},
    {"/sit", 21},       {"/stand", 20}, {"/q", 23},           {"/leave", 26},      {"/where", 9},
    {"/memo", 42},      {"/chat", 22},  {"/savechat", 50},    {"/doridori", 107},  {"/bangbang", 109},
    {"/bingbing", 108}, {"/ex", 14},    {"/inall", 16},       {"/exall", 15},      {"/pvpinfo", 139},
};

// The Portuguese titles are bytes of the Western code page 1252; the question
// marks are part of the stored titles.
const CommandListWindowRow kCommandListWindows[kCommandListWindowCount] = {
    {"Sala de Chat", "Chat", 'C'},        {"Atributos", "Status", 'A'},
    {"Detalhes", "DetailLevel", 'D'},     {"Configura\xE7\xE3o", "Option", 'O'},
    {"Invent?io", "Items", 'E'},          {"Carrinho", "Merchant", 'W'},
    {"Habilidades", "Skill", 'S'},        {"Equipamentos", "Equipment", 'Q'},
    {"Inf. B?icas", "BasicInfo", 'V'},    {"Cl?", "Guild", 'G'},
    {"Conf. Grupo", "PartySetting", 'P'}, {"Conf. Contatos", "FriendOption", 'I'},
    {"Grupo", "Messenger", 'Z'},          {"Contatos", "WhisperList", 'H'},
    {"Atalhos", "Emotion", 'M'},          {"Lista Emoticons", "EmotionList", 'L'},
    {"Bicho de Est.", "PetInfo", 'J'},
};

// Label n belongs to window row n, and its letter repeats that row's key: row 0 has 'C' and "Alt +
// C".
const char* const kCommandListShortcutLabels[kCommandListWindowCount] = {
    "Alt + C", "Alt + A", "Alt + D", "Alt + O", "Alt + E", "Alt + W", "Alt + S", "Alt + Q", "Alt + V",
    "Alt + G", "Alt + P", "Alt + I", "Alt + Z", "Alt + H", "Alt + M", "Alt + L", "Alt + J",
};

// The ids skip 548, so they cannot be worked out from the first id and the slot.
const int32_t kEmotionShortcutMessageIds[kEmotionShortcutCount] = {544, 545, 546, 547, 549,
                                                                   550, 551, 552, 553, 554};

const char* const kEmotionShortcutLegacyTexts[kEmotionShortcutCount] = {
    "/!", "/?", "/기쁨", "/하트", "/땀", "/아하", "/짜증", "/화", "/돈", "/...",
};

namespace {

// Steps through a text, giving its bytes as lowered by the command rule.
class LoweredByteReader {
public:
    explicit LoweredByteReader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_position >= m_text.size(); }

    // Must not be called once AtEnd is true, as the position is not tested here.
    unsigned char Next() {
        const auto byte = static_cast<unsigned char>(m_text[m_position++]);
        // The byte after a lead byte passes unchanged, even if it looks like a capital: 0xB0 0x41
        // stays as it is, where lowering 0x41 would make another character.
        if (m_keepNext) {
            m_keepNext = false;
            return byte;
        }
        if (byte >= 0x80) {
            m_keepNext = true;
            return byte;
        }
        if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte - 'A' + 'a');
        return byte;
    }

private:
    std::string_view m_text;
    size_t m_position = 0;
    bool m_keepNext = false;
};

}  // namespace

std::string LowerChatText(std::string_view text) {
    std::string lowered;
    lowered.reserve(text.size());
    LoweredByteReader reader(text);
    while (!reader.AtEnd()) lowered.push_back(static_cast<char>(reader.Next()));
    return lowered;
}

int CompareLoweredChatTexts(std::string_view left, std::string_view right) {
    LoweredByteReader leftReader(left);
    LoweredByteReader rightReader(right);
    while (!leftReader.AtEnd() && !rightReader.AtEnd()) {
        const unsigned char leftByte = leftReader.Next();
        const unsigned char rightByte = rightReader.Next();
        // Compared as unsigned bytes, so bytes from 0x80 up sort after ASCII.
        if (leftByte != rightByte) return leftByte < rightByte ? -1 : 1;
    }
    if (leftReader.AtEnd() && rightReader.AtEnd()) return 0;
    // A text that is the beginning of the other sorts first: "/ex" comes before "/exall".
    return leftReader.AtEnd() ? -1 : 1;
}
