/*
 * Drives the Ghostscript library in two ways: a one-shot run that creates, initialises, exits and
 * deletes an instance, and a prepared instance that is initialised with every argument but the
 * input file and runs that file later. Both send the interpreter's output into a ConsoleTail that
 * keeps only recent bytes. Both turn a negative code into a Failed result carrying those last
 * lines. A prepared instance must be exited before it is deleted, and m_exited records when a
 * failing run has already done so.
 */
#include "score/gshost/interpreterrun.h"

#include "score/gshost/gsapi.h"

#include <ghostscript/gserrors.h>

#include <vector>

namespace {

constexpr qsizetype kKeptBytes = 1024;

} // namespace

struct ConsoleTail
{
    QByteArray bytes;

    void append(const char *text, int length)
    {
        bytes.append(text, length);
        // Trimming only past twice the kept size avoids shifting the buffer on every write. For
        // example, at 2049 bytes it drops 1025, leaving 1024.
        if (bytes.size() > 2 * kKeptBytes)
            bytes.remove(0, bytes.size() - kKeptBytes);
    }

    QString lastLines() const
    {
        QByteArray tail = bytes.right(kKeptBytes);
        // When bytes were cut, the tail's first line may be partial, so everything up to and
        // including its first newline goes. With no newline, indexOf gives -1 and nothing is
        // removed.
        if (tail.size() < bytes.size())
            tail.remove(0, tail.indexOf('\n') + 1);
        return QString::fromUtf8(tail).trimmed();
    }
};

namespace {

int GSDLLCALL noInput(void *, char *, int)
{
    // Returning 0 bytes reports end of input.
    return 0;
}

// Ghostscript writes its error messages to both outputs.
int GSDLLCALL keepTail(void *handle, const char *text, int length)
{
    static_cast<ConsoleTail *>(handle)->append(text, length);
    // Returning the full length tells the library that all the text was taken.
    return length;
}

int initInterpreter(const GsApi &api, void *instance, const QStringList &arguments)
{
    // The UTF-8 arrays are all built first and stay alive in utf8 until initWithArgs returns,
    // since argv points into their data.
    std::vector<QByteArray> utf8;
    std::vector<char *> argv;
    for (const QString &argument : arguments)
        utf8.push_back(argument.toUtf8());
    for (QByteArray &bytes : utf8)
        argv.push_back(bytes.data());
    return api.initWithArgs(instance, int(argv.size()), argv.data());
}

// PostScript that ends with quit has run normally. Devices close their
// output files while exiting, so an exit failure fails the run.
int exitAfter(const GsApi &api, void *instance, int code)
{
    const int exitCode = api.exitInterpreter(instance);
    // A quit counts as success, so the exit's own code decides the result. Any other negative code
    // from the run is returned even when the exit succeeds.
    return code == 0 || code == gs_error_Quit ? exitCode : code;
}

int initAndExit(const GsApi &api, void *instance, const QStringList &arguments)
{
    return exitAfter(api, instance, initInterpreter(api, instance, arguments));
}

// A bitmap page device opens its output file at the first page; others, such
// as pdfwrite, as soon as the interpreter starts.
bool opensOutputAtFirstPage(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("-sDEVICE=bmpgray"));
}

GhostscriptResult resultOf(int code, const ConsoleTail &console)
{
    if (code < 0)
        return {GhostscriptResult::Outcome::Failed, code, console.lastLines()};
    return {GhostscriptResult::Outcome::Succeeded, code, {}};
}

} // namespace

