/*
 * Turns a list model's top-level rows into maps by asking column 0 for every role the model names.
 */
#include "support/ModelRows.h"

#include <QAbstractItemModel>

namespace corvane::test {

QVariantMap modelRow(const QAbstractItemModel& model, int row)
{
    QVariantMap values;
    const QModelIndex index = model.index(row, 0);
    const QHash<int, QByteArray> names = model.roleNames();
    // A role without data still gets its key, with an invalid QVariant as the value.
    for (auto name = names.begin(); name != names.end(); ++name)
        values.insert(QString::fromUtf8(name.value()), model.data(index, name.key()));
    return values;
}

QVariantList modelRows(const QAbstractItemModel& model)
{
    QVariantList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(modelRow(model, row));
    return rows;
}

} // namespace corvane::test
