#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <utility>

namespace corvane {

// How an installed application receives its updates.
struct ApplicationUpdateMechanism {
    enum class Case : std::uint8_t {
        appcast, // it updates itself from the feed at `feedURL`
        externallyManaged, // another updater, `name`, keeps it current
        appStore,
        unsupported,
    };

    Case mechanismCase = Case::unsupported;
    QUrl feedURL; // appcast only
    QString name; // externallyManaged only

    static ApplicationUpdateMechanism appcast(QUrl feedURL) { return {Case::appcast, std::move(feedURL), {}}; }
    static ApplicationUpdateMechanism externallyManaged(QString name)
    {
        return {Case::externallyManaged, {}, std::move(name)};
    }
    static ApplicationUpdateMechanism appStore() { return {Case::appStore, {}, {}}; }
    static ApplicationUpdateMechanism unsupported() { return {}; }

    // A payload takes part only in its own case.
    bool operator==(const ApplicationUpdateMechanism& other) const
    {
        if (mechanismCase != other.mechanismCase)
            return false;
        switch (mechanismCase) {
        case Case::appcast:
            return feedURL == other.feedURL;
        case Case::externallyManaged:
            return name == other.name;
        case Case::appStore:
        case Case::unsupported:
            break;
        }
        return true;
    }
};

} // namespace corvane
