#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// What the options window changes in the running main window.
class OptionsHost
{
public:
    virtual ~OptionsHost() = default;

    // The main window's texts in the language (it also chooses the help).
    virtual void LoadLang(const QString &language) = 0;
    // Ticks or clears the main window's Cyrillic fonts box, whose own
    // handler sets the abcm2ps font option.
    virtual void setCyrillicFonts(bool ticked) = 0;
    // The see-score button or the pause box, by the automatic-score choice.
    virtual void setAutomaticScore(bool automatic) = 0;
    // The tablature list refilled from gFmtFile, no tablature chosen; the
    // score is engraved again by refreshScore.
    virtual void reloadTablatures() = 0;
    // The current tune engraved again, as the automatic score does, with
    // the tools and options just applied.
    virtual void refreshScore() = 0;
    virtual QFont editorFont() const = 0;
    // The editor and its whole text in the font, coloured again; the gutter
    // one point larger.
    virtual void setEditorFont(const QString &family, int pointSize) = 0;
    // The editor's template list, after a template was made, renamed or deleted.
    virtual void setTemplateNames(const QStringList &names) = 0;
};
