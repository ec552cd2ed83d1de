#pragma once

#include "score/ghostscriptresult.h"

#include <QStringList>

class GsApi;

// One complete run with a fresh interpreter instance: created, given the
// arguments (UTF-8), ended and deleted. The interpreter reads no input; of
// what it prints only the last lines are kept, for the result's message when
// the run fails.
GhostscriptResult runInterpreter(const GsApi &api, const QStringList &arguments);
