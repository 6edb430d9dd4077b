/*
 * Holds in one table how each of four tools is started and how its output is understood. One
 * function hands out the commands; the other finds the row again by kind and compares the lowered
 * output with the row's texts. Nothing else links the two, so the kind passed with an output must
 * be the one its command was listed under.
 */
#include "tools/health/SecurityToolReading.h"

#include <QStringView>

#include <array>

namespace corvane {

namespace {

// How a row's texts are compared with the output: whole for a tool that answers with a single
// word, in part for one that wraps the answer in a sentence.
enum class SecurityToolMatch {
    // The output holds one of the texts.
    containsAny,
    // The output, white space trimmed from both ends, is one of the texts.
    equalsTrimmed,
};

struct SecurityToolRow {
    SecurityCheckKind kind;
    const char16_t* path;
    const char16_t* argument;
    SecurityToolMatch match;
    // Lower-case; a row with fewer texts ends them with a null.
    std::array<const char16_t*, 3> goodTexts;
    std::array<const char16_t*, 3> needsFixTexts;
    const char16_t* goodDetail;
    const char16_t* needsFixDetail;
};

// The row order is the order in which the tools run and their readings are listed. An upper-case
// letter in a text to match would keep it from ever matching, because the output is lowered first.
constexpr SecurityToolRow securityToolRows[] = {
    {SecurityCheckKind::firewall,
     u"/usr/libexec/ApplicationFirewall/socketfilterfw",
     u"--getglobalstate",
     SecurityToolMatch::containsAny,
     {u"enabled", u"state = 1", u"state = 2"},
     {u"disabled", u"state = 0", nullptr},
     u"On. Apps can’t accept connections you didn’t allow.",
     u"Off. Apps can accept connections from other devices."},
    {SecurityCheckKind::fileVault,
     u"/usr/bin/fdesetup",
     u"isactive",
     SecurityToolMatch::equalsTrimmed,
     {u"true", nullptr, nullptr},
     {u"false", nullptr, nullptr},
     u"Your disk is encrypted.",
     u"Off. Anyone with your Mac could read your files."},
    {SecurityCheckKind::gatekeeper,
     u"/usr/sbin/spctl",
     u"--status",
     SecurityToolMatch::containsAny,
     {u"assessments enabled", nullptr, nullptr},
     {u"assessments disabled", nullptr, nullptr},
     u"Only apps from the App Store and known developers open.",
     u"Off. Any app can open without a check."},
    {SecurityCheckKind::systemIntegrity,
     u"/usr/bin/csrutil",
     u"status",
     SecurityToolMatch::containsAny,
     {u"status: enabled", nullptr, nullptr},
     {u"status: disabled", nullptr, nullptr},
     u"On. macOS system files are protected.",
     u"Off. It can only be turned on from macOS Recovery."},
};

bool securityToolOutputMatches(const QString& lowered, SecurityToolMatch match,
                               const std::array<const char16_t*, 3>& texts)
{
    // Drops the line end a tool prints after its answer: "true\n" becomes "true" and can then be
    // equal to the wanted text.
    const QString compared = match == SecurityToolMatch::equalsTrimmed ? lowered.trimmed() : lowered;
    for (const char16_t* text : texts) {
        // Must come before the comparison: a null would become an empty view, which every output
        // contains.
        if (text == nullptr)
            break;
        const QStringView wanted(text);
        if (match == SecurityToolMatch::containsAny ? compared.contains(wanted) : compared == wanted)
            return true;
    }
    return false;
}

} // namespace

QList<SecurityTool> securityTools()
{
    QList<SecurityTool> tools;
    for (const SecurityToolRow& row : securityToolRows)
        tools.append({row.kind, QString::fromUtf16(row.path), {QString::fromUtf16(row.argument)}});
    return tools;
}

SecurityCheck readSecurityToolOutput(SecurityCheckKind kind, const QString& output)
{
    const QString lowered = output.toLower();
    for (const SecurityToolRow& row : securityToolRows) {
        if (row.kind != kind)
            continue;
        // A firewall output with "disabled" and "State = 0" passes this test without a match,
        // since "disabled" does not contain "enabled", and is caught by the next one.
        if (securityToolOutputMatches(lowered, row.match, row.goodTexts))
            return {kind, HealthCheckState::good, QString::fromUtf16(row.goodDetail)};
        if (securityToolOutputMatches(lowered, row.match, row.needsFixTexts))
            return {kind, HealthCheckState::needsFix, QString::fromUtf16(row.needsFixDetail)};
        // Each kind has one row at most, so no later row could match.
        break;
    }
    return SecurityCheck::unreadable(kind);
}

} // namespace corvane
