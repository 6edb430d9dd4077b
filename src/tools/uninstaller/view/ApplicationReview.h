#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace corvane {

class AppUninstallerViewModel;
class ApplicationReviewRows;

// What the review pane and its action bar show of the application under review: the header,
// the rows, the advisory line and the quit-first and remove texts. Everything follows the view
// model; the pane changes the selection and quits through the view model itself.
class ApplicationReview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("tools/uninstaller/AppUninstallerViewModel.h")
    Q_MOC_INCLUDE("tools/uninstaller/view/ApplicationReviewRows.h")
    Q_PROPERTY(corvane::AppUninstallerViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::ApplicationReviewRows* rows READ rows CONSTANT)
    // A footprint is under review.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString applicationName READ applicationName NOTIFY changed)
    Q_PROPERTY(QString bundlePath READ bundlePath NOTIFY changed)
    Q_PROPERTY(QString infoLine READ infoLine NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    // "last opened in March" for an unused application, else empty.
    Q_PROPERTY(QString stickyNote READ stickyNote NOTIFY changed)
    Q_PROPERTY(QString advisoryLine READ advisoryLine NOTIFY changed)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY changed)
    Q_PROPERTY(bool isQuitting READ isQuitting NOTIFY changed)
    Q_PROPERTY(bool quitDidNotFinish READ quitDidNotFinish NOTIFY changed)
    // Not while quitting, and never for this program itself.
    Q_PROPERTY(bool canQuit READ canQuit NOTIFY changed)
    Q_PROPERTY(QString openSentence READ openSentence NOTIFY changed)
    Q_PROPERTY(QString didNotQuitSentence READ didNotQuitSentence CONSTANT)
    Q_PROPERTY(QString quitButtonTitle READ quitButtonTitle NOTIFY changed)
    Q_PROPERTY(bool wholeApplicationIsSelected READ wholeApplicationIsSelected NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString removeButtonTitle READ removeButtonTitle NOTIFY changed)

public:
    using Now = std::function<QDateTime()>;

    explicit ApplicationReview(QObject* parent = nullptr);
    // Paths below the home folder (HOME when empty) are shown from "~"; now tells the staleness.
    ApplicationReview(const QString& homePath, Now now, QObject* parent = nullptr);
    ~ApplicationReview() override;

    AppUninstallerViewModel* viewModel() const { return viewModel_; }
    void setViewModel(AppUninstallerViewModel* viewModel);
    ApplicationReviewRows* rows() const { return rows_; }

    bool shown() const;
    QString applicationName() const;
    QString bundlePath() const;
    QString infoLine() const;
    QString totalText() const;
    QString stickyNote() const;
    QString advisoryLine() const;
    bool isRunning() const;
    bool isQuitting() const;
    bool quitDidNotFinish() const;
    bool canQuit() const;
    QString openSentence() const;
    static QString didNotQuitSentence();
    QString quitButtonTitle() const;
    bool wholeApplicationIsSelected() const;
    bool hasSelection() const;
    QString removeButtonTitle() const;

    // One item's share of a size bar of this width, in points.
    Q_INVOKABLE double segmentWidth(double barWidth, qint64 itemSize) const;

Q_SIGNALS:
    void viewModelChanged();
    void changed();

private:
    void refresh();

    Now now_;
    QPointer<AppUninstallerViewModel> viewModel_;
    QMetaObject::Connection connections_[4];
    ApplicationReviewRows* rows_;
};

} // namespace corvane
