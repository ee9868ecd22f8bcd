#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/UIFrameWnd.h"

// The banner part of the cash shop window: the banner list, pairs of texts.
// Stand-in: the feature windows draw the banners.
class UICashShopWnd_Banner {
public:
    std::vector<std::pair<std::string, std::string>> m_bannerList;
};

// The cash shop window (window id 318). Stand-in: the feature windows build
// the window; it only holds its banner part.
class UICashShopWnd : public UIFrameWnd {
public:
    UICashShopWnd_Banner m_banner;
};
