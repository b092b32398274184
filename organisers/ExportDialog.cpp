/*
 * Builds a form with one row per output, made of a tick box, a path and a browse button, and turns
 * it into ExportOptions. The constructor makes the rows through one lambda, which also fills the
 * public widget pointers, then adds the year and the buttons. Edits are not stored elsewhere:
 * options() reads the widgets when it is called, so it needs the dialog still alive.
 */
#include "organisers/ExportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

ExportDialog::ExportDialog(const QString &folder, QWidget *parent)
    : QDialog(parent)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Выгрузка заявок"));
    const QFileInfo info(folder);
    // The parent folder joined with the folder's own name: /data/apps gives the stem /data/apps,
    // hence /data/apps.csv beside it.
    const QString stem = info.absoluteDir().filePath(info.fileName());
    auto *grid = new QGridLayout(this);
    int row = 0;
    // The widgets are passed as references to pointers, so the call sets the dialog's members; row
    // advances with each call.
    const auto output = [&](QCheckBox *&box, QLineEdit *&path, const QString &name, const QString &caption,
                            const QString &proposed, bool isFolder) {
        box = new QCheckBox(caption, this);
        box->setObjectName(QStringLiteral("Export") + name);
        box->setChecked(true);
        path = new QLineEdit(QDir::toNativeSeparators(proposed), this);
        path->setObjectName(QStringLiteral("Export") + name + QStringLiteral("Path"));
        path->setAccessibleName(caption + QStringLiteral(": путь"));
        path->setMinimumWidth(360);
        auto *browse = new QPushButton(QStringLiteral("Обзор..."), this);
        browse->setObjectName(QStringLiteral("Export") + name + QStringLiteral("Browse"));
        browse->setAccessibleName(caption + QStringLiteral(": выбрать"));
        // The click comes long after this lambda has returned, so the handler keeps its own copy
        // of the pointer.
        QLineEdit *field = path;
        connect(browse, &QPushButton::clicked, this, [this, field, isFolder, caption] {
            const QString chosen = isFolder ? QFileDialog::getExistingDirectory(this, caption, field->text())
                                            : QFileDialog::getSaveFileName(this, caption, field->text());
            // An empty answer means the user cancelled; the path already in the field then stays.
            if (!chosen.isEmpty())
                field->setText(QDir::toNativeSeparators(chosen));
        });
        // Unticking only disables the field, so its path is back when the box is ticked again.
        connect(box, &QCheckBox::toggled, path, &QWidget::setEnabled);
        connect(box, &QCheckBox::toggled, browse, &QWidget::setEnabled);
        grid->addWidget(box, row, 0);
        grid->addWidget(path, row, 1);
        grid->addWidget(browse, row, 2);
        ++row;
    };
    output(csv, csvPath, QStringLiteral("Csv"), QStringLiteral("Таблица CSV"), stem + QStringLiteral(".csv"), false);
    output(workbook, workbookPath, QStringLiteral("Workbook"), QStringLiteral("Рабочая книга XLSX"),
        stem + QStringLiteral(".xlsx"), false);
    output(pages, pagesPath, QStringLiteral("Pages"), QStringLiteral("Страницы PDF в папку"),
        stem + QStringLiteral("-страницы"), true);
    output(book, bookPath, QStringLiteral("Book"), QStringLiteral("Книга PDF"), stem + QStringLiteral(".pdf"), false);

    auto *yearLabel = new QLabel(QStringLiteral("&Год конференции:"), this);
    year = new QSpinBox(this);
    year->setObjectName(QStringLiteral("ExportYear"));
    year->setRange(1, 9999);
    // The same default year that the window reads the folder with.
    year->setValue(ExportOptions().year);
    yearLabel->setBuddy(year);
    grid->addWidget(yearLabel, row, 0);
    grid->addWidget(year, row, 1, Qt::AlignLeft);
    ++row;

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ExportButtons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Выгрузить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // Not called here at first: all four boxes start ticked, which agrees with the button's
    // enabled state.
    const auto anyTicked = [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)
            ->setEnabled(csv->isChecked() || workbook->isChecked() || pages->isChecked() || book->isChecked());
    };
    for (QCheckBox *box : {csv, workbook, pages, book})
        connect(box, &QCheckBox::toggled, this, anyTicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, row, 0, 1, 3);
}

ExportOptions ExportDialog::options() const
{
    ExportOptions o;
    o.inputs = {m_folder};
    // The table has a flag beside its path, and an empty path turns the flag off. The other three
    // outputs have a path alone, which keeps its default in ExportOptions when the box is
    // unticked.
    o.csv = csv->isChecked() && !csvPath->text().isEmpty();
    o.csvPath = o.csv ? QDir::fromNativeSeparators(csvPath->text()) : QString();
    if (workbook->isChecked())
        o.xlsxPath = QDir::fromNativeSeparators(workbookPath->text());
    if (pages->isChecked())
        o.pdfFolder = QDir::fromNativeSeparators(pagesPath->text());
    if (book->isChecked())
        o.pdfBook = QDir::fromNativeSeparators(bookPath->text());
    o.year = year->value();
    return o;
}
