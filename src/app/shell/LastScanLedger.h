#pragma once

#include "tools/lifecycle/LastScanRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace corvane {

class RemovedPaths;
class UserDefaults;

// Keeps, for every start page tag with a figure, a record on disk of what that scan found, and
// lowers the stored figure by what a removal takes from it while the tool holds no result of its
// own to lower it with: after a relaunch, before its page was opened, or for a killed run's
// removals swept at the next launch. Records are read and written in order on a thread of their
// own; a record that cannot be read is dropped and the tag left as stored.
class LastScanLedger final : public QObject {
public:
    // What the scan the tool holds found, built off the GUI thread from copies taken on it.
    using Found = std::function<QList<LastScanRecord::Group>()>;

    struct Tag {
        QString fileName; // the record's, in the ledger's folder
        QString dateKey;
        QString figureKey;
        // Whether the tool holds its scan's result this run, and so lowers the figure itself.
        std::function<bool()> holdsResult;
        // What the tool holds now; null when nothing.
        std::function<Found()> found;
        // For a tool holding its result that does not lower the figure itself: what is left.
        std::function<std::optional<qint64>()> keptFigure;
    };

    // No folder keeps no records.
    LastScanLedger(QString folder, UserDefaults* defaults, QList<Tag> tags, QObject* parent = nullptr);
    ~LastScanLedger() override;

    // A removal that finished, this run or a killed one: its paths leave every record, and the
    // figures of the tools that hold no result come down by what they counted of them.
    void takeOff(const RemovedPaths& removed);

    // Until every record written or read so far is done.
    void waitForRecords();

private:
    void record(int tag);
    QString pathOf(const Tag& tag) const;

    QString folder_;
    UserDefaults* defaults_;
    QList<Tag> tags_;
    QThreadPool records_; // last, so it is waited for before the rest goes
};

} // namespace corvane
