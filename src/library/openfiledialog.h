#pragma once

#include "library/openfilecommand.h"

#include <QFileDialog>

#include <optional>

class QCheckBox;

// The open dialog: one file, ABC, text or any files (patterns match without
// regard to letter case), a read-only box, and the folder of the last file
// opened in this run, else the user's default folder.
class OpenFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit OpenFileDialog(QWidget *parent = nullptr);

    // Shows the dialog; nothing when it is cancelled.
    static std::optional<ChosenFile> ask(QWidget *parent);

    bool isReadOnlyTicked() const;

private:
    void setFilters();
    void addReadOnlyBox();
    void setStartFolder();

    QCheckBox *m_readOnly = nullptr;
};
