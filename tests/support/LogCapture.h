/*
 * Installs a message handler for its lifetime and gathers messages in one static list behind a
 * mutex. The list outlives the object and is cleared when the next one is made.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace corvane::test {

// The messages logged while a test runs, from any thread.
class LogCapture {
public:
    LogCapture()
    {
        std::lock_guard lock(mutex());
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::capture);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static QStringList matching(const QString& text)
    {
        std::lock_guard lock(mutex());
        // Matches any line containing the text, case-sensitively.
        return lines().filter(text);
    }

private:
    // Messages are not handed on to the previous handler, so they stay out of the usual output.
    static void capture(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        std::lock_guard lock(mutex());
        lines().append(message);
    }
    static std::mutex& mutex()
    {
        static std::mutex shared;
        return shared;
    }
    static QStringList& lines()
    {
        static QStringList shared;
        return shared;
    }

    QtMessageHandler previous_ = nullptr;
};

} // namespace corvane::test
