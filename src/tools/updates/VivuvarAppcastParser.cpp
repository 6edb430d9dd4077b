/*
 * Turns feed XML into a list of versions. parse() pulls events from the stream reader and passes
 * them to Delegate, which collects the text between tags, fills one ItemBuilder while an item is
 * open and keeps or drops it at the item's end. Dates and release notes go through feedDate() and
 * plainReleaseNotes(), which need no parser state. An unreadable date only leaves its field empty;
 * malformed XML fails the whole feed.
 */
#include "tools/updates/VivuvarAppcastParser.h"

#include "platform/foundation/DecimalInteger.h"
#include "tools/updates/InstalledAppUpdaterError.h"

#include <QRegularExpression>
#include <QStringView>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include <array>
#include <utility>

namespace corvane {

// The item being read.
struct VivuvarAppcastParser::ItemBuilder {
    // Filled from shortVersionString; the feed's plain version goes to buildVersion below.
    std::optional<QString> version;
    std::optional<QString> buildVersion;
    std::optional<QDateTime> releaseDate;
    QString releaseNotes;
    std::optional<qint64> downloadSize;
    std::optional<QString> minimumSystemVersion;
    std::optional<QString> channel;
};

// Receives the reader's events and keeps only the item being read and the finished items.
class VivuvarAppcastParser::Delegate {
public:
    QList<VivuvarUpdateMetadata> items;

    void didStartElement(QStringView name, const QXmlStreamAttributes& attributes)
    {
        // Element names are compared in lower case, so "pubDate" and "PUBDATE" both match;
        // attribute names are matched exactly.
        currentElement_ = name.toString().toLower();
        // Each start tag drops the text before it, so an element's value never includes text of
        // its parent.
        text_.clear();
        if (currentElement_ == u"item")
            current_ = ItemBuilder();
        if (currentElement_ != u"enclosure" || !current_)
            return;
        // Each enclosure overwrites what an earlier one gave: the last one wins.
        current_->downloadSize = decimalInteger(attributes.value(QLatin1StringView("length")));
        // Only a present attribute replaces the value, so one read earlier from a child element
        // stays. Elements and attributes write the same field, and the later one in the document
        // wins.
        if (const std::optional<QString> build =
                attributeValue(attributes, QLatin1StringView("vivuvar:version"), QLatin1StringView("version")))
            current_->buildVersion = build;
        if (const std::optional<QString> shortVersion = attributeValue(
                attributes, QLatin1StringView("vivuvar:shortVersionString"), QLatin1StringView("shortVersionString")))
            current_->version = shortVersion;
    }

    // The reader may deliver one text in several pieces, so they are appended.
    void foundCharacters(QStringView characters) { text_.append(characters); }

    void didEndElement(QStringView name)
    {
        // Outside an item nothing is stored. This also keeps the feed's own channel element, which
        // closes after its items, from being taken for an item's channel.
        if (!current_)
            return;
        const QString element = name.toString().toLower();
        const QString value = text_.trimmed();
        if (element == u"vivuvar:shortversionstring" || element == u"shortversionstring") {
            current_->version = value;
        } else if (element == u"vivuvar:version" || element == u"version") {
            current_->buildVersion = value;
        } else if (element == u"vivuvar:minimumsystemversion" || element == u"minimumsystemversion") {
            current_->minimumSystemVersion = value;
        } else if (element == u"vivuvar:channel" || element == u"channel") {
            current_->channel = value;
        } else if (element == u"pubdate") {
            current_->releaseDate = feedDate(value);
        } else if (element == u"description") {
            current_->releaseNotes = plainReleaseNotes(value);
        } else if (element == u"item") {
            finishItem();
        }
        // Text after a closed child must not run together with the child's own.
        text_.clear();
    }

private:
    // The first of the two attributes present, exactly as named.
    static std::optional<QString> attributeValue(const QXmlStreamAttributes& attributes, QLatin1StringView preferred,
                                                 QLatin1StringView other)
    {
        if (attributes.hasAttribute(preferred))
            return attributes.value(preferred).toString();
        if (attributes.hasAttribute(other))
            return attributes.value(other).toString();
        return std::nullopt;
    }

