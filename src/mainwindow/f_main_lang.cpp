// The language texts of the main window.

#include "mainwindow/f_main.h"

#include "app/helptopics.h"
#include "app/langtexts.h"
#include "app/qttexts.h"
#include "controls/panelcaption.h"
#include "mainwindow/mainlangtargets.h"
#include "search/tunelistcontroller.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

namespace {

} // namespace

void f_main::LoadLang(const QString &fichLang)
{
    setHelpLanguage(fichLang);
    useQtTextsFor(fichLang);
    // Each target's text is read with an empty default, so a missing key reaches applyLangTarget
    // as an empty string. The help buttons' count tells mainLangTargets how many targets to build
    // for them.
    for (const LangTarget &target : mainLangTargets(int(bt_hlp.size())))
        applyLangTarget(target, GetLangString(target.section, target.key, QString()));
    // Three language texts become one label, with each on its own line.
    lab_infoFind->setText(QStringList{GetLangString(QStringLiteral("MainForm"), QStringLiteral("<infoFind1>")),
                                      GetLangString(QStringLiteral("MainForm"), QStringLiteral("<infoFind2>")),
                                      GetLangString(QStringLiteral("MainForm"), QStringLiteral("<infoFind3>"))}
                              .join(QStringLiteral("\r\n")));
    // The choice lists are rebuilt and their selection goes back to the first entry.
    fillSearchChoiceLists();
    // This runs after the targets loop, so the tooltips it copies are already in the new language.
    copyToolTips();
    fillInstrumentList(lst_GMplayer);
    for (QComboBox *list : std::as_const(lst_GMdrone))
        fillInstrumentList(list);
    // The tune list may not exist yet, so its count is only refreshed when it does.
    if (m_tuneList)
        m_tuneList->CompterTunesInLst();
    for (QLabel *panel : {tb_editTools, lab_MusTools})
        keepCaptionClear(*panel);
    // The texts decide how small the window can be.
    updateMinimumSize();
}

// Toolbar buttons, their drop-down entries and tabs are found by key; every
// other target by its object name.
QObject *f_main::langTarget(const QString &target) const
{
    // For example, "ongl_G:search" returns the tab widget itself. "tb_main:print:printtune" has
    // more than one part, so it is looked up as an action by the full name that addToolButton gave
    // it.
    const QStringList parts = target.split(u':');
    if (parts.size() == 1) {
        // An action is tried first. A menu's own action carries the menu's name, so a menu is
        // found as its action.
        if (auto *action = findChild<QAction *>(target))
            return action;
        return findChild<QWidget *>(target);
    }
    if (parts.first() == u"ongl_G")
        return ongl_G;
    return findChild<QAction *>(target);
}

void f_main::applyLangTarget(const LangTarget &target, const QString &text)
{
    QObject *object = langTarget(target.target);
    // Debug builds stop on a target name with no object. Other builds skip that target.
    Q_ASSERT_X(object, "LoadLang", qPrintable(target.target));
    if (!object)
        return;
    const QString composed = target.compose(text);
    switch (target.kind) {
    case LangTarget::Kind::Text:
        object->setProperty("text", composed);
        break;
    case LangTarget::Kind::ToolTip:
        object->setProperty("toolTip", composed);
        break;
    case LangTarget::Kind::Tab:
        // The key after the first colon picks the tab: "ongl_G:search" sets the text of
        // tabIndex("search").
        ongl_G->setTabText(tabIndex(target.target.section(u':', 1)), composed);
        break;
    case LangTarget::Kind::FirstEntry:
        // Only the text of the list's first item is replaced. Any other items keep their texts.
        static_cast<QComboBox *>(object)->setItemText(0, composed);
        break;
    }
}

void f_main::fillSearchChoiceLists()
{
    // Each key becomes one item, in the given order.
    const auto refill = [](QComboBox *list, const QStringList &keys) {
        list->clear();
        for (const QString &key : keys)
            list->addItem(GetLangString(QStringLiteral("MainForm"), key));
        list->setCurrentIndex(0);
    };
    refill(lst_domaineFind, {QStringLiteral("<domainAll>"), QStringLiteral("<domainFltr>")});
    refill(lst_resFind, {QStringLiteral("<resFind0>"), QStringLiteral("<resFind1>"), QStringLiteral("<resFind2>")});
}

// Tooltips that repeat another control's text rather than a key.
void f_main::copyToolTips()
{
    // The three controls take txt_pitchMain's tooltip as it stands at this point.
    for (QWidget *control : {static_cast<QWidget *>(lab_player[2]), static_cast<QWidget *>(upd_pitchMain),
                             static_cast<QWidget *>(upd_pitchDrone)})
        control->setToolTip(txt_pitchMain->toolTip());
    ud_Delay->setToolTip(lab_delay->toolTip());
    chk_seeMix->setToolTip(lab_voiceMixer->text());
}

// The chosen instrument stays chosen under its new name; the list's
// selection handling runs as after a user's choice.
void f_main::fillInstrumentList(QComboBox *list)
{
    // If the list was empty, selected is -1, and the list is left with no selection after the
    // refill.
    const int selected = list->currentIndex();
    list->clear();
    list->addItems(instrumentNames());
    list->setCurrentIndex(selected);
}
