#pragma once

#include "platform/httpdownload.h"

#include <QString>
#include <QUrl>

class FileOpener;
class QProgressBar;
class QTimer;

// The name a downloaded file is stored under: the address's last path
// segment, then decoded (an encoded "/" stays in the name), without query or fragment, every character but
// letters, digits, blanks and ".-_+()" made "_", a leading "." made "_"
// (no hidden file, no "." or ".."); "download.abc" when nothing is left.
// A name over the file system's 255 bytes is cut by bytes before its
// extension.
QString downloadFileName(const QUrl &url);

// Downloads an http or https address into a folder of its own in the
// cache, so the tree shows the server's file name while two downloads of
// one name stay apart, and opens it read-only. The timer, when a progress
// bar is given, animates the bar while the download runs. Returns the
// opened file's key; empty when nothing was opened, the user having been
// told why: <disconnected> when the host could not be resolved or
// reached, <dwnldFail> for any other failure.
QString DownloadAbcFile(FileOpener &opener, const QString &address, QProgressBar *progress = nullptr,
                        QTimer *timer = nullptr, const DownloadLimits &limits = {});
