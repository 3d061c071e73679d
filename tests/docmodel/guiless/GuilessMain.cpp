// The main of the open document's tests: a QCoreApplication, no widgets and
// no platform plugin, so nothing these tests reach can lean on a window.
// The rest is every test program's: the C locale, a private home, a
// terminator that throws.

#include "core/GlobalX.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    TestSupport::MakePrivateHome();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalorvane-tests"));
    GlobalX::SetAppFolder(TestSupport::TempFolder() + QStringLiteral("/program"));
    QDir().mkpath(GlobalX::GetDataFolder());
    ::testing::AddGlobalTestEnvironment(new TestSupport::Environment);
    return RUN_ALL_TESTS();
}
