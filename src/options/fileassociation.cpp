/*
 * Registers ABC notation files for the current user under the XDG data folder. RegisterExtAbc
 * writes a shared-mime-info package for the type, rebuilds the MIME cache and writes a desktop
 * entry whose Exec line comes from desktopEntry and execProgram. It then refreshes the desktop
 * database when that tool is installed, and makes the entry the type's default with xdg-mime.
 * Every step but the desktop database refresh stops the sequence on failure. Each external tool
 * runs through run, which waits at most one minute.
 */
#include "options/fileassociation.h"

#include "platform/textfile.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kMimeType = QStringLiteral("text/vnd.abc");
const QString kDesktopFile = QStringLiteral("fiddlecrest.desktop");
constexpr int kToolTimeoutMs = 60000;

// The package that update-mime-database compiles: it maps *.abc to the type and makes the type a
// kind of text/plain.
const QLatin1String kMimeInfo(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"text/vnd.abc\">\n"
    "    <sub-class-of type=\"text/plain\"/>\n"
    "    <comment>ABC music notation</comment>\n"
    "    <glob pattern=\"*.abc\"/>\n"
    "  </mime-type>\n"
    "</mime-info>\n");

// The program quoted for the Exec key: inside double quotes, ", `, $ and a
// backslash take a backslash, and the key's own string escaping doubles every backslash.
QString execProgram(const QString &program)
{
    static const QRegularExpression reserved(QStringLiteral(R"(([\\"`$]))"));
    // Example: for /home/u/a"b, each reserved character first gains a backslash, giving
    // "/home/u/a\"b"; the next line doubles that backslash, giving "/home/u/a\\"b".
    QString quoted = u'"' + QString(program).replace(reserved, QStringLiteral(R"(\\1)")) + u'"';
    return quoted.replace(u'\\', QStringLiteral("\\\\"));
}

QString desktopEntry(const QString &program)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Fiddlecrest\n"
                          "Comment=Keep, edit, view and play tunes in ABC notation\n"
                          "Exec=%1 %f\n"
                          "MimeType=%2;\n"
                          "Terminal=false\n"
                          "Categories=AudioVideo;Audio;Music;\n")
        .arg(execProgram(program), kMimeType);
}

Status run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start fails waitForStarted, so finished stays false and the process is
    // killed below just as one that ran past the time limit is.
    const bool finished = process.waitForStarted() && process.waitForFinished(kToolTimeoutMs);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    if (!finished)
        process.kill();
    // Standard error is preferred; when it is empty, QProcess's own error string explains the
    // failure, for instance a missing program.
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return Failure{QStringLiteral("%1 %2 failed: %3")
                       .arg(program, arguments.join(u' '), errors.isEmpty() ? process.errorString() : errors)};
}

Status write(const QString &path, const QString &text)
{
    // mkpath creates every missing parent folder and also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return Failure{QStringLiteral("The folder %1 cannot be created.").arg(QFileInfo(path).path())};
    return writeFileAtomically(path, text.toUtf8());
}

} // namespace

Status RegisterExtAbc(const QString &program)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString mimeFolder = dataHome + QStringLiteral("/mime");
    const QString applications = dataHome + QStringLiteral("/applications");
    if (Status written = write(mimeFolder + QStringLiteral("/packages/fiddlecrest-abc.xml"), kMimeInfo); !written)
        return written;
    // The cache must be rebuilt after the package is written, so that the type is known before
    // xdg-mime makes it a default.
    if (Status updated = run(QStringLiteral("update-mime-database"), {mimeFolder}); !updated)
        return updated;
    if (Status written = write(applications + u'/' + kDesktopFile, desktopEntry(program)); !written)
        return written;
    // This tool is optional, so its result is ignored and it never fails the registration.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        run(QStringLiteral("update-desktop-database"), {applications});
    return run(QStringLiteral("xdg-mime"), {QStringLiteral("default"), kDesktopFile, kMimeType});
}
