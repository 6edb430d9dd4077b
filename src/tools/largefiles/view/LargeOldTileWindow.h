#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The rows `first` to `first + count` of a section's record model (the results model's record
// roles), with each one's place in the
// section as the role "position": a grid builds the tiles of the lines near the view only. A
// move of the window keeps the tiles of the rows that stay in it; a change of the source's
// rows (other files) keeps the tiles too, told their rows' new values, and only the rows beyond
// what the window held before come or go; a change of their values passes through.
class LargeOldTileWindow : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int first READ first WRITE setFirst NOTIFY windowChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY windowChanged)

public:
    explicit LargeOldTileWindow(QObject* parent = nullptr);

    QAbstractItemModel* source() const { return source_.data(); }
    void setSource(QAbstractItemModel* source);
    int first() const { return first_; }
    void setFirst(int first);
    int count() const { return count_; }
    void setCount(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void windowChanged();

private:
    // The source rows shown: [begin, end).
    struct Span {
        int begin = 0;
        int end = 0;
    };
    Span span() const;
    // After the record roles, which the source holds.
    static int positionRole();
    void moveTo(int first, int count);
    void restart();
    void passValues(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    QPointer<QAbstractItemModel> source_;
    int first_ = 0;
    int count_ = 0;
    // The rows the views were told of: a change of the source or of the window has moved span()
    // before they are told.
    int toldRows_ = 0;
};

} // namespace corvane
