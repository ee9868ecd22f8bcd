#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "script/EntryQueueRecord.h"

// Chooses the source of the entry-queue table: the packed file when true,
// the workbook when false.
inline bool usePackedTable = true;

// The entry-queue table, keyed by queue id and filled from the workbook
// "Data\Table\EntryQueue.xls" or its packed twin "Data\Table\EntryQueue.bex".
class CTableMng {
public:
    CTableMng() = default;
    virtual ~CTableMng();
    CTableMng(const CTableMng&) = delete;
    CTableMng& operator=(const CTableMng&) = delete;

    bool Init();
    void ClearEntries();
    // The record with that key, or null.
    EntryQueueRecord* FindEntry(int32_t id);
    size_t GetEntryCount() const { return m_entries.size(); }
    // Takes the record when its key is new; otherwise returns false and the
    // caller keeps it.
    bool AddEntry(int32_t id, std::unique_ptr<EntryQueueRecord>& record);

    bool LoadPacked();
    bool LoadWorkbook();
    bool SaveWorkbook();

private:
    std::map<int32_t, std::unique_ptr<EntryQueueRecord>> m_entries;
};

// The process-wide table.
bool CreateTableMng();
CTableMng* GetTableMng();
bool ReloadTable();
EntryQueueRecord* FindTableEntry(int32_t id);
bool AddTableEntry(int32_t id, std::unique_ptr<EntryQueueRecord>& record);
bool SaveTable();
void DestroyTableMng();
