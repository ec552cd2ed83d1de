/*
 * Answers each run from the interpreter prepared after the previous run when only the input file
 * differs, and otherwise from a fresh one-shot instance. prepareNext then prepares another from
 * the last arguments, with the fonts of the last input file loaded ahead.
 */
#include "score/gshost/ghostscriptruns.h"

#include "score/gshost/fontpreload.h"

#include <QFile>

#include <utility>

namespace {

// abcm2ps sets its fonts up near the start.
constexpr qint64 kFontSetUpBytes = 256 * 1024;

QByteArray startOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kFontSetUpBytes) : QByteArray();
}

} // namespace

GhostscriptResult GhostscriptRuns::run(const QStringList &arguments)
{
    m_lastArguments = arguments;
    if (m_prepared && m_prepared->fits(arguments)) {
        // The used instance is kept until prepareNext resets it, so its exit and deletion come
        // after the reply.
        m_used = std::exchange(m_prepared, nullptr);
        return m_used->run(arguments);
    }
    m_prepared.reset();
    return runInterpreter(m_api, arguments);
}

void GhostscriptRuns::prepareNext()
{
    m_used.reset();
    if (!m_prepared && PreparedInterpreter::canPrepare(m_lastArguments))
        m_prepared = PreparedInterpreter::prepare(m_api, m_lastArguments,
                                                  fontLoadingProgram(fontsSetUpIn(startOf(m_lastArguments.last()))));
}
