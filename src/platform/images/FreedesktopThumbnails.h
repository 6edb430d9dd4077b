#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace corvane {

// The thumbnails the desktop's file managers keep for the user, under
// "<caches>/thumbnails/{large,normal}/<MD5 of the file URI>.png". A thumbnail counts only while
// its "Thumb::URI" names the file and its "Thumb::MTime" is the file's modification time in
// whole seconds; anything else is another file's picture or an old one.

// The file URI the cache is keyed by: "file://" and the path's bytes, every byte outside the
// letters, digits and "!$&'()*+,-./:=@_~" written as "%XX" (upper-case hex).
QByteArray freedesktopThumbnailUri(const QByteArray& path);

// The cached thumbnail of the file at `path` (absolute, as the file system spells it) modified
// at `modificationSeconds`: the large one when it matches, else the normal one; null when
// neither does. `cacheHome` is the user's cache folder ($XDG_CACHE_HOME or ~/.cache). Blocks on
// the disk: never call it on the GUI thread.
QImage freedesktopCachedThumbnail(const QString& cacheHome, const QByteArray& path, qint64 modificationSeconds);

} // namespace corvane
