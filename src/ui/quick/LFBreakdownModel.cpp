/*
 * Keeps a flat list model in step with a set of declared parts, each of which may appear or vanish
 * as its bytes cross zero. Changes to a part, the total or the bar width all end in refresh, which
 * recomputes the segment widths, adds or removes single rows, and then announces the rest as
 * changed data. The parts list holds guarded pointers, whereas the rows hold plain ones, so the
 * rows have to be emptied whenever a part is destroyed.
 */
#include "ui/quick/LFBreakdownModel.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "ui/BreakdownBarLayout.h"
#include "ui/quick/LFBreakdownPart.h"
#include "ui/quick/QmlByteCount.h"

#include <vector>

namespace corvane {
namespace {

void appendTo(QQmlListProperty<LFBreakdownPart>* list, LFBreakdownPart* part)
{
    // parts() stores the model itself as the list's object, which makes this cast valid in all
    // four list functions.
    static_cast<LFBreakdownModel*>(list->object)->appendPart(part);
}

qsizetype countOf(QQmlListProperty<LFBreakdownPart>* list)
{
    return static_cast<LFBreakdownModel*>(list->object)->partCount();
}

LFBreakdownPart* partAt(QQmlListProperty<LFBreakdownPart>* list, qsizetype index)
{
    return static_cast<LFBreakdownModel*>(list->object)->partAt(index);
}

void clearOf(QQmlListProperty<LFBreakdownPart>* list)
{
    static_cast<LFBreakdownModel*>(list->object)->clearParts();
}

} // namespace

LFBreakdownModel::LFBreakdownModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

LFBreakdownModel::~LFBreakdownModel()
{
    // The connected lambdas use this model's members, so the parts are cut off before those
    // members go.
    for (const QPointer<LFBreakdownPart>& part : std::as_const(parts_)) {
        if (part)
            disconnect(part, nullptr, this, nullptr);
    }
}

QQmlListProperty<LFBreakdownPart> LFBreakdownModel::parts()
{
    // The qualified name is needed because the member partAt would otherwise hide the free
    // function.
    return {this, nullptr, &appendTo, &countOf, &corvane::partAt, &clearOf};
}

void LFBreakdownModel::appendPart(LFBreakdownPart* part)
{
    if (part == nullptr)
        return;
    parts_.append(part);
    connect(part, &LFBreakdownPart::bytesChanged, this, [this] { refresh(true); });
    connect(part, &LFBreakdownPart::changed, this, [this] { refresh(false); });
    // By the time destroyed is emitted the QPointer to the part is already null, so removeIf finds
    // it. The plain pointers in rows_ cannot be tested that way, hence the full reset before
    // refresh builds the rows again.
    connect(part, &QObject::destroyed, this, [this] {
        // The rows may name it: start over from the parts that are left.
        beginResetModel();
        parts_.removeIf([](const QPointer<LFBreakdownPart>& part) { return part.isNull(); });
        rows_.clear();
        widths_.clear();
        endResetModel();
        refresh(false);
    });
    refresh(true);
}

// The parts are forgotten and disconnected, not deleted.
void LFBreakdownModel::clearParts()
{
    beginResetModel();
    for (const QPointer<LFBreakdownPart>& part : std::as_const(parts_)) {
        if (part)
            disconnect(part, nullptr, this, nullptr);
    }
    parts_.clear();
    rows_.clear();
    widths_.clear();
    endResetModel();
    Q_EMIT countChanged();
}

void LFBreakdownModel::setTotal(qint64 total)
{
    if (total == total_)
        return;
    total_ = total;
    Q_EMIT totalChanged();
    refresh(true);
}

void LFBreakdownModel::setTotalValue(double total)
{
    setTotal(byteCountFromQml(total));
}

void LFBreakdownModel::setBarWidth(qreal width)
{
    if (width == barWidth_)
        return;
    barWidth_ = width;
    Q_EMIT barWidthChanged();
    // Passing false marks this as a resize rather than a change of figures, so the bar can follow
    // its new width without animating.
    refresh(false);
}

void LFBreakdownModel::setFiguresMoved(bool moved)
{
    if (moved == figuresMoved_)
        return;
    figuresMoved_ = moved;
    Q_EMIT figuresMovedChanged();
}

QList<LFBreakdownPart*> LFBreakdownModel::visibleParts() const
{
    QList<LFBreakdownPart*> visible;
    for (const QPointer<LFBreakdownPart>& part : parts_) {
        if (part && BreakdownBarLayout::isVisible(part->bytes()))
            visible.append(part);
    }
    return visible;
}

void LFBreakdownModel::refresh(bool figures)
{
    // Set first, so a view reacting to the row signals below already reads the right reason for
    // the change.
    setFiguresMoved(figures);
    const QList<LFBreakdownPart*> visible = visibleParts();
    std::vector<qint64> bytes;
    bytes.reserve(std::size_t(visible.size()));
    for (const LFBreakdownPart* part : visible)
        bytes.push_back(part->bytes());
    const std::vector<double> widths = BreakdownBarLayout::segmentWidths(bytes, total_, barWidth_);

    // The rows and the visible parts are both in the parts' order: walk the parts and add
    // or take away the rows of those that crossed zero, so the other rows keep their items.
    const int before = int(rows_.size());
    // With A and C shown, B rising above zero goes like this: A matches row 0 and row becomes 1;
    // row 1 holds C, so B is inserted there and row becomes 2; C then matches row 2. A removal
    // leaves row where it is, since the next row has moved into that place.
    qsizetype row = 0;
    for (const QPointer<LFBreakdownPart>& part : std::as_const(parts_)) {
        if (!part)
            continue;
        const bool shown = row < rows_.size() && rows_.at(row) == part;
        const qsizetype at = visible.indexOf(part.data());
        if (shown && at < 0) {
            beginRemoveRows({}, int(row), int(row));
            rows_.removeAt(row);
            widths_.removeAt(row);
            endRemoveRows();
        } else if (!shown && at >= 0) {
            beginInsertRows({}, int(row), int(row));
            rows_.insert(row, part);
            // The new row needs its width before endInsertRows, when views may read it.
            widths_.insert(row, widths[std::size_t(at)]);
            endInsertRows();
            ++row;
        } else if (shown) {
            ++row;
        }
    }
    // After the walk the rows equal the visible parts, so both width lists share one index.
    for (qsizetype i = 0; i < rows_.size(); ++i)
        widths_[i] = widths[std::size_t(i)];
    // No roles are named, so views treat every role as changed; this is how a new label or colour
    // reaches them too.
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
    if (int(rows_.size()) != before)
        Q_EMIT countChanged();
}

int LFBreakdownModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant LFBreakdownModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LFBreakdownPart* part = rows_.at(index.row());
    switch (role) {
    case LabelRole:
    case Qt::DisplayRole:
        return part->label();
    case BytesRole:
        return part->bytes();
    case BytesTextRole:
        return formatByteCount(part->bytes());
    case PartColorRole:
        return part->color();
    case SegmentWidthRole:
        return widths_.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> LFBreakdownModel::roleNames() const
{
    return {{LabelRole, "label"},
            {BytesRole, "bytes"},
            {BytesTextRole, "bytesText"},
            {PartColorRole, "partColor"},
            {SegmentWidthRole, "segmentWidth"}};
}

} // namespace corvane
