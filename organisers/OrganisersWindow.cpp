/*
 * Ties the folder's table, its filter, the record pane and the export together in one window.
 * Opening a folder empties the table and starts a read; rows flow from the loader into the table,
 * through the filter into the view, and the row selected there is shown as a record. When a read
 * ends, the folders are watched afresh, and a settled change starts another read, which reuses
 * unchanged files. An export runs beside this, with its own progress bar and report. Work on the
 * threads comes back as signals, so the widgets are touched only on the window's thread.
 */
#include "organisers/OrganisersWindow.h"

#include "exporter/Exporter.h"
#include "organisers/ApplicationFilter.h"
#include "organisers/ApplicationTable.h"
#include "organisers/ExportDialog.h"
#include "organisers/ExportRun.h"
#include "organisers/FolderLoader.h"
#include "organisers/RecordView.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Written by openFolder() and read by openLastFolder().
const QString LastFolderKey = QStringLiteral("lastFolder");

// A change in the folder is read once it has been quiet this long: a copy of many files is one
// change.
constexpr int SettleMs = 300;

// The folder a drop names: the first local folder among its URLs, "" when there is none.
QString droppedFolder(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    // Other URLs are passed over: a drop of a plain file and the folder /data/apps gives
    // /data/apps.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())
            return url.toLocalFile();
    return {};
}

} // namespace

QString OrganisersWindow::title()
{
    return QStringLiteral("Заявки конференции");
}

