/*
 * Builds an application's descriptor by combining its Info.plist values with what is found on disk
 * below Contents. The code signature is read first, because its team identifier decides which
 * nested bundles count as related while the nested folders are walked. The receipt, the feed
 * address and the bundle identifier then settle the install source and the update mechanism, each
 * by a fixed order of precedence. Parts that are missing or of the wrong type leave their field
 * empty or at a fallback; only an empty bundle identifier yields no descriptor.
 */
#include "tools/applications/InstalledApplicationMetadataResolver.h"

#include "cleanup/StandardizedPath.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/FolderChildren.h"
#include "tools/applications/SecureWebAddress.h"

#include <QUrl>

#include <array>

namespace corvane {

namespace {

// Paths relative to Contents, where the search for nested bundles starts. A bundle lying elsewhere
// in the application, outside these folders, is not collected.
const std::array<QLatin1StringView, 6> nestedBundleFolders{
    QLatin1StringView("PlugIns"),
    QLatin1StringView("XPCServices"),
    QLatin1StringView("Library/LoginItems"),
    QLatin1StringView("Library/LaunchServices"),
    QLatin1StringView("Helpers"),
    QLatin1StringView("SystemExtensions"),
};

const std::array<QLatin1StringView, 6> nestedBundleExtensions{
    QLatin1StringView("app"),    QLatin1StringView("appex"),       QLatin1StringView("xpc"),
    QLatin1StringView("bundle"), QLatin1StringView("qlgenerator"), QLatin1StringView("systemextension"),
};

bool isNestedBundleName(const QString& name)
{
    // The table is in lower case, so the extension must be too: "Helper.XPC" gives "xpc" and
    // matches.
    const QString extension = lowerCasedExtension(name);
    for (const QLatin1StringView candidate : nestedBundleExtensions) {
        if (extension == candidate)
            return true;
    }
    return false;
}

ApplicationCodeSignatureStatus statusOf(CodeSignatureFacts::Status status)
{
    switch (status) {
    case CodeSignatureFacts::Status::valid:
        return ApplicationCodeSignatureStatus::valid;
    case CodeSignatureFacts::Status::unsigned_:
        return ApplicationCodeSignatureStatus::unsigned_;
    case CodeSignatureFacts::Status::invalid:
        return ApplicationCodeSignatureStatus::invalid;
    // Leaves the switch for the shared return below, so a status outside the listed ones also ends
    // as unavailable.
    case CodeSignatureFacts::Status::unavailable:
        break;
    }
    return ApplicationCodeSignatureStatus::unavailable;
}

// Drops group names that fail the identifier test and merges duplicates. It serves both the
// application's own signature and those of its nested bundles.
QSet<QString> plausibleGroups(const QStringList& groups)
{
    QSet<QString> kept;
    for (const QString& group : groups) {
        if (InstalledApplicationMetadataResolver::isPlausibleIdentifier(group))
            kept.insert(group);
    }
    return kept;
}

// Gathers results across all the nested folders of one application. Being sets, they hold an
// identifier once even if several nested bundles share it.
struct NestedBundles {
    QSet<QString> relatedIdentifiers;
    QSet<QString> groups;
};

// Walks one nested folder: ordinary folders are entered, a bundle that was judged is not.
void collectNested(const QString& folder, const std::optional<QString>& parentTeam,
                   const CodeSignatureReading& signatures, NestedBundles& found)
{
    QList<FolderChild> children;
    // A folder that cannot be listed adds nothing, which also covers an application that simply
    // lacks it.
    if (listFolderChildren(folder, HiddenEntries::skip, &children) != 0)
        return;
    for (const FolderChild& child : children) {
        if (!child.isPlainDirectory())
            continue;
        const QString path = folder + QLatin1Char('/') + child.name;
        if (isNestedBundleName(child.name)) {
            const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(path);
            const QString identifier = bundle ? bundle->info.bundleIdentifier() : QString();
            // A bundle that does not open has an empty identifier, which fails this test. Such a
            // folder falls through to the recursive call and is searched like an ordinary one, so
            // bundles deeper inside it are still found.
            if (InstalledApplicationMetadataResolver::isPlausibleIdentifier(identifier)) {
                const CodeSignatureFacts facts = signatures.read(path);
                // With no parent team there is nothing to compare, so the nested bundle is
                // accepted whatever its signature. With parent team T1, a valid signature from T1
                // is related, while one from T2, or an unsigned or invalid one, is not.
                const bool related = !parentTeam
                    || (facts.status == CodeSignatureFacts::Status::valid && facts.teamIdentifier == parentTeam);
                if (related) {
                    found.relatedIdentifiers.insert(identifier);
                    found.groups.unite(plausibleGroups(facts.applicationGroups));
                }
                // Reached for unrelated bundles as well: once judged, a bundle's contents are not
                // searched, so a rejected one cannot contribute through its own children.
                continue;
            }
        }
        collectNested(path, parentTeam, signatures, found);
    }
}

std::optional<QUrl> feedURL(const InfoPlist& info)
{
    const QVariant value = info.values.value(QStringLiteral("SUFeedURL"));
    // A missing key gives an invalid variant, whose type is not a string either, so absent and
    // mistyped values take the same way out. The text must still pass secureWebAddress to count as
    // a feed.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return secureWebAddress(value.toString());
}

std::optional<QString> stringValue(const InfoPlist& info, const QString& key)
{
    const QVariant value = info.values.value(key);
    // Checked before toString, which would turn a number such as 12 into text; here only a real
    // string is accepted, and an empty string is kept as a value.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

InstalledApplicationMetadataResolver::InstalledApplicationMetadataResolver()
    : InstalledApplicationMetadataResolver(productionCodeSignatureReader())
{
}

// The reader must not be null: resolve dereferences it without a test.
InstalledApplicationMetadataResolver::InstalledApplicationMetadataResolver(
    std::shared_ptr<const CodeSignatureReading> signatures)
    : signatures_(std::move(signatures))
{
}

bool InstalledApplicationMetadataResolver::isPlausibleIdentifier(const QString& identifier)
{
    // "com.example.tool" passes; "tool", ".example" and "com/example.tool" do not. Empty text
    // fails for want of a full stop.
    return identifier.contains(QLatin1Char('.')) && !identifier.contains(QLatin1Char('/'))
        && !identifier.startsWith(QLatin1Char('.')) && !identifier.endsWith(QLatin1Char('.'));
}

QString InstalledApplicationMetadataResolver::outsideUpdaterName(const QString& bundleIdentifier)
{
    if (bundleIdentifier.startsWith(QLatin1StringView("com.microsoft.")))
        return QStringLiteral("Microsoft AutoUpdate");
    if (bundleIdentifier.startsWith(QLatin1StringView("com.adobe.")))
        return QStringLiteral("Adobe Creative Cloud");
    // The second test includes the full stop so that "com.google.Chrome.beta" matches but
    // "com.google.ChromeOther" does not.
    if (bundleIdentifier == QLatin1StringView("com.google.Chrome")
        || bundleIdentifier.startsWith(QLatin1StringView("com.google.Chrome.")))
        return QStringLiteral("Google Update");
    return {};
}

std::optional<InstalledApplicationDescriptor>
InstalledApplicationMetadataResolver::resolve(const QString& givenPath, const ApplicationBundle& bundle,
                                              const QString& displayName, bool isRunning,
                                              const QSet<QString>& extraApplicationGroups) const
{
    const QString bundleIdentifier = bundle.info.bundleIdentifier();
    if (bundleIdentifier.isEmpty())
        return std::nullopt;

    const QString bundlePath = standardizedPath(givenPath);
    const CodeSignatureFacts signature = signatures_->read(bundlePath);
    NestedBundles nested;
    // Ends in a slash because the folder names and the receipt path are appended to it directly.
    const QString contents = bundlePath + QStringLiteral("/Contents/");
    for (const QLatin1StringView folder : nestedBundleFolders)
        collectNested(contents + folder, signature.teamIdentifier, *signatures_, nested);

    ItemAttributes receipt;
    const bool hasReceipt =
        readItemAttributes(pathBytes(contents + QStringLiteral("_MASReceipt/receipt")).constData(), &receipt) == 0;
    const std::optional<QUrl> feed = feedURL(bundle.info);

    InstalledApplicationDescriptor descriptor;
    descriptor.bundleURL = bundlePath;
    descriptor.bundleIdentifier = bundleIdentifier;
    descriptor.displayName = shownPathText(displayName);
    descriptor.version = stringValue(bundle.info, QStringLiteral("CFBundleShortVersionString"));
    descriptor.buildVersion = stringValue(bundle.info, QStringLiteral("CFBundleVersion"));
    descriptor.teamIdentifier = signature.teamIdentifier;
    descriptor.designatedRequirement = signature.designatedRequirement;
    descriptor.codeSignatureStatus = statusOf(signature.status);
    // A receipt outranks the signature, so it gives appStore even when the signature is
    // unavailable. Without one, unsigned and invalid signatures still count as vendor; only an
    // unreadable signature leaves the source unknown.
    if (hasReceipt)
        descriptor.installSource = ApplicationInstallSource::appStore;
    else if (signature.status == CodeSignatureFacts::Status::unavailable)
        descriptor.installSource = ApplicationInstallSource::unknown;
    else
        descriptor.installSource = ApplicationInstallSource::vendor;

    const QString updater = outsideUpdaterName(bundleIdentifier);
    // The first match wins: an application with both a receipt and a feed is updated by the App
    // Store, and a feed outranks the updater known for the identifier's family.
    if (hasReceipt)
        descriptor.updateMechanism = ApplicationUpdateMechanism::appStore();
    else if (feed)
        descriptor.updateMechanism = ApplicationUpdateMechanism::appcast(*feed);
    else if (!updater.isEmpty())
        descriptor.updateMechanism = ApplicationUpdateMechanism::externallyManaged(updater);
    else
        descriptor.updateMechanism = ApplicationUpdateMechanism::unsupported();

    descriptor.relatedBundleIdentifiers = nested.relatedIdentifiers;
    // The caller's groups are taken as given, whereas those from signatures have passed
    // plausibleGroups.
    descriptor.applicationGroupIdentifiers = extraApplicationGroups;
    descriptor.applicationGroupIdentifiers.unite(plausibleGroups(signature.applicationGroups));
    descriptor.applicationGroupIdentifiers.unite(nested.groups);

    const QVariant helpers = bundle.info.values.value(QStringLiteral("SMPrivilegedExecutables"));
    // The labels are the keys of this dictionary; its values are not looked at. Any other type
    // declares no labels.
    if (helpers.typeId() == QMetaType::QVariantMap) {
        const QVariantMap labels = helpers.toMap();
        for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
            if (isPlausibleIdentifier(it.key()))
                descriptor.declaredPrivilegedExecutableLabels.insert(it.key());
        }
    }
    descriptor.isRunning = isRunning;
    return descriptor;
}

} // namespace corvane
