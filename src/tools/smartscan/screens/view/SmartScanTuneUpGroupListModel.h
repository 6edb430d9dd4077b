/*
 * Declares the list model behind the tune-up pane's rows, with the row's group as the key that
 * tells the base class which row is which.
 */
#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/smartscan/screens/DeskTuneUp.h"

#include <QtQml/qqmlregistration.h>

namespace corvane {

inline TuneUpGroup deskTuneUpGroupKey(const DeskTuneUpGroupRow& row)
{
    return row.group;
}

// The tune-up pane's two group rows.
class SmartScanTuneUpGroupListModel : public KeyedRowListModel<DeskTuneUpGroupRow, &deskTuneUpGroupKey> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tune-up pane makes its rows")

public:
    enum class Role {
        // Starts above Qt::UserRole to stay clear of Qt's built-in roles. An enumerator added here
        // also needs its case in data().
        title = Qt::UserRole + 1,
        subtitle,
        isAvailable,
        tickState, // LFCheckbox's state
        fixCount,
    };
    Q_ENUM(Role)

    using KeyedRowListModel::KeyedRowListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
