#pragma once

#include <QObject>
#include <QTimer>

namespace corvane {

// One signal a minute for every phrase that says how long ago something was ("tuned 5 minutes
// ago"): a page left open keeps its phrase true without a timer of its own. GUI thread.
class MinuteTick : public QObject {
    Q_OBJECT

public:
    static MinuteTick& shared();

Q_SIGNALS:
    void minutePassed();

private:
    explicit MinuteTick(QObject* parent);

    QTimer timer_;
};

} // namespace corvane
