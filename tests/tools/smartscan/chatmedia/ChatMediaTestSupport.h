#pragma once

#include "support/HomeFixture.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <sys/stat.h>

namespace corvane::test {

// A home folder with Telegram's group container, at one fixed moment.
class TelegramHome {
public:
    HomeFixture home;

    static QString container() { return QStringLiteral("Library/Group Containers/6N38VWS5BX.ru.keepcoder.Telegram"); }
    static QString media(const QString& account = QStringLiteral("account-1"))
    {
        return container() + QStringLiteral("/stable/") + account + QStringLiteral("/postbox/media");
    }

    // Half a second past the minute, so ages are measured against a moment with a fraction.
    static QDateTime now() { return QDateTime(QDate(2025, 6, 1), QTime(12, 0, 0, 500), QTimeZone::utc()); }
    static QDateTime daysBefore(double days) { return now().addMSecs(-static_cast<qint64>(days * 86'400'000)); }

    ChatMediaScanner scanner() const { return ChatMediaScanner{home.homePath(), now()}; }

    // A media file of the given length last used `days` ago (opened and changed alike).
    QString addMedia(const QString& name, double days, qint64 size = 5000, const QString& folder = media()) const
    {
        const QString relative = folder + QLatin1Char('/') + name;
        home.addFile(relative, size, HomeFixture::Allocation::Real);
        home.setTimes(relative, daysBefore(days), daysBefore(days));
        return home.path(relative);
    }
};

// The space the file takes on disk, as its blocks say.
inline qint64 blockBytes(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<qint64>(info.st_blocks) * 512;
}

inline bool exists(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace corvane::test
