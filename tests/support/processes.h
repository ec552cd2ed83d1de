#pragma once

#include <QtGlobal>

// True when that process has ended: gone, or a zombie that its new parent
// has yet to reap (a process whose parent died is not ours to reap, and the
// system's first process may never reap it).
bool isProcessDead(qint64 pid);
