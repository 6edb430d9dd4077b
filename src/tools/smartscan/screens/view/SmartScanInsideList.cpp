/*
 * Builds the rows for the parts of one opened finding from five inputs: the finding, its parts,
 * the ticks, the search and the order. A setter for one of these stores it and calls refresh,
 * which recomputes the listing, turns the shown parts into row values and hands them to the row
 * model before announcing the change. togglePart changes nothing here: it calls out through the
 * environment, and the new ticks must be handed back in to be drawn.
 */
#include "SmartScanInsideList.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/RelativeDateTimePhrase.h"

#include <algorithm>

namespace corvane {

namespace {

QString insideByteText(qint64 bytes)
{
    return formatByteCount(bytes);
}

} // namespace

SmartScanInsideList::SmartScanInsideList(QObject* parent)
    : SmartScanInsideList(Environment{}, parent)
{
}

SmartScanInsideList::SmartScanInsideList(Environment environment, QObject* parent)
    : QObject(parent)
    , rows_(new SmartScanInsidePartListModel(this))
{
    setEnvironment(std::move(environment));
}

SmartScanInsideList::~SmartScanInsideList() = default;

// Fills the gaps for reveal and now, which are later called without a check; togglePart may stay
// empty, and part ticks then do nothing. Nothing is redrawn here, so a new clock shows at the next
// refresh.
void SmartScanInsideList::setEnvironment(Environment environment)
{
    environment_ = std::move(environment);
    if (!environment_.reveal)
        environment_.reveal = [](const QStringList& paths) { revealInFileManager(paths); };
    if (!environment_.now)
        environment_.now = [] { return QDateTime::currentDateTime(); };
}

void SmartScanInsideList::setFinding(const QString& ruleIdentifier, const QList<InsidePart>& parts)
{
    if (ruleIdentifier == ruleIdentifier_ && parts == parts_)
        return;
    ruleIdentifier_ = ruleIdentifier;
    parts_ = parts;
    refresh();
}

// Redraws on every call, as unlike setFinding it makes no comparison.
void SmartScanInsideList::setTicks(const QSet<QString>& selected,
                                   const QHash<QString, QHash<QString, qint64>>& untickedParts)
{
    selected_ = selected;
    untickedParts_ = untickedParts;
    refresh();
}

void SmartScanInsideList::showFinding(const QString& ruleIdentifier, const QList<InsidePart>& parts,
                                      const QSet<QString>& selected,
                                      const QHash<QString, QHash<QString, qint64>>& untickedParts, const QString& query,
                                      Order order)
{
    // Noted before the fields are overwritten, since afterwards the old search and order are gone
    // and neither signal could be decided.
    const bool queryMoved = query != query_;
    const bool orderMoved = order != order_;
    if (!queryMoved && !orderMoved && ruleIdentifier == ruleIdentifier_ && parts == parts_ && selected == selected_
        && untickedParts == untickedParts_)
        return;
    ruleIdentifier_ = ruleIdentifier;
    parts_ = parts;
    selected_ = selected;
    untickedParts_ = untickedParts;
    query_ = query;
    order_ = order;
    refresh();
    if (queryMoved)
        Q_EMIT queryChanged();
    if (orderMoved)
        Q_EMIT orderChanged();
}

void SmartScanInsideList::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    Q_EMIT queryChanged();
    refresh();
}

void SmartScanInsideList::setOrder(Order order)
{
    if (order == order_)
        return;
    order_ = order;
    Q_EMIT orderChanged();
    refresh();
}

// Counts all parts of the finding, not just those the search leaves.
QString SmartScanInsideList::searchPlaceholder() const
{
    return QStringLiteral("Search ") + countedNoun(parts_.size(), QStringLiteral("item"));
}

bool SmartScanInsideList::ticksPerPart() const
{
    return insidePartTicksApply(ruleIdentifier_, parts_.size());
}

QString SmartScanInsideList::hiddenBytesText() const
{
    return insideByteText(listing_.hiddenBytes);
}

QString SmartScanInsideList::noMatchText() const
{
    return QStringLiteral("Nothing matches \u201C") + listing_.query + QStringLiteral("\u201D.");
}

void SmartScanInsideList::togglePart(const QString& partId)
{
    if (!environment_.togglePart || !ticksPerPart())
        return;
    environment_.togglePart(partId, ruleIdentifier_);
}

void SmartScanInsideList::show(const QString& partId)
{
    // Looks through all parts rather than the listed ones; an unknown id or a part without a url
    // reveals nothing.
    const auto part = std::find_if(parts_.cbegin(), parts_.cend(),
                                   [&](const InsidePart& candidate) { return candidate.id == partId; });
    if (part != parts_.cend() && part->url)
        environment_.reveal({*part->url});
}

void SmartScanInsideList::refresh()
{
    // The cast holds only while Order and InsideOrder list the same cases in the same order.
    listing_ = insideListing(parts_, query_, static_cast<InsideOrder>(order_));
    const bool perPart = ticksPerPart();
    // Read once, so all rows are dated against the same moment.
    const QDateTime now = environment_.now();
    QList<SmartScanInsidePartRow> rows;
    rows.reserve(listing_.shown.size());
    for (const InsidePart& part : listing_.shown) {
        SmartScanInsidePartRow row;
        row.id = part.id;
        row.name = part.name;
        row.detail = part.detail;
        row.changed = part.modified ? relativeDateTimePhrase(*part.modified, now) : QString();
        row.sizeText = insideByteText(part.bytes);
        // Without ticks per part the row reads as unticked, whatever the finding's own tick.
        row.isTicked = perPart && insidePartIsTicked(part.id, ruleIdentifier_, selected_, untickedParts_);
        row.path = part.url;
        row.iconKind = int(part.icon.kind);
        row.iconValue = part.icon.value;
        rows.append(row);
    }
    rows_->setRows(rows);
    Q_EMIT changed();
}

} // namespace corvane
