#pragma once

// The microblog connected flag: whether the player's account is connected to
// the microblog service. The account login answer gives its first value; the
// browser's sign-in watch sets or clears it.
bool IsSnsConnected();
void SetSnsConnected(bool connected);