GhostscriptResult runInterpreter(const GsApi &api, const QStringList &arguments)
{
    ConsoleTail console;
    void *instance = nullptr;
    // The console is the caller handle that the library passes back to keepTail, so it must
    // outlive the instance.
    int code = api.newInstance(&instance, &console);
    if (code < 0)
        return {GhostscriptResult::Outcome::Failed, code, QStringLiteral("No Ghostscript instance can be created.")};

    // Each step runs only if the previous one succeeded, and the code that stops the chain becomes
    // the result.
    code = api.setStdio(instance, noInput, keepTail, keepTail);
    if (code >= 0)
        code = api.setArgEncoding(instance, GS_ARG_ENCODING_UTF8);
    if (code >= 0)
        code = initAndExit(api, instance, arguments);
    // Deleted on every path once created, including when setup failed.
    api.deleteInstance(instance);
    return resultOf(code, console);
}

bool PreparedInterpreter::canPrepare(const QStringList &arguments)
{
    // The second-to-last argument must be -f, so the last one is the input file that prepare
    // strips and run supplies later.
    return arguments.size() >= 3 && arguments.at(arguments.size() - 2) == QLatin1String("-f")
        && opensOutputAtFirstPage(arguments);
}

std::unique_ptr<PreparedInterpreter> PreparedInterpreter::prepare(const GsApi &api, const QStringList &arguments,
                                                                  const QByteArray &ahead)
{
    // All but the last argument. For example, "gs -dSAFER -f a.ps" gives the options "gs -dSAFER
    // -f".
    const QStringList options = arguments.mid(0, arguments.size() - 1);
    std::unique_ptr<PreparedInterpreter> prepared(new PreparedInterpreter(api, options, ahead));
    // The constructor leaves m_instance null when any setup step failed, and by then it has
    // already exited and deleted that instance.
    if (!prepared->m_instance)
        return nullptr;
    return prepared;
}

PreparedInterpreter::PreparedInterpreter(const GsApi &api, const QStringList &options, const QByteArray &ahead)
    : m_api(api)
    , m_options(options)
    , m_console(std::make_unique<ConsoleTail>())
{
    void *instance = nullptr;
    // The ConsoleTail is on the heap, so the address given to the library as caller handle stays
    // fixed for the instance's life.
    if (api.newInstance(&instance, m_console.get()) < 0)
        return;
    int exitCode = 0;
    if (api.setStdio(instance, noInput, keepTail, keepTail) >= 0
        && api.setArgEncoding(instance, GS_ARG_ENCODING_UTF8) >= 0
        && initInterpreter(api, instance, options) >= 0
        && (ahead.isEmpty() || api.runString(instance, ahead.constData(), 0, &exitCode) >= 0)) {
        m_instance = instance;
        return;
    }
    // Released here on failure; the destructor, which then sees a null m_instance, does nothing.
    api.exitInterpreter(instance);
    api.deleteInstance(instance);
}

PreparedInterpreter::~PreparedInterpreter()
{
    if (!m_instance)
        return;
    // A failed run has already exited the interpreter, so it is not exited a second time.
    if (!m_exited)
        m_api.exitInterpreter(m_instance);
    m_api.deleteInstance(m_instance);
}

bool PreparedInterpreter::fits(const QStringList &arguments) const
{
    // For example, the options "gs -f" fit "gs -f b.ps", but not "gs -f b.ps c.ps" or "gs -r72 -f
    // b.ps".
    return arguments.size() == m_options.size() + 1 && arguments.mid(0, m_options.size()) == m_options;
}

// Selecting the null device closes the page device, which completes its
// output file; ending the interpreter can then wait until after the reply.
GhostscriptResult PreparedInterpreter::run(const QStringList &arguments)
{
    int exitCode = 0;
    // The temporary UTF-8 array lives until the end of the full expression, so the path pointer
    // stays valid during runFile.
    int code = m_api.runFile(m_instance, arguments.last().toUtf8().constData(), 0, &exitCode);
    if (code >= 0)
        code = m_api.runString(m_instance, "nulldevice", 0, &exitCode);
    // On success the instance stays initialised and the destructor exits it later. On failure it
    // is exited now, and a file ending in quit becomes the exit's own code through exitAfter.
    if (code < 0) {
        m_exited = true;
        code = exitAfter(m_api, m_instance, code);
    }
    return resultOf(code, *m_console);
}
