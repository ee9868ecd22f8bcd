#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIStaticText;
class UITextViewer;

// The account-limited tool (window 340): a name search answered by the
// server with a number, then a time-limited item entry of that number
// registered (item number, start and end date and time) or deleted. The
// requests go straight to the server; answers and input errors are logged
// at the bottom. Packets from the server open and close the window and bring
// the answers as message 64.
class UIAccountLimitedToolWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 340;
    static constexpr int32_t kSearchId = 306;
    static constexpr int32_t kAddId = 546;
    static constexpr int32_t kDeleteId = 196;
    // Message 64 (reply kind, value): an answer of the server.
    static constexpr int32_t kMsgAnswer = 64;
    static constexpr int32_t kReplyFound = 0;
    static constexpr int32_t kReplyAdded = 1;
    static constexpr int32_t kReplyDeleted = 2;
    static constexpr int32_t kModeMsgClose = 319;
    static constexpr uint16_t kSearchRequest = 0x0B53;
    static constexpr uint16_t kAddRequest = 0x0B48;
    static constexpr uint16_t kDeleteRequest = 0x0B4A;
    static constexpr size_t kNameField = 50;
    static constexpr size_t kFieldCount = 10;
    // Field indexes: 0 the name, 1 the item number, 2-5 the start month,
    // day, hour and minute, 6-9 the end month, day, hour and minute.
    static constexpr size_t kNameIndex = 0;
    static constexpr size_t kItemIndex = 1;
    static constexpr size_t kStartIndex = 2;
    static constexpr size_t kEndIndex = 6;

    UIAccountLimitedToolWnd();
    ~UIAccountLimitedToolWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIEditCtrl* GetField(size_t index) const { return m_fields[index]; }
    UIStaticText* GetFoundNumber() const { return m_foundNumber; }
    UITextViewer* GetLog() const { return m_log; }
    UIBitmapButton* GetButton(int32_t id) const;

private:
    void MakeFields();
    void MakeButtons(int32_t w);
    // Open fields are framed and editable; locked ones neither.
    void SetFieldOpen(size_t index, bool open);
    void SetFieldsOpen(size_t first, size_t last, bool open);
    void SetButtonEnabled(UIBitmapButton* button, bool enabled);
    void Log(const std::string& text);
    void LogMessage(int32_t messageId);
    int32_t FieldNumber(size_t index) const;
    // Logs the error of the first date field from `first` that is empty or
    // out of range, selects it and answers false; true when all four pass.
    bool CheckDateFields(size_t first);
    // The entered month, day, hour and minute from `first` on, in the
    // current local year, as seconds since 1970 UTC.
    int32_t EnteredTime(size_t first) const;

    void Search();
    void Add();
    void Delete();
    void OnAnswer(int32_t kind, int32_t value);

    UIStaticText* m_foundNumber = nullptr;              // a child
    UITextViewer* m_log = nullptr;                      // a child
    std::array<UIEditCtrl*, kFieldCount> m_fields = {};  // children
    UIBitmapButton* m_searchButton = nullptr;           // a child
    UIBitmapButton* m_addButton = nullptr;              // a child
    UIBitmapButton* m_deleteButton = nullptr;           // a child
};
