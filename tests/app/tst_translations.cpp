/*
 * Runs the application's start-up on the shared qApp under different locales, then looks at what
 * it left behind: button texts in a record dialog, or the layout direction of the application and
 * a fresh widget. Each test calls setUp itself, so cleanup has to undo its translators and the
 * default locale before the next one. Cases whose Qt translation is not installed are skipped.
 */
#include "app/Application.h"
#include "app/RecordFileDialog.h"
#include "support/InstalledTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Start-up loads Qt's own translation for the user's locale: the record dialogs' buttons follow
// it, and nothing else does.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    static QString dialogButton(RecordFileDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        // Qt's own dialog is made of widgets, so the button box can be found as a child; a native
        // one would offer none.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto *box = dialog.findChild<QDialogButtonBox *>();
        const QAbstractButton *button = box ? box->button(which) : nullptr;
        // The mnemonic mark is dropped before comparing; a missing box or button gives an empty
        // string, which fails the comparison instead of crashing.
        return button ? button->text().remove(u'&') : QString();
    }

private Q_SLOTS:
    void cleanup()
    {
        // Deleting a QTranslator also uninstalls it from the application.
        qDeleteAll(qApp->findChildren<QTranslator *>());
        QLocale::setDefault(QLocale::system());
    }

    // Start-up loads the translation of the locale the program runs in before any window exists.
    void startUpLoadsIt()
    {
        const bool russian = QLocale::system().language() == QLocale::Russian;
        if (russian && !qtHasTranslation(QStringLiteral("ru")))
            QSKIP("Qt's Russian translation is not installed");
        Application::setUp(*qApp);
        RecordFileDialog dialog(QFileDialog::AcceptSave, QStringLiteral("SaveDialog1"), nullptr);
        QCOMPARE(dialogButton(dialog, QDialogButtonBox::Save),
            russian ? QStringLiteral("Сохранить") : QStringLiteral("Save"));
        QCOMPARE(dialogButton(dialog, QDialogButtonBox::Cancel),
            russian ? QStringLiteral("Отмена") : QStringLiteral("Cancel"));
    }

    // A right-to-left language's translation does not mirror the form.
    void layoutStaysLeftToRight_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt);
        QTest::newRow("Hebrew") << QLocale(QLocale::Hebrew, QLocale::Israel);
    }

    void layoutStaysLeftToRight()
    {
        QFETCH(QLocale, locale);
        if (!qtHasTranslation(QLocale::languageToCode(locale.language())))
            QSKIP("Qt has no translation for this language here");
        QLocale::setDefault(locale);
        Application::setUp(*qApp);
        // Without a loaded translator the direction checks below would pass without proving
        // anything.
        QVERIFY(!qApp->findChildren<QTranslator *>().isEmpty());
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QWidget widget;
        QCOMPARE(widget.layoutDirection(), Qt::LeftToRight);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
