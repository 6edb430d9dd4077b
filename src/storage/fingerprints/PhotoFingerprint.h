#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace corvane {

// What the similar-photos engine computed for one state of one image file.
struct PhotoFingerprint {
    quint64 hash = 0; // difference hash
    qint64 width = 0;
    qint64 height = 0;
    quint8 averageRed = 0;
    quint8 averageGreen = 0;
    quint8 averageBlue = 0;
    QByteArray visualSignature; // kept and returned byte for byte

    bool operator==(const PhotoFingerprint&) const = default;
};

} // namespace corvane
