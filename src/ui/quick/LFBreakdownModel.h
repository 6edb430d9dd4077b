#pragma once

#include "ui/quick/LFBreakdownPart.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The visible parts of a breakdown bar, in their order, with each segment's width in a bar
// of barWidth points for which total stands. Parts are declared as children:
//   LFBreakdownModel { total: 10; LFBreakdownPart { label: "Ticked"; bytes: 6 } }
// A part crossing zero bytes is inserted or removed as a row; other changes update rows.
class LFBreakdownModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "parts")

    Q_PROPERTY(QQmlListProperty<corvane::LFBreakdownPart> parts READ parts)
    // A number in QML; whole bytes here.
    Q_PROPERTY(double total READ totalValue WRITE setTotalValue NOTIFY totalChanged)
    Q_PROPERTY(qreal barWidth READ barWidth WRITE setBarWidth NOTIFY barWidthChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // Whether the latest change of widths came from the figures (which the bar animates)
    // rather than from its own width; set before the rows announce the change.
    Q_PROPERTY(bool figuresMoved READ figuresMoved NOTIFY figuresMovedChanged)

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        BytesRole,
        BytesTextRole,
        PartColorRole,
        SegmentWidthRole,
    };
    Q_ENUM(Role)

    explicit LFBreakdownModel(QObject* parent = nullptr);
    ~LFBreakdownModel() override;

    QQmlListProperty<LFBreakdownPart> parts();
    void appendPart(LFBreakdownPart* part);
    void clearParts();
    qsizetype partCount() const { return parts_.size(); }
    LFBreakdownPart* partAt(qsizetype index) const { return parts_.value(index); }

    qint64 total() const { return total_; }
    void setTotal(qint64 total);
    double totalValue() const { return double(total_); }
    void setTotalValue(double total);
    qreal barWidth() const { return barWidth_; }
    void setBarWidth(qreal width);
    bool figuresMoved() const { return figuresMoved_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void totalChanged();
    void barWidthChanged();
    void countChanged();
    void figuresMovedChanged();

private:
    void refresh(bool figures);
    void setFiguresMoved(bool moved);
    QList<LFBreakdownPart*> visibleParts() const;

    QList<QPointer<LFBreakdownPart>> parts_;
    // What the rows show now: the parts that were visible when last refreshed.
    QList<LFBreakdownPart*> rows_;
    QList<double> widths_;
    qint64 total_ = 0;
    qreal barWidth_ = 0;
    bool figuresMoved_ = false;
};

} // namespace corvane
