/*
 * Stateless helpers the Ghostscript export uses to work out what it was given and what to propose.
 * They cover the kind of source from its key, the UTF-8 working text, the suggested file name and
 * document title, the default resolution, the save dialog's start folder and the refusal to
 * replace a read-only file. The caller carries the last export folder between calls, feeding
 * lastExportFolderAfter's answer back into exportStartFolder.
 */
#include "score/exportsource.h"

#include "app/charsets.h"
#include "app/langtexts.h"
#include "platform/numbers.h"
#include "platform/pathidentity.h"
#include "score/scoreworkingtext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kTitleLength = 20;

bool keepsLastFolder(const QString &keepLastExportDir)
{
    // Val reads the setting as a number, so any positive value turns the option on; zero or a
    // negative value keeps it off.
    return Val(keepLastExportDir) > 0;
}

// The editor's first title, cut at its line end.
QString firstTitle(const QString &editorText)
{
    const qsizetype field = editorText.indexOf(QStringLiteral("T:"));
    // The title runs from just after the first "T:" anywhere in the text; with none, from the
    // text's second character. For "X:1\r\nT:Reel\r\n" the title is "Reel".
    QString title = field < 0 ? editorText.mid(1) : editorText.mid(field + 2);
    for (const QString &lineEnd : {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")}) {
        const qsizetype end = title.indexOf(lineEnd);
        if (end >= 0)
            title.truncate(end);
    }
    return title.isEmpty() ? QStringLiteral("Tune") : title;
}

// The trimmed value of the text's first line of that field.
QString firstField(const QString &text, QChar field)
{
    // MultilineOption makes '^' and '$' match at each line, so the first line starting with the
    // field letter and a colon is found. With no such line the capture is empty.
    const QRegularExpression line(u'^' + field + QStringLiteral(":(.*)$"), QRegularExpression::MultilineOption);
    return line.match(text).captured(1).trimmed();
}

QString withoutForbiddenCharacters(QString name)
{
    for (const QChar forbidden : QStringLiteral("\\/?*:<>|\""))
        name.replace(forbidden, u'_');
    return name;
}

} // namespace

ExportSourceKind exportSourceKind(const QString &source)
{
    if (source.isEmpty())
        return ExportSourceKind::Empty;
    if (!source.startsWith(u'_'))
        return ExportSourceKind::Text;
    return source.contains(QStringLiteral("_tune")) ? ExportSourceKind::Tune : ExportSourceKind::File;
}

QString exportWorkingText(const QString &text, const QString &fileCharset)
{
    return withUtf8Charsets(ConvLatin2ToAscii(text, fileCharset)) + QStringLiteral("\r\n");
}

QString defaultExportName(ExportSourceKind kind, const QString &filePath, const QString &editorText,
                          ExportType type)
{
    const QString extension = exportTypeName(type);
    switch (kind) {
    case ExportSourceKind::File: {
        // The name starts after the last '/', or is the whole path when there is none.
        const QString name = filePath.mid(filePath.lastIndexOf(u'/') + 1);
        return name.left(name.lastIndexOf(u'.') + 1) + extension;
    }
    case ExportSourceKind::Tune:
        // The title is cut to 20 characters before the extension is added, so the extension is
        // always kept whole.
        return withoutForbiddenCharacters(firstTitle(editorText).left(kTitleLength) + u'.' + extension);
    case ExportSourceKind::Text:
    case ExportSourceKind::Empty:
        break;
    }
    return QStringLiteral("NewFile");
}

QString publishedTuneTitle(const QString &title, const QString &fileName, const QString &x)
{
    if (!title.isEmpty())
        return title;
    // For example, fileName "reels.abc" with an empty x gives "reels.abc"; both empty give "Tune".
    const QString caption = (fileName + (x.isEmpty() ? QString() : QStringLiteral(" X:") + x)).trimmed();
    return caption.isEmpty() ? QStringLiteral("Tune") : caption;
}

QString exportDocumentTitle(ExportSourceKind kind, const QString &tuneText, const QString &sourceName)
{
    if (kind != ExportSourceKind::Tune)
        return sourceName;
    return publishedTuneTitle(firstField(tuneText, u'T'), sourceName, firstField(tuneText, u'X'));
}

int defaultExportResolution(const QString &exportType, const QString &printResolution)
{
    if (exportType == u"pdf" || exportType == u"setup")
        return 300;
    // Halves round to even: a print resolution of "150.5" gives 150, and "151.5" gives 152.
    if (exportType == u"prn")
        return int(roundHalfEven(Val(printResolution)));
    return 120;
}

QString exportStartFolder(const QString &keepLastExportDir, const QString &lastExportDir,
                          const QString &defaultFolder)
{
    if (keepsLastFolder(keepLastExportDir) && !lastExportDir.isEmpty())
        return lastExportDir;
    return defaultFolder;
}

QString lastExportFolderAfter(const QString &keepLastExportDir, const QString &path)
{
    if (!keepsLastFolder(keepLastExportDir))
        return {};
    // The trailing '/' is kept: "/music/a.pdf" gives "/music/".
    return path.left(path.lastIndexOf(u'/') + 1);
}

Status refuseReadOnlyTarget(const QString &path)
{
    if (!QFileInfo::exists(path) || !isReadOnlyByMode(path))
        return {};
    return Failure{QStringLiteral("'%1'\r\n\r\n").arg(QDir::toNativeSeparators(path))
                   + GetLangString(QStringLiteral("Msg"), QStringLiteral("<readonlyFile>"))};
}