    void finishItem()
    {
        // exchange() empties current_ while handing out the item, so end tags up to the next item
        // are ignored. current_ is set here, as didEndElement returns early without it.
        const ItemBuilder item = *std::exchange(current_, std::nullopt);
        // An empty channel element counts as the default channel; a named one drops the item.
        const bool onDefaultChannel = !item.channel || item.channel->isEmpty();
        if (!item.version || item.version->isEmpty() || !onDefaultChannel)
            return;
        // Positional initialisation: the order here has to follow the fields of
        // VivuvarUpdateMetadata.
        items.append({*item.version, item.buildVersion, item.releaseDate, item.releaseNotes, item.downloadSize,
                      item.minimumSystemVersion});
    }

    std::optional<ItemBuilder> current_;
    QString currentElement_;
    QString text_;
};

QList<VivuvarUpdateMetadata> VivuvarAppcastParser::parse(const QByteArray& data)
{
    QXmlStreamReader reader(data);
    // Names keep their prefix ("vivuvar:version"), whether or not the feed declares it.
    reader.setNamespaceProcessing(false);
    Delegate delegate;
    // atEnd() is also true after an error, so malformed input ends the loop.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            delegate.didStartElement(reader.qualifiedName(), reader.attributes());
            break;
        // CDATA sections arrive here too, so markup inside them reaches the release notes as raw
        // text.
        case QXmlStreamReader::Characters:
            delegate.foundCharacters(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            delegate.didEndElement(reader.qualifiedName());
            break;
        default:
            break;
        }
    }
    // Items read before the error are discarded with the exception.
    if (reader.hasError())
        throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::invalidVivuvarFeed);
    return std::move(delegate.items);
}

