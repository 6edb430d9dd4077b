#pragma once

#include "tools/updates/VivuvarUpdateMetadata.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// Reads an appcast (RSS 2.0 whose items describe versions with "vivuvar:" elements and
// attributes) into its complete default-channel items. Keeps nothing between calls; every call
// reads with a parser of its own, and no entity outside the document is ever resolved.
class VivuvarAppcastParser {
public:
    VivuvarAppcastParser() = delete;

    // In feed order: items with a non-empty short version on no named channel. Throws
    // InstalledAppUpdaterError invalidVivuvarFeed when the data is not well-formed XML.
    static QList<VivuvarUpdateMetadata> parse(const QByteArray& data);

    // An RSS date such as "Tue, 05 Mar 2024 10:00:00 +0000" or "Tue, 5 Mar 2024 10:00:00 GMT"
    // (English names, a numeric zone or a zone abbreviation); none for any other form.
    static std::optional<QDateTime> feedDate(const QString& text);

    // The HTML of an item's description as plain text: list points as bullet lines, paragraph
    // and line ends as newlines, other tags dropped, five entities decoded, runs of blank lines
    // shortened, the ends trimmed.
    static QString plainReleaseNotes(const QString& html);

private:
    struct ItemBuilder;
    class Delegate;
};

} // namespace corvane
