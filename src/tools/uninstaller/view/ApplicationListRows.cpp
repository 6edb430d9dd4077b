/*
 * Holds the rows a Qt view shows and turns each new list into single removals, moves, inserts and
 * updates instead of a model reset. setRows first drops the rows that are no longer wanted, then
 * walks the new list from the top and settles one place at a time. The view reads the same list
 * back through rowCount and data, so each change to it is announced to the view.
 */
#include "tools/uninstaller/view/ApplicationListRows.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/EnumRoleNames.h"

#include <QSet>
#include <QUrl>

namespace corvane {

int ApplicationListRows::indexOf(const QString& bundlePath) const
{
    for (qsizetype row = 0; row < rows_.size(); ++row) {
        if (rows_[row].bundlePath == bundlePath)
            return static_cast<int>(row);
    }
    return -1;
}

void ApplicationListRows::setRows(const QList<ApplicationListRow>& rows)
{
    QList<ApplicationListRow> next;
    QSet<QString> nextKeys;
    for (const ApplicationListRow& row : rows) {
        // A path listed twice is shown once.
        if (!nextKeys.contains(row.bundlePath)) {
            // The first entry for a path wins. A second copy would make the pass below find the
            // row it has already settled and try to move it.
            nextKeys.insert(row.bundlePath);
            next.append(row);
        }
    }
    // Going backwards keeps the indexes still to be visited valid after a removal.
    for (qsizetype shown = rows_.size() - 1; shown >= 0; --shown) {
        if (nextKeys.contains(rows_[shown].bundlePath))
            continue;
        beginRemoveRows({}, static_cast<int>(shown), static_cast<int>(shown));
        rows_.removeAt(shown);
        endRemoveRows();
    }
    // Shown A, B, C and wanted C, A, D: B is gone by now, C moves to 0, A then matches at 1 and D
    // is inserted at 2.
    for (qsizetype place = 0; place < next.size(); ++place) {
        const ApplicationListRow& wanted = next[place];
        if (place < rows_.size() && rows_[place].bundlePath == wanted.bundlePath) {
            if (!(rows_[place] == wanted)) {
                rows_[place] = wanted;
                Q_EMIT dataChanged(index(static_cast<int>(place)), index(static_cast<int>(place)));
            }
            continue;
        }
        const int from = indexOf(wanted.bundlePath);
        if (from < 0) {
            beginInsertRows({}, static_cast<int>(place), static_cast<int>(place));
            rows_.insert(place, wanted);
            endInsertRows();
            continue;
        }
        // Rows before `place` are settled, so the row comes from further down.
        beginMoveRows({}, from, from, {}, static_cast<int>(place));
        // For a move upwards, the destination announced to the view and the final index in the
        // list are the same number; for a move downwards they would differ by one.
        rows_.move(from, place);
        endMoveRows();
        // A move announces only the new position, so changed contents need their own signal.
        if (!(rows_[place] == wanted)) {
            rows_[place] = wanted;
            Q_EMIT dataChanged(index(static_cast<int>(place)), index(static_cast<int>(place)));
        }
    }
}

int ApplicationListRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ApplicationListRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ApplicationListRow& row = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::bundlePath:
        return row.bundlePath;
    case Role::bundleURL:
        return QUrl::fromLocalFile(row.bundlePath);
    case Role::displayName:
        return row.displayName;
    case Role::subtitle:
        return row.subtitle;
    case Role::isUnused:
        return row.isUnused;
    case Role::isRunning:
        return row.isRunning;
    case Role::sizesAreCalculated:
        return row.sizesAreCalculated;
    case Role::sizeText:
        // An unmeasured row gives an empty text, so it is not mistaken for a size of zero.
        return row.sizesAreCalculated ? formatByteCount(row.totalSize) : QString();
    case Role::isSelected:
        return row.isSelected;
    }
    return {};
}

QHash<int, QByteArray> ApplicationListRows::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
