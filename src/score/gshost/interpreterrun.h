#pragma once

#include "score/ghostscriptresult.h"

#include <QStringList>

#include <memory>

class GsApi;
struct ConsoleTail;

// One complete run with a fresh interpreter instance: created, given the
// arguments (UTF-8), ended and deleted. The interpreter reads no input; of
// what it prints only the last lines are kept, for the result's message when
// the run fails.
GhostscriptResult runInterpreter(const GsApi &api, const QStringList &arguments);

// An interpreter instance initialised ahead with a run's arguments but its
// input file: Ghostscript's start-up takes most of a page's time, so a run
// with the same arguments then only reads its file. It runs one file, then
// it is done, as a fresh instance per run requires.
class PreparedInterpreter
{
public:
    // Only for arguments ending in "-f" and the input file, on a device that
    // opens its output file at the first page: preparing must not create or
    // empty an output file.
    static bool canPrepare(const QStringList &arguments);
    // Nothing when the instance cannot be initialised. The instance then
    // runs `ahead` (PostScript that changes nothing the page shows, such
    // as loading fonts).
    static std::unique_ptr<PreparedInterpreter> prepare(const GsApi &api, const QStringList &arguments,
                                                        const QByteArray &ahead = {});
    ~PreparedInterpreter();

    // True when a run of these arguments differs only in its input file.
    bool fits(const QStringList &arguments) const;
    // Runs the input file of the arguments; the output files are complete
    // when it returns.
    GhostscriptResult run(const QStringList &arguments);

private:
    PreparedInterpreter(const GsApi &api, const QStringList &options, const QByteArray &ahead);

    const GsApi &m_api;
    QStringList m_options;
    void *m_instance = nullptr;
    bool m_exited = false;
    std::unique_ptr<ConsoleTail> m_console;
};
