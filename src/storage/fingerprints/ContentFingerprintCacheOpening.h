#pragma once

#include <QString>

#include <memory>

namespace corvane {

class ContentFingerprintCache;

// Where the application's fingerprint cache lives and what it may use.
struct ContentFingerprintCacheSetup {
    QString cachesFolder; // created (0700) when missing; holds "Fingerprints-v2.sqlite"
    QString legacyDatabasePath; // the older "Fingerprints.sqlite"; empty when there is none
    qint64 maximumPhysicalBytes = 0;
    bool importsLegacyDatabase = false;
};

QString contentFingerprintDatabaseFileName();

// Opens the cache on its database; once that worked, imports the older file when asked and
// deletes it with its companions either way. A damaged database, or a link, FIFO or folder at
// its name, is set aside as "<name>.corrupt-<UTC time>" with its companions and a new one
// started; so is a damaged older file that is to be imported, which then imports nothing.
// Whatever else fails on the way gives a cache in memory and leaves the older file for the
// next launch. Never throws.
std::unique_ptr<ContentFingerprintCache> openContentFingerprintCache(const ContentFingerprintCacheSetup& setup);

} // namespace corvane
