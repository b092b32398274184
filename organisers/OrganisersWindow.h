#pragma once

#include <QMainWindow>

#include <memory>

class ApplicationFilter;
class ApplicationTable;
class ExportRun;
class FolderLoader;
class QAction;
class QButtonGroup;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSettings;
class QTableView;
class QTimer;
class RecordView;
struct ExportOptions;

// The organisers' window, "Заявки конференции": a folder of applications as a table of people,
// with quick filters, a search and counts; the selected application on the questionnaire's own
// pages, read only; the exports of the command-line tool run from the window. The folder is read
// and the outputs written off the window's thread; the table follows the folder while it is open.
class OrganisersWindow : public QMainWindow
{
    Q_OBJECT

public:
    static QString title();

    // `settings` keeps the last folder opened, and the window opens it again at start.
    explicit OrganisersWindow(QSettings *settings, QWidget *parent = nullptr);
    ~OrganisersWindow() override;

    // Opens the folder: reads it anew and remembers it.
    void openFolder(const QString &folder);
    // Opens the folder kept from the last run, when there is one.
    void openLastFolder();
    QString folder() const { return m_folder; }
    // Whether the folder is being read.
    bool reading() const;
    // Runs an export of the folder, as the export dialog does.
    void startExport(const ExportOptions &options);
    bool exporting() const;

    ApplicationTable *table() const { return m_table; }
    ApplicationFilter *filter() const { return m_filter; }
    QTableView *view() const { return m_view; }
    RecordView *record() const { return m_record; }

Q_SIGNALS:
    // The folder was read whole, its copies found.
    void folderRead();
    void exportFinished(int code);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void chooseFolder();
    void chooseExport();
    void reload(bool inBatches);
    void watch();
    void showSelected();
    void updateCounts();
    void exportDone(int code, const QString &report);

    QSettings *m_settings;
    QString m_folder;
    ApplicationTable *m_table;
    ApplicationFilter *m_filter;
    FolderLoader *m_loader;
    ExportRun *m_export;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_changed;
    QTableView *m_view;
    QLineEdit *m_search;
    QButtonGroup *m_quick;
    QLabel *m_counts;
    RecordView *m_record;
    QLabel *m_status;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QGroupBox *m_reportBox;
    QPlainTextEdit *m_report;
    QAction *m_exportAction;
};
