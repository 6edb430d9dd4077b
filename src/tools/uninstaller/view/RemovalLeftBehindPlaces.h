#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The places a removal left behind that the receipt lists: the first two, each with the
// sentence why it was left where it was, when there is one.
class RemovalLeftBehindPlaces : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The receipt makes its places.")

public:
    static constexpr int kListed = 2;

    enum class Role { path = Qt::UserRole + 1, reason, hasReason };
    Q_ENUM(Role)

    // Paths below the home folder are shown from "~".
    explicit RemovalLeftBehindPlaces(QString homePath, QObject* parent = nullptr);

    // Reasons are keyed by standardized path.
    void show(const QStringList& places, const QHash<QString, QString>& reasons);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        QString path;
        QString reason;
        bool operator==(const Row&) const = default;
    };

    QString homePath_;
    QList<Row> rows_;
};

} // namespace corvane
