// The program installed under a prefix, as `cmake --install` and the Debian
// package lay it out: the installed executable finds its shipped data in
// share/kalorvane without the build folder, the main window opens the
// installed sample's "Apple pie" with its analysis, the desktop's files
// validate, and the package holds the install.

#include "MainWinSampleFixture.h"

#include "controls/KVTabStrip.h"
#include "core/GlobalX.h"
#include "panes/Summaries2.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QTabBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one child process left behind. exitCode stays -1 unless the program ended normally, so one
// that failed to start, overran its time or crashed can never pass a comparison with 0.
struct InstallRun {
    int exitCode = -1;
    QString output;
};

// Failures come back in the result, not as assertions, so each caller decides what is fatal and
// prints output beside its check. The default limit is 240000 ms, four minutes; a slower tool
// passes its own.
InstallRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               int timeoutMs = 240000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Standard error is folded into the same text, so a failed check prints the tool's complaints
    // too, and a check for empty output covers both streams.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    InstallRun run;
    // A program that is not installed ends here: exitCode is still -1 and output names the program
    // and the reason.
    if (!process.waitForStarted()) {
        run.output = program + QStringLiteral(": ") + process.errorString();
        return run;
    }
    if (!process.waitForFinished(timeoutMs)) {
        // The second wait lets the killed child go before the QProcess is destroyed, which must
        // not happen while it still runs.
        process.kill();
        process.waitForFinished();
        run.output = program + QStringLiteral(" did not end");
        return run;
    }
    run.output = QString::fromUtf8(process.readAll());
    // exitCode() means nothing after a crash, so a crash is turned into -1 as well.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// One install for the whole program: the cases read it, none changes it.
class InstalledProgramTest : public MainWinSampleFixture {
protected:
    // GoogleTest runs this once, before any fixture object exists, which is why the results live
    // in statics. The outcome is only recorded here; SetUp turns a failed install into a failure
    // of each case.
    static void SetUpTestSuite()
    {
        // This has to come first, because Prefix() reads root.
        root = new QTemporaryDir();
        const InstallRun install = RunTool(QStringLiteral(KV_CMAKE_COMMAND),
                                       {QStringLiteral("--install"), QStringLiteral(KV_BINARY_DIR),
                                        QStringLiteral("--prefix"), Prefix()},
                                       QProcessEnvironment::systemEnvironment());
        installOutput = new QString(install.output);
        installed = install.exitCode == 0;
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes its folder from the disk, and with it the install,
        // the homes, the packages and the unpacked tree that the cases put under it.
        delete root;
        delete installOutput;
    }
    static QString Prefix() { return root->path() + QStringLiteral("/prefix"); }
    static QString Share() { return Prefix() + QStringLiteral("/share"); }

    // The base class's SetUp is left out on purpose: only the apple pie case needs a main window,
    // and it calls that SetUp itself. A fatal failure here keeps GoogleTest from running the
    // case's body.
    void SetUp() override
    {
        ASSERT_TRUE(installed) << installOutput->toStdString();
    }
    void TearDown() override
    {
        MainWinSampleFixture::TearDown();
        // The application folder is kept in GlobalX, beyond the life of the fixture. Without this
        // line the tests that follow in the same process would go on reading the installed data.
        GlobalX::SetAppFolder(programFolder);
    }

