#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaEnum>

namespace corvane {

// The role names of a list model whose roles are a Q_ENUM: each case's own name, so QML and
// C++ cannot drift apart.
template <typename Role>
QHash<int, QByteArray> enumRoleNames()
{
    QHash<int, QByteArray> names;
    const QMetaEnum roles = QMetaEnum::fromType<Role>();
    for (int index = 0; index < roles.keyCount(); ++index)
        names.insert(roles.value(index), roles.key(index));
    return names;
}

} // namespace corvane
