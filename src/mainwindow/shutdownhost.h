#pragma once

#include "core/result.h"

#include <QRect>
#include <QStringList>

// What the shut-down asks of the main window and of the subsystems it owns.
class ShutdownHost
{
public:
    enum class WindowState { Normal, Minimised, Maximised };

    // Positions in twips.
    struct Geometry
    {
        WindowState state = WindowState::Normal;
        QRect normal;        // Left, Top, Width, Height
        int panelX = 0;      // lab_dragV
        int panelYD = 0;     // lab_dragHD
        int panelYG = 0;     // lab_dragHG
    };

    // Values of the frame's controls that the next start reads.
    struct Controls
    {
        int zoom = 0;              // sl_Zoom
        int scrollH = 0;           // scr_musH
        bool seeKeyboard = false;  // chk_seeClav
        bool dronePitch = false;   // chk_pitch
        int tablatureIndex = 0;    // lst_Tabs
    };

    virtual ~ShutdownHost() = default;

    // Asks each open window that holds unsaved work of its own (the
    // tablature maker) whether that work may be dropped; false when the
    // user keeps it. Nothing is closed yet.
    virtual bool mayDropWindowWork() = 0;
    // A tune or a file header is being edited (the editor's lock is taken).
    virtual bool isEditing() const = 0;
    // Drops the edit: the recovery timer stops, the recovery file goes,
    // the library keeps the text from before the edit.
    virtual void dropEdit() = 0;
    // Saves a modified file after the user's Yes: Save As for a file never
    // saved or read-only, else in place. A failure with an empty text is a
    // Save As the user cancelled; any other failure names what went wrong.
    virtual Status saveModifiedFile(const QString &fileKey) = 0;
    // Closes the MIDI outputs, releases the player and the regular expressions.
    virtual void releasePlayback() = 0;
    // Saves the personal notes when the reference pane shows them.
    virtual void savePersonalNotes() = 0;
    // Rewrites the trash file from the trash node.
    virtual Status saveTrash() = 0;
    // The four entries of the recent-files menu, a path or empty each.
    virtual QStringList recentFiles() const = 0;
    // Keys of the tune list's items, in list order.
    virtual QStringList tuneListKeys() const = 0;
    virtual Geometry geometry() const = 0;
    virtual Controls controls() const = 0;
};
