#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane::test {

class TemporaryDirectory;

// Writes an executable shell script ("#!/bin/sh", then `body`) at `relativePath` under `directory`,
// creating parent folders, and returns its absolute path. Throws std::runtime_error when it cannot.
QString makeFakeTool(const QString& directory, const QString& relativePath, const QByteArray& body);
QString makeFakeTool(const TemporaryDirectory& directory, const QString& relativePath, const QByteArray& body);

// A named pipe a fake tool writes lines into (`echo ready > "$path"`) to show how far it got, so a test
// waits for the tool instead of sleeping. Writers never block: the pipe stays open at both ends.
class FakeToolSignal {
public:
    explicit FakeToolSignal(QString path);
    FakeToolSignal(const FakeToolSignal&) = delete;
    FakeToolSignal& operator=(const FakeToolSignal&) = delete;
    ~FakeToolSignal();

    QString path() const { return path_; }
    // The next line without its newline, or none when no line came in time.
    std::optional<QByteArray> waitForLine(int timeoutMilliseconds = 10'000);

private:
    QString path_;
    int readDescriptor_ = -1;
    int writeDescriptor_ = -1;
    QByteArray pending_;
};

} // namespace corvane::test
