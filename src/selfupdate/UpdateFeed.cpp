/*
 * Reads the feed in one streaming pass and picks the release to offer. The parser walks from the
 * root through channels to items, and readItem consumes each item up to its end tag, so the walk
 * resumes at the next sibling. Unknown elements are skipped whole. A feed that fails to parse
 * yields no items, so a release is not picked from half a document.
 */
#include "selfupdate/UpdateFeed.h"

#include "selfupdate/UpdateVersion.h"

#include <QXmlStreamReader>

namespace corvane {

namespace {

std::optional<QUrl> urlIfValid(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

UpdateFeedItem readItem(QXmlStreamReader& reader)
{
    const QString ours = updateFeedNamespace();
    UpdateFeedItem item;
    // Stops at the item's end tag or at an XML error. Each branch must consume its whole element,
    // or the loop would step into its children. When an element repeats, the later one wins.
    while (reader.readNextStartElement()) {
        const bool own = reader.namespaceUri() == ours;
        const bool plain = reader.namespaceUri().isEmpty();
        const QStringView name = reader.name();
        if (own && name == u"version") {
            item.version = reader.readElementText().trimmed();
        } else if (own && name == u"displayVersion") {
            item.displayVersion = reader.readElementText().trimmed();
        } else if (own && name == u"informationOnly") {
            // Presence alone sets the flag; the content is ignored.
            item.informationOnly = true;
            reader.skipCurrentElement();
        } else if (plain && name == u"description") {
            // Markup may stand unescaped in the description. Its text is gathered, where the
            // default mode would raise an error at the first child element.
            item.description = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (plain && name == u"link") {
            item.informationLink = urlIfValid(reader.readElementText());
        } else if (plain && name == u"enclosure") {
            const QXmlStreamAttributes attributes = reader.attributes();
            item.downloadUrl = urlIfValid(attributes.value(QStringLiteral("url")).toString());
            // The signature attribute must carry the feed's namespace, unlike url; an unprefixed
            // one is not found.
            item.signature = attributes.value(ours, QStringLiteral("signature")).toString().trimmed().toLatin1();
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
    if (item.displayVersion.isEmpty())
        item.displayVersion = item.version;
    return item;
}

} // namespace

QString updateFeedNamespace()
{
    return QStringLiteral("https://corvane.app/xml/update-feed");
}

UpdateFeedParseResult parseUpdateFeed(const QByteArray& xml)
{
    UpdateFeedParseResult result;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"rss" || !reader.namespaceUri().isEmpty()) {
        // Tells broken XML from a well-formed document of another kind.
        result.error = reader.hasError() ? reader.errorString() : QStringLiteral("the document is not an RSS feed");
        return result;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() != u"channel") {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() != u"item" || !reader.namespaceUri().isEmpty()) {
                reader.skipCurrentElement();
                continue;
            }
            UpdateFeedItem item = readItem(reader);
            if (!item.version.isEmpty())
                result.items.append(std::move(item));
        }
    }
    // Reads to the end so that trailing garbage is noticed too.
    while (!reader.atEnd())
        reader.readNext();
    // An error inside the loops above ends them quietly, so it is caught here once, and items read
    // before it are discarded.
    if (reader.hasError()) {
        result.items.clear();
        result.error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    }
    return result;
}

// Feed order does not matter. With 2 running and a feed of 1, 3, 4, 3, the 1 is passed over, 3 is
// taken, 4 replaces it and the last 3 does not. Of two equal versions the first stays.
std::optional<UpdateFeedItem> newestUpdateAbove(const QList<UpdateFeedItem>& items, const QString& runningVersion)
{
    std::optional<UpdateFeedItem> newest;
    for (const UpdateFeedItem& item : items) {
        if (compareUpdateVersions(item.version, runningVersion) <= 0)
            continue;
        if (!newest || compareUpdateVersions(item.version, newest->version) > 0)
            newest = item;
    }
    return newest;
}

} // namespace corvane
