#pragma once

namespace corvane {

struct FileInventoryRecord;

// The order in which a session's records are listed: largest allocated size first, then
// relative path in the standard name order (which falls back to plain text order), then id
// by its UTF-8 bytes. The temporary inventory database orders its rows by the same rules
// ("allocated DESC, path COLLATE inventoryPath, id"), so a page reads the same from either.
bool precedesInStandardOrder(const FileInventoryRecord& left, const FileInventoryRecord& right);

} // namespace corvane
