#pragma once

#include <QString>

#include <optional>

class QWidget;

// The file dialogs of the tablature maker, behind an interface so that tests
// answer them. Each gives nothing when the user cancels.
class TablatureDialogs
{
public:
    virtual ~TablatureDialogs() = default;

    virtual std::optional<QString> chooseFileToOpen() = 0;
    // suggestedName: the file name shown, may be empty.
    virtual std::optional<QString> chooseFileToSave(const QString &suggestedName) = 0;
    virtual std::optional<QString> choosePicture() = 0;
};

// The program's own file dialogs, starting in the user's documents folder,
// then where the last file was chosen.
class TablatureFileDialogs : public TablatureDialogs
{
public:
    explicit TablatureFileDialogs(QWidget *parent);

    std::optional<QString> chooseFileToOpen() override;
    std::optional<QString> chooseFileToSave(const QString &suggestedName) override;
    std::optional<QString> choosePicture() override;

private:
    std::optional<QString> runDialog(bool forSaving, const QString &title, const QStringList &filters,
                                     const QString &suggestedName);

    QWidget *m_parent;
    QString m_lastFolder;
};
