/*
 * Adds up what a reviewed Smart Scan plan would remove and turns the result into the content of
 * the remove dialog. The making step reads the ticked sets from the plan, walks the report's
 * findings once for bytes per kind, then works out the open apps and the summary rows, which
 * depend on those sums. The dialog content is derived from the finished value without going back
 * to the plan. Byte sums saturate throughout, so very large sizes cannot wrap round.
 */
#include "tools/smartscan/screens/SmartCleanConfirmation.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/developercleanup/DeveloperCleanupFindings.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/SmartScanPlan.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include <algorithm>

namespace corvane {

namespace {

QString counted(qsizetype count, const QString& word, const QString& plural)
{
    // Gives "1 fix", "3 fixes" and "0 places": only a count of exactly one drops the ending.
    return QString::number(count) + QLatin1Char(' ') + word + (count == 1 ? QString() : plural);
}

// A developer-engine finding of the caches macOS keeps, not of a developer tool.
bool isTemporaryResource(const ScanFinding& finding)
{
    return finding.category == developerCleanupGroup(DeveloperCleanupCategory::knownTemporaryResource);
}

} // namespace

qint64 SmartCleanConfirmation::totalBytes() const
{
    // temporaryResourceBytes is left out because developerBytes already contains it; adding it
    // would count those caches twice.
    qint64 total = saturatingAdd(junkBytes, heldBytes);
    total = saturatingAdd(total, chatBytes);
    total = saturatingAdd(total, developerBytes);
    return saturatingAdd(total, trashBytes);
}

std::optional<SmartCleanConfirmation> SmartCleanConfirmation::make(const SmartScanPlan& plan, qsizetype quickFixCount,
                                                                   const RunningApplicationsOf& runningApplications)
{
    const QSet<JunkCleanupCategory> junkCategories = plan.selectedJunkCategories();
    const QSet<QString> chatApps = plan.selectedChatAppIdentifiers();
    const QList<TrashFind> trashFinds = plan.selectedTrashFinds();
    const QList<ScanFinding> heldFindings = plan.selectedHeldFindings();
    const QSet<QString> developerRules = plan.selectedDeveloperRuleIdentifiers();
    const QSet<ChatMediaAge> chatAges = plan.selectedChatMediaAges();
    const QList<SelectedLeftover> leftovers = plan.selectedLeftovers();
    // Tests the ticked sets rather than their bytes, so a ticked finding of zero bytes still gets
    // a confirmation.
    if (junkCategories.isEmpty() && chatApps.isEmpty() && trashFinds.isEmpty() && heldFindings.isEmpty()
        && developerRules.isEmpty() && chatAges.isEmpty() && leftovers.isEmpty())
        return std::nullopt;

    SmartCleanConfirmation confirmation;
    QSet<QString> temporaryRules; // the ticked developer rules whose finding is a temporary resource
    const QList<ScanFinding>& findings = plan.report.cleanupFindings();
    for (const ScanFinding& finding : findings) {
        const QString& identifier = finding.ruleIdentifier;
        const std::optional<JunkCleanupCategory> category = junkCategoryOfSelectionIdentifier(identifier);
        const std::optional<QString> chatApp = selectionIdentifierRest(identifier, selection_prefix::chatApp);
        // A finding of 500 bytes with 120 bytes of unticked parts adds 380. Held findings are not
        // matched here; their bytes are summed apart below.
        if ((category && junkCategories.contains(*category)) || (chatApp && chatApps.contains(*chatApp))) {
            confirmation.junkBytes = saturatingAdd(confirmation.junkBytes,
                                                   saturatingSubtract(finding.bytes, plan.untickedBytes(identifier)));
        }
        if (developerRules.contains(identifier)) {
            confirmation.developerBytes = saturatingAdd(confirmation.developerBytes, finding.bytes);
            if (isTemporaryResource(finding)) {
                // Counted in both sums on purpose: with tool caches of 700 and macOS caches of
                // 300, developerBytes is 1000 and temporaryResourceBytes 300, and the developer
                // row later shows the difference, 700.
                confirmation.temporaryResourceBytes = saturatingAdd(confirmation.temporaryResourceBytes, finding.bytes);
                temporaryRules.insert(identifier);
            }
            // A later finding of the same rule speaks for it.
            confirmation.developerBreakdowns.insert(identifier, finding.breakdowns);
        }
        if (const std::optional<ChatMediaAge> age = chatMediaAgeFromRuleIdentifier(identifier);
            age && chatAges.contains(*age))
            confirmation.chatBytes = saturatingAdd(confirmation.chatBytes, finding.bytes);
    }
    for (const TrashFind& find : trashFinds)
        confirmation.trashBytes = saturatingAdd(confirmation.trashBytes, find.bytes);
    // Leftovers share the sum with trash finds, since the dialog offers one choice of removal
    // method for both.
    confirmation.trashBytes = saturatingAdd(confirmation.trashBytes, plan.selectedLeftoverBytes());
    for (const ScanFinding& finding : heldFindings) {
        confirmation.heldBytes = saturatingAdd(confirmation.heldBytes, finding.bytes);
        // The rest is dereferenced unchecked, so selectedHeldFindings must give only findings
        // whose identifier has the held prefix.
        confirmation.heldOwners.append(*selectionIdentifierRest(finding.ruleIdentifier, selection_prefix::held));
    }

    auto heldApp = [&](const QString& id, const QString& name, qint64 bytes, bool isTicked,
                       std::optional<QString> note) {
        LFHeldApp app;
        app.id = id;
        app.name = name;
        app.bytes = bytes;
        app.isTicked = isTicked;
        app.note = std::move(note);
        // Captures the lookup and the identifier by value, because the dialog calls this after
        // make() has returned.
        app.runningApplications = [runningApplications, id] { return runningApplications(id); };
        return app;
    };
    QList<LFHeldApp> heldApps;
    // Walks every held finding, ticked or not, so that an unticked open app is also offered in the
    // dialog.
    for (const ScanFinding& finding : findings) {
        const std::optional<QString> owner = selectionIdentifierRest(finding.ruleIdentifier, selection_prefix::held);
        if (!owner)
            continue;
        confirmation.openOwners.append(*owner);
        heldApps.append(heldApp(*owner, finding.name, finding.bytes,
                                plan.selectedCleanupRuleIdentifiers.contains(finding.ruleIdentifier),
                                LFHeldApp::untickedNote(*owner)));
    }
    const QString& telegram = ChatMediaScanner::telegramBundleIdentifier();
    auto isTelegram = [&](const LFHeldApp& app) { return app.id == telegram; };
    // Telegram can have ticked media without a held finding. It then gets an entry of its own
    // carrying the media's bytes; a held finding for it already gave it one, and a second would
    // list the app twice.
    if (!chatAges.isEmpty() && std::none_of(heldApps.cbegin(), heldApps.cend(), isTelegram))
        heldApps.append(heldApp(telegram, QStringLiteral("Telegram"), confirmation.chatBytes, true, std::nullopt));
    // Drops the apps that have quit since the scan, but only from the dialog's list. They stay in
    // heldOwners and openOwners, from which the clean later works out whose caches can go.
    heldApps.removeIf([&](const LFHeldApp& app) { return runningApplications(app.id).isEmpty(); });
    confirmation.heldApps = heldApps;

    if (!junkCategories.isEmpty() || !chatApps.isEmpty()) {
        confirmation.summary.append({QStringLiteral("System junk"),
                                     QStringLiteral("Caches and logs, deleted now. Apps rebuild them when needed."),
                                     confirmation.junkBytes, std::nullopt});
    }
    // heldApps now has running apps only, so this row appears when Telegram is closed; while it
    // runs, its entry among the held apps stands for it.
    if (!chatAges.isEmpty() && std::none_of(heldApps.cbegin(), heldApps.cend(), isTelegram)) {
        confirmation.summary.append({QStringLiteral("Chat media"),
                                     QStringLiteral("Deleted now. Telegram downloads it again when you open the chat."),
                                     confirmation.chatBytes, std::nullopt});
    }
    // Each ticked finding under its own kind: the caches of developer tools, and those of macOS.
    const bool developerCaches = (developerRules - temporaryRules).size() > 0;
    // With rules A and B ticked and B a temporary resource, the difference is A and this row is
    // shown; with B alone, only the next one is.
    if (developerCaches) {
        confirmation.summary.append(
            {QStringLiteral("Developer caches"),
             QStringLiteral("Package managers, Xcode and tools, deleted now. Rebuilt the next time you build."),
             saturatingSubtract(confirmation.developerBytes, confirmation.temporaryResourceBytes), std::nullopt});
    }
    if (!temporaryRules.isEmpty()) {
        confirmation.summary.append({QStringLiteral("Temporary resources"),
                                     QStringLiteral("Help, icon and preview caches, deleted now. macOS makes them "
                                                    "again when they are needed."),
                                     confirmation.temporaryResourceBytes, std::nullopt});
    }
    // Carries a count instead of bytes, as the fixes free nothing that is added to the total.
    if (quickFixCount > 0) {
        confirmation.summary.append({QStringLiteral("Then quick fixes"), QStringLiteral("Nothing is deleted."),
                                     std::nullopt,
                                     counted(quickFixCount, QStringLiteral("fix"), QStringLiteral("es"))});
    }

    // The places as the desk lists them, so the dialog and the clean bar count the same ones.
    confirmation.placeCount = SmartScanResultFolder::tickedCount(SmartScanResultFolder::folders(findings),
                                                                 plan.selectedCleanupRuleIdentifiers);
    confirmation.developerRules = developerRules;
    return confirmation;
}

LFRemoveDialog::Content SmartCleanConfirmation::dialogContent() const
{
    const QString total = formatByteCount(totalBytes());
    qint64 startingTicked = 0;
    // Unticked apps are skipped because their bytes are not in the total either.
    for (const LFHeldApp& app : heldApps) {
        if (app.isTicked)
            startingTicked = saturatingAdd(startingTicked, app.bytes);
    }
    LFRemoveDialog::Content content;
    content.title = QStringLiteral("Clean ") + total + QLatin1Char('?');
    content.detail = counted(placeCount, QStringLiteral("place"), QStringLiteral("s"));
    // The dialog adds the bytes of the apps still ticked.
    content.bytes = saturatingSubtract(totalBytes(), startingTicked);
    content.trashDetail =
        QStringLiteral("Put them back any time until you empty the Trash. The space comes back when you do.");
    content.illustration = LFRemoveIllustration::files({});
    content.summary = summary;
    content.choiceLabel = QStringLiteral("Project builds, installers, old versions and app leftovers");
    // These bytes are also part of the total; here they size the part for which the user picks
    // between Trash and deletion.
    content.choiceBytes = trashBytes;
    content.defaultMethod = LFRemovalMethod::deletePermanently;
    content.confirmTitle = QStringLiteral("Clean ") + total;
    content.heldApps = heldApps;
    return content;
}

} // namespace corvane
