#pragma once

#include "library/savedialog.h"

class QWidget;

// The Save As dialog of ABC files: four filters, each giving a line end
// (CR LF, LF, CR, then text files with CR LF). Like the design's common
// dialog, it keeps the filter and folder of its last use.
class FileSaveDialog : public SaveDialog
{
public:
    explicit FileSaveDialog(QWidget *parent);

    std::optional<SaveChoice> chooseSavePath(const QString &suggestedName,
                                             const QString &folder) override;

private:
    QWidget *m_parent;
    int m_filterIndex = 1;
    QString m_lastFolder;
};
