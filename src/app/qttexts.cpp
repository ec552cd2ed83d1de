/*
 * Keeps at most one Qt translator installed, held by the static in installedTranslator(); each
 * call removes and frees the previous one before it decides on a new one.
 */
#include "app/qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> &installedTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

void useQtTextsFor(const QString &language)
{
    std::unique_ptr<QTranslator> &installed = installedTranslator();
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    if (language != u"Francais")
        return;
    auto translator = std::make_unique<QTranslator>();
    // A failed load leaves no translator installed, so Qt's English texts show; the new translator
    // is freed on return.
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
}
