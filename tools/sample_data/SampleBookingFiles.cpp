/*
 * Supplies two Lua scripts and a message table for the party booking and store search windows.
 * AddBookingFiles appends the scripts to the caller's list as ready text, while
 * BookingMessageTexts gives a view of the table; the two calls are independent and may come in
 * either order. The script functions mostly answer with several values at once, so the order
 * within a return line matters as much as the values.
 */
#include "sample_data/SampleBookingFiles.h"

#include <string>

namespace sample_data {

namespace {

// The regions and maps of the party bookings (the first region stands for
// any map in a search), their list colours, and the booking help.
constexpr const char* kPartyBookingScript = R"(
BookingRegions = { "Anywhere", "Meadow", "Grove" }
BookingMaps = {
  { "All maps" },
  { "Meadow", "Meadow east" },
  { "Grove", "Grove pond" },
}
function queryRegionInfo(region)
  return region, BookingRegions[region]
end
function queryMapInfo(region, map)
  local maps = BookingMaps[region]
  if maps == nil then return 0, 0, nil, 0, 0, 0 end
  return region, map, maps[map], 0, 0, 0
end
function GetPartyBookingHelp(topic)
  return "Register a booking with the level, the map and the jobs your party wants. Others find it with Find and whisper you."
end
)";

// The store search window's size and place on a 1024 x 768 screen.
constexpr const char* kWindowInfoScript = R"(
function GetWindowInfo(id)
  if id == 181 then return 450, 400, 287, 184 end
end
)";

// Job names lie in two runs: jobs 1 to 4 have the ids 1712 to 1715 (1711 + job), and jobs 5 to 63
// have 1629 to 1687 (1624 + job), so job 10 is 1634. The rows are in rising order of id with no id
// repeated. In 1769 only the number chosen is filled in; the limit of 6 is part of the wording.
constexpr MessageText kBookingTexts[] = {
    {1060, "Item"},
    {1102, "No offers found."},
    {1629, "Job 5"},
    {1630, "Job 6"},
    {1631, "Job 7"},
    {1632, "Job 8"},
    {1633, "Job 9"},
    {1634, "Job 10"},
    {1635, "Job 11"},
    {1636, "Job 12"},
    {1637, "Job 13"},
    {1638, "Job 14"},
    {1639, "Job 15"},
    {1640, "Job 16"},
    {1641, "Job 17"},
    {1642, "Job 18"},
    {1643, "Job 19"},
    {1644, "Job 20"},
    {1645, "Job 21"},
    {1646, "Job 22"},
    {1647, "Job 23"},
    {1648, "Job 24"},
    {1649, "Job 25"},
    {1650, "Job 26"},
    {1651, "Job 27"},
    {1652, "Job 28"},
    {1653, "Job 29"},
    {1654, "Job 30"},
    {1655, "Job 31"},
    {1656, "Job 32"},
    {1657, "Job 33"},
    {1658, "Job 34"},
    {1659, "Job 35"},
    {1660, "Job 36"},
    {1661, "Job 37"},
    {1662, "Job 38"},
    {1663, "Job 39"},
    {1664, "Job 40"},
    {1665, "Job 41"},
    {1666, "Job 42"},
    {1667, "Job 43"},
    {1668, "Job 44"},
    {1669, "Job 45"},
    {1670, "Job 46"},
    {1671, "Job 47"},
    {1672, "Job 48"},
    {1673, "Job 49"},
    {1674, "Job 50"},
    {1675, "Job 51"},
    {1676, "Job 52"},
    {1677, "Job 53"},
    {1678, "Job 54"},
    {1679, "Job 55"},
    {1680, "Job 56"},
    {1681, "Job 57"},
    {1682, "Job 58"},
    {1683, "Job 59"},
    {1684, "Job 60"},
    {1685, "Job 61"},
    {1686, "Job 62"},
    {1687, "Job 63"},
    {1688, "Party Booking"},
    {1689, "Find a Party"},
    {1694, "Alarm"},
    {1697, "Time"},
    {1698, "Map"},
    {1712, "Job 1"},
    {1713, "Job 2"},
    {1714, "Job 3"},
    {1715, "Job 4"},
    {1716, "Party Booking Help"},
    {1753, "A new party booking matches your search."},
    {1754, "Booked"},
    {1755, "Beginners"},
    {1756, "First jobs"},
    {1757, "Second jobs"},
    {1758, "Second jobs B"},
    {1759, "Transcended"},
    {1760, "Transcended B"},
    {1761, "Third jobs"},
    {1762, "Third jobs B"},
    {1763, "Register"},
    {1764, "Offer a party booking"},
    {1765, "Searching:"},
    {1766, "All jobs"},
    {1768, "Choose at least one job."},
    {1769, "%d jobs chosen: at most 6."},
    {1770, "The level must be a number."},
    {1778, "Sell"},
    {1779, "Buy"},
    {1780, "Store Search"},
    {1781, "Shop"},
    {1782, "Qty"},
    {1783, "Price"},
    {1784, "Too many items match: name it more closely."},
    {1785, "Open this shop?"},
    {1788, "Partial name"},
    {1797, "That shop has closed."},
    {1798, "The server refused the search."},
    {1799, "No item has that name."},
    {1800, "No searches left."},
    {1801, "card"},
    {1802, "%d left"},
    {1803, "Nothing found."},
    {1804, "Check the prices."},
    {1809, "Name an item."},
    {1812, "No card has that name."},
    {1826, "The booking failed."},
    {1827, "No bookings found."},
    {1828, "The booking cannot be withdrawn now."},
    {1829, "The booking was withdrawn."},
    {1834, "Double-click a booking to whisper its owner."},
    {1941, "You have a booking already."},
    {1949, "1"},
    {2601, "The level must be 1 to %d."},
};

}  // namespace

void AddBookingFiles(std::vector<GeneratedFile>& files) {
    // Lua tables count from 1, and one region number indexes both tables, so their rows must stay
    // in the same order: queryMapInfo(2, 2) returns 2, 2, "Meadow east" and three zeros. Region 4
    // has no maps, and the nil test answers with zeros and a nil name, where indexing nil would
    // raise an error.
    files.push_back({"data/LuaFiles514/Lua Files/seekparty/party_booking_config.lua", kPartyBookingScript});
    // The place centres the window: (1024 - 450) / 2 = 287 and (768 - 400) / 2 = 184, so a new
    // size needs a new place. An id other than 181 passes the if and returns no values.
    files.push_back({"data/LuaFiles514/Lua Files/wndInfo.lua", kWindowInfoScript});
}

// The view refers to the table itself, which has static storage, so callers may keep it.
std::span<const MessageText> BookingMessageTexts() { return kBookingTexts; }

}  // namespace sample_data
