#pragma once

#include "settings/NoticeCenter.h"
#include "settings/NoticeKind.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>

#include <optional>

namespace corvane {

// The one notice banner of a page of the main window, for QML: whether the notice centre gives
// the route a notice, what it says and what its choices do. Follows the centre's changes.
//   NoticeBannerModel { center: context.noticeCenter; route: "smartScan" }
class NoticeBannerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::NoticeCenter* center READ center WRITE setCenter NOTIFY centerChanged)
    // A route's stored value; an unknown one shows nothing.
    Q_PROPERTY(QString route READ route WRITE setRoute NOTIFY routeChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY noticeReplaced)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY contentChanged)
    // Empty when the notice has no such button.
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY contentChanged)
    Q_PROPERTY(QString quietTitle READ quietTitle NOTIFY contentChanged)
    Q_PROPERTY(bool hasClose READ hasClose NOTIFY contentChanged)

public:
    explicit NoticeBannerModel(QObject* parent = nullptr);
    ~NoticeBannerModel() override;

    NoticeCenter* center() const { return center_; }
    void setCenter(NoticeCenter* center);
    QString route() const { return route_; }
    void setRoute(const QString& route);

    std::optional<NoticeKind> kind() const { return kind_; }
    bool shown() const { return kind_.has_value(); }
    QString title() const { return title_; }
    QString detail() const { return detail_; }
    QString actionTitle() const { return actionTitle_; }
    QString quietTitle() const { return quietTitle_; }
    bool hasClose() const { return hasClose_; }

    // Each runs the shown notice's choice; nothing when none is shown.
    Q_INVOKABLE void runAction();
    Q_INVOKABLE void runQuiet();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void centerChanged();
    void routeChanged();
    // Another notice, or none, takes the place of the one shown: a new banner. Emitted before
    // contentChanged, which alone tells new texts of the same notice.
    void noticeReplaced();
    void contentChanged();

private:
    void update();

    QPointer<NoticeCenter> center_;
    QString route_;
    std::optional<NoticeKind> kind_;
    QString title_;
    QString detail_;
    QString actionTitle_;
    QString quietTitle_;
    bool hasClose_ = false;
};

} // namespace corvane

namespace corvane::qml {

// The notice centre as QML sees it: a known type, never made from QML.
struct NoticeCenterForeign {
    Q_GADGET
    QML_FOREIGN(corvane::NoticeCenter)
    QML_NAMED_ELEMENT(NoticeCenter)
    QML_UNCREATABLE("The application makes its one notice centre.")
};

} // namespace corvane::qml
