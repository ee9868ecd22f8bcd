#include "data/ActionDelayTable.h"

namespace {
#include "data/ActionDelayTable.inc"
}  // namespace

std::span<const ActionDelayList> ActionDelayLists() { return kActionDelayListRows; }
