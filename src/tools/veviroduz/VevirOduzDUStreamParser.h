#pragma once

#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace corvane {

// Turns the output of one disk-usage process ("<KiB>\t<path>" per folder) into the compact map
// of the folder it measured, chunk by chunk as the output arrives. It never fails: a record it
// cannot use is skipped. Only the unfinished tail of the output is held between chunks.
class VevirOduzDUStreamParser {
public:
    // What ends a record: a line feed, or NUL for output written with "-0", where a line feed
    // is part of a name.
    enum class RecordSeparator : char { lineFeed = '\n', nul = '\0' };

    // `looseBytes` maps paths relative to the root to bytes added to those folders themselves.
    // The root is named `rootDisplayName`, else the folder's name, else "Macintosh HD".
    VevirOduzDUStreamParser(const QUrl& rootURL, const QUuid& scanIdentifier,
                            const std::optional<QString>& rootDisplayName = std::nullopt,
                            const QHash<QString, qint64>& looseBytes = {},
                            RecordSeparator separator = RecordSeparator::lineFeed);

    QString rootPath() const { return rootPath_; }
    QString rootDisplayName() const { return rootDisplayName_; }

    // The next chunk of output, split anywhere.
    void consume(QByteArrayView chunk);
    // Parses a last record that lacks its separator and returns the finished map; call once.
    VevirOduzMapHandle finish();

private:
    void parseRecord(QByteArrayView record);

    QString rootPath_;
    QByteArray rootPathBytes_;
    QByteArray rootPrefixBytes_; // what every path below the root begins with
    QUuid scanIdentifier_;
    QString rootDisplayName_;
    char separator_;
    QByteArray pending_; // the start of a record whose separator has not arrived
    VevirOduzCompactMapBuilder builder_;
};

} // namespace corvane
