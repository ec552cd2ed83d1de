/*
 * Ignores SIGXFSZ, so that writing past the file size limit makes the write fail with an error
 * instead of ending the process.
 */
#include "platform/filesizesignal.h"

#include <csignal>

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