// The filter is built on the table, so the table must stay declared before it: members are
// initialised in the order of their declaration. The settings are not owned here and must outlive
// their use by openFolder() and openLastFolder().
OrganisersWindow::OrganisersWindow(QSettings *settings, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_table(new ApplicationTable(this))
    , m_filter(new ApplicationFilter(m_table, this))
    , m_loader(new FolderLoader(this))
    , m_export(new ExportRun(this))
    , m_changed(new QTimer(this))
{
    setObjectName(QStringLiteral("OrganisersWindow"));
    setWindowTitle(title());
    setAcceptDrops(true);

    menuBar()->setObjectName(QStringLiteral("MenuBar"));
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction *open = file->addAction(QStringLiteral("&Открыть папку..."), this, &OrganisersWindow::chooseFolder);
    open->setObjectName(QStringLiteral("OpenFolderAction"));
    open->setShortcut(QKeySequence::Open);
    QAction *reread = file->addAction(QStringLiteral("&Перечитать папку"), this, [this] { reload(true); });
    reread->setObjectName(QStringLiteral("ReloadAction"));
    reread->setShortcut(QKeySequence::Refresh);
    // Kept as a member because it is disabled while an export runs.
    m_exportAction = file->addAction(QStringLiteral("&Выгрузить..."), this, &OrganisersWindow::chooseExport);
    m_exportAction->setObjectName(QStringLiteral("ExportAction"));
    m_exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("В&ыход"), this, &QWidget::close);
    quit->setObjectName(QStringLiteral("QuitAction"));
    quit->setShortcut(QKeySequence::Quit);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->setChildrenCollapsible(false);

    auto *left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("TablePane"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);

    auto *searchRow = new QHBoxLayout;
    auto *searchLabel = new QLabel(QStringLiteral("По&иск:"), left);
    searchLabel->setObjectName(QStringLiteral("SearchLabel"));
    m_search = new QLineEdit(left);
    m_search->setObjectName(QStringLiteral("SearchEdit"));
    m_search->setAccessibleName(QStringLiteral("Поиск"));
    m_search->setPlaceholderText(QStringLiteral("имя, город, e-mail, файл..."));
    m_search->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_search);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    leftLayout->addLayout(searchRow);

    auto *filters = new QWidget(left);
    filters->setObjectName(QStringLiteral("QuickFilters"));
    filters->setAccessibleName(QStringLiteral("Быстрые фильтры"));
    auto *filterRow = new QHBoxLayout(filters);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(2);
    // A button group is exclusive by default, so one filter is on at a time.
    m_quick = new QButtonGroup(this);
    // Indexed by the value of ApplicationFilter::Quick, so the names must follow the order of that
    // enumeration, starting from zero; a new filter needs a name here.
    static const char *const names[] = {"FilterAll", "FilterComing", "FilterDormitory", "FilterMeeting",
        "FilterSpeakers", "FilterRemarks", "FilterCopies"};
    for (int q = ApplicationFilter::All; q <= ApplicationFilter::Copies; ++q) {
        auto *button = new QToolButton(filters);
        button->setObjectName(QString::fromLatin1(names[q]));
        const QString caption = ApplicationFilter::caption(ApplicationFilter::Quick(q));
        button->setText(caption);
        button->setAccessibleName(QStringLiteral("Фильтр: ") + caption);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setChecked(q == ApplicationFilter::All);
        // The filter's value is the button's id, which idClicked hands back below.
        m_quick->addButton(button, q);
        filterRow->addWidget(button);
    }
    filterRow->addStretch(1);
    leftLayout->addWidget(filters);

    m_view = new QTableView(left);
    m_view->setObjectName(QStringLiteral("ApplicationsTable"));
    m_view->setAccessibleName(QStringLiteral("Заявки"));
    // Set before the columns are sized and the selection model is connected, since both depend on
    // the model.
    m_view->setModel(m_filter);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSortingEnabled(true);
    m_view->setWordWrap(false);
    // Tab leaves the table for the next widget instead of walking through its cells.
    m_view->setTabKeyNavigation(false);
    m_view->verticalHeader()->hide();
    // Rows of one height: the view then never measures them, however many there are.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height follows the font: a font 17 pixels high gives rows of 23.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setDefaultSectionSize(110);
    m_view->horizontalHeader()->resizeSection(ApplicationTable::Name, 200);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Sets the first order, by name; a click on a header changes it.
    m_view->sortByColumn(ApplicationTable::Name, Qt::AscendingOrder);
    leftLayout->addWidget(m_view, 1);

    m_counts = new QLabel(left);
    m_counts->setObjectName(QStringLiteral("CountsLabel"));
    m_counts->setWordWrap(true);
    // Keeps the label from taking text that looks like markup for rich text.
    m_counts->setTextFormat(Qt::PlainText);
    // Lets the keyboard reach the counts, whose text updateCounts() also gives as the accessible
    // name.
    m_counts->setFocusPolicy(Qt::TabFocus);
    leftLayout->addWidget(m_counts);

    m_reportBox = new QGroupBox(QStringLiteral("Отчёт о выгрузке"), left);
    m_reportBox->setObjectName(QStringLiteral("ReportBox"));
    auto *reportLayout = new QVBoxLayout(m_reportBox);
    m_report = new QPlainTextEdit(m_reportBox);
    m_report->setObjectName(QStringLiteral("ExportReport"));
    m_report->setAccessibleName(QStringLiteral("Отчёт о выгрузке"));
    m_report->setReadOnly(true);
    m_report->setMaximumHeight(140);
    reportLayout->addWidget(m_report);
    // Hidden until the first export ends; exportDone() shows it.
    m_reportBox->hide();
    leftLayout->addWidget(m_reportBox);

    m_record = new RecordView(splitter);
    // Adding both in turn fixes their order, the table first and the record second, which the
    // stretch factors below count on.
    splitter->addWidget(left);
    splitter->addWidget(m_record);
    // Extra width goes to the table; the record keeps its own.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    setCentralWidget(central);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ExportProgress"));
    m_progress->setAccessibleName(QStringLiteral("Ход выгрузки"));
    m_progress->setMaximumWidth(240);
    m_progress->hide();
    m_cancel = new QPushButton(QStringLiteral("Отменить"), this);
    m_cancel->setObjectName(QStringLiteral("CancelExportButton"));
    m_cancel->setAccessibleName(QStringLiteral("Отменить выгрузку"));
    m_cancel->hide();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_progress);
    statusBar()->addPermanentWidget(m_cancel);

    // The counts are taken after the filter has the new text, as they describe what it lets
    // through.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter->setSearch(text);
        updateCounts();
    });
    connect(m_quick, &QButtonGroup::idClicked, this, [this](int id) {
        m_filter->setQuick(ApplicationFilter::Quick(id));
        updateCounts();
    });
    // This selection model came with setModel(). Another model set on the view would bring a new
    // one, and this connection would have to be made again.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &OrganisersWindow::showSelected);
    // The counts follow the filter's rows, so batches that add visible rows refresh them with no
    // call of their own.
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, &OrganisersWindow::updateCounts);
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, &OrganisersWindow::updateCounts);
    connect(m_filter, &QAbstractItemModel::modelReset, this, &OrganisersWindow::updateCounts);

    // The loader passes a batch made for this signal, so its rows can be moved into the table.
    connect(
        m_loader, &FolderLoader::rowsRead, this, [this](ApplicationRows &rows) { m_table->append(std::move(rows)); });
    connect(m_loader, &FolderLoader::progress, this, [this](qsizetype done, qsizetype total) {
        m_status->setText(QStringLiteral("Читается папка: %1 из %2 файлов").arg(done).arg(total));
    });
    connect(m_loader, &FolderLoader::finished, this, [this](ApplicationRows &rows) {
        // Counted before the rows are moved away on the next line.
        const qsizetype files = qsizetype(rows.size());
        m_table->replace(std::move(rows));
        updateCounts();
        // The current row may be the same while its file has changed, so the record is shown again
        // without waiting for a change of selection.
        showSelected();
        m_status->setText(QStringLiteral("Папка %1: файлов %2").arg(QDir::toNativeSeparators(m_folder)).arg(files));
        // Comes after replace(), because watch() takes the folders from the table's rows.
        watch();
        Q_EMIT folderRead();
    });

    // Each start() begins the wait again: changes at 0, 200 and 350 ms lead to one read at 650 ms.
    m_changed->setSingleShot(true);
    m_changed->setInterval(SettleMs);
    connect(m_changed, &QTimer::timeout, this, [this] {
        // A change during a read is read once the read is done.
        if (m_loader->busy())
            m_changed->start();
        else
            reload(false);
    });

    // Cancelling only raises a flag. The bar and the button stay until the run ends and
    // exportDone() hides them.
    connect(m_cancel, &QPushButton::clicked, m_export, &ExportRun::cancel);
    connect(m_export, &ExportRun::progress, this, [this](qsizetype done, qsizetype total) {
        // The first report with a total turns the busy bar of startExport() into a measured one.
        m_progress->setMaximum(int(total));
        m_progress->setValue(int(done));
    });
    connect(m_export, &ExportRun::finished, this, &OrganisersWindow::exportDone);

    // At 1366 x 768 the window fills the screen less its panel; the pages keep their designed size.
    resize(1340, 700);
    updateCounts();
    // The window opens in the table, not in the record's pages.
    m_view->setFocus();
}

