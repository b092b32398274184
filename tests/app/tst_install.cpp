/*
 * Tests what an install puts on the disk, not the build tree. initTestCase runs CMake's install
 * step into the usr folder of a temporary directory, and later slots read the files back from
 * there or hand them to the desktop's own validators. File names are built from the application id
 * that Application::setUp leaves in desktopFileName, so the program and its installed data have to
 * agree on that id. External tools go through run(), whose exit code is 0 only for a program that
 * ended normally and reported success. The package test does not use the installed tree: it packs
 * the build directory into a directory of its own.
 */
#include "app/Application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Installs the build into a temporary root, as a package would lay it out under /usr, and checks
// what the desktop gets: program, desktop entry, icons, MIME type and AppStream metadata.
class TestInstall : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        // Stays -1 unless the process ends normally, so a comparison with 0 covers a tool that
        // fails and one that never finishes.
        int exitCode = -1;
        QString output;
    };

    static Run run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        // Error output is merged into the normal output, so the text printed for a failed check
        // contains the tool's own complaint.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        Run result;
        // waitForFinished also returns false for a program that could not be started. A missing
        // tool, a run beyond 120 seconds and a crash therefore all leave here with -1 and no
        // output.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.output = QString::fromUtf8(process.readAll());
        return result;
    }

    QString usr(const QString &path) const { return m_root.filePath(QStringLiteral("usr/") + path); }

    // The [Desktop Entry] group of a desktop file as key/value pairs.
    static QHash<QString, QString> desktopEntry(const QString &path)
    {
        QFile file(path);
        // An unreadable file gives an empty hash. A test that then asks for Name gets an empty
        // string, and its comparison fails.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QHash<QString, QString> entry;
        bool inGroup = false;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // A line that starts with "[" switches the group on or off, so a Name in "[Desktop Action
        // x]" cannot overwrite the entry's own. Other lines are cut at their first "=": "Exec=a=b"
        // gives the key Exec and the value "a=b". A line without "=", or with nothing before it,
        // is skipped.
        for (const QString &line : lines) {
            if (line.startsWith(u'['))
                inGroup = line == u"[Desktop Entry]";
            else if (const qsizetype eq = line.indexOf(u'='); inGroup && eq > 0)
                entry.insert(line.left(eq), line.mid(eq + 1));
        }
        return entry;
    }

    // Holds the installed tree for all slots and is deleted, contents included, with the test
    // object.
    QTemporaryDir m_root;
    // Filled in initTestCase, which Qt Test runs before the _data functions that build their paths
    // from it.
    QString m_appId;

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before desktopFileName is read, as the id is set there.
        Application::setUp(*qApp);
        m_appId = QGuiApplication::desktopFileName();
        QVERIFY(m_root.isValid());
        // --prefix replaces the prefix chosen when the build was configured, so relative install
        // paths land under the temporary root. usr() adds the same folder name, and the two must
        // stay alike.
        const Run install = run(QStringLiteral(ZAYAVKA_CMAKE_COMMAND),
            {QStringLiteral("--install"), QStringLiteral(ZAYAVKA_BUILD_DIR), QStringLiteral("--prefix"),
                m_root.filePath(QStringLiteral("usr"))});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    // The organisers' data files carry the same id with ".organisers" after it: for an id "a.b"
    // the entry is a.b.organisers.desktop. Their program has a name of its own and does not follow
    // the id.
    void filesInPlace_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << QStringLiteral("bin/zayavka");
        QTest::newRow("desktop entry") << QStringLiteral("share/applications/%1.desktop").arg(m_appId);
        QTest::newRow("icon 32") << QStringLiteral("share/icons/hicolor/32x32/apps/%1.png").arg(m_appId);
        QTest::newRow("icon scalable") << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(m_appId);
        QTest::newRow("organisers' program") << QStringLiteral("bin/zayavka-organisers");
        QTest::newRow("organisers' desktop entry")
            << QStringLiteral("share/applications/%1.organisers.desktop").arg(m_appId);
        QTest::newRow("organisers' icon 32")
            << QStringLiteral("share/icons/hicolor/32x32/apps/%1.organisers.png").arg(m_appId);
        QTest::newRow("organisers' icon scalable")
            << QStringLiteral("share/icons/hicolor/scalable/apps/%1.organisers.svg").arg(m_appId);
        QTest::newRow("mime type") << QStringLiteral("share/mime/packages/%1.xml").arg(m_appId);
        QTest::newRow("metainfo") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(m_appId);
    }

    void filesInPlace()
    {
        QFETCH(QString, path);
        const QFileInfo file(usr(path));
        // isFile is false both for a missing path and for a directory, and the size check below
        // refuses an empty file.
        QVERIFY2(file.isFile(), qPrintable(file.filePath()));
        QVERIFY(file.size() > 0);
        if (path.startsWith(u"bin/"))
            QVERIFY(file.isExecutable());
    }

    void icons()
    {
        // An image that is missing or cannot be decoded loads as a null QImage of size 0 by 0, so
        // the size comparison covers those cases too.
        const QImage png(usr(QStringLiteral("share/icons/hicolor/32x32/apps/%1.png").arg(m_appId)));
        QCOMPARE(png.size(), QSize(32, 32));
        QFile svg(usr(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(m_appId)));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        // Looks for the opening of the root element anywhere in the file, since an XML declaration
        // or a comment may stand before it.
        QVERIFY(svg.readAll().contains("<svg"));
    }

    // The entry names the program's title, starts the installed program, shows the installed icon
    // and names the window class the program's windows carry. It offers itself for no files: the
    // program reads no command line, so it could not open one.
    void desktopEntryContents()
    {
        const QHash<QString, QString> entry
            = desktopEntry(usr(QStringLiteral("share/applications/%1.desktop").arg(m_appId)));
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Заявка участника"));
        // The last semicolon belongs to the value: lists in a desktop entry end with one.
        QCOMPARE(entry.value(QStringLiteral("Categories")), QStringLiteral("Office;Education;"));
        QVERIFY(!entry.contains(QStringLiteral("MimeType")));
        // A "%" in Exec starts a field code such as %f or %U, by which the desktop hands files to
        // the program.
        QVERIFY(!entry.value(QStringLiteral("Exec")).contains(u'%'));
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QStringLiteral("zayavka"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), m_appId);
        // Exec is taken as a bare program name below bin. A path or an argument in it would make a
        // file name that does not exist, and the check would fail.
        const QString exec = entry.value(QStringLiteral("Exec"));
        QVERIFY2(QFileInfo(usr(QStringLiteral("bin/") + exec)).isExecutable(), qPrintable(exec));
    }

    // The organisers' window has an entry of its own, with its title, program, icon and class.
    void organisersEntryContents()
    {
        const QHash<QString, QString> entry
            = desktopEntry(usr(QStringLiteral("share/applications/%1.organisers.desktop").arg(m_appId)));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Заявки конференции"));
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QStringLiteral("zayavka-organisers"));
        // The icon is named without size or extension, which the icon theme's lookup supplies. The
        // PNG checked below is what that name gives at 32 by 32.
        QCOMPARE(entry.value(QStringLiteral("Icon")), m_appId + QStringLiteral(".organisers"));
        QVERIFY(QFileInfo(usr(QStringLiteral("bin/") + entry.value(QStringLiteral("Exec")))).isExecutable());
        const QImage png(usr(QStringLiteral("share/icons/hicolor/32x32/apps/%1.organisers.png").arg(m_appId)));
        QCOMPARE(png.size(), QSize(32, 32));
    }

    void mimeTypeContents()
    {
        QFile file(usr(QStringLiteral("share/mime/packages/%1.xml").arg(m_appId)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString type, comment, glob;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Only a comment without xml:lang counts, as that is the text for languages without a
            // translation. Each variable keeps the last match, so the checks below suit a file
            // that declares one type with one pattern.
            if (xml.name() == u"mime-type")
                type = xml.attributes().value(QStringLiteral("type")).toString();
            else if (xml.name() == u"comment" && xml.attributes().value(QStringLiteral("xml:lang")).isEmpty())
                comment = xml.readElementText();
            else if (xml.name() == u"glob")
                glob = xml.attributes().value(QStringLiteral("pattern")).toString();
        }
        // The loop also ends at a parse error, because atEnd is then true. hasError tells a broken
        // file from one read to its end.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(type, QStringLiteral("application/x-zay"));
        QCOMPARE(glob, QStringLiteral("*.zay"));
        QCOMPARE(comment, QStringLiteral("Заявка участника"));
    }

    // A program that looks only at the installed data finds the type by a record's name.
    void mimeTypeRecognised()
    {
        // Both variables are set before the database is asked, since it finds its directories
        // through them. The data home points to a folder this test never creates, which keeps the
        // user's own types out. The values stay set for later slots and for the processes they
        // start.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(usr(QStringLiteral("share"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("home"))));
        // MatchExtension goes by the name alone, so the file need not exist.
        const QMimeType type
            = QMimeDatabase().mimeTypeForFile(QStringLiteral("Иванов.zay"), QMimeDatabase::MatchExtension);
        QCOMPARE(type.name(), QStringLiteral("application/x-zay"));
        QCOMPARE(type.comment(), QStringLiteral("Заявка участника"));
        // Without an icon in the type's definition the name would be derived from the type, as
        // application-x-zay. The id here shows that the installed definition names its own icon.
        QCOMPARE(type.iconName(), m_appId);
    }

    void validators_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop entry") << QStringLiteral(
            "desktop-file-validate") << QStringList {usr(QStringLiteral("share/applications/%1.desktop").arg(m_appId))};
        QTest::newRow("organisers' desktop entry")
            << QStringLiteral("desktop-file-validate")
            << QStringList {usr(QStringLiteral("share/applications/%1.organisers.desktop").arg(m_appId))};
        // --no-net keeps the validator from fetching the addresses in the metadata, so the result
        // does not depend on a connection.
        QTest::newRow("metainfo") << QStringLiteral("appstreamcli")
                                  << QStringList {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                         usr(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(m_appId))};
        // The tree check also finds the desktop entry and icon that the metainfo points to.
        QTest::newRow("installed tree") << QStringLiteral(
            "appstreamcli") << QStringList {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), m_root.path()};
    }

    void validators()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        // A tool that is not found on PATH skips its own row, and the other rows still run.
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        const Run check = run(program, arguments);
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    }

    // The Debian package: its name, version and library dependencies, and the installed files
    // without any cache of the system's, which belong to other packages.
    void debianPackage()
    {
        const QString dpkg = QStandardPaths::findExecutable(QStringLiteral("dpkg"));
        // Both are looked for because dpkg can be present without dpkg-dev, the package that
        // brings dpkg-shlibdeps.
        if (dpkg.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty())
            QSKIP("dpkg-dev is not installed");
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const Run pack = run(QStringLiteral(ZAYAVKA_CPACK_COMMAND),
            {QStringLiteral("--config"), QStringLiteral(ZAYAVKA_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                out.path()});
        QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));

        const QString arch = run(dpkg, {QStringLiteral("--print-architecture")}).output.trimmed();
        const QString deb = out.filePath(QStringLiteral("zayavka_1.0.0.0_%1.deb").arg(arch));
        // On failure, the message lists what the directory holds instead, which shows a package
        // built under another name.
        QVERIFY2(QFileInfo::exists(deb), qPrintable(QDir(out.path()).entryList().join(u' ')));

        const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
        // Starts dpkg-deb anew for each field. A run that does not finish gives an empty string,
        // which the checks below refuse.
        auto field = [&](const char *name) {
            return run(dpkgDeb, {QStringLiteral("--field"), deb, QString::fromLatin1(name)}).output.trimmed();
        };
        QCOMPARE(field("Package"), QStringLiteral("zayavka"));
        QCOMPARE(field("Version"), QStringLiteral("1.0.0.0"));
        QCOMPARE(field("Architecture"), arch);
        QVERIFY(!field("Maintainer").isEmpty());
        QVERIFY(!field("Section").isEmpty());
        const QString depends = field("Depends");
        QVERIFY2(depends.contains(u"libqt6widgets6"), qPrintable(depends));
        QVERIFY2(depends.contains(u"libc6"), qPrintable(depends));
        QVERIFY2(field("Description").contains(u"заявки участника"), qPrintable(field("Description")));

        const QString contents = run(dpkgDeb, {QStringLiteral("--contents"), deb}).output;
        // The paths start with "./" because that is how dpkg-deb lists the members of a package.
        for (const QString &path : {QStringLiteral("./usr/bin/zayavka"), QStringLiteral("./usr/bin/zayavka-organisers"),
                 QStringLiteral("./usr/share/applications/%1.desktop").arg(m_appId),
                 QStringLiteral("./usr/share/applications/%1.organisers.desktop").arg(m_appId),
                 QStringLiteral("./usr/share/mime/packages/%1.xml").arg(m_appId),
                 QStringLiteral("./usr/share/metainfo/%1.metainfo.xml").arg(m_appId)})
            QVERIFY2(contents.contains(path), qPrintable(path));
        // "mime.cache" is not part of the text "mimeinfo.cache", so each cache needs its own
        // check.
        QVERIFY2(!contents.contains(u"mime.cache"), qPrintable(contents));
        QVERIFY2(!contents.contains(u"mimeinfo.cache"), qPrintable(contents));
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
