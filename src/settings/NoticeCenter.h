#pragma once

#include "navigation/AppRoute.h"
#include "selfupdate/UpdateNotices.h"
#include "settings/NoticeContent.h"
#include "settings/NoticeKind.h"

#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QUrl;

namespace corvane {

class Clock;
class FullDiskAccessChecking;
class FullDiskAccessSettingsOpening;
class PhotoLibrary;
class SerialQueue;
class UserDefaults;

// The application's one notice centre: whether Corvane has Full Disk Access and may read the
// Photos library, where its own update stands, which kinds are closed for this run or snoozed
// for three days, and from that the one notice a page of the main window shows. GUI thread.
class NoticeCenter : public UpdateNotices {
    Q_OBJECT

    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY hasFullDiskAccessChanged)
    Q_PROPERTY(bool photosDenied READ photosDenied NOTIFY photosDeniedChanged)
    Q_PROPERTY(bool justGrantedAccess READ justGrantedAccess NOTIFY justGrantedAccessChanged)
    Q_PROPERTY(int snoozes READ snoozes NOTIFY snoozesChanged)

public:
    // What the centre probes and opens. A missing probe has nothing to tell: access counts as
    // granted and the Photos library as absent.
    struct Services {
        std::shared_ptr<const FullDiskAccessChecking> fullDiskAccess;
        std::shared_ptr<const PhotoLibrary> photoLibrary;
        std::shared_ptr<FullDiskAccessSettingsOpening> fullDiskAccessSettings;
        // The desktop's link handling when empty.
        std::function<void(const QUrl&)> openURL;
        // Dates and the wait after access arrives; the system clock when null. Must outlive
        // the centre.
        Clock* clock = nullptr;
    };

    static constexpr qint64 snoozeSeconds = 259'200;
    static constexpr std::chrono::milliseconds justGrantedLifetime{2500};
    static QString photosPrivacyLink();

    // Probes once; no "All set" is raised for access found at creation.
    NoticeCenter(UserDefaults& defaults, Services services, QObject* parent = nullptr);
    ~NoticeCenter() override;

    UpdateState update() const override { return update_; }
    void setUpdate(const UpdateState& state) override;
    const UpdateActions& updateActions() const override { return updateActions_; }
    void setUpdateActions(UpdateActions actions) override;
    void closeUpdateReadyNotice() override { close(NoticeKind::updateReady); }

    bool hasFullDiskAccess() const { return hasFullDiskAccess_; }
    bool photosDenied() const { return photosDenied_; }
    bool justGrantedAccess() const { return justGrantedAccess_; }
    int snoozes() const { return snoozes_; }
    const QSet<NoticeKind>& closed() const { return closed_; }

    // Probes again and assigns only what changed. Access that arrived since the last probe
    // raises "All set" for a moment.
    void refresh();

    // Closed for this run, or snoozed until a stored date later than now.
    bool isSnoozed(NoticeKind kind) const;
    // Hides the kind for three days, across launches.
    void snooze(NoticeKind kind);
    // Hides the kind until the application is launched again.
    void close(NoticeKind kind);
    static QString snoozeKey(NoticeKind kind);

    // The banner a state shows: found, downloading and ready have one; the others none.
    static std::optional<NoticeKind> updateNotice(const UpdateState& state);
    std::optional<NoticeKind> updateNotice() const { return updateNotice(update_); }

    // The one notice the page of the route shows: none on Settings; otherwise the first of
    // "All set", Full Disk Access, Photos (on Similar Photos only) and the update that is
    // neither closed nor snoozed.
    std::optional<NoticeKind> visibleNotice(AppRoute route) const;
    // The look, texts and choices of a notice. The update actions are read when pressed.
    NoticeContent content(NoticeKind kind);

    // Refused for restricted (1), denied (2) and any value above limited (4); a host without
    // a library has no status and refuses nothing.
    static bool photosAccessRefused(std::optional<int> status);

Q_SIGNALS:
    void hasFullDiskAccessChanged();
    void photosDeniedChanged();
    void justGrantedAccessChanged();
    void snoozesChanged();
    void closedChanged();

private:
    bool probeFullDiskAccess() const;
    bool probePhotosRefused() const;
    void setJustGrantedAccess(bool granted);
    void openPhotosPrivacySettings() const;

    UserDefaults& defaults_;
    Services services_;
    Clock& clock_;
    std::unique_ptr<SerialQueue> delays_;
    std::stop_source justGrantedClearing_{std::nostopstate};
    bool hasFullDiskAccess_ = true;
    bool photosDenied_ = false;
    bool justGrantedAccess_ = false;
    int snoozes_ = 0;
    UpdateState update_;
    UpdateActions updateActions_;
    QSet<NoticeKind> closed_;
};

} // namespace corvane
