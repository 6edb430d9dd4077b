/*
 * Turns application summaries and a separate table of last-use dates into list rows, and answers
 * the views' role queries from them. Each call to setApplications() builds the complete row list
 * and leaves it to the keyed base class to take it over.
 */
#include "tools/uninstaller/InstalledApplicationListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

void InstalledApplicationListModel::setApplications(const QList<InstalledApplicationSummary>& applications,
                                                    const QHash<QString, QDateTime>& lastUsedDates)
{
    QList<InstalledApplicationRow> rows;
    rows.reserve(applications.size());
    for (const InstalledApplicationSummary& summary : applications) {
        InstalledApplicationRow row{summary.id(), summary, std::nullopt};
        // An application without a date keeps an empty optional, which hasLastUsed reports as
        // false.
        if (const auto date = lastUsedDates.constFind(row.bundlePath); date != lastUsedDates.cend())
            row.lastUsed = *date;
        rows.append(std::move(row));
    }
    setRows(rows);
}

QVariant InstalledApplicationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const InstalledApplicationRow& row = rows_[index.row()];
    const InstalledApplicationSummary& summary = row.summary;
    switch (static_cast<Role>(role)) {
    case Role::bundlePath:
        return row.bundlePath;
    case Role::displayName:
        return summary.application.displayName;
    case Role::bundleIdentifier:
        return summary.application.bundleIdentifier;
    case Role::applicationSize:
        return summary.applicationSize;
    case Role::relatedDataSize:
        return summary.relatedDataSize;
    case Role::totalSize:
        // Added up on each query rather than stored: 300 and 200 give 500. Whether the sum is a
        // real measurement is told by sizesAreCalculated.
        return summary.applicationSize + summary.relatedDataSize;
    case Role::sizesAreCalculated:
        return summary.sizesAreCalculated;
    case Role::isRunning:
        return summary.application.isRunning;
    case Role::hasLastUsed:
        return row.lastUsed.has_value();
    case Role::lastUsed:
        // An unknown date reads as an invalid QDateTime, so hasLastUsed should be asked first.
        return row.lastUsed.value_or(QDateTime());
    }
    return {};
}

QHash<int, QByteArray> InstalledApplicationListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