namespace {

const std::array<QLatin1StringView, 7> feedDayNames{
    QLatin1StringView("Mon"), QLatin1StringView("Tue"), QLatin1StringView("Wed"), QLatin1StringView("Thu"),
    QLatin1StringView("Fri"), QLatin1StringView("Sat"), QLatin1StringView("Sun"),
};

// The order matters: the position becomes the month number, so "Mar" at index 2 gives 3.
const std::array<QLatin1StringView, 12> feedMonthNames{
    QLatin1StringView("Jan"), QLatin1StringView("Feb"), QLatin1StringView("Mar"), QLatin1StringView("Apr"),
    QLatin1StringView("May"), QLatin1StringView("Jun"), QLatin1StringView("Jul"), QLatin1StringView("Aug"),
    QLatin1StringView("Sep"), QLatin1StringView("Oct"), QLatin1StringView("Nov"), QLatin1StringView("Dec"),
};

struct FeedZoneAbbreviation {
    QLatin1StringView name;
    int offsetHours;
};

// The abbreviations the feeds' date formats read in the POSIX English locale.
const std::array<FeedZoneAbbreviation, 12> feedZoneAbbreviations{{
    {QLatin1StringView("GMT"), 0},
    {QLatin1StringView("UTC"), 0},
    {QLatin1StringView("UT"), 0},
    {QLatin1StringView("Z"), 0},
    {QLatin1StringView("EST"), -5},
    {QLatin1StringView("EDT"), -4},
    {QLatin1StringView("CST"), -6},
    {QLatin1StringView("CDT"), -5},
    {QLatin1StringView("MST"), -7},
    {QLatin1StringView("MDT"), -6},
    {QLatin1StringView("PST"), -8},
    {QLatin1StringView("PDT"), -7},
}};

// 1-based position of the name in the list, letter case aside; 0 when absent.
template <std::size_t N>
int feedNamePosition(const std::array<QLatin1StringView, N>& names, QStringView text)
{
    for (std::size_t index = 0; index < N; ++index) {
        if (text.compare(names[index], Qt::CaseInsensitive) == 0)
            return static_cast<int>(index) + 1;
    }
    return 0;
}

// Seconds east of UTC for "+hhmm", "-hh:mm" or an abbreviation.
std::optional<int> feedZoneOffset(QStringView zone)
{
    static const QRegularExpression numeric(QStringLiteral("\\A([+-])([0-9]{2}):?([0-9]{2})\\z"));
    const QRegularExpressionMatch match = numeric.match(zone.toString());
    if (match.hasMatch()) {
        const int hours = match.capturedView(2).toInt();
        const int minutes = match.capturedView(3).toInt();
        // The pattern lets any two digits through; "+2400" or "+0060" ends as none.
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // "+0530" gives 5 * 3600 + 30 * 60 = 19800, and "-08:00" gives -28800.
        const int seconds = hours * 3600 + minutes * 60;
        return match.capturedView(1) == u"-" ? -seconds : seconds;
    }
    for (const FeedZoneAbbreviation& abbreviation : feedZoneAbbreviations) {
        if (zone.compare(abbreviation.name, Qt::CaseInsensitive) == 0)
            return abbreviation.offsetHours * 3600;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDateTime> VivuvarAppcastParser::feedDate(const QString& text)
{
    // "EEE, d MMM yyyy HH:mm:ss" and a zone; the day has one or two digits.
    static const QRegularExpression form(
        QStringLiteral("\\A([A-Za-z]{3}), +([0-9]{1,2}) +([A-Za-z]{3}) +([0-9]{4}) +"
                       "([0-9]{2}):([0-9]{2}):([0-9]{2}) +([A-Za-z]{1,3}|[+-][0-9:]+)\\z"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || feedNamePosition(feedDayNames, match.capturedView(1)) == 0)
        return std::nullopt;
    const int month = feedNamePosition(feedMonthNames, match.capturedView(3));
    const QDate date(match.capturedView(4).toInt(), month, match.capturedView(2).toInt());
    // QDate and QTime accept only real values, so 31 Feb or second 60 gives none at the test
    // below.
    const QTime time(match.capturedView(5).toInt(), match.capturedView(6).toInt(), match.capturedView(7).toInt());
    const std::optional<int> offset = feedZoneOffset(match.capturedView(8));
    if (month == 0 || !date.isValid() || !time.isValid() || !offset)
        return std::nullopt;
    // The clock time is read as if it were UTC and the zone is then subtracted: 10:00:00 +0530
    // becomes 04:30:00 UTC, and 10:00:00 EST becomes 15:00:00 UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-*offset);
}

QString VivuvarAppcastParser::plainReleaseNotes(const QString& html)
{
    static const QRegularExpression listPoint(QStringLiteral("(?i)<li[^>]*>"));
    static const QRegularExpression blockEnd(QStringLiteral("(?i)</(p|li|ul|ol|div|h[1-6])>"));
    static const QRegularExpression lineBreak(QStringLiteral("(?i)<br\\s*/?>"));
    static const QRegularExpression anyTag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression blankLines(QStringLiteral("\n{3,}"));

    QString text = html;
    // List points and block ends must become newlines before anyTag removes the remaining tags.
    // Two neighbouring points holding A and B become "• A", an empty line and "• B", since the end
    // of one and the start of the next each add a newline.
    text.replace(listPoint, QStringLiteral("\n\u2022 "));
    text.replace(blockEnd, QStringLiteral("\n"));
    text.replace(lineBreak, QStringLiteral("\n"));
    // Runs before the entities are decoded, so an escaped &lt;b&gt; is no tag yet and stays in the
    // notes as text.
    text.remove(anyTag);
    // "&amp;" first, so an escaped entity such as "&amp;lt;" ends as its character.
    text.replace(QLatin1StringView("&amp;"), QLatin1StringView("&"));
    text.replace(QLatin1StringView("&lt;"), QLatin1StringView("<"));
    text.replace(QLatin1StringView("&gt;"), QLatin1StringView(">"));
    text.replace(QLatin1StringView("&quot;"), QLatin1StringView("\""));
    text.replace(QLatin1StringView("&#39;"), QLatin1StringView("'"));
    // Three or more newlines in a row shrink to two, which is one empty line; spaces between them
    // break the run.
    text.replace(blankLines, QStringLiteral("\n\n"));
    return text.trimmed();
}

} // namespace corvane
