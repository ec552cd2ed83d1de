#pragma once

class QProcess;

// A tool started after this leads a process group of its own, so that
// ending it ends every process it started: a tool path may be a wrapper
// script whose children would otherwise run on. It is also killed when the
// program dies, even by SIGKILL, rather than running on without a reader.
void runInOwnProcessGroup(QProcess &process);

// Kills a tool set up by runInOwnProcessGroup, with its whole group, and
// reaps it; does nothing more when the tool is not running.
void killProcessGroup(QProcess &process);
