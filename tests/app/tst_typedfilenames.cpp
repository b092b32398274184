#include "app/Application.h"
#include "app/RecordFileDialog.h"
#include "app/Unit1.h"
#include "support/ModalRunner.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Where the window system sends a key pressed while this field has the focus: to an open popup,
// such as the completion list, before the field.
QWidget *keyTarget(QWidget *field)
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? popup : field;
}

// Types text into a field, one key press a character; QTest::keyClicks takes only Latin-1.
void typeKeys(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, keyTarget(field), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList visibleWindows()
{
    QStringList shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown << QString::fromLatin1(w->metaObject()->className()) + u':' + w->objectName();
    }
    return shown;
}

} // namespace

// Save and Load with the file name typed into the dialog as a person types it: the completion
// list opens while typing, Enter confirms, and nothing but the main window is left on screen.
class TestTypedFileNames : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // In the dialog: its folder, then the name typed key by key until the completion list shows,
    // then Enter.
    std::function<void(QWidget *)> typeName(const QString &start, const QString &rest, bool *popupSeen)
    {
        return [this, start, rest, popupSeen](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            dialog->setDirectory(dir.path());
            // A person types once the folder's files are listed.
            auto *files = dialog->findChild<QFileSystemModel *>();
            QVERIFY(files);
            QVERIFY(QTest::qWaitFor([&] { return files->rowCount(files->index(dir.path())) >= 3; }, 5000));
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setFocus();
            edit->selectAll();
            typeKeys(edit, start);
            QCompleter *completer = edit->completer();
            *popupSeen = completer && QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 3000);
            typeKeys(edit, rest);
            // Enter first picks the completion, if the list is still open, then confirms.
            QTest::keyClick(keyTarget(edit), Qt::Key_Return);
            if (dialog->isVisible())
                QTest::keyClick(keyTarget(edit), Qt::Key_Return);
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The dialogs' texts come in the language of the users' locale, which start-up loads.
        Application::setUp(*qApp);
        QVERIFY(dir.isValid());
        for (const char *name : {"Петров.zay", "Петрова.zay", "Петровский.zay"}) {
            QFile file(dir.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void saveThenLoadLeaveOnlyTheMainWindow()
    {
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString target = dir.filePath(QStringLiteral("Петровская.zay"));

        bool popupSeen = false;
        {
            ModalScript script;
            script.then(typeName(QStringLiteral("Петр"), QStringLiteral("овская"), &popupSeen));
            QVERIFY(triggerAction(&w, QStringLiteral("N2")));
            QVERIFY(script.finished());
            QVERIFY(script.unexpected.isEmpty());
        }
        QVERIFY2(popupSeen, "the completion list never opened while typing");
        QVERIFY(QFile::exists(target));
        // The folder's listing follows the new file a moment later: nothing may open then either.
        QTest::qWait(1500);
        QCOMPARE(visibleWindows(), QStringList {QStringLiteral("TForm1:Form1")});

        w.Edit1->setText(QStringLiteral("другое"));
        popupSeen = false;
        {
            ModalScript script;
            script.then(typeName(QStringLiteral("Петр"), QStringLiteral("овская.zay"), &popupSeen));
            QVERIFY(triggerAction(&w, QStringLiteral("N3")));
            QVERIFY(script.finished());
            QVERIFY(script.unexpected.isEmpty());
        }
        QCOMPARE(w.OpenDialog1()->fileName(), target);
        QCOMPARE(w.Edit1->text(), QStringLiteral("Иванов"));
        QTest::qWait(500);
        QCOMPARE(visibleWindows(), QStringList {QStringLiteral("TForm1:Form1")});
        // The form is active again, and a click on it after the dialogs reaches it.
        QTRY_VERIFY(w.isActiveWindow());
        QTest::mouseClick(w.Edit2, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), w.Edit2);
    }

    // Under a Russian locale the dialog's list names a folder's type in Russian too.
    void folderTypeInRussian()
    {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("папка")));
        TForm1 w;
        RecordFileDialog *dialog = w.OpenDialog1();
        dialog->setDirectory(dir.path());
        dialog->show();
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        auto *files = qobject_cast<QFileSystemModel *>(view->model());
        QVERIFY(files);
        const QString path = QDir(dir.path()).filePath(QStringLiteral("папка"));
        QTRY_VERIFY(files->index(path).isValid());
        const QModelIndex index = files->index(path);
        QTRY_COMPARE(files->type(index), QStringLiteral("Папка"));
        dialog->hide();
    }

    // The size and type of every file show whole at the dialog's size, a record's type ("Текстовый
    // документ") and size in kilobytes included, and the columns fit the list's width.
    void sizeAndTypeColumnsShowWholeTexts()
    {
        TForm1 w;
        w.saveTo(dir.filePath(QStringLiteral("Сохранённая.zay")));
        w.Me.setLine(300, QString(4000, u'ж'));
        w.saveTo(dir.filePath(QStringLiteral("Длинная.zay")));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.OpenDialog1()->setDirectory(dir.path());
        QStringList cut;
        int shown = 0;
        ModalScript script;
        script.then([&](QWidget *window) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            auto *view = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
            QVERIFY(view);
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) >= 5);
            QTRY_VERIFY(!view->model()->index(0, 2, view->rootIndex()).data().toString().isEmpty());
            QCoreApplication::processEvents();
            QStyleOptionViewItem option;
            option.initFrom(view);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                for (int column : {1, 2}) {
                    const QModelIndex index = view->model()->index(row, column, view->rootIndex());
                    const int needed = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                    if (view->visualRect(index).width() < needed)
                        cut << index.data().toString();
                    ++shown;
                }
            }
            QVERIFY2(view->header()->length() <= view->viewport()->width(), "the columns run past the list");
            dialog->reject();
        });
        QVERIFY(triggerAction(&w, QStringLiteral("N3")));
        QVERIFY(script.finished());
        QVERIFY(shown >= 10);
        QCOMPARE(cut, QStringList {});
    }
};

QTEST_MAIN(TestTypedFileNames)
#include "tst_typedfilenames.moc"
