// Linked into every test program: once the application object has taken the locale from the
// environment, checks that the locale the test is run in is really in force, and ends the program
// otherwise. A locale that is not installed falls back to C without a word, and a test would then
// pass in a setting no user has.
//
// The locale is the users' (ZAYAVKA_USERS_LOCALE) unless ZAYAVKA_TEST_LOCALE names another; ctest
// sets it, LC_ALL and LANG for each entry (tests/CMakeLists.txt).

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>

namespace {

struct KnownLocale
{
    const char *name; // as LC_ALL names it and setlocale gives it back
    const char *decimalPoint; // the C library's
    const char *qtName; // QLocale::system()'s
    const char *shortDate; // QLocale::system()'s short date format
};

constexpr KnownLocale Known[] = {
    {"ru_RU.UTF-8", ",", "ru_RU", "dd.MM.yyyy"},
    {"en_US.UTF-8", ".", "en_US", "M/d/yy"},
    {"C.UTF-8", ".", "C", "d MMM yyyy"},
};

const KnownLocale *known(const QByteArray &name)
{
    for (const KnownLocale &k : Known) {
        if (name == k.name)
            return &k;
    }
    return nullptr;
}

void expect(QStringList &faults, const char *what, const QString &actual, const char *expected)
{
    if (actual != QLatin1String(expected))
        faults
            << QStringLiteral("  %1 is \"%2\", not \"%3\"").arg(QLatin1String(what), actual, QLatin1String(expected));
}

void checkTestLocale()
{
    const bool named = qEnvironmentVariableIsSet("ZAYAVKA_TEST_LOCALE");
    const QByteArray wanted = named ? qgetenv("ZAYAVKA_TEST_LOCALE") : QByteArray(ZAYAVKA_USERS_LOCALE);
    const KnownLocale *locale = known(wanted);
    QStringList faults;
    if (!locale) {
        faults << QStringLiteral("  ZAYAVKA_TEST_LOCALE names a locale the tests know nothing of");
    } else {
        expect(faults, "the C library's locale", QString::fromLocal8Bit(std::setlocale(LC_ALL, nullptr)), locale->name);
        expect(faults, "its code set", QString::fromLatin1(nl_langinfo(CODESET)), "UTF-8");
        expect(
            faults, "its decimal point", QString::fromLatin1(std::localeconv()->decimal_point), locale->decimalPoint);
        const QLocale system = QLocale::system();
        expect(faults, "Qt's system locale", system.name(), locale->qtName);
        expect(faults, "its short date format", system.dateFormat(QLocale::ShortFormat), locale->shortDate);
    }
    if (faults.isEmpty())
        return;
    const QString path = QCoreApplication::arguments().value(0);
    const QByteArray program = path.toLocal8Bit();
    const QByteArray name = QFileInfo(path).fileName().toLocal8Bit();
    const QByteArray env = (named ? "ZAYAVKA_TEST_LOCALE=" + wanted + ' ' : QByteArray()) + "LC_ALL=" + wanted
        + " LANG=" + wanted + " LANGUAGE=";
    std::fprintf(stderr,
        "%s: this test runs in %s, which is not in force here:\n%s\n"
        "Install the locale (on Debian the package locales-all, which tools/install-deps installs) and run\n"
        "the test through ctest (cd build && ctest -R %s), or by hand as\n"
        "  %s QT_QPA_PLATFORM=offscreen %s\n",
        program.constData(), wanted.constData(), faults.join(u'\n').toLocal8Bit().constData(), name.constData(),
        env.constData(), program.constData());
    std::fflush(stderr);
    // The application object is half made: end here, before any test function runs.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(checkTestLocale)
