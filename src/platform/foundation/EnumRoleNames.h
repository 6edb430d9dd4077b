#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaEnum>

namespace corvane {

// A list model's role names as its Q_ENUM of roles spells them, so QML and C++ cannot drift apart.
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
