#pragma once

#include <QImage>
#include <QString>

class IniFile;

// The shared state of the program, one variable a line. Each is set at
// start-up or when the thing it names happens.

inline IniFile *gIni = nullptr;       // the one settings object, for the whole run
inline QString gLangue;               // interface language: base name of its language file
inline QString gDirUser;              // per-user data folder, no trailing separator
inline const QChar gQuote = u'"';     // the double-quote character
inline QString gCreatorLine;          // "%%abc-creator Fiddlecrest x.y.z [date]"
inline QString gNewTuneTmpl;          // default new-tune text, CR LF line ends
inline int gTempoDef = 120;           // beats per minute for tunes without Q:
inline QString gLastExportDir;        // folder of the last export in this run

inline QString gToolAbcm2ps;          // paths of the four external programs
inline QString gToolAbc2midi;
inline QString gToolAbc2abc;
inline QString gToolMidi2abc;
inline QString gCmdAbcm2ps;           // their option texts, one blank before and after
inline QString gCmdAbc2midi;
inline QString gCmdAbc2abc;
inline QString gCmdMidi2abc;

inline QString gFmtFile;              // format file holding the tablature definitions
inline QString gOptTabs;              // abcm2ps option of the chosen tablature
inline QString gLocAbcm2ps;           // abcm2ps option for the language's fonts
inline QImage gBlankScore;            // picture shown as the empty score

inline QString gTuneClipboard;        // tune cut or copied: key, CR LF, tune text
inline QString gTuneDragBuffer;       // tune carried by a drag inside the tree

inline bool gEditEventsOn = true;     // the editor's own handlers run on text changes
inline bool gColoringOn = true;       // the editor colours its text
inline bool gSelChangeOn = true;      // the editor's selection handler runs
inline bool gDragReady = false;       // a tree drag may start
inline bool gFlagFiltre = false;      // a search filter is applied
inline bool gToolsOpen = false;       // the tools window is open

inline int gMidiOutEdit = 0;          // non-zero while the on-screen keyboard's output is open
inline int gMidiOutDrone = 0;         // non-zero while the drone's output is open

inline QString gKTuneCur;             // key of the selected tune, empty when none
inline QString gKFileCur;             // key of the selected tune's or node's file
