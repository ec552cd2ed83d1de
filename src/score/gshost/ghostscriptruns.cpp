#include "score/gshost/ghostscriptruns.h"

#include <utility>

GhostscriptResult GhostscriptRuns::run(const QStringList &arguments)
{
    m_lastArguments = arguments;
    if (m_prepared && m_prepared->fits(arguments)) {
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
        m_prepared = PreparedInterpreter::prepare(m_api, m_lastArguments);
}