    // A home of the test's own, so that the installed program writes its
    // settings and logs there.
    QProcessEnvironment OwnHome() const
    {
        // The running case's name is part of the folder, so no case sees the settings another one
        // wrote.
        const QString home = root->path() + QStringLiteral("/home-") +
                             QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(home);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        // HOME alone would not do: XDG variables inherited from the session take precedence over
        // the folders derived from it.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        // The offscreen platform lets the program start on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    // The test program's own program folder, put back after each case.
    const QString programFolder = GlobalX::GetAppFolder();
    static QTemporaryDir* root;
    static QString* installOutput;
    static bool installed;
};

QTemporaryDir* InstalledProgramTest::root = nullptr;
QString* InstalledProgramTest::installOutput = nullptr;
bool InstalledProgramTest::installed = false;

TEST_F(InstalledProgramTest, TheInstalledProgramRunsOnItsSharedData)
{
    // These are expectations, not assertions, so one run names every missing file.
    for (const char* file : {"bin/kalorvane", "bin/reporterror", "share/kalorvane/nutrients.mdb",
                             "share/kalorvane/Data/IOM-DRI.KVX", "share/kalorvane/Data/USDA SR28.kvs",
                             "share/kalorvane/Templates/Standard.kvt",
                             "share/kalorvane/Templates/Labelling.kvt", "share/kalorvane/Databases/Sample.kvb",
                             "share/kalorvane/Databases/VollarnFDDMatchingTerms.MDB",
                             "share/kalorvane/Databases/PastrelFDDMatchingTerms.MDB",
                             "share/kalorvane/XMLPublisher/kalorvane-documents.xsd",
                             "share/kalorvane/Imaging/ProductImages.MDB", "share/kalorvane/kv3report.htm",
                             "share/applications/com.tarvosoftware.Kalorvane.desktop",
                             "share/metainfo/com.tarvosoftware.Kalorvane.metainfo.xml",
                             "share/mime/packages/com.tarvosoftware.Kalorvane.xml",
                             "share/icons/hicolor/scalable/apps/com.tarvosoftware.Kalorvane.svg",
                             "share/man/man1/kalorvane.1.gz", "share/man/man1/reporterror.1.gz"})
        EXPECT_TRUE(QFileInfo::exists(Prefix() + QLatin1Char('/') + QString::fromLatin1(file))) << file;
    // The imaging workstation's name shares the program's manual page.
    EXPECT_EQ(QFileInfo(Prefix() + QStringLiteral("/share/man/man1/RevudevUzudera.1.gz")).symLinkTarget(),
              Prefix() + QStringLiteral("/share/man/man1/kalorvane.1.gz"));

    // The installed executable alone, away from the build folder: its batch
    // mode needs the nutrient definitions and the reference values it ships.
    const QString database = root->path() + QStringLiteral("/Batch.kvb");
    // QFile::copy does not overwrite, so a file already there would make the next line fail.
    QFile::remove(database);
    ASSERT_TRUE(QFile::copy(Share() + QStringLiteral("/kalorvane/Databases/Sample.kvb"), database));
    // The copy takes on the permissions of the installed file, which need not let the owner write.
    // They are set outright, so the result does not hang on how the install was made.
    QFile(database).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const InstallRun run = RunTool(Prefix() + QStringLiteral("/bin/kalorvane"), {QStringLiteral("-updateschema"), database},
                               OwnHome());
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The output holds both streams and may carry other lines, so the text is searched for and not
    // compared whole.
    EXPECT_TRUE(run.output.contains(QStringLiteral("is up to date"))) << run.output.toStdString();
}

TEST_F(InstalledProgramTest, TheMainWindowOpensApplePieFromTheInstalledData)
{
    // The folder the installed executable takes its data from, worked out
    // by the program's own rule from where it lies.
    shipped = GlobalX::AppFolderFor(Prefix() + QStringLiteral("/bin"));
    // Fatal, because with another folder the rest of the case would say nothing about the
    // installed data.
    ASSERT_EQ(shipped, Share() + QStringLiteral("/kalorvane"));
    // The fixture's own SetUp skipped this call. It comes after shipped is set and before window
    // is first used.
    MainWinSampleFixture::SetUp();
    GlobalX::SetAppFolder(shipped);
    window->resize(1200, 760);
    window->show();
    Open(applePie);
    KalorvaneCC1& doc = Doc();
    doc.SetView(1);
    Summaries2& pane = *doc.ui().Summaries;
    // The pane refreshes later than the call that asks for it. Its tabs and cells are read only
    // once no refresh is pending, with five seconds as the limit.
    ASSERT_TRUE(QTest::qWaitFor([&pane] { return !pane.IsRefreshPending(); }, 5000));
    QTabBar* tabs = pane.BasisTabs()->Tabs();
    // The tab is found by its text, so its place in the strip may change, and it is clicked at its
    // centre as a user would.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("100g"))
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
    QApplication::processEvents();  // the refresh the click asked for
    ASSERT_TRUE(QTest::qWaitFor([&pane] { return !pane.IsRefreshPending(); }, 5000));
    QApplication::processEvents();
    QString energy;
    // The row is found by its text in column 8, not by number. If no row matches, energy stays
    // empty and the comparison below fails.
    for (int32_t row = 0; row < pane.Rows(); ++row)
        if (pane.CellText(row, 8) == QLatin1String("Energy"))
            energy = pane.DescribeCell(row).rightText.simplified();
    // The whole text is compared, unit and three decimals included, so a change in the sample's
    // values, the calculation or the number format shows up here.
    EXPECT_EQ(energy, QStringLiteral("882.388 kJ"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("Installed-ApplePie"));
}

TEST_F(InstalledProgramTest, TheDesktopFilesValidate)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const InstallRun entry = RunTool(QStringLiteral("desktop-file-validate"),
                                 {Share() + QStringLiteral("/applications/com.tarvosoftware.Kalorvane.desktop")},
                                 environment);
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    // The validator can print warnings and still end with 0, so silence is asked for as well.
    EXPECT_EQ(entry.output.trimmed(), QString()) << entry.output.toStdString();
    // With --no-net the tool fetches none of the addresses in the metadata, so the result does not
    // depend on a connection. Only its exit code counts, as it prints a report on success too.
    const InstallRun metadata = RunTool(QStringLiteral("appstreamcli"),
                                    {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                     Share() + QStringLiteral("/metainfo/com.tarvosoftware.Kalorvane.metainfo.xml")},
                                    environment);
    EXPECT_EQ(metadata.exitCode, 0) << metadata.output.toStdString();
}

TEST_F(InstalledProgramTest, TheDebianPackageHoldsTheInstallAndLintianFindsNoErrorOrWarning)
{
    const QString packages = root->path() + QStringLiteral("/packages");
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // CPack reads the configuration of the build folder, and -B sends the package below root,
    // where the suite's clean-up removes it.
    const InstallRun pack = RunTool(QStringLiteral(KV_CPACK_COMMAND),
                                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), packages,
                                 QStringLiteral("--config"), QStringLiteral(KV_BINARY_DIR "/CPackConfig.cmake")},
                                environment);
    ASSERT_EQ(pack.exitCode, 0) << pack.output.toStdString();
    QString deb;
    for (const QFileInfo& file : QDir(packages).entryInfoList({QStringLiteral("*.deb")}, QDir::Files))
        deb = file.absoluteFilePath();
    // Stops here when CPack ended well but left no package, before an empty path goes to dpkg-deb.
    ASSERT_FALSE(deb.isEmpty()) << pack.output.toStdString();

    // The listing has the form of tar's: paths start with "./" and a link reads "name -> target".
    // That is why the manual page's link is looked for with its relative target here, while
    // QFileInfo gave an absolute one for the install.
    const InstallRun contents = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}, environment);
    ASSERT_EQ(contents.exitCode, 0) << contents.output.toStdString();
    for (const char* file : {"./usr/bin/kalorvane", "./usr/share/kalorvane/Databases/Sample.kvb",
                             "./usr/share/kalorvane/nutrients.mdb",
                             "./usr/share/applications/com.tarvosoftware.Kalorvane.desktop",
                             "./usr/share/doc/kalorvane/copyright", "./usr/share/man/man1/kalorvane.1.gz",
                             "./usr/share/man/man1/reporterror.1.gz",
                             "./usr/share/man/man1/RevudevUzudera.1.gz -> kalorvane.1.gz"})
        EXPECT_TRUE(contents.output.contains(QString::fromLatin1(file))) << file;
    const InstallRun control = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")},
                                   environment);
    // A substring is enough, so a package name with a suffix after libqt6widgets6 passes too. If
    // dpkg-deb fails, the name is absent and this check fails with it.
    EXPECT_TRUE(control.output.contains(QStringLiteral("libqt6widgets6"))) << control.output.toStdString();

    // Unpacked into a root of its own, the packaged program runs as the
    // installed one does.
    const QString unpacked = root->path() + QStringLiteral("/unpacked");
    // The -x option only unpacks the files. It installs nothing on the machine and needs no root
    // rights.
    const InstallRun extract = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, unpacked}, environment);
    ASSERT_EQ(extract.exitCode, 0) << extract.output.toStdString();
    EXPECT_EQ(GlobalX::AppFolderFor(unpacked + QStringLiteral("/usr/bin")), unpacked + QStringLiteral("/usr/share/kalorvane"));

    // A display limit of 0 lists every occurrence of a tag. The limit is raised to 600000 ms, ten
    // minutes. In the pattern below, the multiline option lets ^ match at the start of each line,
    // not just of the whole text.
    const InstallRun lintian = RunTool(QStringLiteral("lintian"), {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb},
                                   environment, 600000);
    // Neither an error nor a warning.
    EXPECT_FALSE(lintian.output.contains(QRegularExpression(QStringLiteral("^[EW]: "),
                                                            QRegularExpression::MultilineOption)))
        << lintian.output.toStdString();
    // Lintian may end with a code other than 0 because of what it found, so only -1 is refused.
    // Without this check a lintian that never started would pass, since its output holds no line
    // beginning with E: or W:.
    EXPECT_NE(lintian.exitCode, -1) << lintian.output.toStdString();
}

}  // namespace
