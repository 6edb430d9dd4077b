#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "status/ProcessUsage.h"

namespace corvane {

// One app of the Status page's list: its figures from the current reading, and whether it has
// been asked to quit and has not gone yet.
struct StatusAppRow {
    ProcessUsage usage;
    bool isQuitting = false;

    static QString keyOf(const StatusAppRow& row) { return row.usage.id; }
    bool operator==(const StatusAppRow&) const = default;
};

// The apps the Status page lists, in the model's steady order; a new sample changes the figures
// of the rows in place. GUI thread.
class StatusAppListModel final : public KeyedRowListModel<StatusAppRow, &StatusAppRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        appId = Qt::UserRole + 1,
        name,
        detail, // empty: none
        cpuPercent,
        memoryBytes,
        canQuit, // the app has a process that may be asked to quit
        isQuitting,
    };
    Q_ENUM(Role)

    explicit StatusAppListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
