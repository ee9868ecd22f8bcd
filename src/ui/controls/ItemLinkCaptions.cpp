/*
 * Copies a text piece by piece, putting a bracketed, width-limited item name in place of each
 * readable item link and recording where it went.
 */
#include "ui/controls/ItemLinkCaptions.h"

#include "ui/CTagMgr.h"
#include "ui/UIWindow.h"

std::string ShowItemLinksAsCaptions(UIWindow& window, std::string_view text, std::vector<ItemLinkCaption>& captions) {
    std::string shown;
    size_t copied = 0;
    std::string_view rest = text;
    std::string body;
    size_t position = 0;
    while (CTagMgr::NextItemLink(rest, body, position, text)) {
        ITEM_RECORD item;
        if (body.empty() || !CTagMgr::ReadItemLinkBody(body, item)) continue;
        shown.append(text.substr(copied, position - copied));
        ItemLinkCaption caption;
        caption.position = shown.size();
        caption.caption = "<" + window.EllipsizeString(item.GetDisplayName().c_str(), window.m_width / 2) + ">";
        caption.item = item;
        shown += caption.caption;
        captions.push_back(std::move(caption));
        // `rest` holds what follows the link, so this is the offset just past it. An unreadable
        // link leaves `copied` alone and goes out with the next plain stretch.
        copied = text.size() - rest.size();
    }
    shown.append(text.substr(copied));
    return shown;
}
