#pragma once

#include <QObject>
#include <QString>

namespace corvane {

// The in-app notice that a cleanup freed space, so the sidebar mascot can cheer. Posted with no
// object and no details; listeners get it on the GUI thread.
class SidebarFuzzleSignal : public QObject {
    Q_OBJECT

public:
    explicit SidebarFuzzleSignal(QObject* parent = nullptr);

    static QString didCleanName() { return QStringLiteral("SidebarFuzzleSignal.didClean"); }

    // The one the application posts on and the footer listens to, made on first use.
    static SidebarFuzzleSignal& shared();

    void postDidClean() { Q_EMIT didClean(); }

Q_SIGNALS:
    void didClean();
};

} // namespace corvane
