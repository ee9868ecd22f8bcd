#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/ChatRoomInfo.h"
#include "ui/windows/chat/UIChatConversationWnd.h"

class UIMemberListBox;
class UIStaticText;

// The window of the chat room the player is in (window id 28): a title line
// with the room's kind, title and head count, the conversation, the member
// list with the room owner in its own colour, and an input line. It learns
// everything through messages: the packet handlers send the room
// description and the members, the window manager forwards the room's chat
// lines, and the replay player restores it from what GetSaveData wrote.
// What the player does goes to the game mode.
//
// The room password never reaches this window: the client keeps no copy of
// it, so neither the window's saved state nor its replay records hold one.
class UIChatRoomWnd : public UIChatConversationWnd {
public:
    static constexpr int32_t kWindowId = 28;

    // Window messages.
    static constexpr int32_t kMsgCommand = 6;
    static constexpr int32_t kMsgSetRoom = 34;
    static constexpr int32_t kMsgAddLine = 37;
    static constexpr int32_t kMsgClearMembers = 43;
    static constexpr int32_t kMsgAddMember = 44;
    static constexpr int32_t kMsgRemoveMember = 45;
    static constexpr int32_t kMsgSetRole = 46;
    static constexpr int32_t kMsgMenuChoice = 48;
    static constexpr int32_t kMsgMemberMenu = 49;
    static constexpr int32_t kMsgPlacement = 53;
    static constexpr int32_t kMsgRestore = 123;

    // Control ids: the send button (Enter) and both lists, the input line,
    // and a history line's speaker to whisper to.
    static constexpr int32_t kSendId = 169;
    static constexpr int32_t kInputId = 479;
    static constexpr int32_t kWhisperNameId = 332;

    // The member role of the room owner; every other role is an ordinary member.
    static constexpr int32_t kOwnerRole = 0;
    static constexpr uint32_t kOwnerColour = 0x808000;

    // The longest chat line the game mode is given, in bytes.
    static constexpr size_t kMaxSendLength = 255;
    // The longest speaker name, in bytes.
    static constexpr size_t kMaxNameLength = 24;
    // The longest restored title or member name, in bytes.
    static constexpr size_t kMaxRestoredText = 259;

    // Replay records of the saved state.
    static constexpr uint16_t kRecordBegin = 20500;
    static constexpr uint16_t kRecordEnd = 20501;
    static constexpr uint16_t kRecordPlacement = 20502;
    static constexpr uint16_t kRecordTitle = 20503;
    static constexpr uint16_t kRecordRoomType = 20505;
    static constexpr uint16_t kRecordUserCount = 20506;
    static constexpr uint16_t kRecordUserLimit = 20507;
    static constexpr uint16_t kRecordRoomId = 20508;
    static constexpr uint16_t kRecordOwner = 20510;
    static constexpr uint16_t kRecordMember = 20511;

    // Commands of the member popup menu.
    static constexpr int32_t kCommandKick = 0;
    static constexpr int32_t kCommandGiveOwner = 1;
    static constexpr int32_t kCommandChangeRoom = 2;
    static constexpr int32_t kCommandViewInfo = 3;
    static constexpr int32_t kCommandSaveLog = 11;
    static constexpr int32_t kCommandAddFriend = 21;

    UIChatRoomWnd();
    ~UIChatRoomWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // Writes the conversation to "Chat\<room title>.txt" (or the first free
    // numbered name) and says so in the chat window. Silent when the folder
    // cannot be made or the file cannot be written.
    void SaveChatLog();
    // The same under "Report\<own character name>.txt", ending in the key line.
    void SaveReport();

    // The name of the selected member-list row; empty when none is selected.
    std::string GetSelectedMember() const;

    ChatRoomInfo m_room;
    UIMemberListBox* m_memberList = nullptr;  // children, owned through the child list
    UIStaticText* m_titleLabel = nullptr;
    // Member names, in byte order, and their roles.
    std::map<std::string, int32_t> m_members;

private:
    void SendInputLine();
    // The line the input holds for sending: with its link tags when it has
    // links; cut to kMaxSendLength bytes of whole characters.
    std::string TakeLineToSend();
    void SendRoomLine(const std::string& line);
    void SendWhisper(const std::string& line, const std::string& member);
    void ResizeTo(int32_t width, int32_t height);
    void SetRoom(const ChatRoomInfo& room);
    void AddChatLine(const char* text, uint32_t colour);
    void SetMemberRole(const std::string& name, int32_t role);
    void ShowMemberList();
    void ShowMemberMenu();
    void BuildMemberMenu();
    void RunMenuCommand(int32_t command);
    void Restore(const uint8_t* data, size_t size);
};

// The speaker's name in a chat-room line ("(" name ")님이 입장 하였습니다.",
// the same with the leaving text, or name " :" text); empty when the line
// has none of these forms or the name would be longer than 24 bytes.
std::string FindChatRoomSpeaker(const std::string& text, int32_t serviceType, bool localLanguage);
