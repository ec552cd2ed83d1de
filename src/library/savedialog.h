#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The file and the filter chosen in a save dialog.
struct SaveChoice
{
    QString path;
    int filterIndex = 1;   // 1-based, in the order the dialog lists its filters
};

// The Save As dialog, behind an interface so that tests answer it.
class SaveDialog
{
public:
    virtual ~SaveDialog() = default;

    // suggestedName: a file name, or a full path to propose; folder: where
    // the dialog starts, when not empty. Nothing when the user cancels.
    virtual std::optional<SaveChoice> chooseSavePath(const QString &suggestedName,
                                                     const QString &folder) = 0;
};

// The program's Save As file dialog with these filters, `filter` chosen when
// not empty; it starts in `folder`, else in `lastFolder`, which becomes the
// folder of the file chosen. Nothing when the user cancels. Its title is
// Msg <saveABCas> unless another is given.
std::optional<SaveChoice> runSaveFileDialog(QWidget *parent, const QStringList &filters,
                                            const QString &filter, const QString &suggestedName,
                                            const QString &folder, QString &lastFolder,
                                            const QString &title = {});
