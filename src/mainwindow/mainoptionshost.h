/*
 * Adapts the main window to the OptionsHost interface that the options window calls. It holds only
 * a reference to f_main, so the window must outlive it.
 */
#pragma once

#include "options/optionshost.h"

class f_main;

// The main window as the options window changes it.
class MainOptionsHost : public OptionsHost
{
public:
    explicit MainOptionsHost(f_main &window) : m_window(window) {}

    void LoadLang(const QString &language) override;
    void setCyrillicFonts(bool ticked) override;
    void setAutomaticScore(bool automatic) override;
    void reloadTablatures() override;
    void refreshScore() override;
    QFont editorFont() const override;
    void setEditorFont(const QString &family, int pointSize) override;
    void setTemplateNames(const QStringList &names) override;

private:
    f_main &m_window;
};
