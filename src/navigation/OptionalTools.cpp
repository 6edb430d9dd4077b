/*
 * Decides which of two optional routes, developerCleanup and aiClutter, are hidden, by joining a
 * stored choice with what a detection found. The constructors fill found_ and both choices; later
 * the setters write a choice through to the defaults, while refresh() detects through the executor
 * and brings the result back to setFound() on the GUI thread. isVisible() joins the two sources,
 * and the hidden lists are worked out from it at each call, so there is no second copy to keep in
 * step.
 */
#include "navigation/OptionalTools.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/EnumText.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QPointer>
#include <QThreadPool>

namespace corvane {

namespace {

// These texts are what the defaults store, so changing one makes a choice saved under the old text
// read as automatic.
constexpr auto choiceTexts = enumTexts<OptionalTools::Choice>({
    {OptionalTools::Choice::automatic, u"automatic"},
    {OptionalTools::Choice::show, u"show"},
    {OptionalTools::Choice::hide, u"hide"},
});

// Checked in this order; the first that exists decides.
constexpr const char16_t* developerMarkers[] = {
    u"/Applications/Xcode.app",
    u"/Applications/Xcode-beta.app",
    u"/Applications/Android Studio.app",
    u"/Library/Developer/CommandLineTools",
    u"/opt/homebrew",
    u"/usr/local/Homebrew",
    u"~/Library/Developer/Xcode",
    u"~/Library/Developer/CoreSimulator",
    u"~/Library/Android/sdk",
    u"~/.npm",
    u"~/.yarn",
    u"~/.bun",
    u"~/.cargo",
    u"~/.rustup",
    u"~/.gradle",
    u"~/.m2",
    u"~/.pub-cache",
    u"~/.cocoapods",
    u"~/go/pkg",
    u"~/Library/Caches/pip",
    u"~/Library/Caches/Homebrew",
    u"~/Library/Caches/Yarn",
};

constexpr const char16_t* aiMarkers[] = {
    u"~/.claude",
    u"~/.codex",
    u"~/.cursor",
    u"~/.gemini",
    u"~/.ollama",
    u"~/.lmstudio",
    u"~/.cache/lm-studio",
    u"~/.cache/huggingface",
    u"~/Library/Application Support/Claude",
    u"~/Library/Application Support/Cursor",
    u"~/Library/Application Support/Codex",
    u"~/Library/Application Support/Antigravity",
    u"~/Library/Application Support/Windsurf",
    u"~/Library/Caches/com.openai.chat",
};

// Drops the "~/" and joins the rest to home: "~/.npm" with home "/Users/me" gives
// "/Users/me/.npm". cleanPath keeps that result when home ends in a slash.
QString expanded(const char16_t* marker, const QString& home)
{
    const QString path = QString::fromUtf16(marker);
    if (!path.startsWith(QStringLiteral("~/")))
        return path;
    return QDir::cleanPath(home + QLatin1Char('/') + path.mid(2));
}

template <std::size_t N>
bool anyExists(const char16_t* const (&markers)[N], const OptionalToolProbes& probes)
{
    for (const char16_t* marker : markers) {
        if (probes.fileExists(expanded(marker, probes.home)))
            return true;
    }
    return false;
}

} // namespace

QSet<AppRoute> detectOptionalTools(const OptionalToolProbes& probes)
{
    QSet<AppRoute> found;
    if (anyExists(developerMarkers, probes))
        found.insert(AppRoute::developerCleanup);
    if (anyExists(aiMarkers, probes)) {
        // A marker settles the route, so the installed applications are not asked about.
        found.insert(AppRoute::aiClutter);
        return found;
    }
    for (const QString& identifier : probes.aiApplicationIdentifiers) {
        if (probes.appInstalled(identifier)) {
            found.insert(AppRoute::aiClutter);
            break;
        }
    }
    return found;
}

OptionalTools::OptionalTools(UserDefaults& defaults, std::function<QSet<AppRoute>()> detect, Executor executor,
                             QObject* parent)
    : OptionalTools(defaults, detect(), parent)
{
    // detect was already called in the delegation above, so it may be moved from here but not
    // earlier.
    detect_ = std::move(detect);
    executor_ =
        executor ? std::move(executor) : [](std::function<void()> work) { backgroundPool().start(std::move(work)); };
}

// Reads the stored choices once; afterwards they change through the setters alone. defaults is
// kept by reference and must outlive this object.
OptionalTools::OptionalTools(UserDefaults& defaults, QSet<AppRoute> found, QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , found_(std::move(found))
    , developerChoice_(choiceFromString(defaults.stringValue(developerChoiceKey())))
    , aiChoice_(choiceFromString(defaults.stringValue(aiChoiceKey())))
{
}

OptionalTools::~OptionalTools() = default;

QString OptionalTools::toString(Choice choice)
{
    return choiceTexts.text(choice);
}

OptionalTools::Choice OptionalTools::choiceFromString(const std::optional<QString>& storedValue)
{
    return storedValue ? choiceTexts.value(*storedValue).value_or(Choice::automatic) : Choice::automatic;
}

void OptionalTools::setDeveloperChoice(Choice choice)
{
    if (choice == developerChoice_)
        return;
    setChoice(developerChoice_, choice, developerChoiceKey());
    Q_EMIT developerChoiceChanged();
    // Sent even when the hidden set stays the same, as when automatic becomes show for a tool
    // already found. The field is set before either signal, so a slot that reads back sees the new
    // choice.
    Q_EMIT hiddenRoutesChanged();
}

void OptionalTools::setAIChoice(Choice choice)
{
    if (choice == aiChoice_)
        return;
    setChoice(aiChoice_, choice, aiChoiceKey());
    Q_EMIT aiChoiceChanged();
    Q_EMIT hiddenRoutesChanged();
}

void OptionalTools::setChoice(Choice& field, Choice choice, const QString& key)
{
    field = choice;
    defaults_.setValue(key, toString(choice));
}

bool OptionalTools::isVisible(AppRoute route) const
{
    // An explicit choice outranks detection: hide wins even when found_ has the route. Routes
    // other than these two are always visible.
    Choice choice = Choice::automatic;
    if (route == AppRoute::aiClutter)
        choice = aiChoice_;
    else if (route == AppRoute::developerCleanup)
        choice = developerChoice_;
    else
        return true;
    switch (choice) {
    case Choice::show:
        return true;
    case Choice::hide:
        return false;
    case Choice::automatic:
        break;
    }
    return found_.contains(route);
}

bool OptionalTools::isVisible(const QString& route) const
{
    // Text that names no route counts as not visible, unlike a known route outside the optional
    // two.
    const std::optional<AppRoute> known = appRouteFromString(route);
    return known && isVisible(*known);
}

QSet<AppRoute> OptionalTools::hiddenRoutes() const
{
    QSet<AppRoute> hidden;
    for (const AppRoute route : {AppRoute::developerCleanup, AppRoute::aiClutter}) {
        if (!isVisible(route))
            hidden.insert(route);
    }
    return hidden;
}

QStringList OptionalTools::hiddenRouteValues() const
{
    QStringList hidden;
    for (const AppRoute route : {AppRoute::developerCleanup, AppRoute::aiClutter}) {
        // Qualified because the member toString(Choice) hides the namespace's function here.
        if (!isVisible(route))
            hidden << corvane::toString(route);
    }
    return hidden;
}

QString OptionalTools::automaticSummary(AppRoute route) const
{
    const QString noun = route == AppRoute::aiClutter ? QStringLiteral("AI apps") : QStringLiteral("developer tools");
    if (found_.contains(route))
        return QStringLiteral("Shown: this Mac has ") + noun + QStringLiteral(".");
    return QStringLiteral("Hidden: no ") + noun + QStringLiteral(" found on this Mac.");
}

void OptionalTools::refresh()
{
    // detect_ and executor_ are set together, so this also keeps an empty executor from being
    // called.
    if (!detect_)
        return;
    const quint64 tag = ++latestRefresh_;
    // The worker runs its own copy of detect and leaves this object alone. self and latestRefresh_
    // are looked at back on the GUI thread, so the counter needs no lock: after two refreshes, a
    // result tagged 1 meets a counter of 2 and is dropped.
    executor_([detect = detect_, self = QPointer<OptionalTools>(this), tag] {
        QSet<AppRoute> found = detect();
        runOnGuiThread([self, tag, found = std::move(found)] {
            if (self && tag == self->latestRefresh_)
                self->setFound(found);
        });
    });
}

void OptionalTools::setFound(const QSet<AppRoute>& found)
{
    if (found == found_)
        return;
    // Must be taken before found_ changes, since hiddenRoutes() reads it. If aiClutter is newly
    // found while its choice is show, foundChanged is sent but the hidden set is equal and its
    // signal is not.
    const QSet<AppRoute> hidden = hiddenRoutes();
    found_ = found;
    Q_EMIT foundChanged();
    if (hiddenRoutes() != hidden)
        Q_EMIT hiddenRoutesChanged();
}

} // namespace corvane
