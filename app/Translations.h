#pragma once

class QCoreApplication;
class QTranslator;

namespace Translations {

// Loads Qt's own translation for the user's language, so that the standard file dialogs and message
// boxes label their buttons in it; the program's own texts are Russian whatever the locale. Returns
// the installed translator, owned by the application, or nullptr when Qt has none for the language.
QTranslator *installQtTranslation(QCoreApplication &app);

} // namespace Translations
