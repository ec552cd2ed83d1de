// Times both accent conversions on a 10,000-tune file: the Nottingham
// collection ten times over.
#include "app/accents.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

QString nottinghamTenTimes()
{
    const QDir folder(QStringLiteral(FIDDLECREST_CORPUS "/nmd-original"));
    QString collection;
    for (const QString &name : folder.entryList({QStringLiteral("*.abc")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            collection += QString::fromUtf8(file.readAll());
    }
    return collection.repeated(10);
}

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
    const QString text = nottinghamTenTimes();
    if (text.isEmpty()) {
        std::fprintf(stderr, "No ABC files in %s/nmd-original\n", FIDDLECREST_CORPUS);
        return 1;
    }
    time("decode", &ConvAbcToAccents, text);
    time("decode", &ConvAbcToAccents, text);
    const QString decoded = ConvAbcToAccents(text);
    time("encode", &ConvAccentsToAbc, decoded);
    return 0;
}
