#pragma once

#include "tools/photos/SimilarPhotoGroup.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace corvane {

// What the Similar Photos tool is doing. Two states are equal when they are the same case with
// equal values.
struct SimilarPhotosState {
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Scanning {
        double progress = 0; // 0…1
        QString currentFile; // the current step or file
        bool operator==(const Scanning&) const = default;
    };
    struct Loaded {
        std::vector<SimilarPhotoGroup> groups;
        bool operator==(const Loaded&) const = default;
    };
    struct Executing {
        bool operator==(const Executing&) const = default;
    };
    struct Completed {
        int itemCount = 0; // photos removed
        qint64 vaultedBytes = 0; // bytes removed
        int leftInPlaceCount = 0; // ticked photos that could not be removed
        QStringList leftInPlaceReasons; // why, as the removal said it
        int goneCount = 0; // ticked photos found gone before anything was removed
        int loneCount = 0; // ticked photos kept because no other photo of their set was left
        bool operator==(const Completed&) const = default;
    };
    struct Failed {
        QString message; // the sentence shown
        bool operator==(const Failed&) const = default;
    };

    std::variant<Idle, Scanning, Loaded, Executing, Completed, Failed> current; // idle at first

    template <typename Case>
    bool is() const
    {
        return std::holds_alternative<Case>(current);
    }
    // The case's values, or null in another case.
    template <typename Case>
    const Case* as() const
    {
        return std::get_if<Case>(&current);
    }

    bool operator==(const SimilarPhotosState&) const = default;
};

} // namespace corvane
