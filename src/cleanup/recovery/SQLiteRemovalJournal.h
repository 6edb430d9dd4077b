#pragma once

#include "cleanup/removal/RemovalJournal.h"

#include <QUuid>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace corvane {

class SQLiteRecoveryVaultStore;

// The removal journal as a table of the recovery database, with its durability: each writing
// call is one commit, on disk before it returns. Acts this instance began are told from those
// of earlier processes by an identifier made for each instance.
class SQLiteRemovalJournal final : public RemovalJournal {
public:
    explicit SQLiteRemovalJournal(std::shared_ptr<SQLiteRecoveryVaultStore> store);

    qint64 beginRun() override;
    void endRun(qint64 run) override;
    qint64 beginTrashMove(const std::string& trashFolder, const std::string& nameInTrash,
                          const std::string& originalPath, const FileIdentity& identity, qint64 run,
                          qint64 countedBytes) override;
    void renameTrashMove(qint64 id, const std::string& nameInTrash) override;
    qint64 beginStaging(const std::string& folderPath, const std::string& stagingName, const std::string& originalName,
                        const FileIdentity& identity, qint64 run, qint64 countedBytes) override;
    qint64 beginGathering(const std::string& folderPath, const std::string& name, const std::string& placePath,
                          const FileIdentity& identity, qint64 run, qint64 countedBytes) override;
    std::vector<qint64> beginUnlinks(const std::vector<PlannedUnlink>& files, qint64 run) override;
    void commitStaging(qint64 id) override;
    void finish(qint64 id) override;
    void forgetFinished() override;

    std::vector<RemovalInProgress> leftByEarlierLaunches() override;
    void forget(qint64 id) override;
    void forgetNow(const std::vector<qint64>& ids) override;

private:
    qint64 begin(RemovalInProgress::Kind kind, const std::string& folder, const std::string& entryName,
                 const std::string& original, const FileIdentity& identity, qint64 run, qint64 countedBytes);
    // One row of removalInProgress.
    struct Act {
        std::string folder;
        std::string entryName;
        std::string original;
        FileIdentity identity;
        qint64 countedBytes = 0;
    };
    // Written in one commit with the acts that ended since the last write; their identifiers.
    std::vector<qint64> insertActs(RemovalInProgress::Kind kind, const std::vector<Act>& acts, qint64 run);
    void change(qint64 id, const QString& statement, const QByteArray& value);
    std::vector<qint64> takeFinished();
    void keepFinished(const std::vector<qint64>& ids);

    std::shared_ptr<SQLiteRecoveryVaultStore> store_;
    const QUuid launch_;
    std::mutex finishedMutex_;
    std::vector<qint64> finished_;
    qint64 lastRun_ = 0;
    // The runs of acts begun and not yet ended, and the ended acts each run keeps until it ends.
    std::map<qint64, qint64> runOfAct_;
    std::map<qint64, std::vector<qint64>> endedInRun_;
};

} // namespace corvane
