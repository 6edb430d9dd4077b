#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

// The e-mail way to the maker: the details of this copy and this machine, mail links to the
// support address, and opening them with the user's mail program.
namespace SupportMail {

struct Details {
    QString appVersion;
    QString build;
    QString edition;
    // This system's own name and version ("Debian GNU/Linux 12 (bookworm)").
    QString system;
    QString model;

    bool operator==(const Details&) const = default;

    // Read afresh at each call; safe on any thread.
    static Details current();
    // An empty version or build reads as "Development" or "?".
    static Details from(const QString& appVersion, const QString& build, const QString& system, const QString& model);
};

// The machine's model name: the firmware's product name, else the device tree's model, else "unknown".
QString machineModel();
// The same from the two files' contents (none: unreadable).
QString machineModelFrom(const std::optional<QByteArray>& productName,
                         const std::optional<QByteArray>& deviceTreeModel);

QUrl bugReportURL(const Details& details, const QString& supportAddress);
QUrl bugReportURL(const Details& details);
// A mailto link with the query items "subject" and, when given, "body". Every "+", "&", "=" and
// "#" inside a value is percent-encoded, so the text reads back exactly as given.
QUrl mailURL(const QString& subject, const std::optional<QString>& body, const QString& supportAddress);
QUrl mailURL(const QString& subject, const std::optional<QString>& body = std::nullopt);

// How a link reaches a mail program, and where the address goes when none takes it.
struct MailRoutes {
    std::function<bool(const QUrl& link)> openMail; // true when a mail program took it
    std::function<void(const QString& text)> copyToClipboard; // replaces the clipboard's content
    QString supportAddress;

    // The desktop's default mailto handler and the build's support address.
    static MailRoutes host(std::function<void(const QString& text)> copyToClipboard);
};

// Nothing when a mail program took the link; otherwise the support address is on the clipboard
// and the sentence saying so comes back. GUI thread.
std::optional<QString> open(const QUrl& link, const MailRoutes& routes);

} // namespace SupportMail

} // namespace corvane
