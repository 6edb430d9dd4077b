#pragma once

#include "tools/startup/BackgroundItemRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One item that starts with the Mac, and the verdict on the signature of its program.
struct StartupFinding {
    struct Signature {
        // In this order.
        enum class Kind {
            developer, // validly signed by the developer named in `developerName`
            apple, // signed by Apple
            unsigned_, // no signature, or one that does not validate
            missingProgram, // the program the item starts is not on disk
            unknown, // the item names no program, or its signature cannot be read
        };

        Kind kind = Kind::unknown;
        QString developerName; // only for `developer`

        static Signature developer(QString name) { return {Kind::developer, std::move(name)}; }

        // "Apple", "Not signed", "Program is missing", "Unknown", or the developer's name.
        QString label() const;
        // Unsigned and missing programs are what the user should look at.
        bool needsLook() const { return kind == Kind::unsigned_ || kind == Kind::missingProgram; }

        bool operator==(const Signature&) const = default;
    };

    BackgroundItemRecord record;
    Signature signature;
    std::optional<QDateTime> addedAt; // when the item's file was made, where the file system keeps that

    // The standardized path of the item's file.
    QString id() const { return record.id(); }
    bool needsLook() const { return signature.needsLook(); }

    bool operator==(const StartupFinding&) const = default;
};

} // namespace corvane
