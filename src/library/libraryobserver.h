#pragma once

#include <QString>

// What the library tells the main window while it works: its progress
// display and whether "save all" can be used. Every call has a do-nothing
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
};
