#pragma once

// Ids of the windows that code outside their own class asks the window
// manager for.

#include <cstdint>

inline constexpr int32_t kExchangeWnd = 31;
inline constexpr int32_t kGuildTabWnd = 59;
inline constexpr int32_t kMacroDetectorWnd = 285;
inline constexpr int32_t kMacroReporterWnd = 286;
inline constexpr int32_t kMemorialDunWnd = 137;
inline constexpr int32_t kMenuIconWnd = 307;
inline constexpr int32_t kMiniMapWnd = 273;
inline constexpr int32_t kPartyBookingWnd = 164;

// Ids 53 and 207 are one party-settings window kept in one slot.
inline constexpr int32_t kPartySettingWnd = 53;
inline constexpr int32_t kPartySettingWnd2 = 207;
inline constexpr int32_t kRefiningWnd = 295;
inline constexpr int32_t kShopTitleWnd = 189;
inline constexpr int32_t kShortcutWnd = 36;
