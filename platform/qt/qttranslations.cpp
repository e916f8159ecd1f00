#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The program's catalogue, shared by the widget set and the start-up's lines, which come before
// there is an application to install it in: ProgramText asks it directly.
struct ProgramCatalogue
{
    QTranslator translator;
    bool loaded = false;

    void Load()
    {
        // The first of QLocale().uiLanguages() that has a catalogue, each tried with and without
        // its territory; where none has one, the translator is left empty (a load clears it
        // first): the texts as written.
        [[maybe_unused]] const bool found
            = translator.load(QLocale(), QStringLiteral("vorlix"), QStringLiteral("_"),
                              QStringLiteral(":/translations"));
        loaded = true;
    }
};

ProgramCatalogue &Catalogue()
{
    static ProgramCatalogue catalogue;
    return catalogue;
}

} // namespace

QtTranslations::QtTranslations() : m_qt(std::make_unique<QTranslator>())
{
    Catalogue().Load();
    if (m_qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_qt.get());
}

QtTranslations::~QtTranslations()
{
    QCoreApplication::removeTranslator(m_qt.get());
}

QString ProgramText(const char *context, const char *source)
{
    ProgramCatalogue &catalogue = Catalogue();
    if (!catalogue.loaded)
        catalogue.Load();
    const QString translated = catalogue.translator.translate(context, source);
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}
