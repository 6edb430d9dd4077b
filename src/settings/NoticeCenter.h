#pragma once

#include "selfupdate/UpdateNotices.h"
#include "settings/NoticeKind.h"

#include <QSet>

namespace corvane {

// The application's one notice centre: where the self-update stands and what the update
// banners' buttons do, and the kinds closed for the rest of this run. GUI thread.
class NoticeCenter : public UpdateNotices {
    Q_OBJECT

public:
    explicit NoticeCenter(QObject* parent = nullptr);
    ~NoticeCenter() override;

    UpdateState update() const override { return update_; }
    void setUpdate(const UpdateState& state) override;
    const UpdateActions& updateActions() const override { return updateActions_; }
    void setUpdateActions(UpdateActions actions) override;
    void closeUpdateReadyNotice() override { close(NoticeKind::updateReady); }

    // The banner a state shows: found, downloading and ready have one; the others none.
    static std::optional<NoticeKind> updateNotice(const UpdateState& state);

    const QSet<NoticeKind>& closed() const { return closed_; }
    // Hides the kind until the application is launched again.
    void close(NoticeKind kind);

Q_SIGNALS:
    void closedChanged();

private:
    UpdateState update_;
    UpdateActions updateActions_;
    QSet<NoticeKind> closed_;
};

} // namespace corvane
