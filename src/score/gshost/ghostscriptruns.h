#pragma once

#include "score/ghostscriptresult.h"
#include "score/gshost/interpreterrun.h"

#include <QStringList>

#include <memory>

class GsApi;

// Answers the helper's requests one after another, each with a fresh
// interpreter instance. After a run it prepares the instance for the next
// one with the same arguments (the score pane asks again and again for the
// same page of a new PostScript file), with the fonts of the last file
// loaded, so that start-up is out of the way when the request comes.
class GhostscriptRuns
{
public:
    explicit GhostscriptRuns(const GsApi &api) : m_api(api) {}

    GhostscriptResult run(const QStringList &arguments);
    // Ends the instance of the last run and prepares the next one; called
    // after the reply, while the program has other work to do.
    void prepareNext();

private:
    const GsApi &m_api;
    QStringList m_lastArguments;
    std::unique_ptr<PreparedInterpreter> m_prepared;
    std::unique_ptr<PreparedInterpreter> m_used;
};
