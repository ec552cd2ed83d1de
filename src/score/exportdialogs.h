#pragma once

#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// The save and printer dialogs of exports and printouts, behind an
// interface so that tests answer them.
class ExportDialogs
{
public:
    struct SaveRequest
    {
        QString title;
        QString filter;         // e.g. "PNG pictures (*.png)"
        QString suffix;         // added to a name typed without one, e.g. "png"
        QString suggestedName;
        QString folder;         // where the dialog starts; empty: its own choice
    };

    virtual ~ExportDialogs() = default;

    // The path chosen; nothing when the user cancels. Replacing an existing
    // file has been confirmed.
    virtual std::optional<QString> chooseExportPath(const SaveRequest &request) = 0;
    // The printer chosen, with its copies; null when the user cancels or
    // when no printer is installed (the user is told). No printing to a
    // file, no printing of a selection.
    virtual std::unique_ptr<QPrinter> choosePrinter() = 0;
};

// The program's own dialogs, over the given window.
class WindowExportDialogs : public ExportDialogs
{
public:
    explicit WindowExportDialogs(QWidget *parent) : m_parent(parent) {}

    std::optional<QString> chooseExportPath(const SaveRequest &request) override;
    std::unique_ptr<QPrinter> choosePrinter() override;

private:
    QWidget *m_parent;
};
