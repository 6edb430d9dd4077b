#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/applications/InstalledApplicationSummary.h"

#include <QDateTime>
#include <QHash>

#include <optional>

namespace corvane {

// One row of the application list: the summary and its last use.
struct InstalledApplicationRow {
    QString bundlePath; // the standardized bundle path, the row's identity
    InstalledApplicationSummary summary;
    std::optional<QDateTime> lastUsed;

    static const QString& keyOf(const InstalledApplicationRow& row) { return row.bundlePath; }
    bool operator==(const InstalledApplicationRow&) const = default;
};

// The applications as the page lists them (filtered by the search field). Rows keep their
// place while sizes and dates arrive, each change announced as a range. GUI thread.
class InstalledApplicationListModel
    : public KeyedRowListModel<InstalledApplicationRow, &InstalledApplicationRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        bundlePath = Qt::UserRole + 1,
        displayName,
        bundleIdentifier,
        applicationSize,
        relatedDataSize,
        totalSize,
        sizesAreCalculated,
        isRunning,
        hasLastUsed,
        lastUsed,
    };
    Q_ENUM(Role)

    using KeyedRowListModel::KeyedRowListModel;

    void setApplications(const QList<InstalledApplicationSummary>& applications,
                         const QHash<QString, QDateTime>& lastUsedDates);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
