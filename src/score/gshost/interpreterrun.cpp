#include "score/gshost/interpreterrun.h"

#include "score/gshost/gsapi.h"

#include <ghostscript/gserrors.h>

#include <vector>

namespace {

constexpr qsizetype kKeptBytes = 1024;

struct ConsoleTail
{
    QByteArray bytes;

    void append(const char *text, int length)
    {
        bytes.append(text, length);
        if (bytes.size() > 2 * kKeptBytes)
            bytes.remove(0, bytes.size() - kKeptBytes);
    }

    QString lastLines() const
    {
        QByteArray tail = bytes.right(kKeptBytes);
        if (tail.size() < bytes.size())
            tail.remove(0, tail.indexOf('\n') + 1);
        return QString::fromUtf8(tail).trimmed();
    }
};

int GSDLLCALL noInput(void *, char *, int)
{
    return 0;
}

// Ghostscript writes its error messages to both outputs.
int GSDLLCALL keepTail(void *handle, const char *text, int length)
{
    static_cast<ConsoleTail *>(handle)->append(text, length);
    return length;
}

int initAndExit(const GsApi &api, void *instance, const QStringList &arguments)
{
    std::vector<QByteArray> utf8;
    std::vector<char *> argv;
    for (const QString &argument : arguments)
        utf8.push_back(argument.toUtf8());
    for (QByteArray &bytes : utf8)
        argv.push_back(bytes.data());

    const int code = api.initWithArgs(instance, int(argv.size()), argv.data());
    // PostScript that ends with quit has run normally. Devices close their
    // output files while exiting, so an exit failure fails the run.
    const int exitCode = api.exitInterpreter(instance);
    return code == 0 || code == gs_error_Quit ? exitCode : code;
}

} // namespace

GhostscriptResult runInterpreter(const GsApi &api, const QStringList &arguments)
{
    ConsoleTail console;
    void *instance = nullptr;
    int code = api.newInstance(&instance, &console);
    if (code < 0)
        return {GhostscriptResult::Outcome::Failed, code, QStringLiteral("No Ghostscript instance can be created.")};

    code = api.setStdio(instance, noInput, keepTail, keepTail);
    if (code >= 0)
        code = api.setArgEncoding(instance, GS_ARG_ENCODING_UTF8);
    if (code >= 0)
        code = initAndExit(api, instance, arguments);
    api.deleteInstance(instance);

    if (code < 0)
        return {GhostscriptResult::Outcome::Failed, code, console.lastLines()};
    return {GhostscriptResult::Outcome::Succeeded, code, {}};
}
