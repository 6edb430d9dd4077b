/*
 * Builds a throwaway folder tree under one temporary directory and runs a real storage manager
 * over it, with an in-memory fingerprint cache and an activity centre as its collaborators. Tests
 * place files through the helpers and then question the manager, which reaches the shared state
 * through callbacks bound to this object.
 */
#pragma once

#include "storage/owned/LumenfoldStorageManager.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"

#include "storage/fingerprints/ContentFingerprintCache.h"

#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace corvane::test {

// The application's own folders in a temporary folder, with a storage manager over them. The
// figures are counted in logical bytes, so sparse files stand in for large ones.
class OwnedStorageFolders {
public:
    // The callbacks hold `this`, so they stay valid only while the object keeps its address. File
    // sizes are answered with the second argument, the logical length.
    OwnedStorageFolders()
        : manager(LumenfoldStorageManager::Locations{support(), caches(), scratch()},
                  LumenfoldStorageManager::Services{
                      .fingerprintCache = [this]() -> ContentFingerprintCache& { return *fingerprints; },
                      .activeTokenCount = [this] { return countPerformanceCacheTokensOnGuiThread(activity); },
                      .fileBytes = [](qint64, qint64 logicalBytes) { return logicalBytes; },
                  })
    {
    }

    QString support() const { return directory.filePath(QStringLiteral("Support/Corvane")); }
    QString caches() const { return directory.filePath(QStringLiteral("Caches/app.corvane.Corvane")); }
    QString scratch() const { return directory.filePath(QStringLiteral("private/Corvane-Scans")); }
    QString maps() const { return caches() + QStringLiteral("/VevirOduz"); }

    // Creates the parent folders, then sets the length without writing any data. An existing file
    // is emptied first.
    QString sparse(const QString& path, qint64 bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
            throw std::runtime_error("could not make " + path.toStdString());
        return path;
    }

    // `count` map files named by scans, `bytes` in all.
    void placeMaps(int count, qint64 bytes) const
    {
        // The division drops its remainder: 10 bytes over 3 files gives 3 bytes each, 9 in all. A
        // count of zero never reaches it.
        for (int i = 0; i < count; ++i)
            sparse(maps() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                       + QStringLiteral(".lflens"),
                   bytes / count);
    }

    int mapFileCount() const { return int(QDir(maps()).entryList({QStringLiteral("*.lflens")}, QDir::Files).size()); }

    TemporaryDirectory directory;
    std::unique_ptr<ContentFingerprintCache> fingerprints = ContentFingerprintCache::inMemory();
    PerformanceCacheActivityCenter activity;
    // Stays last: its initialiser already reads `directory`, and being destroyed first keeps its
    // callbacks from outliving what they use.
    LumenfoldStorageManager manager;
};

class OwnedStorageFixture : public ::testing::Test, public OwnedStorageFolders {};

} // namespace corvane::test
