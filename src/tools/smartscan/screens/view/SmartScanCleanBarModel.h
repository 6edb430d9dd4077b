#pragma once

#include "tools/smartscan/screens/DeskCleanBar.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class TuneUpModel;

// The desk's clean bar: the ticked total and places it is given, the quick fixes of the tune-up
// model, and what its one button says and does. GUI thread.
class SmartScanCleanBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double tickedBytes READ tickedBytes WRITE setTickedBytes NOTIFY inputsChanged)
    Q_PROPERTY(int placesTicked READ placesTicked WRITE setPlacesTicked NOTIFY inputsChanged)
    Q_PROPERTY(int places READ places WRITE setPlaces NOTIFY inputsChanged)
    Q_PROPERTY(QObject* tuneUp READ tuneUp WRITE setTuneUp NOTIFY inputsChanged)

    Q_PROPERTY(QString tickedBytesText READ tickedBytesText NOTIFY changed)
    Q_PROPERTY(QString summaryRest READ summaryRest NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(Action action READ action NOTIFY changed)

public:
    // Capitalised, as QML reads them; the cases of DeskCleanBar::Action.
    enum class Action { None, Clean, RunFixes };
    Q_ENUM(Action)

    explicit SmartScanCleanBarModel(QObject* parent = nullptr);
    ~SmartScanCleanBarModel() override;

    double tickedBytes() const { return double(tickedBytes_); }
    void setTickedBytes(double bytes);
    int placesTicked() const { return placesTicked_; }
    void setPlacesTicked(int count);
    int places() const { return places_; }
    void setPlaces(int count);
    QObject* tuneUp() const;
    void setTuneUp(QObject* tuneUp);

    QString tickedBytesText() const { return bar_.tickedBytes; }
    QString summaryRest() const { return bar_.summaryRest; }
    QString buttonTitle() const { return bar_.buttonTitle; }
    Action action() const { return static_cast<Action>(bar_.action); }

Q_SIGNALS:
    void inputsChanged();
    void changed();

private:
    void refresh();

    qint64 tickedBytes_ = 0;
    int placesTicked_ = 0;
    int places_ = 0;
    QPointer<TuneUpModel> tuneUp_;
    QMetaObject::Connection tickedConnection_;
    QMetaObject::Connection helperConnection_;
    DeskCleanBar bar_ = DeskCleanBar::of(0, 0, 0, 0);
};

} // namespace corvane
