#pragma once

#include "settings/support/SupportReport.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>

namespace corvane {

// The send state of one support sheet. A submit while a send runs starts nothing; a failed or
// sent report may be submitted anew.
class SupportSendModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString sentID READ sentID NOTIFY stateChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY stateChanged)

public:
    enum class State { editing, sending, sent, failed };
    Q_ENUM(State)

    // Finishes with the report's identifier or fails with an error whose description is shown.
    using Send = std::function<QFuture<QString>(const SupportReport& report)>;

    // Sends through the build's endpoint on one network manager shared by the application.
    explicit SupportSendModel(QObject* parent = nullptr);
    explicit SupportSendModel(Send send, QObject* parent = nullptr);

    State state() const { return state_; }
    QString sentID() const { return sentID_; }
    QString failureText() const { return failureText_; }

    void submit(const SupportReport& report);

Q_SIGNALS:
    void stateChanged();

private:
    void setState(State state, QString sentID = {}, QString failureText = {});

    Send send_;
    State state_ = State::editing;
    QString sentID_;
    QString failureText_;
};

} // namespace corvane
