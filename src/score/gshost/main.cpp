// The program's Ghostscript helper. It loads the Ghostscript library once and
// then answers one request after another until its input ends: each request,
// read from standard input, is an argument list for one run; each reply,
// written to standard output, is the run's result. The program kills the
// helper when a run takes too long, since the library cannot be interrupted;
// the helper ends by itself when the program is gone or a run goes far
// beyond that time.

#include "score/gshost/ghostscriptruns.h"
#include "score/gshost/gsapi.h"
#include "score/gshost/saferarguments.h"
#include "score/gshost/selflimits.h"
#include "score/gshostprotocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {

QString libraryName(const QCoreApplication &application)
{
    QCommandLineParser parser;
    const QCommandLineOption library(QStringLiteral("library"),
                                     QStringLiteral("The Ghostscript library to load."),
                                     QStringLiteral("name"), QStringLiteral("libgs.so.10"));
    parser.addOption(library);
    parser.process(application);
    return parser.value(library);
}

// Replies go to a copy of standard output, and standard output becomes
// standard error: nothing the library prints on its own can garble a reply.
FILE *takeOverStandardOutput()
{
    const int replies = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return fdopen(replies, "wb");
}

std::optional<QByteArray> readFrame(FILE *input)
{
    char header[GsHostProtocol::kFrameHeaderSize];
    if (std::fread(header, 1, sizeof header, input) != sizeof header)
        return std::nullopt;
    QByteArray payload(GsHostProtocol::payloadSize(header), Qt::Uninitialized);
    if (std::fread(payload.data(), 1, size_t(payload.size()), input) != size_t(payload.size()))
        return std::nullopt;
    return payload;
}

bool writeFrame(FILE *output, const QByteArray &payload)
{
    const QByteArray frame = GsHostProtocol::frame(payload);
    return std::fwrite(frame.constData(), 1, size_t(frame.size()), output) == size_t(frame.size())
        && std::fflush(output) == 0;
}

GhostscriptResult answer(const GsApi &api, bool loaded, const QByteArray &payload, GhostscriptRuns &runs)
{
    using Outcome = GhostscriptResult::Outcome;
    if (!loaded)
        return {Outcome::LibraryMissing, 0, api.errorString()};
    const std::optional<GsHostProtocol::Request> request = GsHostProtocol::decodeRequest(payload);
    if (!request)
        return {Outcome::Error, 0, QStringLiteral("The Ghostscript helper received a garbled request.")};
    const Result<QStringList> safer = saferArguments(request->arguments);
    if (!safer)
        return {Outcome::Error, 0, safer.error()};
    limitProcessorTime(request->processorSeconds);
    return runs.run(*safer);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The library reads options from there too, past the SAFER check.
    qunsetenv("GS_OPTIONS");
    FILE *replies = takeOverStandardOutput();
    endWithParent(fileno(replies));
    GsApi api;
    const bool loaded = api.load(libraryName(application));
    GhostscriptRuns runs(api);
    while (const std::optional<QByteArray> request = readFrame(stdin)) {
        if (!writeFrame(replies, GsHostProtocol::encodeReply(answer(api, loaded, *request, runs))))
            return 1;
        if (loaded)
            runs.prepareNext();
    }
    return 0;
}
