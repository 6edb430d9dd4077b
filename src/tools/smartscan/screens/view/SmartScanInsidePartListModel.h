#pragma once

#include "platform/foundation/KeyedRowListModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// One listed part of an opened finding, as its row draws it.
struct SmartScanInsidePartRow {
    QString id;
    QString name;
    QString detail;
    QString changed; // the relative phrase of its date; empty without one
    QString sizeText;
    bool isTicked = false;
    std::optional<QString> path; // what "Show" reveals
    int iconKind = 2; // InsidePart::Icon::Kind: app, file, folder
    QString iconValue;

    bool operator==(const SmartScanInsidePartRow&) const = default;
};

inline QString smartScanInsidePartKey(const SmartScanInsidePartRow& row)
{
    return row.id;
}

// The shown parts of the opened finding, at most two hundred.
class SmartScanInsidePartListModel : public KeyedRowListModel<SmartScanInsidePartRow, &smartScanInsidePartKey> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The inside list makes its rows")

public:
    enum class Role {
        partId = Qt::UserRole + 1,
        name,
        detail,
        changed,
        sizeText,
        isTicked,
        canShow,
        iconKind, // 0 app, 1 file, 2 folder
        iconValue,
    };
    Q_ENUM(Role)

    using KeyedRowListModel::KeyedRowListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