// The loader and the export are children of the window; their destructors stop their threads and
// wait, so destroying the window can take a moment.
OrganisersWindow::~OrganisersWindow() = default;

void OrganisersWindow::chooseFolder()
{
    QFileDialog dialog(this, QStringLiteral("Открыть папку заявок"), m_folder);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A cancelled dialog leaves the open folder as it is.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFolder(dialog.selectedFiles().constFirst());
}

void OrganisersWindow::openFolder(const QString &folder)
{
    // An absolute path without dots or a closing slash: /data/old/../apps/ becomes /data/apps.
    // Whether the folder exists is not asked here; the drop and the last folder are checked by
    // their callers.
    m_folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    m_settings->setValue(LastFolderKey, m_folder);
    // Writes the setting out now, not at some later time.
    m_settings->sync();
    setWindowTitle(QStringLiteral("%1 - %2").arg(QDir::toNativeSeparators(m_folder), title()));
    m_record->clear();
    // Emptied before reload(), which would otherwise offer the old rows for reuse; so every file
    // is read anew. The load then stops a read of the former folder, whose queued batches are
    // dropped.
    m_table->clear();
    reload(true);
}

void OrganisersWindow::openLastFolder()
{
    const QString last = m_settings->value(LastFolderKey).toString();
    // A folder that has gone since is passed over, and its setting is left in place.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        openFolder(last);
}

// With inBatches the rows appear as they are read. Without it, as after a change in the folder,
// the old rows stay in view until the finished read replaces them.
void OrganisersWindow::reload(bool inBatches)
{
    if (m_folder.isEmpty())
        return;
    std::vector<FolderReading::File> known;
    // The worker gets copies of the files, so it never reads the table, which belongs to the
    // window's thread.
    known.reserve(size_t(m_table->rowCount()));
    for (int i = 0; i < m_table->rowCount(); ++i)
        known.push_back(m_table->at(i).file);
    m_status->setText(QStringLiteral("Читается папка..."));
    m_loader->load(m_folder, ExportOptions().year, std::move(known), inBatches);
}

bool OrganisersWindow::reading() const
{
    return m_loader->busy();
}

