#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "data/ItemRecord.h"
#include "ui/controls/UIEditCtrl.h"

class UIItemTagButton;

// One item inserted into an input: its button over the shown name, the item
// id in base 62, the full display name, the item-link body and the tag's
// place among the tags of the text at the last reordering.
struct ItemTag {
    UIItemTagButton* button = nullptr;  // a child of the host; null when no host took it
    std::string itemKey;
    std::string itemName;
    std::string linkBody;
    int32_t order = 0;
};

// Keeps up to three item links in one input field. The input shows each
// item as "<name>" (the name cut to half the input's width) with an
// item-tag button lying over it; the text to send carries
// "<ITEML>body</ITEML>" in place of each shown name.
//
// The host input drives it: on the first inserted item it makes one, asks
// CanAddTag, takes AppendTagText as its text and calls AddItemTag; on every
// draw it hands over its text (SetSourceText) and calls BuildDisplayText,
// which checks that every name is still there and bracketed, deletes a name
// whose bracket was just erased as a whole, keeps the caret out of the
// names, places the buttons and builds the send text. When no tag is left
// (m_lastTagCount 0) the host deletes the control. The control is never
// shown; its window part only measures and cuts text.
class UIItemTagCtrl : public UIEditCtrl {
public:
    static constexpr size_t kMaxTags = 3;
    static constexpr int32_t kTagFontHeight = 12;
    // Input fields the tags live in.
    static constexpr int32_t kWhisperInputId = 475;
    static constexpr int32_t kMailBodyId = 476;
    static constexpr int32_t kNpcTextInputId = 477;
    static constexpr int32_t kChatInputId = 478;
    static constexpr int32_t kChatRoomInputId = 479;
    // A button placed at this x (or at (1000, 1000)) is out of view.
    static constexpr int32_t kHiddenPosition = 1000;
    // The hide flag PlaceTagButton gets for a tag whose start is scrolled away.
    static constexpr int32_t kHideFlag = 1000;

    UIItemTagCtrl();
    ~UIItemTagCtrl() override;

    // ---- New virtual operations ----
    // Whether one more tag with this display name fits the host input of
    // `hostWidth` pixels; sets m_layoutWidth and m_sourceText on the way.
    virtual bool CanAddTag(const std::string& itemName, int32_t hostWidth);
    // Gives the button to the window that holds the host's tag buttons.
    virtual void AttachTagButton(UIItemTagButton* button);
    // Takes the button from that window and deletes it.
    virtual void DetachTagButton(UIItemTagButton* button);
    // Moves the button over its name; `before` is the text in front of the
    // name as far as it is in view, `hideFlag` kHideFlag when the name's start
    // is scrolled out of view.
    virtual void PlaceTagButton(UIItemTagButton* button, const std::string& before, int32_t hideFlag);

    // ---- Operations of the host ----
    void SetSourceText(const char* text, int32_t width);
    // Appends the tag text of the name to m_sourceText and answers a copy.
    std::string AppendTagText(const std::string& displayName);
    // Makes the item's button and link body and appends the tag.
    // `colour` is the caption colour, 0x00BBGGRR.
    void AddItemTag(const ITEM_RECORD& item, uint32_t colour);
    // Builds m_sendText from m_sourceText and lays out the tags.
    void BuildDisplayText();
    // Detaches every tag's button and forgets every tag.
    void ClearTags();

    // "<" + the name cut to half of m_layoutWidth + ">".
    std::string TagText(const std::string& itemName);

    uint32_t m_lastTagCount = 0;
    std::list<ItemTag> m_tags;
    std::string m_sourceText;
    std::string m_sendText;
    int32_t m_layoutWidth = 0;

protected:
    // True while the host input has the keyboard focus, so that the
    // language object holds the host's text: only then does the control
    // read the caret and write the language object.
    virtual bool IsHostFocused() const;

    // The name cut to half of m_layoutWidth with "...".
    std::string CutName(const std::string& itemName);
    // The pixel width of a text in font 0, height 12.
    int32_t TagTextWidth(const std::string& text);
    // The CanAddTag rule of the hosts: at most kMaxTags tags, and the input
    // text with the new tag text (kept in m_sourceText) within the input's
    // maximum length.
    bool FitsInput(UIEditCtrl& input, const std::string& itemName, int32_t hostWidth);
    // True when `button` is a direct child of `holder`. Neither pointer is
    // followed unless `holder` is not null.
    static bool HoldsButton(const UIWindow* holder, const UIItemTagButton* button);
    // Removes and deletes the button when it lies in `holder`'s tree; a
    // button found nowhere there is left alone (it may belong to a window
    // that has deleted it already).
    static void DeleteButtonIn(UIWindow* holder, UIItemTagButton* button);
    // The focused edit control; null when none has the focus.
    static UIEditCtrl* FocusedEdit();

private:
    using TagIterator = std::list<ItemTag>::iterator;

    // One walk over the tags; false when a tag was removed on the way (the
    // text may have changed, so the caller walks again).
    bool BuildDisplayPass();
    // Orders the tags as their names appear in brackets in the text; tags
    // whose names are found in no bracket are dropped.
    void ReorderTags();
    // True when the tag was removed: its name is gone, or one of its
    // brackets was just erased at the caret (the whole name goes then).
    bool CheckTag(TagIterator tag);
    void RemoveTag(TagIterator tag);
    // The host text without the broken name and its remaining bracket,
    // loaded into the language object.
    void DeleteBrokenName(size_t start, size_t end);
    // The text in front of the name that the button is placed by, and the
    // hide flag, for a name that starts at byte shown.size().
    void PlaceTag(UIItemTagButton* button, const std::string& shown, const std::string& before);
    // A caret inside the tag text at `start` jumps to its nearer end.
    void KeepCaretOutOfTag(int32_t start, int32_t nameLength);
    // The language object's caret; false when the control may not read it.
    bool ReadCaret(int32_t& caret) const;
};
