/*
 * Reads a PostScript file's page count from its trailer and checks that abcm2ps's file is whole.
 * The trailer must close the file, and the file must hold at least as many page comments as
 * abcm2ps reported writing, or as the trailer gives when abcm2ps reported nothing. A failure is a
 * localised lead naming the file, followed by the reason.
 */
#include "score/postscriptpages.h"

#include "app/langtexts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// The trailer is a few lines at the very end.
constexpr qint64 kTrailerBytes = 1024;
// The leading newline makes each comment match only at the start of a line.
constexpr QByteArrayView kPagesComment = "\n%%Pages:";
constexpr QByteArrayView kPageComment = "\n%%Page: ";

// The page count of the trailer abcm2ps ends a whole file with; nothing
// when the file stops before it.
std::optional<int> trailerPageCount(const QByteArray &file)
{
    // Anchored at the end with only whitespace allowed after %EOF, so a file cut anywhere inside
    // the trailer does not match.
    static const QRegularExpression trailer(QStringLiteral(R"((?:^|\n)%%Trailer\r?\n%%Pages: *(\d+)\r?\n%EOF\s*$)"));
    const QRegularExpressionMatch match = trailer.match(QString::fromLatin1(file.right(kTrailerBytes)));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// The pages of the last "Output written on <file> (N pages, ..." line.
std::optional<int> pagesSaid(const QByteArray &abcm2psOutput)
{
    static const QRegularExpression written(QStringLiteral(R"(^Output written on [^\n]* \((\d+) pages?,)"),
                                            QRegularExpression::MultilineOption);
    std::optional<int> pages;
    // The last match wins. For example, output saying "(2 pages," and later "(3 pages," gives 3.
    for (const QRegularExpressionMatch &match : written.globalMatch(QString::fromLocal8Bit(abcm2psOutput)))
        pages = match.captured(1).toInt();
    return pages;
}

Failure notWhole(const QString &path, const QString &reason)
{
    const QString lead = GetLangString(QStringLiteral("Msg"), QStringLiteral("<psNotWhole>"));
    return Failure{lead.arg(QDir::toNativeSeparators(path)) + QStringLiteral("\n\n") + reason};
}

} // namespace

int postScriptPageCount(const QString &path)
{
    QFile file(path);
    // Only the last kTrailerBytes are read, and a shorter file is read from its start.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(std::max<qint64>(0, file.size() - kTrailerBytes)))
        return 0;
    const QByteArray trailer = file.readAll();
    const qsizetype comment = trailer.lastIndexOf(kPagesComment);
    if (comment < 0)
        return 0;
    // For example, "\n%%Pages: 4\n" leaves " 4", which is trimmed to 4. With no newline after it,
    // the rest of the bytes are taken.
    const qsizetype start = comment + kPagesComment.size();
    const qsizetype end = trailer.indexOf('\n', start);
    // "(atend)" in a header is no number: 0.
    return trailer.mid(start, end < 0 ? -1 : end - start).trimmed().toInt();
}

Status checkWholePostScript(const QString &path, const QByteArray &abcm2psOutput)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return notWhole(path, file.errorString());
    const QByteArray bytes = file.readAll();
    const std::optional<int> trailerPages = trailerPageCount(bytes);
    if (!trailerPages)
        return notWhole(path, QStringLiteral("The file stops before its end: abcm2ps's last lines "
                                             "(%%Trailer, %%Pages, %EOF) are missing."));
    const int pages = pagesSaid(abcm2psOutput).value_or(*trailerPages);
    // "%%Pages:" is not counted, since "%%Page: " needs a space right after "Page:".
    const qsizetype held = bytes.count(kPageComment);
    // Only too few pages fail. For example, abcm2ps saying 3 pages fails with 2 page comments and
    // passes with 4.
    if (held < pages)
        return notWhole(path, QStringLiteral("The file holds %1 of the %2 pages abcm2ps wrote.").arg(held).arg(pages));
    return {};
}