void OrganisersWindow::watch()
{
    // Made anew after every read, since folders may have come or gone. Deleting the old watcher
    // also ends its connection, and on the first call the pointer is null, which delete allows.
    delete m_watcher;
    m_watcher = new QFileSystemWatcher(this);
    // The folders that hold the files, each once: the files' paths are absolute, under the folder.
    QSet<QByteArray> folders {QFile::encodeName(m_folder)};
    for (int i = 0; i < m_table->rowCount(); ++i) {
        const QByteArray &path = m_table->at(i).file.path;
        // The path up to its last slash: /data/apps/a and /data/apps/b both give /data/apps, kept
        // once by the set, while /data/apps/sub/c adds /data/apps/sub.
        folders.insert(path.left(path.lastIndexOf('/')));
    }
    QStringList watched;
    for (const QByteArray &folder : std::as_const(folders))
        watched.append(QFile::decodeName(folder));
    m_watcher->addPaths(watched);
    // QTimer::start has several forms; this picks the one without arguments, and the signal's path
    // is dropped. A start while the timer runs begins the wait again.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_changed, qOverload<>(&QTimer::start));
}

void OrganisersWindow::showSelected()
{
    const QModelIndex current = m_view->currentIndex();
    // No row is current, for instance when the table is empty, so the record pane is emptied.
    if (!current.isValid()) {
        m_record->clear();
        return;
    }
    // The view's index belongs to the sorted and filtered model, so its first row may be the
    // table's eighth; RecordView is given the table's row.
    m_record->show(*m_table, m_filter->mapToSource(current).row());
}

void OrganisersWindow::updateCounts()
{
    QString line = m_filter->countsLine();
    // The prefix appears only when rows are hidden: 12 of 40 rows put "Показано строк: 12 из 40. "
    // before the filter's own line.
    if (m_filter->rowCount() != m_table->rowCount())
        line = QStringLiteral("Показано строк: %1 из %2. ").arg(m_filter->rowCount()).arg(m_table->rowCount()) + line;
    m_counts->setText(line);
    // Set along with the text, so that a screen reader gets the same counts.
    m_counts->setAccessibleName(line);
}

void OrganisersWindow::chooseExport()
{
    // Without a folder the dialog would have nothing to export or to name its outputs after.
    if (m_folder.isEmpty() || exporting())
        return;
    ExportDialog dialog(m_folder, this);
    // The options are read after the dialog closes but before it goes out of scope, while its
    // widgets still exist.
    if (dialog.exec() == QDialog::Accepted)
        startExport(dialog.options());
}

void OrganisersWindow::startExport(const ExportOptions &options)
{
    // Checked here too, because this method is public and can be called without the dialog.
    if (exporting())
        return;
    m_exportAction->setEnabled(false);
    // An equal minimum and maximum make the bar show activity without a share, until the first
    // progress comes.
    m_progress->setRange(0, 0);
    m_progress->show();
    m_cancel->show();
    m_status->setText(QStringLiteral("Идёт выгрузка..."));
    // Last, after the widgets are ready. The result comes as a queued call, so exportDone() cannot
    // run before this method returns.
    m_export->start(options);
}

bool OrganisersWindow::exporting() const
{
    return m_export->busy();
}

// Called once for a run, whether it succeeded, failed or was cancelled, and undoes what
// startExport() did to the action, the bar and the button.
void OrganisersWindow::exportDone(int code, const QString &report)
{
    m_progress->hide();
    m_cancel->hide();
    m_exportAction->setEnabled(true);
    QString text;
    switch (code) {
    case ExitCode::Success:
        text = QStringLiteral("Выгрузка завершена.");
        break;
    case ExitCode::Unreadable:
        text = QStringLiteral("Выгрузка завершена; не все файлы прочитаны.");
        break;
    case ExitCode::Cancelled:
        text = QStringLiteral("Выгрузка отменена.");
        break;
    // Takes in the remaining codes, among them OutputFailed, which ExportRun also gives when it
    // cannot open its report in memory.
    default:
        text = QStringLiteral("Выгрузка не удалась: не все файлы записаны.");
        break;
    }
    m_status->setText(text);
    // The outcome heads the report, so the box has text even when the run printed none.
    m_report->setPlainText(report.isEmpty() ? text : text + u'\n' + report);
    m_reportBox->show();
    Q_EMIT exportFinished(code);
}

void OrganisersWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag without a local folder is not accepted.
    if (!droppedFolder(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void OrganisersWindow::dropEvent(QDropEvent *event)
{
    // The folder is found again from the drop's own data; nothing is kept from the moment the drag
    // entered.
    const QString folder = droppedFolder(event->mimeData());
    if (folder.isEmpty())
        return;
    event->acceptProposedAction();
    openFolder(folder);
}
