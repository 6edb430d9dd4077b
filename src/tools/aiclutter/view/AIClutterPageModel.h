#pragma once

#include "platform/foundation/UserDefaults.h"
#include "tools/aiclutter/AIClutterItemListModel.h"
#include "tools/aiclutter/AIClutterPageTexts.h"
#include "tools/aiclutter/AIClutterViewModel.h"
#include "ui/ViewModelBinding.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

// What the AI Clutter page keeps while it is on screen, and the words and figures it shows:
// the kind in focus with its items, the remove dialog it presents, the record of the last scan
// (written on every change to ready, never for the state the page found on opening), and the
// held items it looks at again when an application quits. GUI thread.
class AIClutterPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::AIClutterViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::UserDefaults* defaults READ defaults WRITE setDefaults NOTIFY defaultsChanged)
    Q_PROPERTY(corvane::LFRemovePresentation* removal READ removal CONSTANT)

    // The kind the user chose last, and the one the desk shows: that kind while the result has
    // it, else the result's first.
    Q_PROPERTY(bool hasFocusedKind READ hasFocusedKind NOTIFY focusChanged)
    Q_PROPERTY(corvane::AIClutterViewModel::Kind focusedKind READ focusedKind NOTIFY focusChanged)
    Q_PROPERTY(corvane::AIClutterViewModel::Kind shownKind READ shownKind NOTIFY shownKindChanged)
    Q_PROPERTY(corvane::AIClutterItemListModel* shownItems READ shownItems CONSTANT)
    Q_PROPERTY(corvane::AIClutterViewModel::Safety shownSafety READ shownSafety NOTIFY shownChanged)
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY shownChanged)
    Q_PROPERTY(QString shownExplanation READ shownExplanation NOTIFY shownChanged)
    Q_PROPERTY(QString shownTickedText READ shownTickedText NOTIFY shownChanged)
    Q_PROPERTY(QString shownTotalText READ shownTotalText NOTIFY shownChanged)

    // The desk.
    Q_PROPERTY(QString foundCaption READ foundCaption NOTIFY figuresChanged)
    Q_PROPERTY(bool hasFoundNote READ hasFoundNote NOTIFY figuresChanged)
    Q_PROPERTY(QString foundNote READ foundNote NOTIFY figuresChanged)
    Q_PROPERTY(qint64 tickedBytes READ tickedBytes NOTIFY figuresChanged)
    Q_PROPERTY(qint64 toolIsOpenBytes READ toolIsOpenBytes NOTIFY figuresChanged)
    Q_PROPERTY(qint64 yourCallBytes READ yourCallBytes NOTIFY figuresChanged)
    Q_PROPERTY(int actionCount READ actionCount NOTIFY figuresChanged)
    Q_PROPERTY(QString actionSizeText READ actionSizeText NOTIFY figuresChanged)
    Q_PROPERTY(QString actionCountText READ actionCountText NOTIFY figuresChanged)
    Q_PROPERTY(QString cleanTitle READ cleanTitle NOTIFY figuresChanged)
    // The dialog offers no Trash here, so the action bar says what the clean does.
    Q_PROPERTY(QString actionDetail READ actionDetail CONSTANT)

    // The page's phase: the state's case, ready and cleaning being one ("Ready").
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    // The other pages.
    Q_PROPERTY(QString scanningLocation READ scanningLocation NOTIFY stateChanged)
    Q_PROPERTY(QString receiptDetail READ receiptDetail NOTIFY stateChanged)
    // The free space figures show only after a permanent delete, and only those the receipt has.
    Q_PROPERTY(bool showsFreeBefore READ showsFreeBefore NOTIFY stateChanged)
    Q_PROPERTY(bool showsFreeAfter READ showsFreeAfter NOTIFY stateChanged)
    Q_PROPERTY(bool offersReviewRemaining READ offersReviewRemaining NOTIFY figuresChanged)
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)

public:
    // How the page reaches the host; each left empty takes the application's own.
    struct Environment {
        std::function<QDateTime()> now;
        std::function<void(const QStringList& paths)> reveal; // revealInFileManager
    };

    explicit AIClutterPageModel(QObject* parent = nullptr);
    AIClutterPageModel(Environment environment, QObject* parent = nullptr);
    ~AIClutterPageModel() override;

    AIClutterViewModel* viewModel() const { return viewModel_; }
    void setViewModel(AIClutterViewModel* viewModel);
    UserDefaults* defaults() const { return defaults_; }
    void setDefaults(UserDefaults* defaults);
    LFRemovePresentation* removal() const { return removal_; }

    bool hasFocusedKind() const { return focusedKind_.has_value(); }
    AIClutterViewModel::Kind focusedKind() const;
    AIClutterViewModel::Kind shownKind() const;
    AIClutterItemListModel* shownItems() const { return shownItems_; }
    AIClutterViewModel::Safety shownSafety() const;
    QString shownTitle() const;
    QString shownExplanation() const;
    QString shownTickedText() const;
    QString shownTotalText() const;

    QString foundCaption() const;
    bool hasFoundNote() const;
    QString foundNote() const;
    qint64 tickedBytes() const;
    qint64 toolIsOpenBytes() const;
    qint64 yourCallBytes() const;
    int actionCount() const;
    QString actionSizeText() const;
    QString actionCountText() const;
    QString cleanTitle() const;
    QString actionDetail() const;

    QString phase() const;
    QString scanningLocation() const;
    QString receiptDetail() const;
    bool showsFreeBefore() const;
    bool showsFreeAfter() const;
    bool offersReviewRemaining() const;
    QString idleTag() const;

    // Choosing a kind in the kind list.
    Q_INVOKABLE void focus(corvane::AIClutterViewModel::Kind kind);
    // "Clean": shows the remove dialog for what is ticked.
    Q_INVOKABLE void requestRemoval();
    // Any application quit: items its tool held may be free now.
    Q_INVOKABLE void applicationTerminated();
    // "Show in Finder" of an item's first location.
    Q_INVOKABLE void reveal(const QString& path);

Q_SIGNALS:
    void viewModelChanged();
    void defaultsChanged();
    void focusChanged();
    void shownChanged();
    // Only when another kind is shown.
    void shownKindChanged();
    void figuresChanged();
    void stateChanged();
    void idleTagChanged();

private:
    void stateDidChange();
    void refreshShown();
    void recordLastScan();
    std::optional<AIClutterKind> resolvedKind() const;
    AIClutterKind shownEngineKind() const;
    AIClutterBreakdown breakdown() const;

    Environment environment_;
    ViewModelBinding<AIClutterViewModel> viewModel_;
    QPointer<UserDefaults> defaults_;
    QMetaObject::Connection defaultsConnection_; // the tag follows a figure lowered elsewhere
    // The state last seen: only a scan that ends in ready is a new scan to record.
    AIClutterViewModel::State lastState_ = AIClutterViewModel::State::Idle;
    LFRemovePresentation* removal_;
    AIClutterItemListModel* shownItems_;
    std::optional<AIClutterKind> focusedKind_;
    AIClutterKind shownKind_ = AIClutterKind::caches;
};

} // namespace corvane
