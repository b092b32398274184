#include "app/Application.h"
#include "app/RecordFileDialog.h"
#include "record/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Qt's own translation for the user's locale: the standard dialogs' buttons follow it, nothing else.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    static bool qtHasTranslation(const char *language)
    {
        return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_")
            + QLatin1String(language) + QStringLiteral(".qm"));
    }

    static QString plain(const QAbstractButton *button) { return button ? button->text().remove(u'&') : QString(); }

    static QString dialogButton(RecordFileDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto *box = dialog.findChild<QDialogButtonBox *>();
        return box ? plain(box->button(which)) : QString();
    }

private Q_SLOTS:
    void cleanup()
    {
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
        if (locale.language() == QLocale::Russian && !qtHasTranslation("ru"))
            QSKIP("Qt's Russian translation is not installed");
        QLocale::setDefault(locale);
        const QTranslator *translator = QtTranslation::install(*qApp);
        if (locale.language() == QLocale::Russian)
            QVERIFY(translator);

        RecordFileDialog saveDialog(QFileDialog::AcceptSave, QStringLiteral("SaveDialog1"), nullptr);
        QCOMPARE(dialogButton(saveDialog, QDialogButtonBox::Save), save);
        QCOMPARE(dialogButton(saveDialog, QDialogButtonBox::Cancel), cancel);
        RecordFileDialog openDialog(QFileDialog::AcceptOpen, QStringLiteral("OpenDialog1"), nullptr);
        QCOMPARE(dialogButton(openDialog, QDialogButtonBox::Open), open);
        QCOMPARE(dialogButton(openDialog, QDialogButtonBox::Cancel), cancel);

        QMessageBox box(QMessageBox::Critical, QStringLiteral("Заявка участника"), QString(),
            QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(plain(box.button(QMessageBox::Cancel)), cancel);
        QVERIFY(!plain(box.button(QMessageBox::Ok)).isEmpty());
    }

    // Start-up loads the translation of the locale the program runs in before any window exists.
    void startUpLoadsIt()
    {
        const bool russian = QLocale::system().language() == QLocale::Russian;
        if (russian && !qtHasTranslation("ru"))
            QSKIP("Qt's Russian translation is not installed");
        Application::setUp(*qApp);
        RecordFileDialog dialog(QFileDialog::AcceptSave, QStringLiteral("SaveDialog1"), nullptr);
        QCOMPARE(dialogButton(dialog, QDialogButtonBox::Save),
            russian ? QStringLiteral("Сохранить") : QStringLiteral("Save"));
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
        QLocale::setDefault(locale);
        if (!QtTranslation::install(*qApp))
            QSKIP("Qt has no translation for this language here");
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QWidget widget;
        QCOMPARE(widget.layoutDirection(), Qt::LeftToRight);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
