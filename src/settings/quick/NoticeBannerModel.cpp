/*
 * Keeps a copy of the notice that the centre gives for the current route and announces when it
 * changes. The centre's signals, a new centre and a new route all end in update(), the one place
 * that writes kind_ and content_. The run methods call the functions held in that copy.
 */
#include "NoticeBannerModel.h"

#include "navigation/AppRoute.h"
#include "settings/NoticeCenter.h"

#include <QGuiApplication>

namespace corvane {

namespace {

// Whether two contents of the same notice read the same on a banner.
bool noticeBannerReadsTheSame(const NoticeContent& a, const NoticeContent& b)
{
    // Functions cannot be compared, so a choice counts by its title and close by its mere
    // presence.
    const auto title = [](const std::optional<NoticeContent::Choice>& choice) {
        return choice ? std::optional(choice->title) : std::nullopt;
    };
    return a.folder == b.folder && a.mark == b.mark && a.tone == b.tone && a.title == b.title && a.detail == b.detail
        && title(a.action) == title(b.action) && title(a.quiet) == title(b.quiet) && bool(a.close) == bool(b.close);
}

// Runs a copy: what the choice does may change the notice, and with it the content it came from.
void runNoticeChoice(std::function<void()> run)
{
    // Calling an empty std::function throws. close() relies on this test, as it passes
    // content_.close unchecked.
    if (run)
        run();
}

} // namespace

NoticeBannerModel::NoticeBannerModel(QObject* parent)
    : QObject(parent)
{
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::applicationStateChanged, this, &NoticeBannerModel::applicationStateChanged);
}

NoticeBannerModel::~NoticeBannerModel() = default;

void NoticeBannerModel::setCenter(NoticeCenter* center)
{
    if (center == center_)
        return;
    if (center_)
        disconnect(center_, nullptr, this, nullptr);
    center_ = center;
    if (center_) {
        using Changed = void (NoticeCenter::*)();
        for (Changed changed : {Changed(&NoticeCenter::updateChanged), &NoticeCenter::closedChanged,
                                &NoticeCenter::hasFullDiskAccessChanged, &NoticeCenter::photosDeniedChanged,
                                &NoticeCenter::justGrantedAccessChanged, &NoticeCenter::snoozesChanged})
            connect(center_, changed, this, &NoticeBannerModel::update);
    }
    Q_EMIT centerChanged();
    update();
}

void NoticeBannerModel::setRoute(const QString& route)
{
    if (route == route_)
        return;
    route_ = route;
    Q_EMIT routeChanged();
    // QML sets initial properties before componentComplete(), so the first route does not trigger
    // a probe. The probe comes before update(), which is still needed because a new route can show
    // another notice even when the probe finds nothing new.
    if (complete_ && center_)
        center_->refresh();
    update();
}

void NoticeBannerModel::componentComplete()
{
    complete_ = true;
}

void NoticeBannerModel::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive && center_)
        center_->refresh();
}

void NoticeBannerModel::update()
{
    const std::optional<AppRoute> route = appRouteFromString(route_);
    const std::optional<NoticeKind> kind = center_ && route ? center_->visibleNotice(*route) : std::nullopt;
    NoticeContent content = kind ? center_->content(*kind) : NoticeContent{};
    const bool replaced = kind != kind_;
    // Several centre signals may arrive for one change; the later ones stop here, so the banner is
    // not redrawn.
    if (!replaced && noticeBannerReadsTheSame(content, content_))
        return;
    // Both members are set before either signal, so a listener never sees the new kind with the
    // old texts. A new detail for the same kind emits only contentChanged().
    kind_ = kind;
    content_ = std::move(content);
    if (replaced)
        Q_EMIT noticeReplaced();
    Q_EMIT contentChanged();
}

void NoticeBannerModel::runAction()
{
    // The copied content can outlive the centre, whose pointer clears itself on destruction, so
    // the centre is tested as well as the notice.
    if (center_ && kind_ && content_.action)
        runNoticeChoice(content_.action->run);
}

void NoticeBannerModel::runQuiet()
{
    if (center_ && kind_ && content_.quiet)
        runNoticeChoice(content_.quiet->run);
}

void NoticeBannerModel::close()
{
    if (center_ && kind_)
        runNoticeChoice(content_.close);
}

} // namespace corvane
