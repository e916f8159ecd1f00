#ifndef QTTRANSLATIONS_H
#define QTTRANSLATIONS_H

#include <QString>

#include <memory>

class QTranslator;

// The user's language, as every Qt program speaks it: Qt's own texts (a text box's context menu,
// a message's standard buttons) from Qt's translations where QLibraryInfo keeps them (Debian's
// qt6-translations-l10n), and the program's own from its Qt Linguist catalogues, built with
// lrelease and embedded as ":/translations/vorlix_<language>.qm". Both follow QLocale(), the
// user's locale unless a program sets another; English, the texts as written, is the fallback.
class QtTranslations
{
public:
    // Loads both for QLocale() and installs Qt's in the running application, for as long as this
    // lives.
    QtTranslations();
    ~QtTranslations();

    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // The catalogue loaded for Qt's own texts (qtbase), empty where the language has none.
    const QTranslator &Qt() const { return *m_qt; }

private:
    std::unique_ptr<QTranslator> m_qt;
};

// One of the program's own texts in the user's language, source where it has no translation.
// Usable before Qt starts, for the lines that say it cannot: before a QtTranslations has loaded
// the catalogue, it loads it itself for QLocale(). lupdate finds these calls as it finds
// QCoreApplication::translate (-tr-function-alias translate+=ProgramText).
QString ProgramText(const char *context, const char *source);

#endif // QTTRANSLATIONS_H
