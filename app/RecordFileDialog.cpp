#include "app/RecordFileDialog.h"

#include "app/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTreeView>

RecordFileDialog::RecordFileDialog(QFileDialog::AcceptMode mode, const QString &objectName, QWidget *parent)
    : QFileDialog(parent)
{
    setObjectName(objectName);
    setFont(Application::dialogFont());
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setNameFilter(QStringLiteral("Заявка (*.zay)"));
    setDefaultSuffix(QStringLiteral("zay"));
    setWindowModality(Qt::ApplicationModal);
    setIconProvider(&m_fileTypes);
    // The size, type and date columns as wide as what they show, in the locale's words; the name
    // takes the rest of the dialog's width. Qt's widths fit short English texts.
    if (auto *files = findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

bool RecordFileDialog::execute(const QString &title)
{
    setWindowTitle(title);
    // With "/home/u/a.zay" the dialog opens in "/home/u" and proposes "a.zay"; a bare "a.zay"
    // leaves the folder as the last run left it.
    if (!m_fileName.isEmpty() && QFileInfo(m_fileName).isAbsolute())
        setDirectory(QFileInfo(m_fileName).absolutePath());
    selectFile(m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).fileName());
    // exec() runs an event loop in which that window may be destroyed; the pointer then turns
    // null.
    QPointer<QWidget> active = QApplication::activeWindow();
    const int result = exec();
    closeCompletion();
    // The window that was active before the run is active again, whatever the closing popups
    // and dialog left active.
    if (active && active->isVisible())
        active->activateWindow();
    if (result != QDialog::Accepted)
        return false;
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen.constFirst();
    return true;
}

void RecordFileDialog::done(int result)
{
    // Accepting and cancelling both end here, so the list is hidden before the dialog itself
    // closes.
    closeCompletion();
    QFileDialog::done(result);
}

void RecordFileDialog::closeCompletion()
{
    // The search goes through all levels of children, so it needs no name for Qt's inner field.
    // Hiding a list that is not open does nothing, which makes repeated calls harmless.
    const auto edits = findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (QCompleter *completer = edit->completer(); completer && completer->popup())
            completer->popup()->hide();
    }
}

QString RecordFileDialog::FileTypes::type(const QFileInfo &info) const
{
    if (QLocale().language() != QLocale::Russian)
        return QFileIconProvider::type(info);
    // A root is a directory too, so it has to be tested first or it would be named a folder.
    if (info.isRoot())
        return QStringLiteral("Диск");
    if (info.isDir())
        return QStringLiteral("Папка");
    // For "a.xyz" of unknown type Qt's "xyz File" becomes "Файл xyz"; a text matching neither
    // English form is returned unchanged.
    const QString known = QFileIconProvider::type(info);
    // A file's type is its MIME type's comment, already in the locale's language, when the
    // system knows one; otherwise Qt names it by its suffix.
    if (info.isFile() && (known == QLatin1String("File") || known == info.suffix() + QLatin1String(" File")))
        return info.suffix().isEmpty() ? QStringLiteral("Файл") : QStringLiteral("Файл %1").arg(info.suffix());
    return known;
}
