#pragma once

#include "tools/applications/OwnedApplicationItem.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The tickable rows of one application's review, largest first. A new selection reports only
// the rows whose tick changed; the same items measured again keep their rows.
class ApplicationReviewRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The review makes its rows.")

public:
    // The badge's colour; capitalised so QML can name them.
    enum BadgeTone { NoBadge, Orange, Secondary };
    Q_ENUM(BadgeTone)

    enum class Role {
        identifier = Qt::UserRole + 1,
        categoryName,
        path,
        sizeText,
        sizeBytes,
        ticked,
        selectable,
        badgeTitle,
        badgeSymbol,
        badgeTone,
        evidenceText,
        folderKind,
        // The item's own path when it is the application, whose icon it shows; else empty.
        iconPath,
    };
    Q_ENUM(Role)

    // Paths below the home folder are shown from "~".
    explicit ApplicationReviewRows(QString homePath, QObject* parent = nullptr);

    static BadgeTone badgeTone(ApplicationItemReviewStatus status);

    void show(const QList<OwnedApplicationItem>& items, const QSet<QString>& selection);
    void clear() { show({}, {}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString homePath_;
    QList<OwnedApplicationItem> items_; // in display order
    QSet<QString> selection_;
};

} // namespace corvane
