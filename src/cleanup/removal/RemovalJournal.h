#pragma once

#include "cleanup/removal/RemovalInProgress.h"

#include "platform/fs/FileIdentity.h"

#include <QtGlobal>

#include <string>
#include <vector>

namespace corvane {

// Where this host's removals are written down before they begin, so that one cut short by
// the end of the process is finished by the next launch (InterruptedRemovalSweep). Each
// writing call is on disk before it returns and throws an AppError when it could not be
// written, before anything of the act was done. Safe to call from any thread.
class RemovalJournal {
public:
    virtual ~RemovalJournal() = default;

    // Throws the AppError that refuses an act when this journal cannot write anything down,
    // so the act is refused before any of it is done.
    virtual void refuseUnlessRecording() const {}

    // A new removal run of this launch; 0 when acts cannot be kept by run.
    virtual qint64 beginRun() { return 0; }
    // The run's result was handed on: its ended acts are forgotten, and the ones still waiting
    // for a later launch no longer count as the run's.
    virtual void endRun(qint64 /*run*/) {}

    // Before the first write into the Trash at `trashFolder` under `nameInTrash`. `run` and
    // `countedBytes` as RemovalInProgress holds them.
    virtual qint64 beginTrashMove(const std::string& trashFolder, const std::string& nameInTrash,
                                  const std::string& originalPath, const FileIdentity& identity, qint64 run,
                                  qint64 countedBytes) = 0;
    // The move goes on under another name in the Trash, the first having been taken meanwhile.
    virtual void renameTrashMove(qint64 id, const std::string& nameInTrash) = 0;
    // Before the item `originalName` of `folderPath` is renamed to `stagingName`.
    virtual qint64 beginStaging(const std::string& folderPath, const std::string& stagingName,
                                const std::string& originalName, const FileIdentity& identity, qint64 run,
                                qint64 countedBytes) = 0;
    // Right after the folder `name` of `folderPath` was made and before the first item moves into
    // it, as RemovalInProgress::Kind::gathering; `placePath` is where its items come from and
    // `countedBytes` what the run counts for them once every one has moved.
    virtual qint64 beginGathering(const std::string& folderPath, const std::string& name, const std::string& placePath,
                                  const FileIdentity& identity, qint64 run, qint64 countedBytes) = 0;
    // Plain files about to be unlinked where they lie, as RemovalInProgress::Kind::unlink.
    struct PlannedUnlink {
        std::string folderPath;
        std::string name;
        FileIdentity identity;
        qint64 countedBytes = 0;
    };
    // Before any of the files is unlinked, all in one write: their acts, in the order given, or
    // none where unlinks are not kept. An unlink needs no finishing, so the files may go
    // unrecorded.
    virtual std::vector<qint64> beginUnlinks(const std::vector<PlannedUnlink>& /*files*/, qint64 /*run*/) { return {}; }
    // The staged entry is proven to be the item; its deletion begins. For a gathering: every item
    // meant for the folder reached it.
    virtual void commitStaging(qint64 id) = 0;
    // The act ended, done or undone. Forgotten with the next write, not by a write of its own
    // (an act of a run: when its run ends): the next launch tells a finished act from the disk
    // just as well.
    virtual void finish(qint64 id) = 0;
    // Writes down now what finish() left for the next write.
    virtual void forgetFinished() = 0;

    // The acts that earlier processes began and did not see end.
    virtual std::vector<RemovalInProgress> leftByEarlierLaunches() = 0;
    // Forgets an act at once.
    virtual void forget(qint64 id) = 0;
    // Forgets the acts at once, in one write where the journal can.
    virtual void forgetNow(const std::vector<qint64>& ids)
    {
        for (const qint64 id : ids)
            forget(id);
    }
};

} // namespace corvane
