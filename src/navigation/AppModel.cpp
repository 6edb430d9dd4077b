/*
 * Keeps the shown page, a scan request counter and one pending folder, and signals a change only
 * when a value differs from the stored one. Text routes from QML are turned into AppRoute first
 * and then go through the typed setters, so both ways in share the same comparison. The command
 * rows are filled once, in the constructor, and a command's index is later looked up in the same
 * list.
 */
#include "navigation/AppModel.h"

#include "navigation/NavigationCommand.h"
#include "navigation/NavigationSection.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/ValueRowsModel.h"

#include <QDir>
#include <QVariantMap>

namespace corvane {

namespace {

CORVANE_LOGGING_CATEGORY(lcAppModel, "AppModel")

std::optional<AppRoute> knownRoute(const QString& value)
{
    const std::optional<AppRoute> route = appRouteFromString(value);
    if (!route)
        qCWarning(lcAppModel) << "no page has the route" << value;
    return route;
}

} // namespace

AppModel::AppModel(QObject* parent)
    : QObject(parent)
    , navigationCommands_(ValueRowsModel::forRoles<NavigationCommandRole>(this))
{
    // Each row's values stand in the order in which NavigationCommandRole declares its roles:
    // title, shortcut, route.
    QList<ValueRowsModel::Row> rows;
    for (const NavigationCommand& command : navigationCommands())
        rows.append({command.title, command.shortcut, toString(command.route)});
    navigationCommands_->setRows(std::move(rows));
}

void AppModel::setSelection(std::optional<AppRoute> route)
{
    if (selection_ == route)
        return;
    // Stored before the signal, because a directly connected slot runs inside the emit and may
    // read the selection back.
    selection_ = route;
    Q_EMIT selectionChanged();
}

void AppModel::setSmartScanRequests(qint64 requests)
{
    if (smartScanRequests_ == requests)
        return;
    smartScanRequests_ = requests;
    Q_EMIT smartScanRequestsChanged();
}

void AppModel::requestSmartScan()
{
    // The raised count differs from the stored one, so two requests in a row, 0 to 1 to 2, each
    // give a signal.
    setSmartScanRequests(smartScanRequests_ + 1);
}

void AppModel::setPendingFocus(std::optional<ToolFocus> focus)
{
    if (pendingFocus_ == focus)
        return;
    pendingFocus_ = std::move(focus);
    Q_EMIT pendingFocusChanged();
}

void AppModel::open(AppRoute route, const QUrl& folder)
{
    // When the route is already selected, setSelection() stays silent and pendingFocusChanged is
    // the only signal. An equal focus that is still pending gives none either.
    setPendingFocus(ToolFocus{route, standardizedFileUrl(folder)});
    setSelection(route);
}

std::optional<QUrl> AppModel::focusURL(AppRoute route) const
{
    if (pendingFocus_ && pendingFocus_->route == route)
        return pendingFocus_->url;
    return std::nullopt;
}

QString AppModel::selectionValue() const
{
    return selection_ ? toString(*selection_) : QString();
}

void AppModel::setSelectionValue(const QString& route)
{
    // Empty text is how selectionValue() writes "no route", so it is handled before the lookup,
    // which would log it as unknown.
    if (route.isEmpty()) {
        setSelection(std::nullopt);
        return;
    }
    if (const std::optional<AppRoute> known = knownRoute(route))
        setSelection(*known);
}

bool AppModel::open(const QString& route, const QUrl& folder)
{
    const std::optional<AppRoute> known = knownRoute(route);
    if (!known)
        return false;
    open(*known, folder);
    return true;
}

QUrl AppModel::focusUrl(const QString& route) const
{
    // Looks the text up directly instead of through knownRoute(), so asking about an unknown route
    // logs no warning.
    const std::optional<AppRoute> known = appRouteFromString(route);
    return known ? focusURL(*known).value_or(QUrl()) : QUrl();
}

QString AppModel::pendingFocusRoute() const
{
    return pendingFocus_ ? toString(pendingFocus_->route) : QString();
}

QUrl AppModel::pendingFocusUrl() const
{
    return pendingFocus_ ? pendingFocus_->url : QUrl();
}

QString AppModel::navigationMenuTitle() const
{
    return corvane::navigationMenuTitle();
}

QAbstractItemModel* AppModel::navigationCommandList() const
{
    return navigationCommands_;
}

void AppModel::runNavigationCommand(int index)
{
    // The same fixed list filled the rows in the constructor, so a row number from QML is a valid
    // position here.
    const QList<NavigationCommand> commands = navigationCommands();
    if (index < 0 || index >= commands.size()) {
        qCWarning(lcAppModel) << "no navigation command" << index;
        return;
    }
    setSelection(commands.at(index).route);
}

QVariantList AppModel::sidebarSections(const QStringList& hiddenRoutes) const
{
    QSet<AppRoute> hiding;
    for (const QString& value : hiddenRoutes) {
        // Text that names no route is skipped; the other hidden routes still count.
        if (const std::optional<AppRoute> route = appRouteFromString(value))
            hiding.insert(*route);
    }
    QVariantList sections;
    for (const NavigationSection& section : NavigationSection::sections(hiding)) {
        QVariantList routes;
        for (const AppRoute route : section.routes) {
            const std::optional<LFFolderColor> colour = routeFolderColor(route);
            routes.append(QVariantMap{
                {QStringLiteral("route"), toString(route)},
                {QStringLiteral("title"), routeTitle(route)},
                {QStringLiteral("systemImage"), routeSystemImage(route)},
                {QStringLiteral("folderColor"), colour ? toString(*colour) : QString()},
            });
        }
        // The untitled section has an empty title but still an id: "smartScan", from its single
        // route.
        sections.append(QVariantMap{
            {QStringLiteral("id"), section.identity()},
            {QStringLiteral("title"), section.title.value_or(QString())},
            {QStringLiteral("routes"), routes},
        });
    }
    return sections;
}

QUrl AppModel::standardizedFileUrl(const QUrl& url)
{
    // Dot and dot-dot segments go, links stay: the same folder must give the same URL whichever
    // way it was reached, without touching the disk.
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        if (QDir::isAbsolutePath(path))
            return QUrl::fromLocalFile(QDir::cleanPath(path));
    }
    return url.adjusted(QUrl::NormalizePathSegments);
}

} // namespace corvane
