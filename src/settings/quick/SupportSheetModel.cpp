/*
 * Collects what the user enters, builds a report from it and submits that to a send model, whose
 * state changes are relayed to QML. The kind decides whether the contact or the bug report rules
 * supply the header, the report and the mail link. Sending, sent and failed are not stored here;
 * the getters ask the sender each time.
 */
#include "SupportSheetModel.h"

#include "SupportSheetSources.h"
#include "settings/support/SupportSendModel.h"
#include "settings/support/SupportSheetRules.h"

namespace corvane {

SupportSheetModel::SupportSheetModel(QObject* parent)
    : QObject(parent)
{
    const SupportSheetSources sources = SupportSheetSources::forObject(this);
    details_ = sources.details ? sources.details : &SupportMail::Details::current;
    mail_ = sources.mail;
    // As a child, the sender is deleted with this object unless the destructor detaches it.
    sender_ = sources.send ? new SupportSendModel(sources.send, this) : new SupportSendModel(this);
    topic_ = ContactSheet::topics().constFirst();
    // Kept as a snapshot, so a bug report carries the same details that macSummary showed. Contact
    // reports and the bug mail link call details_() again instead.
    mac_ = MacDetails::from(details_());
    connect(sender_, &SupportSendModel::stateChanged, this, [this] {
        // A note from an earlier mail attempt no longer fits once the send state moves on, for
        // example when a retry starts.
        if (!mailNote_.isEmpty()) {
            mailNote_.clear();
            Q_EMIT mailNoteChanged();
        }
        Q_EMIT sendStateChanged();
    });
}

SupportSheetModel::~SupportSheetModel()
{
    // A send outlives its closed sheet: its model stays until the send ends, as Qt 6.4 must still
    // find the continuation's context then (it asserts, or drops the outcome, when it is gone).
    if (sender_->state() == SupportSendModel::State::sending) {
        // The relay is cut first, as its lambda uses this object. Clearing the parent then keeps
        // the QObject destructor from deleting the sender among its children, and the sender's
        // next state change schedules its own deletion.
        disconnect(sender_, nullptr, this, nullptr);
        sender_->setParent(nullptr);
        connect(sender_, &SupportSendModel::stateChanged, sender_, &QObject::deleteLater);
    }
}

void SupportSheetModel::setKind(Kind kind)
{
    if (kind_ == kind)
        return;
    kind_ = kind;
    Q_EMIT definitionChanged();
    // mailURL depends on the kind but notifies through sendStateChanged, so without this its
    // bindings would keep the other kind's link.
    Q_EMIT sendStateChanged();
}

void SupportSheetModel::setReplyTo(const QString& replyTo)
{
    if (replyTo_ == replyTo)
        return;
    replyTo_ = replyTo;
    Q_EMIT definitionChanged();
}

QString SupportSheetModel::headerDetail() const
{
    return kind_ == Kind::Contact ? ContactSheet::headerDetail(replyTo_) : BugReportSheet::headerDetail(replyTo_);
}

QStringList SupportSheetModel::topics() const
{
    return ContactSheet::topics();
}

void SupportSheetModel::setTopic(const QString& topic)
{
    if (topic_ == topic)
        return;
    topic_ = topic;
    Q_EMIT topicChanged();
}

void SupportSheetModel::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    Q_EMIT messageChanged();
}

bool SupportSheetModel::canSend() const
{
    return supportCanSend(message_);
}

void SupportSheetModel::setSendsMac(bool on)
{
    if (sendsMac_ == on)
        return;
    sendsMac_ = on;
    Q_EMIT sendsMacChanged();
}

bool SupportSheetModel::isSending() const
{
    return sender_->state() == SupportSendModel::State::sending;
}

bool SupportSheetModel::isSent() const
{
    return sender_->state() == SupportSendModel::State::sent;
}

bool SupportSheetModel::isFailed() const
{
    return sender_->state() == SupportSendModel::State::failed;
}

QString SupportSheetModel::sentID() const
{
    return sender_->sentID();
}

QString SupportSheetModel::failureText() const
{
    return sender_->failureText();
}

QUrl SupportSheetModel::mailURL() const
{
    if (kind_ == Kind::Contact)
        return ContactSheet::mailURL();
    return SupportMail::bugReportURL(details_());
}

SupportReport SupportSheetModel::makeReport() const
{
    if (kind_ == Kind::Contact)
        return ContactSheet::makeReport(topic_, message_, replyTo_, details_());
    // The topic is left out here; it belongs to contact reports only.
    return BugReportSheet::makeReport(message_, replyTo_, mac_, sendsMac_);
}

void SupportSheetModel::sendReport()
{
    // The footer disables Send too; this keeps a shortcut or a stray call from sending nothing.
    if (!canSend())
        return;
    sender_->submit(makeReport());
}

void SupportSheetModel::emailInstead()
{
    const std::optional<QString> note = SupportMail::open(mailURL(), mail_);
    // No note becomes an empty text, so a later attempt that returns none also removes the
    // sentence left by an earlier one.
    const QString text = note.value_or(QString());
    if (mailNote_ == text)
        return;
    mailNote_ = text;
    Q_EMIT mailNoteChanged();
}

} // namespace corvane
