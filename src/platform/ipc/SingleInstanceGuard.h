#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace corvane {

class AppPaths;

// Keeps to one running instance per user session. The first launch listens on a local socket;
// a later launch finds it there, asks it to show its main window and is told to end. The check
// and the start of listening happen under a lock, so two launches at the same moment still
// agree on which one runs, and a socket left by an instance that died is removed.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // This process is the session's instance and now listens for later launches.
        running,
        // Another instance runs and was asked to show its main window: end this launch.
        handedOver,
    };

    // The socket lives at socketPath; the lock beside it at socketPath + ".lock".
    explicit SingleInstanceGuard(QString socketPath, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // Never fails a launch: when the socket cannot be used the reason is logged and the
    // launch goes on (running) without being reachable by later launches.
    Outcome claim();

    QString socketPath() const { return socketPath_; }

Q_SIGNALS:
    // A later launch asked for the main window; delivered on this object's thread.
    void showRequested();

private:
    bool askRunningInstanceToShow(bool* foundStale);
    void listen();
    void acceptRequests();

    QString socketPath_;
    std::unique_ptr<QLocalServer> server_;
};

// The socket of the user's session: in the user's private folder of the runtime directory
// (AppPaths::privateTemporaryFolder()). Throws PrivateFolderError when that folder cannot be used.
QString singleInstanceSocketPath(const AppPaths& paths);

} // namespace corvane
