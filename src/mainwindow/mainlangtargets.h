#pragma once

#include <QList>
#include <QString>

// Where LoadLang puts each language text of the main window. A target is
// the object name of a control, an action or a menu ("mnu_save(0)" for a
// member of a control array), "tb_main:open" for a toolbar button,
// "tb_main:topdf:topdftune" for an entry of its drop-down menu, or
// "ongl_G:files" for a tab.
struct LangTarget
{
    enum class Kind { Text, ToolTip, Tab, FirstEntry };

    QString section;
    QString key;
    QString target;
    Kind kind = Kind::Text;
    QString prefix;  // fixed parts around the looked-up text
    QString suffix;

    QString compose(const QString &text) const { return prefix + text + suffix; }
};

// Every single look-up of the main window's texts, in order; the help
// buttons are numbered 0 to helpButtonCount - 1. The search panel's choice
// lists, the information label, the copied tooltips and the instrument
// lists are filled apart.
QList<LangTarget> mainLangTargets(int helpButtonCount);
