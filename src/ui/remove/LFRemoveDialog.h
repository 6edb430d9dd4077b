#pragma once

#include "ui/remove/LFHeldApp.h"
#include "ui/remove/LFQuitOutcome.h"
#include "ui/remove/LFRemovalMethod.h"
#include "ui/remove/LFRemoveIllustration.h"
#include "ui/remove/LFRemoveSummaryLine.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

class LFAppQuitter;
class ValueRowsModel;

// The one confirmation every removal goes through: what will go, Trash or permanent deletion,
// which open apps to ask to quit first. It removes nothing itself; it answers the page exactly
// once with the chosen method, or with the method and what the quit step closed, or cancels.
// One object per presentation, on the GUI thread; the card in QML draws what it exposes.
class LFRemoveDialog : public QObject {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString trashDetail READ trashDetail CONSTANT)
    Q_PROPERTY(Illustration illustrationKind READ illustrationKind CONSTANT)
    Q_PROPERTY(QUrl illustrationAppUrl READ illustrationAppUrl CONSTANT)
    // FanCardRole per file card.
    Q_PROPERTY(QAbstractItemModel* fanCards READ fanCardsModel CONSTANT)
    Q_PROPERTY(bool illustrated READ isIllustrated CONSTANT)
    Q_PROPERTY(bool quitStepOffered READ quitStepOffered CONSTANT)
    Q_PROPERTY(bool hasChoiceLabel READ hasChoiceLabel CONSTANT)
    Q_PROPERTY(QString choiceLabel READ choiceLabel CONSTANT)
    // SummaryRole per summary line.
    Q_PROPERTY(QAbstractItemModel* summaryRows READ summaryRowsModel CONSTANT)
    Q_PROPERTY(int summaryCount READ summaryCount CONSTANT)
    Q_PROPERTY(QObject* quitter READ quitterObject CONSTANT)

    Q_PROPERTY(bool isQuitting READ isQuitting NOTIFY changed)
    Q_PROPERTY(Method effectiveMethod READ shownMethod NOTIFY changed)
    Q_PROPERTY(bool deleting READ isDeleting NOTIFY changed)
    Q_PROPERTY(bool methodFixed READ isMethodFixed NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString lineLead READ lineLead NOTIFY changed)
    Q_PROPERTY(QString lineSeparator READ lineSeparator NOTIFY changed)
    Q_PROPERTY(QString shownSizeText READ shownSizeText NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
    Q_PROPERTY(QString readyLabel READ readyLabel NOTIFY changed)
    Q_PROPERTY(qint64 readyBytes READ readyBytes NOTIFY changed)
    Q_PROPERTY(CompactForm compactForm READ compactForm NOTIFY changed)
    Q_PROPERTY(QString deleteStatement READ deleteStatement NOTIFY changed)
    Q_PROPERTY(QString choiceSentence READ choiceSentence NOTIFY changed)
    Q_PROPERTY(QString switchLinkText READ switchLinkText NOTIFY changed)
    Q_PROPERTY(QString choiceLineText READ choiceLineText NOTIFY changed)
    Q_PROPERTY(QString choiceLineMarkup READ choiceLineMarkup NOTIFY changed)
    Q_PROPERTY(QString choiceSizeText READ choiceSizeText NOTIFY changed)
    // OptionRole per row of the option card.
    Q_PROPERTY(QAbstractItemModel* options READ optionsModel CONSTANT)
    Q_PROPERTY(bool optionsFixed READ optionsFixed CONSTANT)
    // HeldAppRole per held app; empty without a quit step.
    Q_PROPERTY(QAbstractItemModel* heldAppRows READ heldAppRowsModel CONSTANT)

public:
    // The picture above the card: none, an application's icon, or a fan of file cards.
    enum class Illustration { None, App, Files };
    Q_ENUM(Illustration)
    // The removal method, as QML reads it.
    enum class Method { MoveToTrash, DeletePermanently };
    Q_ENUM(Method)
    // Which of the card's bodies shows: the option list, the summary with the apps to quit and
    // the compact method line, or the live list of apps quitting.
    enum class Body { Plain, Summary, Quitting };
    Q_ENUM(Body)
    // The compact method area: a statement when the removal can only be a deletion (for a
    // given reason, or because nothing of it can go to the Trash), else the line with its switch.
    enum class CompactForm { DeleteNow, DeleteFixed, Switch };
    Q_ENUM(CompactForm)

    // The roles of the dialog's lists; a delegate's required properties carry these names.
    enum class FanCardRole { fileExtension = Qt::UserRole + 1, cardRotation, offsetX, offsetY };
    Q_ENUM(FanCardRole)
    enum class SummaryRole { title = Qt::UserRole + 1, detail, trailingText };
    Q_ENUM(SummaryRole)
    // method is the stored text pick() takes.
    enum class OptionRole { method = Qt::UserRole + 1, title, detail, symbol, selected, deleteStyle };
    Q_ENUM(OptionRole)
    enum class HeldAppRole {
        appId = Qt::UserRole + 1,
        name,
        sizeText,
        notePrefix,
        ticked,
        tooltip,
        accessibleLabel,
        iconBundle,
    };
    Q_ENUM(HeldAppRole)

    static constexpr const char* kSwitchLink = "corvane-choice:switch";

    // What the page gives the dialog.
    struct Content {
        QString title;
        QString detail;
        qint64 bytes = 0;
        QString trashDetail;
        LFRemoveIllustration illustration;
        // When present the removal can only be a deletion, and this says why.
        std::optional<QString> deleteNowDetail;
        QList<LFRemoveSummaryLine> summary;
        // The part of the removal the Trash-or-delete choice applies to, and its size.
        std::optional<QString> choiceLabel;
        std::optional<qint64> choiceBytes;
        LFRemovalMethod defaultMethod = LFRemovalMethod::moveToTrash;
        std::optional<QString> confirmTitle;
        QList<LFHeldApp> heldApps;
    };

    // The page's answers. Without onConfirmQuitting there is no quit step and heldApps are ignored.
    struct Answers {
        std::function<void(LFRemovalMethod, const LFQuitOutcome&)> onConfirmQuitting;
        std::function<void(LFRemovalMethod)> onConfirm;
        std::function<void()> onCancel;
    };

    LFRemoveDialog(Content content, Answers answers, QObject* parent = nullptr);
    // Leaving while the quit step runs stops it and opens again what had closed, answering nothing.
    ~LFRemoveDialog() override;

    const Content& content() const { return content_; }
    LFAppQuitter& quitter() const { return *quitter_; }

    LFRemovalMethod effectiveMethod() const;
    bool isMethodFixed() const;
    bool isDeleting() const { return effectiveMethod() == LFRemovalMethod::deletePermanently; }
    std::optional<LFRemovalMethod> picked() const { return picked_; }
    QSet<QString> tickedIDs() const;
    bool quitStepOffered() const;
    QList<LFHeldApp> appsToQuit() const;
    qint64 appsToQuitBytes() const;
    bool appsWillQuit() const;
    qint64 shownBytes() const;
    qint64 readyBytes() const;
    bool isQuitting() const { return isQuitting_; }
    bool isIllustrated() const;
    // True once the page has been answered or the dialog has left; later actions do nothing.
    bool isFinished() const { return finished_; }

    QString title() const { return content_.title; }
    QString trashDetail() const { return content_.trashDetail; }
    Illustration illustrationKind() const;
    QUrl illustrationAppUrl() const;
    ValueRowsModel* fanCards() const { return fanCards_; }
    QAbstractItemModel* fanCardsModel() const;
    bool hasChoiceLabel() const { return content_.choiceLabel.has_value(); }
    QString choiceLabel() const { return content_.choiceLabel.value_or(QString()); }
    ValueRowsModel* summaryRows() const { return summaryRows_; }
    QAbstractItemModel* summaryRowsModel() const;
    int summaryCount() const { return static_cast<int>(content_.summary.size()); }
    QObject* quitterObject() const;

    Method shownMethod() const;
    Body body() const;
    QString heading() const;
    QString lineLead() const;
    QString lineSeparator() const;
    QString shownSizeText() const;
    // The line under the heading as one plain text.
    QString lineText() const { return lineLead() + lineSeparator() + shownSizeText(); }
    QString confirmLabel() const;
    QString readyLabel() const;
    CompactForm compactForm() const;
    QString deleteStatement() const;
    QString choiceSentence() const;
    QString switchLinkText() const;
    QString choiceLineText() const;
    QString choiceLineMarkup() const;
    // The size the choice texts use, with no-break spaces so number and unit stay together.
    QString choiceSizeText() const;
    ValueRowsModel* options() const { return options_; }
    QAbstractItemModel* optionsModel() const;
    bool optionsFixed() const { return content_.deleteNowDetail.has_value(); }
    ValueRowsModel* heldAppRows() const { return heldAppRows_; }
    QAbstractItemModel* heldAppRowsModel() const;

    // Confirm: asks the ticked apps to quit first when there are any, else answers at once.
    Q_INVOKABLE void confirm();
    // Cancel: while quitting, opens again what already closed, then answers the cancel.
    Q_INVOKABLE void cancel();
    // Return: confirms while choosing, takes what is ready while quitting.
    Q_INVOKABLE void defaultAction();
    // The ready button: goes ahead with the apps closed so far.
    Q_INVOKABLE void takeReady();
    // "Skip all": answers at once with the method, leaving every app open.
    Q_INVOKABLE void skipAll();
    Q_INVOKABLE void toggleApp(const QString& id);
    Q_INVOKABLE void pick(const QString& method);
    Q_INVOKABLE void switchMethod();
    // Every link in the dialog's texts ends here and nothing is opened outside the dialog;
    // the switch link switches the method. Returns whether it was the switch link.
    Q_INVOKABLE bool followLink(const QString& link);
    // The dialog disappears: a running quit step is stopped and what closed is opened again.
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void changed();

private:
    void refreshRows();
    void finishQuitting();
    void stopQuitting(bool reopen);
    void answerConfirm();
    QString sizeOf(qint64 bytes) const;

    Content content_;
    Answers answers_;
    std::optional<LFRemovalMethod> picked_;
    std::optional<QSet<QString>> tickedApps_;
    bool isQuitting_ = false;
    bool finished_ = false;
    LFAppQuitter* quitter_;
    QList<QUrl> heldAppIcons_;
    ValueRowsModel* fanCards_ = nullptr;
    ValueRowsModel* summaryRows_ = nullptr;
    ValueRowsModel* options_ = nullptr;
    ValueRowsModel* heldAppRows_ = nullptr;
};

} // namespace corvane
