#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

class OptionsHost;

// What the options window holds when Apply reads it.
struct OptionsChoices
{
    struct Program
    {
        QString path;
        QString options;
    };

    QString language;                       // empty: none chosen, the language stays
    QString defaultTemplate;                // empty: the built-in new-tune text
    std::array<QString, 4> programmableKeys;
    QHash<QString, bool> flags;             // by check box name (kOptionFlags)
    QString defaultFolder;
    int instrument = -1;                    // -1: none chosen, the setting stays
    int doubleClickAction = -1;
    QString repeatCount;
    QString tempo;
    QString trashMax;
    QString bitmapViewer;                   // empty: the desktop's viewer
    QString pdfViewer;
    std::array<Program, 4> programs;        // abcm2ps, abc2midi, abc2abc, midi2abc
    QString formatFile;
    QString fontName;                       // empty: none chosen, the font stays
    int fontSize = 0;
};

struct ApplyOutcome
{
    QStringList missingPaths;   // each replaced by its default, in the order checked
    bool written = true;        // false when a setting could not be stored
};

// Stores every choice in the settings file, pushes language, tools,
// tempo, tablature file, score mode and editor font into the running
// program, and engraves the current tune again with them. A path that names
// nothing is replaced by its default and listed.
ApplyOutcome applyOptions(const OptionsChoices &choices, OptionsHost &host);
