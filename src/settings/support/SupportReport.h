#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

namespace SupportMail {
struct Details;
}

struct ReportLine {
    QString label;
    QString value;

    bool operator==(const ReportLine&) const = default;
};

// The details of this copy and this machine as a problem report shows and carries them.
struct MacDetails {
    QString appVersion;
    QString build;
    QString edition;
    QString system;
    QString model;

    bool operator==(const MacDetails&) const = default;

    static MacDetails from(const SupportMail::Details& details);

    // One line for the sheet, the parts joined by " · ".
    QString summary() const;
    QList<ReportLine> lines() const;
};

// One message to the maker, sent as one compact JSON object.
struct SupportReport {
    enum class Kind { contact, bug };

    struct Details {
        QList<QStringList> mac; // [label, value] pairs

        bool operator==(const Details&) const = default;

        static Details from(const MacDetails& mac);
    };

    Kind kind = Kind::contact;
    QString topic;
    QString message;
    QString replyTo;
    QString version;
    std::optional<Details> details;

    bool operator==(const SupportReport&) const = default;

    // Members in the order kind, topic, message, replyTo, version, details; no "details"
    // member when there are none.
    QByteArray toJson() const;
};

QString supportReportKindText(SupportReport::Kind kind);

} // namespace corvane
