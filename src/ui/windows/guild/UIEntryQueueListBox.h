#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ui/controls/UIListBox.h"

// The list of queue titles in the application window. Each title is listed
// once: a second queue with a listed title gets no line of its own, and the
// line stands for the queue that brought the title first.
class UIEntryQueueListBox : public UIListBox {
public:
    // Sent to the parent when a line is released on: (own id, line index).
    static constexpr int32_t kMsgShowLine = 135;

    UIEntryQueueListBox();
    ~UIEntryQueueListBox() override;

    void OnLBtnUp(int32_t x, int32_t y) override;

    void AddQueueItem(const std::string& title, int32_t id);
    // The queue id of the line; -1 when the index names no line.
    int32_t GetItemQueueId(int32_t index) const;

private:
    std::map<std::string, int32_t> m_titleIds;
};
