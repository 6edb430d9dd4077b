#pragma once

#include "tools/uninstaller/view/ApplicationListRules.h"
#include "ui/ViewModelBinding.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

class AppUninstallerViewModel;
class ApplicationFilterChips;
class ApplicationListRows;
class ApplicationRemovalPicture;
class Clock;

// What the App Uninstaller page keeps of its own (the chosen filter, the highlighted app and the
// row still to scroll to) and what it shows of the view model: the visible rows, the chips, the detail column's
// case and the receipt. Everything is read again whenever the view model publishes. GUI thread.
class ApplicationsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("tools/uninstaller/AppUninstallerViewModel.h")
    Q_MOC_INCLUDE("tools/uninstaller/view/ApplicationFilterChips.h")
    Q_MOC_INCLUDE("tools/uninstaller/view/ApplicationListRows.h")
    Q_MOC_INCLUDE("tools/uninstaller/view/ApplicationRemovalPicture.h")
    Q_PROPERTY(corvane::AppUninstallerViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::ApplicationListRows* rows READ rows CONSTANT)
    Q_PROPERTY(corvane::ApplicationFilterChips* chips READ chips CONSTANT)
    Q_PROPERTY(corvane::ApplicationRemovalPicture* removal READ removal CONSTANT)
    Q_PROPERTY(int filter READ filterIndex NOTIFY pageChanged)
    Q_PROPERTY(QString selectedAppID READ selectedAppID NOTIFY pageChanged)
    Q_PROPERTY(QString scrollTarget READ scrollTarget NOTIFY pageChanged)
    Q_PROPERTY(Detail detail READ detail NOTIFY pageChanged)
    Q_PROPERTY(bool showsReceipt READ showsReceipt NOTIFY pageChanged)
    Q_PROPERTY(bool showsLeadingSkeletons READ showsLeadingSkeletons NOTIFY pageChanged)
    Q_PROPERTY(bool showsTrailingSkeletons READ showsTrailingSkeletons NOTIFY pageChanged)
    Q_PROPERTY(bool showsEmptyText READ showsEmptyText NOTIFY pageChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY pageChanged)
    Q_PROPERTY(bool showsMeasuringLine READ showsMeasuringLine NOTIFY pageChanged)
    Q_PROPERTY(QString measuringText READ measuringText NOTIFY pageChanged)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY pageChanged)
    Q_PROPERTY(QList<QUrl> discoveryIconURLs READ discoveryIconURLs NOTIFY pageChanged)
    Q_PROPERTY(QList<QUrl> installedBundleURLs READ installedBundleURLs NOTIFY pageChanged)
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY pageChanged)
    Q_PROPERTY(QString inspectionBundlePath READ inspectionBundlePath NOTIFY pageChanged)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY pageChanged)
    Q_PROPERTY(qreal receiptRemovedBytes READ receiptRemovedBytes NOTIFY pageChanged)
    Q_PROPERTY(QString receiptDetail READ receiptDetail NOTIFY pageChanged)
    Q_PROPERTY(QList<QUrl> receiptIconBundles READ receiptIconBundles NOTIFY pageChanged)

public:
    // The detail column beside the list.
    enum class Detail { Discovery, Idle, Inspecting, Review, RemovalSpinner, Removing, Failed, Receipt };
    Q_ENUM(Detail)

    // What the page asks of the machine; each left empty takes the real one.
    struct Environment {
        Clock* clock = nullptr;
        std::function<bool(const QString&)> exists; // whether a bundle is still on disk
    };

    explicit ApplicationsPageModel(QObject* parent = nullptr);
    ApplicationsPageModel(Environment environment, QObject* parent = nullptr);
    ~ApplicationsPageModel() override;

    AppUninstallerViewModel* viewModel() const { return viewModel_; }
    void setViewModel(AppUninstallerViewModel* viewModel);
    ApplicationListRows* rows() const { return rows_; }
    ApplicationFilterChips* chips() const { return chips_; }
    ApplicationRemovalPicture* removal() const { return removal_; }

    AppListFilter filter() const { return filter_; }
    int filterIndex() const { return static_cast<int>(filter_); }
    QString selectedAppID() const { return selectedAppID_.value_or(QString()); }
    QString scrollTarget() const { return scrollTarget_.value_or(QString()); }
    Detail detail() const;
    bool showsReceipt() const { return detail() == Detail::Receipt; }
    bool showsLeadingSkeletons() const;
    bool showsTrailingSkeletons() const;
    bool showsEmptyText() const;
    QString emptyText() const;
    bool showsMeasuringLine() const;
    QString measuringText() const;
    bool canRefresh() const;
    QList<QUrl> discoveryIconURLs() const;
    QList<QUrl> installedBundleURLs() const;
    QString idleTag() const;
    QString inspectionBundlePath() const;
    QString failureTitle() const;
    qreal receiptRemovedBytes() const;
    QString receiptDetail() const;
    // The bundles whose icons follow the removed app's icon on the receipt picture.
    QList<QUrl> receiptIconBundles() const;

    // The first time the page shows: lists the applications unless the list is there already.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void setFilter(int filter);
    // A row click: highlights the app and inspects it.
    Q_INVOKABLE void chooseRow(const QString& bundlePath);
    // A bundle handed over by another tool: back to every app, no search, the app
    // highlighted and scrolled to once listed, and its review started.
    Q_INVOKABLE void applyFocus(const QUrl& bundle);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void chooseApplication();
    // "Start over" on the receipt, and the error panel's retry (which keeps the highlight).
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void viewModelChanged();
    void pageChanged();
    // The list should bring this row to its centre.
    void scrollRequested(int row);

private:
    void update();
    void scrollToTargetIfVisible();
    QDateTime now() const;

    Environment environment_;
    ViewModelBinding<AppUninstallerViewModel> viewModel_;
    ApplicationListRows* rows_;
    ApplicationFilterChips* chips_;
    ApplicationRemovalPicture* removal_;
    AppListFilter filter_ = AppListFilter::all;
    std::optional<QString> selectedAppID_;
    std::optional<QString> scrollTarget_;
    int visibleCount_ = 0;
};

} // namespace corvane
