/*
 * Holds fixed tables of folder names, file extensions and application identifiers as
 * function-local statics and hands them out by const reference, so callers share one copy. Lookups
 * in these sets and hashes compare case exactly, so the spelling of an entry matters. Most tables
 * are used as typed; applicationSupportSystemFolderNames and knownApplicationSupportOwner
 * lower-case their keys while building. Bundle identifiers returned as owners keep their mixed
 * case, because knownApplicationNames is keyed by that exact spelling.
 */
#include "tools/junk/JunkNameLists.h"

#include <algorithm>

namespace corvane::junk {

namespace {

// Builds a set from literals; a name listed twice is kept once. Case is left as typed, so a
// capital in a list meant for lower-cased names makes that entry impossible to match.
QSet<QString> setOf(std::initializer_list<const char*> names)
{
    QSet<QString> set;
    set.reserve(static_cast<qsizetype>(names.size()));
    for (const char* name : names)
        set.insert(QString::fromUtf8(name));
    return set;
}

} // namespace

const QSet<QString>& protectedOwnerNames()
{
    // contains() on this set matches whole identifiers: "com.apple.mail" does not cover
    // "com.apple.mail.helper".
    static const QSet<QString> names =
        setOf({"cloudkit", "com.apple.bird", "com.apple.cloudd", "com.apple.findmy", "com.apple.mail",
               "com.apple.mobilesms", "com.apple.nsurlsessiond", "com.apple.passd", "com.apple.softwareupdate",
               "com.apple.storekitagent", "com.apple.appstore", "com.apple.icloudhelper"});
    return names;
}

const QSet<QString>& protectedOwnerExceptions()
{
    // JunkOwnerMatching.cpp lists the same two identifiers among its developer tools, there in
    // mixed case. A change to one list should be checked against the other.
    static const QSet<QString> names = setOf({"com.apple.coredevice.coredeviceservice", "com.apple.mediaanalysisd"});
    return names;
}

const QSet<QString>& developerCacheFolderNames()
{
    // A tool that may use either of two folder names has an entry for each, such as "poetry" and
    // "pypoetry", or "swiftpm" and "org.swift.swiftpm".
    static const QSet<QString> names =
        setOf({"bazel",  "bun",      "cargo",  "carthage",      "cocoapods", "deno", "electron-gyp",      "go-build",
               "gradle", "homebrew", "maven",  "ms-playwright", "node-gyp",  "npm",  "org.swift.swiftpm", "pip",
               "pipenv", "pnpm",     "poetry", "pypoetry",      "swiftpm",   "yarn"});
    return names;
}

const QSet<QString>& systemCacheFolderNames()
{
    static const QSet<QString> names = setOf({"siritts"});
    return names;
}

const QSet<QString>& applicationSupportCacheFolderNames()
{
    // The names are compared whole, including the space in "code cache"; "codecache" would need an
    // entry of its own.
    static const QSet<QString> names =
        setOf({"cache", "cache_data", "cacheddata", "cachedextensionvsixs", "cachestorage", "code cache",
               "component_crx_cache", "dawncache", "dawngraphitecache", "dawnwebgpucache", "extensions_crx_cache",
               "gpucache", "graphitedawncache", "grshadercache", "scriptcache", "shadercache"});
    return names;
}

const QSet<QString>& applicationSupportSystemFolderNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> lowered;
        // Lower-casing turns "cloudDocs" into "clouddocs", without which a lower-cased folder name
        // would not find it. The temporary set lives until the loop ends.
        for (const QString& name :
             setOf({"addressbook", "apple", "callhistorydb", "callhistorytransactions", "cloudDocs", "crashreporter",
                    "dock", "icloud", "knowledge", "mobilesync", "syncservices"}))
            lowered.insert(name.toLower());
        return lowered;
    }();
    return names;
}

const QSet<QString>& browserVendorFolderNames()
{
    // Some of these folders are wider than the markers in browserSignatures: "google" here stands
    // against "google/chrome" there, so a match does not yet tell which browser owns the contents.
    static const QSet<QString> names =
        setOf({"google", "bravesoftware", "microsoft edge", "arc", "com.operasoftware.opera"});
    return names;
}

const QSet<QString>& bundleExtensions()
{
    // Extensions are stored without the leading dot, here and in the two lists below, so the
    // tested suffix must come without it too.
    static const QSet<QString> names = setOf({"app", "appex", "bundle", "framework", "plugin", "pkg", "xpc"});
    return names;
}

const QSet<QString>& logFileExtensions()
{
    // With case kept as on disk, "log" matches and "LOG" does not.
    static const QSet<QString> names = setOf({"asl", "err", "log", "out", "txt"});
    return names;
}

const QSet<QString>& crashReportExtensions()
{
    static const QSet<QString> names = setOf({"crash", "diag", "hang", "ips", "panic", "spin", "synced"});
    return names;
}

