#pragma once

#include "ui/FreeSpaceAfterClean.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace corvane {

// The done page's free space: what the caller knew, what the page measured itself after
// the clean, and the pill made of the two.
class LFDoneFreeSpace : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Numbers in QML, whole bytes here.
    Q_PROPERTY(double freedBytes READ freedBytesValue WRITE setFreedBytesValue NOTIFY inputsChanged)
    // A figure counts only with its flag set; the figure alone is 0 when not known.
    Q_PROPERTY(double freeBefore READ freeBeforeValue WRITE setFreeBeforeValue NOTIFY inputsChanged)
    Q_PROPERTY(bool hasFreeBefore READ hasFreeBefore WRITE setHasFreeBefore NOTIFY inputsChanged)
    Q_PROPERTY(double freeAfter READ freeAfterValue WRITE setFreeAfterValue NOTIFY inputsChanged)
    Q_PROPERTY(bool hasFreeAfter READ hasFreeAfter WRITE setHasFreeAfter NOTIFY inputsChanged)
    // Not there until the page's own measuring has settled, and when it failed.
    Q_PROPERTY(double measuredAfter READ measuredAfterValue NOTIFY measuredAfterChanged)
    Q_PROPERTY(bool hasMeasuredAfter READ hasMeasuredAfter NOTIFY measuredAfterChanged)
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
    std::optional<qint64> measuredAfter() const { return measuredAfter_; }

    double freeBeforeValue() const { return double(freeBeforeFigure_); }
    void setFreeBeforeValue(double bytes);
    bool hasFreeBefore() const { return hasFreeBefore_; }
    void setHasFreeBefore(bool has);
    double freeAfterValue() const { return double(freeAfterFigure_); }
    void setFreeAfterValue(double bytes);
    bool hasFreeAfter() const { return hasFreeAfter_; }
    void setHasFreeAfter(bool has);
    double measuredAfterValue() const { return measuredAfter_ ? double(*measuredAfter_) : 0.0; }
    bool hasMeasuredAfter() const { return measuredAfter_.has_value(); }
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
    void takeQmlInputs();

    std::unique_ptr<FreeSpaceAfterClean> measuring_;
    qint64 freedBytes_ = 0;
    // What QML wrote: a figure and its flag, which may arrive in either order.
    qint64 freeBeforeFigure_ = 0;
    bool hasFreeBefore_ = false;
    qint64 freeAfterFigure_ = 0;
    bool hasFreeAfter_ = false;
    std::optional<qint64> freeBefore_;
    std::optional<qint64> freeAfter_;
    std::optional<qint64> measuredAfter_;
    std::optional<FreeSpaceChange> change_;
};

} // namespace corvane
