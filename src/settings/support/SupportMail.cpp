/*
 * Gathers the facts about this copy and machine, writes them into a mailto link, and hands that
 * link to a mail program. The build settings and kernel files feed the details, the details feed
 * the body of the bug mail, and both mail forms end in the same link builder. When no handler
 * takes the link, opening it falls back to copying the support address.
 */
#include "settings/support/SupportMail.h"

#include "platform/apps/DefaultSchemeHandler.h"
#include "platform/system/HostFacts.h"
#include "platform/system/KernelFile.h"
#include "settings/support/SupportBuildSettings.h"

#include <utility>

namespace corvane::SupportMail {

namespace {

// Characters a query value may hold as they are. "&", "=", "#" and "+" are left out: they would
// split the value, end the query or read back as a space.
const QByteArray supportMailQueryValueCharacters = QByteArrayLiteral("!$'()*,;:@/?");

QByteArray supportMailQueryItem(const char* name, const QString& value)
{
    // Only the value is encoded, so the name must already be fit for a URL. The value "A & B+C"
    // becomes "A%20%26%20B%2BC".
    return QByteArray(name) + '=' + QUrl::toPercentEncoding(value, supportMailQueryValueCharacters);
}

} // namespace

Details Details::current()
{
    const SupportBuildSettings settings = SupportBuildSettings::fromBuild();
    // The system's own name: the macOS version the rest of the application reasons with is a
    // stand-in, and a report naming it would send the maker looking for the wrong system.
    return from(settings.version, settings.build, hostSystemName(), machineModel());
}

Details Details::from(const QString& appVersion, const QString& build, const QString& system, const QString& model)
{
    // Only empty strings are replaced. A build that sets neither macro therefore reports
    // "Development" and "?".
    return {
        appVersion.isEmpty() ? QStringLiteral("Development") : appVersion,
        build.isEmpty() ? QStringLiteral("?") : build,
        QStringLiteral("Website"),
        system,
        model,
    };
}

QString machineModel()
{
    // Both files are read before either is judged, which keeps the choice a pure function of two
    // optional byte arrays.
    return machineModelFrom(readKernelFile(QStringLiteral("/sys/class/dmi/id/product_name"), 4096),
                            readKernelFile(QStringLiteral("/proc/device-tree/model"), 4096));
}

QString machineModelFrom(const std::optional<QByteArray>& productName, const std::optional<QByteArray>& deviceTreeModel)
{
    // A product name of nothing but white space counts as missing, so the device tree still gets
    // its turn.
    if (productName) {
        const QString name = QString::fromUtf8(*productName).trimmed();
        if (!name.isEmpty())
            return name;
    }
    if (deviceTreeModel) {
        // Device tree strings end in a NUL byte. Cutting there keeps it out of the text, and a
        // file holding just the NUL gives an empty model and falls through to "unknown".
        const qsizetype end = deviceTreeModel->indexOf('\0');
        const QString model = QString::fromUtf8(end < 0 ? *deviceTreeModel : deviceTreeModel->left(end));
        if (!model.isEmpty())
            return model;
    }
    return QStringLiteral("unknown");
}

QUrl bugReportURL(const Details& details, const QString& supportAddress)
{
    const QString subject = QStringLiteral("Corvane bug report (") + details.appVersion + u')';
    // With version 1.2 and build 34 the line below the dash reads "Corvane 1.2 (34), Website
    // build".
    const QString body =
        QStringLiteral("What happened:\n\n\nWhat you expected:\n\n\nHow to get there:\n1.\n\n\u2014\nCorvane ")
        + details.appVersion + QStringLiteral(" (") + details.build + QStringLiteral("), ") + details.edition
        + QStringLiteral(" build\n") + details.system + QStringLiteral("\nMac ") + details.model;
    return mailURL(subject, body, supportAddress);
}

QUrl bugReportURL(const Details& details)
{
    return bugReportURL(details, SupportBuildSettings::fromBuild().supportAddress);
}

QUrl mailURL(const QString& subject, const std::optional<QString>& body, const QString& supportAddress)
{
    QByteArray query = supportMailQueryItem("subject", subject);
    // An absent body leaves the item out, while an empty one still adds "&body=".
    if (body)
        query += '&' + supportMailQueryItem("body", *body);
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(supportAddress);
    // The query is already percent-encoded ASCII, so Latin-1 loses nothing. It must be parsed as
    // encoded text: decoded mode would turn "%26" into "%2526".
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QUrl mailURL(const QString& subject, const std::optional<QString>& body)
{
    return mailURL(subject, body, SupportBuildSettings::fromBuild().supportAddress);
}

MailRoutes MailRoutes::host(std::function<void(const QString& text)> copyToClipboard)
{
    return {openWithDefaultSchemeHandler, std::move(copyToClipboard), SupportBuildSettings::fromBuild().supportAddress};
}

std::optional<QString> open(const QUrl& link, const MailRoutes& routes)
{
    // An empty openMail is treated like a handler that declined the link.
    if (routes.openMail && routes.openMail(link))
        return std::nullopt;
    if (routes.copyToClipboard)
        routes.copyToClipboard(routes.supportAddress);
    return QStringLiteral("No mail app is set up, so ") + routes.supportAddress
        + QStringLiteral(" is copied. Paste it into your email.");
}

} // namespace corvane::SupportMail
