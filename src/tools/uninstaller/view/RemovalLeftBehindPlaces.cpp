/*
 * List model of the places a removal left behind, each with its display path and, where known, a
 * reason. show() replaces the whole content and picks the mildest signal that fits: none, changed
 * data or a reset.
 */
#include "tools/uninstaller/view/RemovalLeftBehindPlaces.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/EnumRoleNames.h"
#include "tools/junk/JunkPaths.h"

namespace corvane {

RemovalLeftBehindPlaces::RemovalLeftBehindPlaces(QString homePath, QObject* parent)
    : QAbstractListModel(parent)
    , homePath_(std::move(homePath))
{
}

void RemovalLeftBehindPlaces::show(const QStringList& places, const QHash<QString, QString>& reasons)
{
    QList<Row> rows;
    // Reasons are looked up by standardized path, not by the shortened one on display. A place
    // without an entry gets an empty reason, and hasReason is then false.
    for (const QString& place : places.mid(0, kListed))
        rows.append({junkDisplayPath(place, homePath_), reasons.value(corvane::standardizedPath(place))});
    if (rows == rows_)
        return;
    // A different number of rows resets the model, so views rebuild their delegates; with an equal
    // number they keep them and only read the data again.
    if (rows.size() != rows_.size()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    rows_ = std::move(rows);
    // The last index is valid: lists of equal size that differ hold at least one row. No roles are
    // named, so views treat them all as changed.
    Q_EMIT dataChanged(createIndex(0, 0), createIndex(int(rows_.size()) - 1, 0));
}

int RemovalLeftBehindPlaces::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant RemovalLeftBehindPlaces::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rows_.at(index.row());
    switch (Role(role)) {
    case Role::path:
        return row.path;
    case Role::reason:
        return row.reason;
    case Role::hasReason:
        return !row.reason.isEmpty();
    }
    return {};
}

QHash<int, QByteArray> RemovalLeftBehindPlaces::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
