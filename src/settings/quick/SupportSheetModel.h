#pragma once

#include "settings/support/SupportMail.h"
#include "settings/support/SupportReport.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace corvane {

class SupportSendModel;

// What one support sheet holds while it is open: the topic, the message, whether the machine's
// details go with a problem report, and its own send model. Each sheet makes one, so nothing
// typed outlives the sheet. GUI thread.
class SupportSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY definitionChanged)
    // The address replies go to; empty when the application knows none.
    Q_PROPERTY(QString replyTo READ replyTo WRITE setReplyTo NOTIFY definitionChanged)
    Q_PROPERTY(QString headerDetail READ headerDetail NOTIFY definitionChanged)
    Q_PROPERTY(QStringList topics READ topics CONSTANT)
    Q_PROPERTY(QString topic READ topic WRITE setTopic NOTIFY topicChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY messageChanged)
    Q_PROPERTY(bool sendsMac READ sendsMac WRITE setSendsMac NOTIFY sendsMacChanged)
    // The machine's details as one line, read when the sheet was made.
    Q_PROPERTY(QString macSummary READ macSummary CONSTANT)
    Q_PROPERTY(bool isSending READ isSending NOTIFY sendStateChanged)
    Q_PROPERTY(bool isSent READ isSent NOTIFY sendStateChanged)
    Q_PROPERTY(bool isFailed READ isFailed NOTIFY sendStateChanged)
    Q_PROPERTY(QString sentID READ sentID NOTIFY sendStateChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY sendStateChanged)
    // The mail the failure line offers instead; a problem report's reads the details afresh.
    Q_PROPERTY(QUrl mailURL READ mailURL NOTIFY sendStateChanged)
    // The sentence "Email instead" came back with when no mail program took the link.
    Q_PROPERTY(QString mailNote READ mailNote NOTIFY mailNoteChanged)

public:
    enum class Kind { Contact, Bug };
    Q_ENUM(Kind)

    explicit SupportSheetModel(QObject* parent = nullptr);
    ~SupportSheetModel() override;

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    QString replyTo() const { return replyTo_; }
    void setReplyTo(const QString& replyTo);
    QString headerDetail() const;
    QStringList topics() const;
    QString topic() const { return topic_; }
    void setTopic(const QString& topic);
    QString message() const { return message_; }
    void setMessage(const QString& message);
    bool canSend() const;
    bool sendsMac() const { return sendsMac_; }
    void setSendsMac(bool on);
    QString macSummary() const { return mac_.summary(); }
    const MacDetails& mac() const { return mac_; }

    bool isSending() const;
    bool isSent() const;
    bool isFailed() const;
    QString sentID() const;
    QString failureText() const;
    QUrl mailURL() const;
    QString mailNote() const { return mailNote_; }

    SupportSendModel* sender() const { return sender_; }
    // The report Send would submit now.
    SupportReport makeReport() const;

    // Submits the report; a press while a send runs starts nothing.
    Q_INVOKABLE void sendReport();
    // Hands the mail link to the user's mail program, or copies the support address.
    Q_INVOKABLE void emailInstead();

Q_SIGNALS:
    void definitionChanged();
    void topicChanged();
    void messageChanged();
    void sendsMacChanged();
    void sendStateChanged();
    void mailNoteChanged();

private:
    std::function<SupportMail::Details()> details_;
    SupportMail::MailRoutes mail_;
    SupportSendModel* sender_ = nullptr;
    Kind kind_ = Kind::Contact;
    QString replyTo_;
    QString topic_;
    QString message_;
    MacDetails mac_;
    bool sendsMac_ = true;
    QString mailNote_;
};

} // namespace corvane
