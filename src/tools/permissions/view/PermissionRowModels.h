#pragma once

#include "platform/foundation/KeyedRowListModel.h"

#include <QString>
#include <QVariantList>

namespace corvane {

// One tile of the App Permissions grid: a kind with the number of its grants.
struct PermissionTileRow {
    QString kind; // the kind's stored value
    QString title;
    QString symbolName;
    bool isSensitive = false;
    int count = 0;
    QString statusWord;
    QString accessibilityLabel;
    bool isSelected = false;
    // The first four grants' apps, each a map of id, applicationURL and bundleIdentifier.
    QVariantList icons;

    static QString keyOf(const PermissionTileRow& row) { return row.kind; }
    bool operator==(const PermissionTileRow&) const = default;
};

// The eleven tiles in their fixed order. Rows keep their place; only counts and the choice
// change. GUI thread.
class PermissionTileListModel : public KeyedRowListModel<PermissionTileRow, &PermissionTileRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        kind = Qt::UserRole + 1,
        title,
        symbolName,
        isSensitive,
        count,
        statusWord,
        accessibilityLabel,
        isSelected,
        icons,
    };
    Q_ENUM(Role)

    explicit PermissionTileListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// One app's grant in the list of the chosen kind.
struct PermissionListRow {
    QString recordID;
    QString displayName;
    QString subtitle;
    QString tooltip;
    QString sinceText; // empty without a date of change
    bool canReset = false;
    bool isSelected = false;
    QString applicationURL; // empty without an app bundle
    QString applicationPath; // its local path, for the file manager
    QString bundleIdentifier;

    static QString keyOf(const PermissionListRow& row) { return row.recordID; }
    bool operator==(const PermissionListRow&) const = default;
};

// The shown grants of the chosen kind, in the view model's order. GUI thread.
class PermissionListRowModel : public KeyedRowListModel<PermissionListRow, &PermissionListRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        recordID = Qt::UserRole + 1,
        displayName,
        subtitle,
        tooltip,
        sinceText,
        canReset,
        isSelected,
        applicationURL,
        applicationPath,
        bundleIdentifier,
    };
    Q_ENUM(Role)

    explicit PermissionListRowModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
