// Times both accent conversions on a 10,000-tune file: the Nottingham
// collection ten times over.
#include "app/accents.h"
#include "benchsupport.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// time runs convert once on text with a default-built ProgressReport and prints wall time in
// milliseconds (nanoseconds divided by 1e6) with the size of the result.
void time(const char *what, QString (*convert)(const QString &, const ProgressReport &), const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    const QString result = convert(text, {});
    std::printf("%s: %.2f ms for %lld characters\n", what, timer.nsecsElapsed() / 1e6,
                static_cast<long long>(result.size()));
}

} // namespace

int main()
{
    if (!corpusFound())
        return 1;
    const QString text = QString::fromUtf8(nottinghamTenTimes());
    // An empty text means no ABC data was gathered from the nmd-original folder.
    if (text.isEmpty()) {
        std::fprintf(stderr, "No ABC files in %s\n", qPrintable(corpusPath(QStringLiteral("nmd-original"))));
        return 1;
    }
    time("decode", &ConvAbcToAccents, text);
    time("decode", &ConvAbcToAccents, text);
    // The encode input is produced here, outside any timing, from the one-argument form of
    // ConvAbcToAccents.
    const QString decoded = ConvAbcToAccents(text);
    time("encode", &ConvAccentsToAbc, decoded);
    return 0;
}
