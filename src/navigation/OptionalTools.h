#pragma once

#include "navigation/AppRoute.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

class UserDefaults;

// What optional-tool detection asks of the machine. Each test must be safe to call from any
// thread.
struct OptionalToolProbes {
    // The folder "~/" stands for in the marker paths.
    QString home;
    // True for a file or folder at the path; other absolute paths are given as written.
    std::function<bool(const QString& path)> fileExists;
    // True when an application with the bundle identifier is installed.
    std::function<bool(const QString& bundleIdentifier)> appInstalled;
    // The AI tools' application identifiers, tool by tool; a shared one is listed twice.
    QStringList aiApplicationIdentifiers;
};

// The optional routes the machine has something for: developerCleanup at the first developer
// marker found, aiClutter at the first AI marker or, failing that, the first installed AI app.
QSet<AppRoute> detectOptionalTools(const OptionalToolProbes& probes);

// Whether AI Clutter and Developer Files are shown in the sidebar: the user's choice per tool,
// and for the automatic choice what the last detection found. GUI thread.
class OptionalTools : public QObject {
    Q_OBJECT
    Q_PROPERTY(Choice developerChoice READ developerChoice WRITE setDeveloperChoice NOTIFY developerChoiceChanged)
    Q_PROPERTY(Choice aiChoice READ aiChoice WRITE setAIChoice NOTIFY aiChoiceChanged)
    // The stored values of the hidden routes, Developer Files first.
    Q_PROPERTY(QStringList hiddenRoutes READ hiddenRouteValues NOTIFY hiddenRoutesChanged)

public:
    enum class Choice { automatic, show, hide };
    Q_ENUM(Choice)

    // Hands one detection to a worker; by default the global thread pool.
    using Executor = std::function<void(std::function<void()> work)>;

    // Detects at once on this thread; refresh() detects again through the executor.
    OptionalTools(UserDefaults& defaults, std::function<QSet<AppRoute>()> detect, Executor executor = {},
                  QObject* parent = nullptr);
    // `found` holds for good: refresh() does nothing.
    OptionalTools(UserDefaults& defaults, QSet<AppRoute> found, QObject* parent = nullptr);
    ~OptionalTools() override;

    static QString developerChoiceKey() { return QStringLiteral("sidebar.developerFiles"); }
    static QString aiChoiceKey() { return QStringLiteral("sidebar.aiClutter"); }
    static QString toString(Choice choice);
    // An unknown or missing value, even one differing only in case, reads as automatic.
    static Choice choiceFromString(const std::optional<QString>& storedValue);

    const QSet<AppRoute>& found() const { return found_; }
    Choice developerChoice() const { return developerChoice_; }
    void setDeveloperChoice(Choice choice);
    Choice aiChoice() const { return aiChoice_; }
    void setAIChoice(Choice choice);

    bool isVisible(AppRoute route) const;
    QSet<AppRoute> hiddenRoutes() const;
    QStringList hiddenRouteValues() const;
    Q_INVOKABLE bool isVisible(const QString& route) const;
    // The Settings line under a tool left on automatic.
    QString automaticSummary(AppRoute route) const;

public Q_SLOTS:
    // Detects again off this thread. Only the newest detection is kept: one that finishes
    // after a later one has started is dropped, so an older result never overwrites a newer.
    void refresh();

Q_SIGNALS:
    void foundChanged();
    void developerChoiceChanged();
    void aiChoiceChanged();
    void hiddenRoutesChanged();

private:
    void setFound(const QSet<AppRoute>& found);
    void setChoice(Choice& field, Choice choice, const QString& key);

    UserDefaults& defaults_;
    std::function<QSet<AppRoute>()> detect_;
    Executor executor_;
    QSet<AppRoute> found_;
    Choice developerChoice_ = Choice::automatic;
    Choice aiChoice_ = Choice::automatic;
    quint64 latestRefresh_ = 0;
};

} // namespace corvane
