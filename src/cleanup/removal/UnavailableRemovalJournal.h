#pragma once

#include "cleanup/removal/RemovalJournal.h"

#include <QString>

namespace corvane {

// Takes the journal's place when the recovery database cannot be opened: every act is refused
// before it begins with the reason, so none runs unrecorded. Nothing was left by earlier launches
// that it could tell of.
class UnavailableRemovalJournal final : public RemovalJournal {
public:
    explicit UnavailableRemovalJournal(QString reason);

    void refuseUnlessRecording() const override;
    qint64 beginTrashMove(const std::string& trashFolder, const std::string& nameInTrash,
                          const std::string& originalPath, const FileIdentity& identity, qint64 run,
                          qint64 countedBytes) override;
    void renameTrashMove(qint64 id, const std::string& nameInTrash) override;
    qint64 beginStaging(const std::string& folderPath, const std::string& stagingName, const std::string& originalName,
                        const FileIdentity& identity, qint64 run, qint64 countedBytes) override;
    qint64 beginGathering(const std::string& folderPath, const std::string& name, const std::string& placePath,
                          const FileIdentity& identity, qint64 run, qint64 countedBytes) override;
    void commitStaging(qint64 id) override;
    void finish(qint64 id) override;
    void forgetFinished() override;

    std::vector<RemovalInProgress> leftByEarlierLaunches() override;
    void forget(qint64 id) override;

private:
    QString reason_;
};

} // namespace corvane
