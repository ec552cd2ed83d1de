#pragma once

#include "library/savedialog.h"

class QWidget;

// The save dialog of chosen tunes: ABC files or text files, asking before
// replacing a file. Like the design's common dialog, it keeps the folder
// of its last use.
class ChosenTunesDialog : public SaveDialog
{
public:
    explicit ChosenTunesDialog(QWidget *parent);

    std::optional<SaveChoice> chooseSavePath(const QString &suggestedName, const QString &folder) override;

private:
    QWidget *m_parent;
    QString m_lastFolder;
};
