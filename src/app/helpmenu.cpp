/*
 * Runs the help menu's commands by index. About, ABC help, the version check and the tip window go
 * to callbacks from the main window. Help contents, the mail to the maker and the maker's web page
 * are opened here through openOnDesktop. isItemEnabled lets the menu grey out items whose address
 * is unset.
 */
#include "app/helpmenu.h"

#include "app/desktopopen.h"
#include "app/helptopics.h"
#include "app/makeraddresses.h"
#include "app/programversion.h"

#include <QUrl>
#include <QUrlQuery>

#include <utility>

namespace {
// The values are menu indexes, so the gaps are the separators. Translate has no command in the
// click handler.
enum Item { About = 0, OpenHelp = 2, AbcHelp = 3, Translate = 5, Contact = 7, WebSite = 8, CheckVersion = 9, DayTip = 11 };

void run(const std::function<void()> &action)
{
    // Empty callbacks are ignored.
    if (action)
        action();
}
} // namespace

HelpMenu::HelpMenu(Actions actions) : m_actions(std::move(actions)) {}

void HelpMenu::mnu_hlp_item_Click(int index) const
{
    switch (index) {
    case About: run(m_actions.showAbout); break;
    case OpenHelp: openHelpTopic(); break;
    case AbcHelp: run(m_actions.showAbcHelp); break;
    case Contact: writeToMaker(); break;
    case WebSite: openMakerWebPage(); break;
    case CheckVersion: run(m_actions.checkVersion); break;
    case DayTip: run(m_actions.showTips); break;
    default: break;
    }
}

bool HelpMenu::isItemEnabled(int index)
{
    switch (index) {
    case Translate: return false;
    case Contact: return !makerContactAddress().isEmpty();
    case WebSite: return !makerWebPage().isEmpty();
    default: return true;
    }
}

void HelpMenu::writeToMaker()
{
    const QString address = makerContactAddress();
    if (address.isEmpty())
        return;
    // QUrlQuery encodes the subject, which names the program and its version.
    QUrl mail(QStringLiteral("mailto:") + address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Fiddlecrest ") + programVersionText());
    mail.setQuery(query);
    openOnDesktop(mail);
}

void HelpMenu::openMakerWebPage()
{
    const QString page = makerWebPage();
    // fromUserInput guesses a scheme when the page is given without one.
    if (!page.isEmpty())
        openOnDesktop(QUrl::fromUserInput(page));
}
