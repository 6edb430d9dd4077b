#pragma once

#include "platform/foundation/KeyedRowListModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// One line of the focused folder's list: a section header or a finding's row.
struct SmartScanFindingRow {
    QString key; // the finding's id, or the section's title
    bool isHeader = false;
    QString title; // a header's
    QString totalText; // a header's: every finding of the section, ticked or not
    QString ruleIdentifier;
    QString name;
    QString explanation;
    QString sizeText;
    int tickState = 0; // LFCheckbox's state
    QString iconOwner; // empty: no icon
    bool opensInside = false;
    bool isChosenInOwnTool = false;
    QString opensRoute; // the route's stored value when chosen in its own tool

    bool operator==(const SmartScanFindingRow&) const = default;
};

inline QString smartScanFindingRowKey(const SmartScanFindingRow& row)
{
    return row.key;
}

// The focused folder's findings in their sections; a tick changes its row alone, and another
// folder focused changes the rows in place.
class SmartScanFindingListModel : public KeyedRowListModel<SmartScanFindingRow, &smartScanFindingRowKey> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The folder pane makes its rows")

public:
    enum class Role {
        isHeader = Qt::UserRole + 1,
        title,
        totalText,
        ruleIdentifier,
        name,
        explanation,
        sizeText,
        tickState,
        iconOwner,
        opensInside,
        isChosenInOwnTool,
        opensRoute,
    };
    Q_ENUM(Role)

    using KeyedRowListModel::KeyedRowListModel;

    // Another folder's rows, drawn in the rows already there: those both lists have change in
    // place and only the difference in length is removed or inserted, so a view keeps the
    // delegates it made instead of making them all again.
    void showRowsInPlace(const QList<SmartScanFindingRow>& rows);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
