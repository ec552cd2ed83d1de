#pragma once

#include <QString>

#include <optional>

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
