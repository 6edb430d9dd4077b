#pragma once

#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>

namespace corvane::test {

// A scratch folder for fake tools, with one named pipe they can report through: "@SIGNAL@" in a body
// becomes the pipe's quoted path, "@DIR@" the folder's.
class ProcessTest : public ::testing::Test {
protected:
    QString tool(const QByteArray& body)
    {
        QByteArray text = body;
        text.replace("@SIGNAL@", quoted(signal().path()));
        text.replace("@DIR@", quoted(directory_.path()));
        return makeFakeTool(directory_, QStringLiteral("tool-%1").arg(++toolCount_), text);
    }

    FakeToolSignal& signal()
    {
        if (!signal_)
            signal_ = std::make_unique<FakeToolSignal>(directory_.filePath(QStringLiteral("signal")));
        return *signal_;
    }

    const TemporaryDirectory& directory() const { return directory_; }

    // Ends a process a fake tool left behind on purpose; it is no child of ours, so only its pid is known.
    static void endOrphan(const QByteArray& pidText)
    {
        const int pid = pidText.trimmed().toInt();
        if (pid > 1)
            ::kill(pid, SIGKILL);
    }

    static bool isAlive(const QByteArray& pidText)
    {
        const int pid = pidText.trimmed().toInt();
        return pid > 1 && ::kill(pid, 0) == 0;
    }

private:
    static QByteArray quoted(const QString& path) { return "'" + QFile::encodeName(path) + "'"; }

    TemporaryDirectory directory_;
    std::unique_ptr<FakeToolSignal> signal_;
    int toolCount_ = 0;
};

} // namespace corvane::test
