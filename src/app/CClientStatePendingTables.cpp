// Start-up steps of the client state whose tables come with later parts of
// the client. Each keeps the least its callers need until then.

#include "app/CClientState.h"
#include "data/ItemDesc.h"

void CClientState::LoadItemTables() { ::LoadItemTables(); }
