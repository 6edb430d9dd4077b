#pragma once

#include <QString>

#include <memory>

namespace corvane {

class SQLiteRecoveryVaultStore;

// Opens the recovery store in the application folder and installs its removal journal, so
// every Trash move and permanent delete of this process is written down before it begins.
// When no store can be opened, a journal that refuses every act with the reason is installed
// in its place and the opening's error goes on to the caller: no removal runs unrecorded.
std::shared_ptr<SQLiteRecoveryVaultStore> openRecoveryStoreRecordingRemovals(const QString& applicationFolder);

} // namespace corvane
