// Start-up steps of the client state whose tables come with later parts of
// the client. Each keeps the least its callers need until then.

#include "app/CClientState.h"

// The game data managers load the item description tables.
void CClientState::LoadItemTables() {}
