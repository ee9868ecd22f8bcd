/*
 * Keeps one flag for the whole process, false at start.
 */
#include "contents/twitter/SnsConnectedFlag.h"

namespace {

bool g_snsConnected = false;

}  // namespace

bool IsSnsConnected() { return g_snsConnected; }

void SetSnsConnected(bool connected) { g_snsConnected = connected; }
