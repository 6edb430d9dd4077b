#pragma once

#include <QVariantList>
#include <QVariantMap>

class QAbstractItemModel;

namespace corvane::test {

// A list model's rows as maps from role name to value, as a delegate would see them.
QVariantMap modelRow(const QAbstractItemModel& model, int row);
QVariantList modelRows(const QAbstractItemModel& model);

} // namespace corvane::test
