#pragma once

#include "SmartScanTuneUpGroupListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class TuneUpModel;

// What the results desk shows of the shared tune-up model: the "Tune-up" folder row and the
// tune-up pane's group rows, redrawn whenever the model's ticks or phase change. GUI thread.
class SmartScanTuneUpDesk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* tuneUp READ tuneUp WRITE setTuneUp NOTIFY tuneUpChanged)
    // The quick fixes Smart Scan runs after a clean, ticked and runnable.
    Q_PROPERTY(int quickFixCount READ quickFixCount NOTIFY changed)
    Q_PROPERTY(QString quickFixText READ quickFixText NOTIFY changed)
    Q_PROPERTY(int rowTickState READ rowTickState NOTIFY changed) // LFCheckbox's state
    Q_PROPERTY(QString rowTickLabel READ rowTickLabel NOTIFY changed)
    Q_PROPERTY(QString rowAccessibleName READ rowAccessibleName NOTIFY changed)
    Q_PROPERTY(corvane::SmartScanTuneUpGroupListModel* groups READ groups CONSTANT)

public:
    explicit SmartScanTuneUpDesk(QObject* parent = nullptr);
    ~SmartScanTuneUpDesk() override;

    QObject* tuneUp() const;
    void setTuneUp(QObject* tuneUp);
    int quickFixCount() const;
    QString quickFixText() const;
    int rowTickState() const;
    QString rowTickLabel() const;
    QString rowAccessibleName() const;
    SmartScanTuneUpGroupListModel* groups() const { return groups_; }

    // The row's tick: the glitch and opening groups.
    Q_INVOKABLE void toggleRow();
    // A group row of the pane, by its position; nothing for an unavailable group.
    Q_INVOKABLE void toggleGroup(int row);

Q_SIGNALS:
    void tuneUpChanged();
    void changed();

private:
    void refresh();

    QPointer<TuneUpModel> tuneUp_;
    QMetaObject::Connection tickedConnection_;
    QMetaObject::Connection helperConnection_;
    QMetaObject::Connection phaseConnection_;
    SmartScanTuneUpGroupListModel* groups_;
};

} // namespace corvane
