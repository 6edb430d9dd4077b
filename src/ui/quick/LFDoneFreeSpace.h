#pragma once

#include "ui/FreeSpaceAfterClean.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace corvane {

// The done page's free space: what the caller knew, what the page measured itself after
// the clean, and the pill made of the two. Absent values come as undefined or null.
class LFDoneFreeSpace : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Numbers in QML, whole bytes here.
    Q_PROPERTY(double freedBytes READ freedBytesValue WRITE setFreedBytesValue NOTIFY inputsChanged)
    Q_PROPERTY(QVariant freeBefore READ freeBefore WRITE setFreeBefore NOTIFY inputsChanged)
    Q_PROPERTY(QVariant freeAfter READ freeAfter WRITE setFreeAfter NOTIFY inputsChanged)
    // Undefined until the page's own measuring has settled, and when it failed.
    Q_PROPERTY(QVariant measuredAfter READ measuredAfter NOTIFY measuredAfterChanged)
    Q_PROPERTY(bool isWaiting READ isWaiting NOTIFY isWaitingChanged)
    // The pill: shown only when there is a change.
    Q_PROPERTY(bool hasChange READ hasChange NOTIFY changeChanged)
    Q_PROPERTY(QString beforeText READ beforeText NOTIFY changeChanged)
    Q_PROPERTY(QString afterText READ afterText NOTIFY changeChanged)

public:
    explicit LFDoneFreeSpace(QObject* parent = nullptr);
    ~LFDoneFreeSpace() override;

    // What objects made from now on measure with; by default the home volume's free space
    // on single-shot timers.
    static void useMeasuring(FreeSpaceAfterClean::Measure measure, MotionScheduler scheduler);
    static void useDefaultMeasuring();

    qint64 freedBytes() const { return freedBytes_; }
    void setFreedBytes(qint64 bytes);
    double freedBytesValue() const { return double(freedBytes_); }
    void setFreedBytesValue(double bytes);
    QVariant freeBefore() const;
    void setFreeBefore(const QVariant& bytes);
    QVariant freeAfter() const;
    void setFreeAfter(const QVariant& bytes);
    QVariant measuredAfter() const;
    bool isWaiting() const { return measuring_->isWaiting(); }

    bool hasChange() const { return change_.has_value(); }
    QString beforeText() const { return change_ ? change_->before : QString(); }
    QString afterText() const { return change_ ? change_->after : QString(); }

    // When the page is shown: measures once the inputs are set.
    Q_INVOKABLE void start();
    // When the page goes away: a wait in progress ends with one last measurement.
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void inputsChanged();
    void measuredAfterChanged();
    void isWaitingChanged();
    void changeChanged();

private:
    void updateChange();

    std::unique_ptr<FreeSpaceAfterClean> measuring_;
    qint64 freedBytes_ = 0;
    std::optional<qint64> freeBefore_;
    std::optional<qint64> freeAfter_;
    std::optional<qint64> measuredAfter_;
    std::optional<FreeSpaceChange> change_;
};

} // namespace corvane
