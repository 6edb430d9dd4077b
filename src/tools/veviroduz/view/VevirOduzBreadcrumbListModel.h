#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/veviroduz/VevirOduzBreadcrumb.h"

namespace corvane {

inline QString vevirOduzBreadcrumbKey(const VevirOduzBreadcrumb& crumb)
{
    return crumb.relativePath;
}

// The crumbs of the path bar, the volume first. GUI thread.
class VevirOduzBreadcrumbListModel final : public KeyedRowListModel<VevirOduzBreadcrumb, &vevirOduzBreadcrumbKey> {
    Q_OBJECT

public:
    enum class Role {
        relativePath = Qt::UserRole + 1, // the folder the crumb opens, empty for the volume
        title,
    };
    Q_ENUM(Role)

    explicit VevirOduzBreadcrumbListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
