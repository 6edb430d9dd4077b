#pragma once

#include "access/AuthorizedScanRoot.h"

#include <QAbstractListModel>
#include <QList>

namespace corvane {

// The folders the app may scan, one row each in the owner's order, for the pages. GUI thread.
class AuthorizedRootListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Role {
        id = Qt::UserRole + 1, // the identifier as text, without braces
        displayName,
        requiresSecurityScopedAccess,
        addedAt,
    };
    Q_ENUM(Role)

    explicit AuthorizedRootListModel(QObject* parent = nullptr);

    const QList<AuthorizedScanRoot>& roots() const { return roots_; }
    // Replaces every row; nothing is announced when the list is the same.
    void setRoots(const QList<AuthorizedScanRoot>& roots);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<AuthorizedScanRoot> roots_;
};

} // namespace corvane
