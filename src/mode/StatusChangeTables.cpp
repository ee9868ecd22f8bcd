// The status tables: one row per status type or run of types, in the order
// the tables are written; the silent rows (handled without a chat line) come
// last.

#include "mode/StatusChangeTables.h"

#include <algorithm>

namespace {

using enum StatusAction;

// A chat line of `message` for the type(s).
constexpr StatusTableRow Msg(int32_t type, int32_t message) { return {type, type, message, None, 0, 0}; }
// Covers the types first to last, both ends included, with one message and no action: MsgRange(37,
// 40, 463) gives {37, 40, 463, None, 0, 0}, so types 37, 38, 39 and 40 share message 463. A first
// above its last would match nothing in FindStatusRow.
constexpr StatusTableRow MsgRange(int32_t first, int32_t last, int32_t message) {
    // The values fill StatusTableRow by position: first, last, message, action, param, colour.
    // Message and param are both int32_t, so swapping these two fields in the struct would still
    // compile and turn message ids into action parameters.
    return {first, last, message, None, 0, 0};
}
// A chat line of `message` in its own colour.
constexpr StatusTableRow Coloured(int32_t type, int32_t message, uint32_t colour) {
    // A colour other than 0 overrides the colour of the table's direction; passing 0 would give
    // the same row as Msg, so black cannot be asked for this way.
    return {type, type, message, None, 0, colour};
}
// An action, with a chat line of `message` when it is not 0.
constexpr StatusTableRow Act(int32_t type, StatusAction action, int32_t param = 0, int32_t message = 0) {
    // The arguments put param before message, while the row stores message before param: Act(253,
    // SetStatus253Flag, 1, 1252) becomes {253, 253, 1252, SetStatus253Flag, 1, 0}. HoursText needs
    // two formats and uses both slots: in Act(252, HoursText, 2472, 2471) message 2471 serves
    // below an hour and param 2472 from an hour on.
    return {type, type, message, action, param, 0};
}
// One action for a run of types, with the message fixed at 0 so that no chat line appears. The
// timed end table uses it for types 363 to 367 with RemoveModeEffect and base 735; a value 1 of 6
// then gives 6 AND 3 = 2 and removes effect 737.
constexpr StatusTableRow ActRange(int32_t first, int32_t last, StatusAction action, int32_t param = 0) {
    return {first, last, 0, action, param, 0};
}
// Handled without a chat line.
constexpr StatusTableRow Silent(int32_t type) { return {type, type, 0, None, 0, 0}; }
// The second argument is the last type of a run, not a second single type: Silent(3, 5) also
// covers 4. A silent row is not the same as no row: FindStatusRow returns it with message 0 and
// action None, while an unlisted type gives null, so dropping a silent row changes what the caller
// sees.
constexpr StatusTableRow Silent(int32_t first, int32_t last) { return {first, last, 0, None, 0, 0}; }

// Both line colours keep red in the low byte: 0x0000FF is full red, and 0xFFFF00 is full green and
// blue without red. Being other than 0, they replace the direction's colour in the rows of type
// 1013.
constexpr uint32_t kRedLine = 0x0000FF;
constexpr uint32_t kCyanLine = 0xFFFF00;

// clang-format off
constexpr StatusTableRow kTimedBeginRows[] = {
    Msg(2, 463), MsgRange(37, 40, 463), Msg(68, 463), Msg(161, 463),
    Msg(6, 469),
    Msg(7, 620),
    Msg(8, 622),
    Msg(9, 3435),
    Msg(10, 3434),
    Msg(12, 209), Msg(41, 209), Msg(42, 209),
    Msg(13, 210),
    Msg(14, 630),
    Msg(15, 3463),
    Msg(16, 467),
    Msg(17, 470),
    Msg(18, 472),
    Msg(19, 474),
    Msg(20, 632),
    Msg(21, 634),
    Msg(22, 636),
    Msg(23, 638), Msg(147, 638),
    Msg(24, 476),
    Msg(25, 465), Msg(188, 465),
    Msg(26, 480),
    Msg(30, 3433),
    Msg(31, 648),
    Msg(32, 650),
    Msg(33, 652),
    Msg(241, 1231), Msg(271, 1231),
    Msg(242, 1233), Msg(272, 1233),
    Msg(243, 1235), Msg(273, 1235),
    Msg(244, 1239), Msg(274, 1239),
    Msg(245, 1237), Msg(275, 1237),
    Msg(246, 1241), Msg(276, 1241),
    Msg(247, 1243),
    Msg(248, 1245),
    Msg(249, 1247),
    Msg(251, 1250),
    Act(253, SetStatus253Flag, 1, 1252),
    Coloured(1013, 3247, kRedLine),
    Act(250, MinutesText, 0, 2031),
    Act(312, MinutesText, 0, 2462),
    Act(252, HoursText, 2472, 2471),
    Act(636, RateText, 0, 1924),
    Act(29, LieStill),
    Act(182, LavaGolemSound),
    Act(260, SetStatus260Flag, 1),
    Act(339, TetraEffects),
    Act(354, LaunchEffect, 729),
    Act(358, LaunchEffect, 752),
    Act(373, Status373),
    Act(432, ElementEffects),
    Act(433, RemoveEffect, 453),
    Act(434, RelaunchEffect, 879), Act(439, RelaunchEffect, 865), Act(441, RelaunchEffect, 867),
    Act(451, RelaunchEffect, 871),
    Act(435, PlayerMessage, 69),
    Act(621, StatusMessageThenStop), Act(651, StatusMessageThenStop), Act(665, StatusMessageThenStop),
    Act(675, StatusMessageThenStop),
    Act(676, StatusMessageFirst), Act(710, StatusMessageFirst),
    Act(673, SetEquipWndOption),
    Act(893, ChangeState, 47),
    Act(933, ChangeStateHeld, 48),
    Act(1125, PoisonBurst),
    Act(1149, Mount),
    Silent(0), Silent(1), Silent(3, 5), Silent(11), Silent(27), Silent(28), Silent(34), Silent(54, 57),
    Silent(61), Silent(70, 84), Silent(86), Silent(87), Silent(95), Silent(97), Silent(98), Silent(103, 105),
    Silent(107), Silent(110), Silent(112, 118), Silent(120, 125), Silent(130), Silent(132, 135), Silent(137),
    Silent(139), Silent(141), Silent(143), Silent(145), Silent(149, 153), Silent(156, 160), Silent(165, 167),
    Silent(169, 171), Silent(181), Silent(184), Silent(186), Silent(191), Silent(197, 201), Silent(203, 236),
    Silent(238, 240), Silent(254, 259), Silent(261, 270), Silent(282), Silent(286), Silent(289, 302),
    Silent(313), Silent(314), Silent(316), Silent(318, 323), Silent(328), Silent(330), Silent(333),
    Silent(334), Silent(336), Silent(337), Silent(341, 353), Silent(355), Silent(357), Silent(360, 367),
    Silent(374), Silent(375), Silent(377), Silent(379), Silent(381, 390), Silent(393), Silent(394),
    Silent(396, 399), Silent(401, 405), Silent(407, 419), Silent(421, 423), Silent(425, 427), Silent(429),
    Silent(430), Silent(436, 438), Silent(440), Silent(442, 448), Silent(450), Silent(452, 454), Silent(461),
    Silent(463), Silent(464), Silent(472), Silent(473), Silent(476), Silent(491, 496), Silent(571),
    Silent(577), Silent(580), Silent(581), Silent(584), Silent(605, 608), Silent(611), Silent(613),
    Silent(618), Silent(645), Silent(646), Silent(648), Silent(649), Silent(655, 657), Silent(659),
    Silent(660), Silent(670), Silent(674), Silent(716, 722), Silent(728), Silent(730), Silent(734, 737),
    Silent(755), Silent(760), Silent(779), Silent(822), Silent(823), Silent(825), Silent(826), Silent(849),
    Silent(856), Silent(857), Silent(859), Silent(863), Silent(864), Silent(869), Silent(872), Silent(895),
    Silent(896), Silent(917), Silent(919), Silent(937), Silent(982), Silent(1014), Silent(1016, 1025),
    Silent(1038, 1041), Silent(1043), Silent(1050), Silent(1055, 1059), Silent(1121), Silent(1126),
    Silent(1139), Silent(1141), Silent(1142), Silent(1148), Silent(1165, 1167),
};

// Undoes much of the timed begin table: type 358 launches effect 752 there and has it removed here
// until none is left, and 933 goes back from held state 48 to released state 0. Types 12 and 13
// mirror each other: 12 begins with 209 and ends with 210, 13 the reverse. Type 40 begins in the
// run 37 to 40 but ends with its own message 210, so the run here stops at 39; a run to 40 would
// be found first and hide that row. Types 61, 432 and 621 have a begin row but none here.
constexpr StatusTableRow kTimedEndRows[] = {
    Msg(2, 464), MsgRange(37, 39, 464), Msg(68, 464), Msg(161, 464),
    Msg(6, 471), Msg(17, 471),
    Msg(7, 621),
    Msg(8, 623),
    Msg(9, 625),
    Msg(10, 627),
    Msg(12, 210), Msg(40, 210), Msg(41, 210), Msg(42, 210),
    Msg(13, 209),
    Msg(14, 631),
    Msg(15, 3464),
    Msg(16, 468),
    Msg(18, 473),
    Msg(19, 475),
    Msg(20, 633),
    Msg(21, 635),
    Msg(22, 637),
    Msg(23, 639), Msg(147, 639),
    Msg(24, 477),
    Msg(25, 466), Msg(188, 466),
    Msg(26, 481),
    Msg(30, 647),
    Msg(31, 649),
    Msg(241, 1232), Msg(271, 1232),
    Msg(242, 1234), Msg(272, 1234),
    Msg(243, 1236), Msg(273, 1236),
    Msg(244, 1240), Msg(274, 1240),
    Msg(245, 1238), Msg(275, 1238),
    Msg(246, 1242), Msg(276, 1242),
    Msg(247, 1244),
    Msg(248, 1246),
    Msg(249, 1248),
    Coloured(1013, 3247, kCyanLine),
    Act(29, ChangeStateReleased, 0),
    Act(253, SetStatus253Flag, 0),
    Act(260, SetStatus260Flag, 0),
    Act(339, RemoveTetraEffects),
    Act(358, RemoveEveryEffect, 752),
    ActRange(363, 367, RemoveModeEffect, 735),
    Act(433, RemoveEffect, 453),
    Act(434, RemoveEffect, 879),
    Act(435, PlayerMessage, 70),
    Act(893, ChangeState, 0),
    Act(933, ChangeStateReleased, 0),
    Act(1125, RemoveManagerEffect, 1362),
    Silent(0), Silent(1), Silent(3, 5), Silent(11), Silent(27), Silent(28), Silent(32, 34), Silent(54, 57),
    Silent(70, 84), Silent(86), Silent(87), Silent(95), Silent(97), Silent(98), Silent(103, 105), Silent(107),
    Silent(110), Silent(112, 118), Silent(120, 125), Silent(130), Silent(132, 135), Silent(137), Silent(139),
    Silent(141), Silent(143), Silent(145), Silent(149, 153), Silent(156, 160), Silent(165, 167),
    Silent(169, 171), Silent(181), Silent(182), Silent(184), Silent(186), Silent(191), Silent(197, 201),
    Silent(203, 236), Silent(238, 240), Silent(250, 252), Silent(254, 259), Silent(261, 270), Silent(282),
    Silent(286), Silent(289, 302), Silent(312, 314), Silent(316), Silent(318, 323), Silent(328), Silent(330),
    Silent(333), Silent(334), Silent(336), Silent(337), Silent(341, 355), Silent(357), Silent(360, 362),
    Silent(373, 375), Silent(377), Silent(379), Silent(381, 390), Silent(393), Silent(394), Silent(396, 399),
    Silent(401, 405), Silent(407, 419), Silent(421, 423), Silent(425, 427), Silent(429), Silent(430),
    Silent(436, 448), Silent(450, 454), Silent(461), Silent(463), Silent(464), Silent(472), Silent(473),
    Silent(476), Silent(491, 496), Silent(571), Silent(577), Silent(580), Silent(581), Silent(584),
    Silent(605, 608), Silent(611), Silent(613), Silent(618), Silent(636), Silent(648), Silent(649),
    Silent(670), Silent(673), Silent(674), Silent(716, 722), Silent(728), Silent(730), Silent(734, 737),
    Silent(779), Silent(822), Silent(823), Silent(825), Silent(826), Silent(849), Silent(856), Silent(857),
    Silent(859), Silent(863), Silent(864), Silent(869), Silent(872), Silent(895), Silent(896), Silent(917),
    Silent(919), Silent(937), Silent(982), Silent(1014), Silent(1016, 1025), Silent(1038, 1041), Silent(1043),
    Silent(1050), Silent(1055, 1059), Silent(1121), Silent(1126), Silent(1139), Silent(1141), Silent(1142),
    Silent(1149), Silent(1165, 1167),
};

// A type can behave differently here than in the timed begin table. The texts with the time left
// give way to plain lines, 1251 for type 252 and 1383 for 312, and 250 is silent. Types 339, 354,
// 434 and 439 start effects there but are silent here. Type 64 has a row here and none in either
// timed table. Types 358, 1125 and 1149 have no row here although the off table acts on them; what
// it undoes for them is started by the timed begin rows.
constexpr StatusTableRow kToggleOnRows[] = {
    Msg(2, 463), MsgRange(37, 40, 463), Msg(68, 463), Msg(161, 463),
    Msg(6, 469),
    Msg(7, 620), Msg(8, 622),
    Msg(9, 3435), Msg(10, 3434),
    Msg(12, 209), Msg(41, 209), Msg(42, 209),
    Msg(13, 210),
    Msg(14, 630), Msg(15, 3463), Msg(16, 467),
    Msg(17, 470), Msg(64, 470),
    Msg(18, 472), Msg(19, 474), Msg(20, 632), Msg(21, 634), Msg(22, 636),
    Msg(23, 638), Msg(147, 638),
    Msg(24, 476),
    Msg(25, 465), Msg(188, 465),
    Msg(26, 480),
    Act(29, LieStill),
    Msg(30, 3433), Msg(31, 648), Msg(32, 650), Msg(33, 652),
    Act(182, LavaGolemSound),
    Msg(241, 1231), Msg(271, 1231), Msg(242, 1233), Msg(272, 1233), Msg(243, 1235), Msg(273, 1235),
    Msg(244, 1239), Msg(274, 1239), Msg(245, 1237), Msg(275, 1237), Msg(246, 1241), Msg(276, 1241),
    Msg(247, 1243), Msg(248, 1245), Msg(249, 1247),
    Msg(251, 1250), Msg(252, 1251),
    Act(253, SetStatus253Flag, 1, 1252),
    Act(260, SetStatus260Flag, 1),
    Msg(312, 1383),
    Act(893, ChangeState, 47),
    Act(933, ChangeStateHeld, 48),
    Coloured(1013, 3247, kRedLine),
    Silent(0), Silent(1), Silent(3, 5), Silent(11), Silent(27), Silent(28), Silent(34), Silent(54, 57),
    Silent(61), Silent(86), Silent(87), Silent(95), Silent(97), Silent(98), Silent(103, 105), Silent(107),
    Silent(110), Silent(112, 118), Silent(120, 125), Silent(130), Silent(132, 135), Silent(137), Silent(139),
    Silent(141), Silent(143), Silent(145), Silent(149), Silent(152), Silent(153), Silent(156, 160),
    Silent(165, 167), Silent(169, 171), Silent(181), Silent(184), Silent(186), Silent(191), Silent(197, 201),
    Silent(203, 236), Silent(238, 240), Silent(250), Silent(254, 259), Silent(261, 270), Silent(282),
    Silent(286), Silent(289, 296), Silent(298), Silent(300, 302), Silent(313), Silent(314), Silent(316),
    Silent(318, 323), Silent(328), Silent(330), Silent(333), Silent(334), Silent(336), Silent(337),
    Silent(339), Silent(341, 355), Silent(357), Silent(360, 367), Silent(373, 375), Silent(377), Silent(379),
    Silent(381, 390), Silent(393), Silent(394), Silent(396, 399), Silent(401, 405), Silent(407, 419),
    Silent(421, 423), Silent(425, 427), Silent(429), Silent(430), Silent(433, 448), Silent(450, 454),
    Silent(461), Silent(463), Silent(464), Silent(472), Silent(473), Silent(476), Silent(491, 496),
    Silent(571), Silent(577), Silent(580), Silent(581), Silent(584), Silent(605, 608), Silent(611),
    Silent(648), Silent(649), Silent(670), Silent(869), Silent(896), Silent(917), Silent(919), Silent(937),
    Silent(982), Silent(1056, 1059), Silent(1121),
};

// Does more than the timed end table for several types: 893 returns to state 0 only if the state
// is not locked, 1149 dismounts where the timed end row is silent, and 1165, 1166 and 1167 remove
// effects 1610, 1599 and 1601. Type 64 carries both an action and a chat line: Act(64,
// RemoveCompanionStatuses, 0, 471) drops the statuses 897 to 906 and shows message 471.
constexpr StatusTableRow kToggleOffRows[] = {
    Msg(2, 464), MsgRange(37, 39, 464), Msg(68, 464), Msg(161, 464),
    Msg(6, 471), Msg(17, 471),
    Msg(7, 621), Msg(8, 623), Msg(9, 625), Msg(10, 627),
    Msg(12, 210), Msg(40, 210), Msg(41, 210), Msg(42, 210),
    Msg(13, 209),
    Msg(14, 631), Msg(15, 3464), Msg(16, 468),
    Msg(18, 473), Msg(19, 475), Msg(20, 633), Msg(21, 635), Msg(22, 637),
    Msg(23, 639), Msg(147, 639),
    Msg(24, 477),
    Msg(25, 466), Msg(188, 466),
    Msg(26, 481),
    Act(29, ChangeStateReleased, 0), Act(933, ChangeStateReleased, 0),
    Msg(30, 647), Msg(31, 649),
    Act(64, RemoveCompanionStatuses, 0, 471),
    Msg(241, 1232), Msg(271, 1232), Msg(242, 1234), Msg(272, 1234), Msg(243, 1236), Msg(273, 1236),
    Msg(244, 1240), Msg(274, 1240), Msg(245, 1238), Msg(275, 1238), Msg(246, 1242), Msg(276, 1242),
    Msg(247, 1244), Msg(248, 1246), Msg(249, 1248),
    Act(253, SetStatus253Flag, 0),
    Act(260, SetStatus260Flag, 0),
    Act(339, RemoveTetraEffects),
    Act(358, RemoveEveryEffect, 752), Act(730, RemoveEveryEffect, 1040), Act(755, RemoveEveryEffect, 1061),
    Act(433, RemoveEffect, 453), Act(434, RemoveEffect, 879),
    Act(435, PlayerMessage, 70),
    // The toggle packet carries no value 1: the option becomes 0.
    Act(673, SetEquipWndOption),
    Act(710, PlayerMessage, 128),
    Act(893, ChangeStateIfUnlocked, 0),
    Coloured(1013, 3248, kCyanLine),
    Act(1125, RemoveManagerEffect, 1362), Act(1166, RemoveManagerEffect, 1599),
    Act(1149, Dismount),
    Act(1165, ActorRemoveEffect, 1610), Act(1167, ActorRemoveEffect, 1601),
    Silent(0), Silent(1), Silent(3, 5), Silent(11), Silent(27), Silent(28), Silent(32, 34), Silent(54, 57),
    Silent(70, 84), Silent(86), Silent(87), Silent(95), Silent(97), Silent(98), Silent(103, 105), Silent(107),
    Silent(110), Silent(112, 118), Silent(120, 125), Silent(130), Silent(132, 135), Silent(137), Silent(139),
    Silent(141), Silent(143), Silent(145), Silent(149, 153), Silent(156, 160), Silent(165, 167),
    Silent(169, 171), Silent(181), Silent(182), Silent(184), Silent(186), Silent(191), Silent(197, 201),
    Silent(203, 236), Silent(238, 240), Silent(250, 252), Silent(254, 259), Silent(261, 270), Silent(282),
    Silent(286), Silent(289, 302), Silent(312, 314), Silent(316), Silent(318, 323), Silent(328), Silent(330),
    Silent(333), Silent(334), Silent(336), Silent(337), Silent(341, 355), Silent(357), Silent(360, 367),
    Silent(373, 375), Silent(377), Silent(379), Silent(381, 390), Silent(393), Silent(394), Silent(396, 399),
    Silent(401, 405), Silent(407, 419), Silent(421, 423), Silent(425, 427), Silent(429), Silent(430),
    Silent(436, 448), Silent(450, 454), Silent(461), Silent(463), Silent(464), Silent(472), Silent(473),
    Silent(476), Silent(491, 496), Silent(571), Silent(577), Silent(580), Silent(581), Silent(584),
    Silent(605, 608), Silent(611), Silent(613), Silent(618), Silent(621), Silent(636), Silent(645),
    Silent(646), Silent(648), Silent(649), Silent(651), Silent(655, 657), Silent(659), Silent(660),
    Silent(665), Silent(670), Silent(674), Silent(716, 722), Silent(728), Silent(734, 737), Silent(760),
    Silent(779), Silent(822), Silent(823), Silent(825), Silent(826), Silent(849), Silent(856), Silent(857),
    Silent(859), Silent(863), Silent(864), Silent(869), Silent(872), Silent(895), Silent(896), Silent(917),
    Silent(919), Silent(937), Silent(982), Silent(1014), Silent(1016, 1025), Silent(1038, 1041), Silent(1043),
    Silent(1050), Silent(1055, 1059), Silent(1121), Silent(1139), Silent(1141), Silent(1142), Silent(1148),
};

// clang-format on

}  // namespace

