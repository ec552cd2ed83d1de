#pragma once

// The most a test waits for an event it needs (a signal, a file, a process's
// end, a render): generous, so that a loaded machine never fails a test that
// is right, while a passing test goes on as soon as the event comes.
constexpr int kEventWaitMs = 60000;
