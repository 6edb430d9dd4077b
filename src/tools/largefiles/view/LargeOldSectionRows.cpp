/*
 * Keeps a list of rows, each known by its first value, and turns it into a new list while views
 * stay attached. setRows compares the groups of both lists, then removes the rows that went,
 * inserts those that came and reports those that differ; each step counts on the one before. Lists
 * that cannot be matched this way reset the model.
 */
#include "tools/largefiles/view/LargeOldSectionRows.h"

#include "platform/foundation/EnumRoleNames.h"
#include "tools/largefiles/view/LargeOldFilesResultsModel.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

namespace corvane {

namespace {

QString groupOf(const LargeOldSectionRows::Row& row)
{
    // constFirst needs a value to read, so an empty row gets a null group.
    return row.isEmpty() ? QString() : row.constFirst().toString();
}

QStringList groupsOf(const QList<LargeOldSectionRows::Row>& rows)
{
    QStringList groups;
    groups.reserve(rows.size());
    for (const LargeOldSectionRows::Row& row : rows)
        groups.append(groupOf(row));
    return groups;
}

// The groups both lists hold, in the order of `groups`.
QStringList sharedGroups(const QStringList& groups, const QSet<QString>& others)
{
    QStringList shared;
    for (const QString& group : groups) {
        if (others.contains(group))
            shared.append(group);
    }
    return shared;
}

} // namespace

LargeOldSectionRows::LargeOldSectionRows(QObject* parent)
    : QAbstractListModel(parent)
{
}

QVariant LargeOldSectionRows::value(int row, int role) const
{
    // Roles count up from Qt::UserRole + 1, which is column 0; Qt::DisplayRole falls below zero
    // and gives nothing.
    const int column = role - (Qt::UserRole + 1);
    if (row < 0 || row >= rows_.size() || column < 0)
        return {};
    return rows_.at(row).value(column);
}

void LargeOldSectionRows::setRows(QList<Row> rows)
{
    const QStringList shown = groupsOf(rows_);
    const QStringList next = groupsOf(rows);
    const QSet<QString> shownSet(shown.cbegin(), shown.cend());
    const QSet<QString> nextSet(next.cbegin(), next.cend());
    // Groups that swapped places, or a group twice, cannot be reached by removals and insertions.
    const bool ordered = shownSet.size() == shown.size() && nextSet.size() == next.size()
        && sharedGroups(shown, nextSet) == sharedGroups(next, shownSet);
    // Shown A, B, C and next A, C, D share A, C in the same order, so B is removed and D inserted.
    // Shown A, B and next B, A share both in different orders, so the model is reset.
    if (!ordered) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    removeGroupsLeftOut(rows);
    insertGroupsCome(rows);
    // The same groups in the same order now: each run of changed rows is reported once.
    qsizetype row = 0;
    while (row < rows.size()) {
        if (rows.at(row) == rows_.at(row)) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < rows.size() && rows.at(row) != rows_.at(row)) {
            // Stored before dataChanged goes out, as a view may read the row during the signal.
            rows_[row] = rows.at(row);
            ++row;
        }
        Q_EMIT dataChanged(index(int(first)), index(int(row - 1)));
    }
}

void LargeOldSectionRows::removeGroupsLeftOut(const QList<Row>& next)
{
    const QStringList nextGroups = groupsOf(next);
    const QSet<QString> kept(nextGroups.cbegin(), nextGroups.cend());
    // Going from the end keeps the indexes still to be visited valid. With A, B, C, D shown and A,
    // D kept, rows 1 to 2 go in one removal and the walk goes on at 0.
    qsizetype last = rows_.size() - 1;
    while (last >= 0) {
        if (kept.contains(groupOf(rows_.at(last)))) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !kept.contains(groupOf(rows_.at(first - 1))))
            --first;
        beginRemoveRows({}, int(first), int(last));
        rows_.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void LargeOldSectionRows::insertGroupsCome(const QList<Row>& next)
{
    const QStringList shownGroups = groupsOf(rows_);
    const QSet<QString> shown(shownGroups.cbegin(), shownGroups.cend());
    // The shown groups now stand in the order of `next`, so the rows before this one are already
    // in rows_ and its index in `next` is also the place to insert at.
    qsizetype row = 0;
    while (row < next.size()) {
        if (shown.contains(groupOf(next.at(row)))) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < next.size() && !shown.contains(groupOf(next.at(row))))
            ++row;
        beginInsertRows({}, int(first), int(row - 1));
        rows_.insert(first, row - first, Row());
        // The values must be in before endInsertRows, when views start to read the new rows.
        for (qsizetype made = first; made < row; ++made)
            rows_[made] = next.at(made);
        endInsertRows();
    }
}

int LargeOldSectionRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant LargeOldSectionRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return value(index.row(), role);
}

QHash<int, QByteArray> LargeOldSectionRows::roleNames() const
{
    return enumRoleNames<LargeOldFilesResultsModel::SectionRole>();
}

} // namespace corvane
