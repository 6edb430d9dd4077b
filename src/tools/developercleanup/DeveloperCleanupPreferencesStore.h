#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace corvane {

class UserDefaults;

// The places of developer findings the user pinned to keep, by their relative path prefix
// from the home folder. Read once from the settings when made; every change rewrites the
// whole stored list. GUI thread.
class DeveloperCleanupPreferencesStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList pinnedRelativePathPrefixes READ pinnedPrefixList NOTIFY pinnedRelativePathPrefixesChanged)

public:
    explicit DeveloperCleanupPreferencesStore(UserDefaults& defaults, QObject* parent = nullptr);

    static QString key() { return QStringLiteral("DeveloperCleanupPinnedRelativePathPrefixes"); }

    // A stored value that is not a list of texts reads as no pins.
    const QSet<QString>& pinnedRelativePathPrefixes() const { return pinned_; }
    QStringList pinnedPrefixList() const; // sorted
    // Exact and case-sensitive: a pinned folder does not pin the places below it.
    Q_INVOKABLE bool isPinned(const QString& relativePathPrefix) const;
    // Pins the place, or unpins it when it was pinned, and writes every pin back, sorted; the
    // last unpin writes an empty list.
    Q_INVOKABLE void togglePin(const QString& relativePathPrefix);

Q_SIGNALS:
    void pinnedRelativePathPrefixesChanged();

private:
    UserDefaults& defaults_;
    QSet<QString> pinned_;
};

} // namespace corvane
