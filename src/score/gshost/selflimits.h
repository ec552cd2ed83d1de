#pragma once

// The helper ends by itself when nobody can use it any more, even while
// Ghostscript loops, which nothing can interrupt.

// Ends the helper when the process that started it dies (parent-death
// signal) or when the reading end of its reply pipe closes (checked by a
// thread of its own). Call first thing, with the descriptor replies go to.
void endWithParent(int replyDescriptor);

// Ends the helper once it has spent this many more seconds of processor
// time; a new call sets a new limit. 0 lifts it.
void limitProcessorTime(int seconds);
