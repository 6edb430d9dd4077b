#include "settings/NoticeCenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(NoticeKind, StoredValuesAreTheCaseNamesInOrder)
{
    const QStringList expected{"fullDiskAccess", "accessGranted",     "photosAccess",
                               "updateFound",    "updateDownloading", "updateReady"};
    QStringList stored;
    for (const NoticeKind kind : allNoticeKinds()) {
        stored << toString(kind);
        EXPECT_EQ(noticeKindFromString(toString(kind)), kind);
    }
    EXPECT_EQ(stored, expected);
    for (const char* unknown : {"UpdateReady", "", "update"})
        EXPECT_EQ(noticeKindFromString(QString::fromUtf8(unknown)), std::nullopt) << unknown;
}

TEST(NoticeCenter, OnlyOfferedUpdatesHaveABanner)
{
    struct Case {
        UpdateState state;
        std::optional<NoticeKind> notice;
    };
    const Case cases[] = {
        {UpdateState::found("2.1", "Faster scans."), NoticeKind::updateFound},
        {UpdateState::downloading("2.1", 10, 100), NoticeKind::updateDownloading},
        {UpdateState::ready("2.1", "Faster scans."), NoticeKind::updateReady},
        {UpdateState::none(), std::nullopt},
        {UpdateState::checking(), std::nullopt},
        {UpdateState::upToDate(), std::nullopt},
        {UpdateState::failed(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoticeCenter::updateNotice(c.state), c.notice) << int(c.state.kind);
}

TEST(NoticeCenter, AnnouncesOnlyRealChanges)
{
    NoticeCenter center;
    QSignalSpy updates(&center, &UpdateNotices::updateChanged);
    QSignalSpy closings(&center, &NoticeCenter::closedChanged);

    center.setUpdate(UpdateState::none());
    center.setUpdate(UpdateState::checking());
    center.setUpdate(UpdateState::checking());
    center.setUpdate(UpdateState::downloading("2.1", 10, 100));
    center.setUpdate(UpdateState::downloading("2.1", 20, 100));
    center.closeUpdateReadyNotice();
    center.closeUpdateReadyNotice();

    EXPECT_EQ(updates.count(), 3);
    EXPECT_EQ(center.update(), UpdateState::downloading("2.1", 20, 100));
    EXPECT_EQ(closings.count(), 1);
    EXPECT_EQ(center.closed(), QSet<NoticeKind>({NoticeKind::updateReady}));
}

TEST(NoticeCenter, InstallRunsTheLatestAction)
{
    NoticeCenter center;
    QStringList ran;
    center.runInstallAction();
    center.setUpdateActions({[&] { ran << "first"; }, {}});
    center.setUpdateActions({[&] { ran << "second"; }, [&] { ran << "later"; }});

    center.runInstallAction();

    EXPECT_EQ(ran, QStringList{"second"});
}

} // namespace
