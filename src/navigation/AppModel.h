#pragma once

#include "navigation/AppRoute.h"
#include "navigation/ToolFocus.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <optional>

namespace corvane {

class ValueRowsModel;

// The application-wide navigation state: the page shown, the Smart Scan request counter and a
// folder handed from one tool to another. GUI thread. QML sees routes by their stored values,
// with an empty text for no route.
class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString selection READ selectionValue WRITE setSelectionValue NOTIFY selectionChanged)
    Q_PROPERTY(
        qint64 smartScanRequests READ smartScanRequests WRITE setSmartScanRequests NOTIFY smartScanRequestsChanged)
    Q_PROPERTY(QString pendingFocusRoute READ pendingFocusRoute NOTIFY pendingFocusChanged)
    Q_PROPERTY(QUrl pendingFocusUrl READ pendingFocusUrl NOTIFY pendingFocusChanged)
    Q_PROPERTY(QString navigationMenuTitle READ navigationMenuTitle CONSTANT)
    // NavigationCommandRole per command of the "Navigate" menu and its shortcuts.
    Q_PROPERTY(QAbstractItemModel* navigationCommands READ navigationCommandList CONSTANT)

public:
    // route is the route's stored text.
    enum class NavigationCommandRole { title = Qt::UserRole + 1, shortcut, route };
    Q_ENUM(NavigationCommandRole)

    explicit AppModel(QObject* parent = nullptr);

    std::optional<AppRoute> selection() const { return selection_; }
    void setSelection(std::optional<AppRoute> route);

    // Every increase asks the Smart Scan page to start a scan; only changes matter.
    qint64 smartScanRequests() const { return smartScanRequests_; }
    void setSmartScanRequests(qint64 requests);
    Q_INVOKABLE void requestSmartScan();

    const std::optional<ToolFocus>& pendingFocus() const { return pendingFocus_; }
    void setPendingFocus(std::optional<ToolFocus> focus);
    Q_INVOKABLE void clearPendingFocus() { setPendingFocus(std::nullopt); }

    // Hands the folder (as a standardized file URL) to the route's page, then shows that page,
    // so the page finds the focus in place when the selection changes.
    void open(AppRoute route, const QUrl& folder);
    // The pending folder when it was handed to this route; reading leaves it pending.
    std::optional<QUrl> focusURL(AppRoute route) const;

    // The same for QML; an unknown route changes nothing and gives false or an empty URL.
    QString selectionValue() const;
    void setSelectionValue(const QString& route);
    Q_INVOKABLE bool open(const QString& route, const QUrl& folder);
    Q_INVOKABLE QUrl focusUrl(const QString& route) const;
    QString pendingFocusRoute() const;
    QUrl pendingFocusUrl() const;

    QString navigationMenuTitle() const;
    QAbstractItemModel* navigationCommandList() const;
    // Selects the route of the index-th "Navigate" command, whatever page is shown.
    Q_INVOKABLE void runNavigationCommand(int index);

    // [{ id, title, routes: [{ route, title, systemImage, folderColor }] }]; the folder colour
    // is empty for a route without one.
    Q_INVOKABLE QVariantList sidebarSections(const QStringList& hiddenRoutes = {}) const;

    static QUrl standardizedFileUrl(const QUrl& url);

Q_SIGNALS:
    void selectionChanged();
    void smartScanRequestsChanged();
    void pendingFocusChanged();

private:
    std::optional<AppRoute> selection_;
    qint64 smartScanRequests_ = 0;
    std::optional<ToolFocus> pendingFocus_;
    ValueRowsModel* navigationCommands_ = nullptr;
};

} // namespace corvane
