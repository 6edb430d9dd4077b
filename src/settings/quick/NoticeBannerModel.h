#pragma once

#include "settings/NoticeCenter.h"
#include "settings/NoticeContent.h"
#include "settings/NoticeKind.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqml.h>

#include <optional>

namespace corvane {

// The one notice banner of a page of the main window, for QML: whether the notice centre gives
// the route a notice, what it says and looks like, and what its choices do. Follows the
// centre's changes. The centre probes again when the route changes after the model is made,
// and each time the application becomes active.
//   NoticeBannerModel { center: context.noticeCenter; route: "smartScan" }
class NoticeBannerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(corvane::NoticeCenter* center READ center WRITE setCenter NOTIFY centerChanged)
    // A route's stored value; an unknown one shows nothing.
    Q_PROPERTY(QString route READ route WRITE setRoute NOTIFY routeChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY noticeReplaced)
    // The shown notice's kind by its stored value; empty when none is shown.
    Q_PROPERTY(QString kind READ kindName NOTIFY noticeReplaced)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY contentChanged)
    // Empty when the notice has no such button.
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY contentChanged)
    Q_PROPERTY(QString quietTitle READ quietTitle NOTIFY contentChanged)
    Q_PROPERTY(bool hasClose READ hasClose NOTIFY contentChanged)
    // The folder drawing's colour and mark by their names, and the banner's green look.
    Q_PROPERTY(QString folder READ folder NOTIFY contentChanged)
    Q_PROPERTY(QString mark READ mark NOTIFY contentChanged)
    Q_PROPERTY(bool good READ good NOTIFY contentChanged)

public:
    explicit NoticeBannerModel(QObject* parent = nullptr);
    ~NoticeBannerModel() override;

    NoticeCenter* center() const { return center_; }
    void setCenter(NoticeCenter* center);
    QString route() const { return route_; }
    void setRoute(const QString& route);

    std::optional<NoticeKind> kind() const { return kind_; }
    QString kindName() const { return kind_ ? toString(*kind_) : QString(); }
    bool shown() const { return kind_.has_value(); }
    QString title() const { return content_.title; }
    QString detail() const { return content_.detail; }
    QString actionTitle() const { return content_.action ? content_.action->title : QString(); }
    QString quietTitle() const { return content_.quiet ? content_.quiet->title : QString(); }
    bool hasClose() const { return kind_ && content_.close; }
    QString folder() const { return kind_ ? toString(content_.folder) : QString(); }
    QString mark() const { return kind_ ? toString(content_.mark) : QString(); }
    bool good() const { return kind_ && content_.tone == NoticeContent::Tone::good; }

    // Each runs the shown notice's choice; nothing when none is shown or it has no such choice.
    Q_INVOKABLE void runAction();
    Q_INVOKABLE void runQuiet();
    Q_INVOKABLE void close();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void centerChanged();
    void routeChanged();
    // Another notice, or none, takes the place of the one shown: a new banner. Emitted before
    // contentChanged, which alone tells new texts of the same notice.
    void noticeReplaced();
    void contentChanged();

private:
    void update();
    void applicationStateChanged(Qt::ApplicationState state);

    QPointer<NoticeCenter> center_;
    QString route_;
    // Set once the host is first shown: later route changes make the centre probe again.
    bool complete_ = false;
    std::optional<NoticeKind> kind_;
    NoticeContent content_;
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
