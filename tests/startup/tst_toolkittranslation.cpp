/*
 * Checks what ToolkitTranslation::install() does to Qt's own texts. Each row makes its locale the
 * default, calls install() on the running application, and then compares either button captions of
 * freshly built dialogs or the translator's ownership. The default locale and the translators
 * under qApp outlive a row, so cleanup() resets both after each one. Locale, install, dialogs is
 * the order the tests depend on.
 */
#include "startup/ToolkitTranslation.h"
#include "support/InstalledTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Qt's own translation for the user's locale: Qt's standard dialogs and boxes follow it.
class TestToolkitTranslation : public QObject
{
    Q_OBJECT

private:
    // Captions may carry a mnemonic mark, so "&Save" compares as "Save". text() returns a copy,
    // which leaves the button itself unchanged; a null button gives an empty string.
    static QString plain(const QAbstractButton *button) { return button ? button->text().remove(u'&') : QString(); }

    static QString dialogButton(QFileDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        // A missing box or button ends as an empty string, so the comparison fails with a readable
        // message instead of a crash.
        auto *box = dialog.findChild<QDialogButtonBox *>();
        return box ? plain(box->button(which)) : QString();
    }

private Q_SLOTS:
    void cleanup()
    {
        // Deleting a QTranslator also removes it from the application. Without this, the Russian
        // row's translator would still be answering in the English row and would spoil the count
        // in translatorIsTheApplications().
        qDeleteAll(qApp->findChildren<QTranslator *>());
        QLocale::setDefault(QLocale::system());
    }

    void dialogButtons_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("open");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << QStringLiteral("Отмена")
                                 << QStringLiteral("Сохранить") << QStringLiteral("Открыть");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("Cancel")
                                 << QStringLiteral("Save") << QStringLiteral("Open");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("Cancel") << QStringLiteral("Save")
                           << QStringLiteral("Open");
    }

    void dialogButtons()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, cancel);
        QFETCH(QString, save);
        QFETCH(QString, open);
        if (locale.language() == QLocale::Russian && !qtHasTranslation(QStringLiteral("ru")))
            QSKIP("Qt's Russian translation is not installed");
        QLocale::setDefault(locale);
        // install() is handed only the application, so the locale under test has to be the default
        // by now.
        const QTranslator *translator = ToolkitTranslation::install(*qApp);
        // The other rows leave the pointer open and judge by the captions alone.
        if (locale.language() == QLocale::Russian)
            QVERIFY(translator);

        QFileDialog saveDialog;
        // A native dialog need not have a QDialogButtonBox child for dialogButton() to find.
        saveDialog.setOption(QFileDialog::DontUseNativeDialog);
        saveDialog.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(dialogButton(saveDialog, QDialogButtonBox::Save), save);
        QCOMPARE(dialogButton(saveDialog, QDialogButtonBox::Cancel), cancel);
        // The accept mode stays at its default, AcceptOpen, which gives an Open button in place of
        // Save.
        QFileDialog openDialog;
        openDialog.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(dialogButton(openDialog, QDialogButtonBox::Open), open);
        QCOMPARE(dialogButton(openDialog, QDialogButtonBox::Cancel), cancel);

        QMessageBox box(QMessageBox::Critical, QStringLiteral("Заявка участника"), QString(),
            QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(plain(box.button(QMessageBox::Cancel)), cancel);
        QVERIFY(!plain(box.button(QMessageBox::Ok)).isEmpty());
    }

    // The translator it returns is the application's and in use; for a language Qt has no
    // translation of, it returns none and leaves none behind.
    void translatorIsTheApplications_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("translated");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << true;
        QTest::newRow("Estonian") << QLocale(QLocale::Estonian, QLocale::Estonia) << false;
        QTest::newRow("C") << QLocale::c() << false;
    }

    void translatorIsTheApplications()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, translated);
        if (translated && !qtHasTranslation(QStringLiteral("ru")))
            QSKIP("Qt's Russian translation is not installed");
        // The Estonian row expects no translator, which holds only while no qtbase_et.qm is
        // installed.
        QVERIFY2(!qtHasTranslation(QStringLiteral("et")), "Qt has an Estonian translation here: pick another language");
        QLocale::setDefault(locale);
        const QTranslator *translator = ToolkitTranslation::install(*qApp);
        QCOMPARE(translator != nullptr, translated);
        // Counts the translators parented to the application: 1 for Russian, and 0 for Estonian
        // and C.
        QCOMPARE(qApp->findChildren<QTranslator *>().size(), translated ? 1 : 0);
        if (translated) {
            QCOMPARE(translator->parent(), qApp);
            // Looks the text up through the application, not the returned pointer: a translator
            // loaded but not installed would give back "Cancel".
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        }
    }
};

QTEST_MAIN(TestToolkitTranslation)
#include "tst_toolkittranslation.moc"
