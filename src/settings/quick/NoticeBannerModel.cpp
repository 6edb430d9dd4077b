#include "NoticeBannerModel.h"

#include "navigation/AppRoute.h"
#include "settings/NoticeCenter.h"
#include "settings/NoticeContent.h"

namespace corvane {

NoticeBannerModel::NoticeBannerModel(QObject* parent)
    : QObject(parent)
{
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
        connect(center_, &NoticeCenter::updateChanged, this, &NoticeBannerModel::update);
        connect(center_, &NoticeCenter::closedChanged, this, &NoticeBannerModel::update);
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
    update();
}

void NoticeBannerModel::update()
{
    const std::optional<AppRoute> route = appRouteFromString(route_);
    const std::optional<NoticeKind> kind = center_ && route ? visibleNotice(*center_, *route) : std::nullopt;
    const NoticeContent content = kind ? noticeContent(*kind, center_->update()) : NoticeContent{};
    const QString actionTitle = content.actionTitle.value_or(QString());
    const QString quietTitle = content.quietTitle.value_or(QString());
    const bool hasClose = kind && content.hasClose;
    const bool replaced = kind != kind_;
    if (!replaced && content.title == title_ && content.detail == detail_ && actionTitle == actionTitle_
        && quietTitle == quietTitle_ && hasClose == hasClose_)
        return;
    kind_ = kind;
    title_ = content.title;
    detail_ = content.detail;
    actionTitle_ = actionTitle;
    quietTitle_ = quietTitle;
    hasClose_ = hasClose;
    if (replaced)
        Q_EMIT noticeReplaced();
    Q_EMIT contentChanged();
}

void NoticeBannerModel::runAction()
{
    if (center_ && kind_)
        runNoticeChoice(*center_, *kind_, NoticeChoice::action);
}

void NoticeBannerModel::runQuiet()
{
    if (center_ && kind_)
        runNoticeChoice(*center_, *kind_, NoticeChoice::quiet);
}

void NoticeBannerModel::close()
{
    if (center_ && kind_)
        runNoticeChoice(*center_, *kind_, NoticeChoice::close);
}

} // namespace corvane
