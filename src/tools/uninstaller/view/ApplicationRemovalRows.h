#pragma once

#include "tools/applications/ApplicationDataCategory.h"
#include "tools/applications/ApplicationRemovalProgress.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The rows of a removal in progress, one per item in removal order; a new progress reports
// only the rows whose state changed.
class ApplicationRemovalRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The removal picture makes its rows.")

public:
    // Capitalised so QML can name them.
    enum RowState { Done, LeftInPlace, InProgress, Waiting };
    Q_ENUM(RowState)

    enum class Role {
        identifier = Qt::UserRole + 1,
        categoryName,
        path,
        sizeText,
        rowState,
        stateText,
        folderKind,
        bundlePath,
    };
    Q_ENUM(Role)

    explicit ApplicationRemovalRows(QString homePath, QObject* parent = nullptr);

    // Handled items are done or left in place, the item at `completed` is in progress.
    static RowState rowState(const ApplicationRemovalProgress& progress, qsizetype index);
    static QString stateText(RowState state);
    // The folder icon's kind for an item's category; empty for the bundle, which shows its
    // own icon.
    static QString folderKind(ApplicationDataCategory category);

    void setProgress(const ApplicationRemovalProgress& progress);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString homePath_;
    ApplicationRemovalProgress progress_;
};

} // namespace corvane
