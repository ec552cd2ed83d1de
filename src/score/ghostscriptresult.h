#pragma once

#include <QString>

// The outcome of one Ghostscript run, as the helper process reports it.
struct GhostscriptResult
{
    enum class Outcome {
        Succeeded,      // the interpreter finished without error
        Failed,         // it reported an error: bad PostScript, a missing input file, ...
        LibraryMissing, // the Ghostscript library cannot be loaded
        Error,          // the run could not happen or was stopped: see message
        TimedOut,       // the run did not end within the limit and was abandoned
    };

    Outcome outcome = Outcome::Error;
    int code = 0;    // the interpreter's return code, for Succeeded and Failed
    QString message; // why, for Error and LibraryMissing; Ghostscript's last error lines for Failed

    bool succeeded() const { return outcome == Outcome::Succeeded; }
};
