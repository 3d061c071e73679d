// The main of every test program: Qt offscreen, the C locale, a home of its
// own for settings, data, caches and logs (CTest runs many test processes at
// once, so nothing may be shared between them), and a terminator that throws
// instead of ending the process, so a test can watch the fatal path.

#include "core/GlobalX.h"
#include "core/PasteGuard.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    TestSupport::MakePrivateHome();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalorvane-tests"));
    // The program's application object puts the guard in place as it starts.
    PasteGuard::Install();
    // The program folder is private too: tests place data sources, templates
    // and reference files there, and several processes of one test program
    // run at once. An installed program has its data folder beside it, and
    // the food database's open scans it for data sources.
    GlobalX::SetAppFolder(TestSupport::TempFolder() + QStringLiteral("/program"));
    QDir().mkpath(GlobalX::GetDataFolder());
    ::testing::AddGlobalTestEnvironment(new TestSupport::Environment);
    return RUN_ALL_TESTS();
}