std::optional<QString> knownApplicationSupportOwner(const QString& folderName)
{
    // The names are typed as the folders are usually spelled and lower-cased once here, so the
    // lookup has to lower-case just the argument. The owner identifiers keep their case.
    static const QHash<QString, QString> owners = [] {
        const std::pair<const char*, const char*> rows[] = {
            {"Antigravity", "com.google.antigravity"},
            {"Claude", "com.anthropic.claudefordesktop"},
            {"Code", "com.microsoft.VSCode"},
            {"Codex", "com.openai.codex"},
            {"Cursor", "com.todesktop.230313mzl4w4u92"},
            {"discord", "com.hnc.Discord"},
            {"Kite", "com.kite.electron"},
            {"krisp", "ai.krisp.krispMac"},
            {"Slack", "com.tinyspeck.slackmacgap"},
        };
        QHash<QString, QString> byLowerName;
        for (const auto& [name, owner] : rows)
            byLowerName.insert(QString::fromUtf8(name).toLower(), QString::fromUtf8(owner));
        return byLowerName;
    }();
    // The whole folder name has to match: "CODE" finds the row for "Code", "Code Cache" finds none
    // and gives an empty optional.
    const auto owner = owners.constFind(folderName.toLower());
    if (owner == owners.constEnd())
        return std::nullopt;
    return *owner;
}

const std::array<BrowserSignature, browserSignatureCount>& browserSignatures()
{
    // The array length is fixed by browserSignatureCount. An extra entry without raising the count
    // does not compile; raising the count without an entry leaves a signature with an empty
    // identifier and no markers. Order counts, as the first match wins. A marker with a slash
    // spans two path components, as "firefox/profiles" does.
    static const std::array<BrowserSignature, browserSignatureCount> signatures{
        BrowserSignature{QStringLiteral("com.apple.Safari"),
                         {QStringLiteral("com.apple.safari"), QStringLiteral("safari")}},
        BrowserSignature{QStringLiteral("com.google.Chrome"),
                         {QStringLiteral("com.google.chrome"), QStringLiteral("google/chrome")}},
        BrowserSignature{QStringLiteral("com.microsoft.edgemac"),
                         {QStringLiteral("com.microsoft.edgemac"), QStringLiteral("microsoft edge")}},
        BrowserSignature{QStringLiteral("com.brave.Browser"),
                         {QStringLiteral("com.brave.browser"), QStringLiteral("bravesoftware/brave-browser")}},
        BrowserSignature{QStringLiteral("company.thebrowser.Browser"), {QStringLiteral("company.thebrowser.browser")}},
        BrowserSignature{QStringLiteral("org.mozilla.firefox"),
                         {QStringLiteral("org.mozilla.firefox"), QStringLiteral("firefox/profiles")}},
        BrowserSignature{QStringLiteral("com.operasoftware.Opera"), {QStringLiteral("com.operasoftware.opera")}},
    };
    return signatures;
}

qsizetype longestBrowserMarkerLength()
{
    // Computed from the table, so it follows when a marker is added. At present it is 27, the
    // length of "bravesoftware/brave-browser", just ahead of "company.thebrowser.browser" with 26.
    static const qsizetype longest = [] {
        qsizetype length = 0;
        for (const BrowserSignature& signature : browserSignatures()) {
            for (const QString& marker : signature.markers)
                length = std::max(length, marker.size());
        }
        return length;
    }();
    return longest;
}

const QHash<QString, QString>& cacheFolderOwners()
{
    // The keys are not lower-cased in code, unlike those of knownApplicationSupportOwner, so a
    // lookup with "Slack" misses and one with "slack" hits. Each owner given here is also a key of
    // knownApplicationNames.
    static const QHash<QString, QString> owners{
        {QStringLiteral("antigravity-updater"), QStringLiteral("com.google.antigravity")},
        {QStringLiteral("bravesoftware"), QStringLiteral("com.brave.Browser")},
        {QStringLiteral("discord"), QStringLiteral("com.hnc.Discord")},
        {QStringLiteral("slack"), QStringLiteral("com.tinyspeck.slackmacgap")},
    };
    return owners;
}

const QHash<QString, QString>& knownApplicationNames()
{
    // The keys are the identifiers in knownApplicationIdentifiers of JunkOwnerMatching.cpp plus
    // Safari, in the same spelling. Not every owner has a row: "com.todesktop.230313mzl4w4u92" and
    // "com.kite.electron" come from knownApplicationSupportOwner and have none, so a lookup must
    // expect a miss.
    static const QHash<QString, QString> names{
        {QStringLiteral("ai.krisp.krispMac"), QStringLiteral("Krisp.app")},
        {QStringLiteral("com.anthropic.claudefordesktop"), QStringLiteral("Claude.app")},
        {QStringLiteral("com.apple.Safari"), QStringLiteral("Safari.app")},
        {QStringLiteral("com.brave.Browser"), QStringLiteral("Brave Browser.app")},
        {QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome.app")},
        {QStringLiteral("com.google.antigravity"), QStringLiteral("Antigravity.app")},
        {QStringLiteral("com.hnc.Discord"), QStringLiteral("Discord.app")},
        {QStringLiteral("com.microsoft.VSCode"), QStringLiteral("Visual Studio Code.app")},
        {QStringLiteral("com.microsoft.edgemac"), QStringLiteral("Microsoft Edge.app")},
        {QStringLiteral("com.openai.codex"), QStringLiteral("Codex.app")},
        {QStringLiteral("com.operasoftware.Opera"), QStringLiteral("Opera.app")},
        {QStringLiteral("com.tinyspeck.slackmacgap"), QStringLiteral("Slack.app")},
        {QStringLiteral("company.thebrowser.Browser"), QStringLiteral("Arc.app")},
        {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox.app")},
    };
    return names;
}

} // namespace corvane::junk
