#pragma once

#include "storage/fingerprints/FingerprintDatabaseTrimming.h"

#include <QString>

#include <optional>

namespace corvane {

class DatabaseQueue;

// Copies the newest rows (at most `rowLimit`) of an older cache, which kept its keys, digests
// and difference hashes as text, into the compact table of `target`, then trims to the limits.
// Nothing happens when `target` already holds rows or the older file has no such table.
// Throws DatabaseError; the older file is left for the caller to delete.
void importLegacyFingerprints(DatabaseQueue& target, const QString& legacyDatabasePath, qint64 rowLimit, qint64 byteCap,
                              const FingerprintDatabaseSizeReader& databaseBytes);

// A 64-bit number written in base 16 (no prefix, any case); none for anything else.
std::optional<quint64> parseLegacyDifferenceHash(const QString& text);

} // namespace corvane