// Views a constexpr array that lives as long as the program, as the three functions below do, so a
// caller may keep the span and pointers to its rows. The length follows the array, so a new row
// needs no count changed elsewhere.
std::span<const StatusTableRow> TimedStatusBeginRows() { return kTimedBeginRows; }
// The lookup knows no direction, so the caller must pass the right span: type 17 gives message 470
// from the begin rows and 471 from these. Types 363 to 367 are silent in the begin rows but remove
// an effect here, which is why the silent run from 360 ends at 362 in this table.
std::span<const StatusTableRow> TimedStatusEndRows() { return kTimedEndRows; }
std::span<const StatusTableRow> StatusToggleOnRows() { return kToggleOnRows; }
// Types 675 and 676 have a row in the timed begin table alone, so a lookup here gives null for
// them, whereas 621 is listed as silent and 710 sends player message 128.
std::span<const StatusTableRow> StatusToggleOffRows() { return kToggleOffRows; }

// Scans from the top and returns the first row that holds the type, so a wide range placed above a
// single-type row would hide it. The tables are not sorted, for instance 1013 stands before 250 in
// the timed begin rows, so a binary search would fail. There, type 39 passes {2, 2} and stops at
// {37, 40} with message 463, while type 58 falls between the silent rows for 54 to 57 and 61 and
// gives null.
const StatusTableRow* FindStatusRow(std::span<const StatusTableRow> rows, int32_t type) {
    const auto found = std::find_if(rows.begin(), rows.end(), [type](const StatusTableRow& row) {
        // Both ends count, so a single-type row matches exactly its own type; with an exclusive
        // end, {2, 2} would match nothing.
        return type >= row.first && type <= row.last;
    });
    // The end iterator must not be dereferenced, so a miss or an empty span becomes null. A hit
    // points into the caller's rows, not to a copy, and is valid only as long as their storage.
    return found != rows.end() ? &*found : nullptr;
}
