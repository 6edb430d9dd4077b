#pragma once

#include "ui/LFFolderColor.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

struct ScanFinding;

// One place of the scanning screen's card: a finding category, what it has found so far and
// whether it is finished, being looked through or not yet started.
struct SmartScanPlace {
    enum class Status { done, looking, waiting };

    QString id; // the title, which is the category of its findings
    LFFolderColor color = LFFolderColor::graphite;
    qint64 bytes = 0;
    Status status = Status::waiting;

    // The most places the card shows.
    static constexpr qsizetype shownCount = 8;

    // The places that always head the list, in order.
    static const QStringList& fixedOrder();
    // The places of the Developer Files tool.
    static const QSet<QString>& developerTitles();
    // The colour of a place title at a position of the list: the fixed places keep theirs,
    // any other title takes the cycle's colour of its position.
    static LFFolderColor colorFor(const QString& title, qsizetype index);

    // The fixed places, then the further categories in the order of their first finding,
    // without the hidden ones; trimmed to eight by dropping finished places that found
    // nothing from the end, then the tail.
    static QList<SmartScanPlace> places(const QList<ScanFinding>& findings, const QSet<QString>& finished,
                                        const QSet<QString>& hidden);

    // The second line of its cell: "Waiting", "Looking…", the size so far, or the size found.
    QString detail() const;

    bool operator==(const SmartScanPlace&) const = default;
};

} // namespace corvane
