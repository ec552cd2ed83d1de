// Times the cleaning of a whole file with every option ticked:
//   clean [FILE]
// Without FILE it cleans the Nottingham collection eleven times over (5 MB).

#include "benchsupport.h"
#include "platform/textfile.h"
#include "texttools/cleaning.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// CRLF and lone CR are first folded to LF, then every LF becomes CRLF, so "a\r\nb\rc\n" ends as
// "a\r\nb\r\nc\r\n"; turning LF into CRLF at once would make an existing CRLF into CR CR LF.
QString withCrLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString textToClean(const QStringList &arguments)
{
    if (arguments.size() < 2) {
        const QByteArray tenTimes = nottinghamTenTimes();
        // Ten copies plus a tenth of their bytes give eleven copies' worth, cut by bytes, so the
        // last piece may end mid-line.
        return QString::fromUtf8(tenTimes + tenTimes.left(tenTimes.size() / 10));
    }
    const Result<DecodedText> file = readTextFile(arguments.at(1));
    if (!file) {
        std::fprintf(stderr, "%s\n", qPrintable(file.error()));
        // An empty string here makes main return 1.
        return {};
    }
    return file->text;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QString text = withCrLf(textToClean(application.arguments()));
    if (text.isEmpty())
        return 1;
    CleanOptions all;
    // Every option from 0 up to kCount - 1 is set.
    for (int i = 0; i < CleanOptions::kCount; ++i)
        all.set(CleanOption(i));
    qsizetype cleanedSize = 0;
    // The lambda keeps the cleaned size of the last of the five runs for the printout.
    const double median = medianMs([&] { cleanedSize = cleanText(text, all).size(); }, 5);
    std::printf("cleaned %lld characters (%.1f MB as UTF-16 code units) to %lld with all 14 options: "
                "median %.0f ms of 5 runs\n",
                static_cast<long long>(text.size()), text.size() / 1e6, static_cast<long long>(cleanedSize), median);
    return 0;
}
