#pragma once

#include "testpaths.h"

#include <QString>

#include <sys/resource.h>

// Makes every write beyond a few bytes fail for the lifetime of the object,
// for root as well: the way to make a write fail in a test. The process
// must ignore SIGXFSZ, as the program does from start-up on.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
};

// Writes a script that runs program under a file-size limit of `blocks`
// blocks of 512 bytes, which cuts its output files as a full disk would,
// SIGXFSZ ignored as the program ignores it: the tool goes on as if its
// writes had succeeded.
inline void writeToolUnderFileSizeLimit(const QString &script, const QString &program, int blocks)
{
    writeExecutable(script, QStringLiteral("#!/bin/sh\ntrap '' XFSZ\nulimit -f %1\nexec '%2' \"$@\"\n")
                                .arg(blocks)
                                .arg(program)
                                .toUtf8());
}
