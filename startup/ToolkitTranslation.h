#pragma once

class QCoreApplication;
class QTranslator;

namespace ToolkitTranslation {

// Loads Qt's own translation for the user's language, so that Qt's texts (the standard dialogs'
// and message boxes' buttons, the command line's help) are in it; the program's own texts are
// Russian whatever the locale. Returns the installed translator, owned by the application, or
// nullptr when Qt has none for the language.
QTranslator *install(QCoreApplication &app);

} // namespace ToolkitTranslation
