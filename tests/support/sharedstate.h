#pragma once

#include <gtest/gtest.h>

// Puts back, before every test, what the program shares across one run, so
// that a test never depends on another having run: the variables of
// app/general.h as the program starts, the help language before any
// LoadLang, a fresh scripted prompter, a URL opener that opens nothing, and
// an application whose quit (closing the main window calls it) no longer
// ends every event loop at once.
void resetSharedState();

// Runs resetSharedState() before every test of the program.
class SharedStateReset : public ::testing::EmptyTestEventListener
{
public:
    SharedStateReset();

    void OnTestStart(const ::testing::TestInfo &) override;
};
