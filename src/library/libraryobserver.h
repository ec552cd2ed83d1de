#pragma once

#include "library/rebuilttunes.h"

#include <QString>

// What the library tells the main window while it works: its progress
// display, whether "save all" can be used and where rebuilt tunes went. Every call has a do-nothing
// default, so a window implements only what it shows.
class LibraryObserver
{
public:
    virtual ~LibraryObserver() = default;

    virtual void setProgressVisible(bool /*visible*/) {}
    virtual void setProgressCaption(const QString & /*caption*/) {}
    virtual void setProgressMaximum(int /*maximum*/) {}
    virtual void setProgressValue(int /*value*/) {}
    virtual void setSaveAllEnabled(bool /*enabled*/) {}
    // A file's tunes were rebuilt or renumbered: where each of them went.
    virtual void tunesRebuilt(const TuneKeyChanges & /*changes*/) {}
};
