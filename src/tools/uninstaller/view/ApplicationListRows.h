#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace corvane {

// One row of the App Uninstaller page's list, as drawn.
struct ApplicationListRow {
    QString bundlePath; // the standardized bundle path, the row's identity
    QString displayName;
    QString subtitle;
    bool isUnused = false;
    bool isRunning = false;
    bool sizesAreCalculated = false;
    qint64 totalSize = 0; // bundle and related data; shown only once measured
    bool isSelected = false;

    bool operator==(const ApplicationListRow&) const = default;
};

// The page's visible applications. A new list keeps the rows it shares with the shown one:
// rows left out are removed, rows that changed place are moved, new ones inserted and changed
// ones updated, each announced on its own, so the view keeps its delegates while sizes arrive
// and rows reorder. GUI thread.
class ApplicationListRows : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Role {
        bundlePath = Qt::UserRole + 1,
        bundleURL,
        displayName,
        subtitle,
        isUnused,
        isRunning,
        sizesAreCalculated,
        sizeText,
        isSelected,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    const QList<ApplicationListRow>& rows() const { return rows_; }
    // The row of a bundle path, or -1.
    int indexOf(const QString& bundlePath) const;
    void setRows(const QList<ApplicationListRow>& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ApplicationListRow> rows_;
};

} // namespace corvane
