#pragma once
// A main window over a private copy of the sample database, opened as the
// program opens it at start-up: the fixture of the tests that drive the
// main window's commands on real documents ("Apple pie", "Fruit salad").

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/Server.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/OpenSaveAsDialog.h"
#include "shell/Startup.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class MainWinSampleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(shipped + QStringLiteral("/nutrients.mdb"));
        OpenSaveAsDialog::Register();
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/opening");
        QDir().mkpath(folder);
        // The sample's folder as it ships: no label database, change log or
        // copy an earlier test of the program left beside the sample.
        for (const QString& left : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            QFile::setPermissions(folder + QLatin1Char('/') + left, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(folder + QLatin1Char('/') + left);
        }
        sample = folder + QStringLiteral("/Sample.kvb");
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Databases/Sample.kvb"), sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        window = std::make_unique<MainWin>();
        window->Init(sample);
        ASSERT_FALSE(window->DB()->iserror());
        applePie = window->DB()->docid(QStringLiteral("Apple pie"));
        fruitSalad = window->DB()->docid(QStringLiteral("Fruit salad"));
        ASSERT_GT(applePie, 0);
        ASSERT_GT(fruitSalad, 0);
    }
    void TearDown() override
    {
        window.reset();
        SwitchFlags::Set(SwitchSet());
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // The window made again, as the program makes it once its start-up has
    // installed the food list, the measure picker and the panes.
    void RemakeWithRuntime()
    {
        window.reset();
        MainModule::StartRuntime();
        window = std::make_unique<MainWin>();
        window->Init(sample);
        ASSERT_FALSE(window->DB()->iserror());
    }

    // The reference values in the program's data folder, where they ship
    // beside it; before SetUp, for the windows that read them at start.
    static void ShipReferenceValues()
    {
        const QString references = GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX");
        QFile::remove(references);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX"), references));
    }

    // A private copy of a file beside the sample, readable and writable by
    // its owner only.
    QString CopyBesideSample(const QString& from, const QString& name)
    {
        const QString path = TestSupport::TempFolder() + QStringLiteral("/opening/") + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(from, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    KalorvaneCC1& Doc() { return *window->DocWindow(); }
    // The item of File > New that starts a document of the template; null
    // when none shows.
    QAction* NewDocumentItem(const QString& templateName)
    {
        for (QAction* item : window->Menu(QStringLiteral("NewCmd"))->actions())
            if (item->objectName().startsWith(QLatin1String("NewDoc")) && item->isVisible() &&
                item->text() == templateName)
                return item;
        return nullptr;
    }
    // The templates File > New offers, in menu order.
    QStringList NewDocumentItems() const
    {
        QStringList names;
        for (QAction* item : window->Menu(QStringLiteral("NewCmd"))->actions())
            if (item->objectName().startsWith(QLatin1String("NewDoc")) && item->isVisible())
                names << item->text();
        return names;
    }
    // The open document's name typed into at its end, as a user types.
    void TypeAtEndOfName(const QString& text)
    {
        QLineEdit* name = Doc().ui().NameBox;
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, text);
        ASSERT_TRUE(Doc().Dirty());
    }
    void Open(int32_t id)
    {
        bool success = false;
        window->OpenDocument(id, success);
        ASSERT_TRUE(success);
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    // Where the program's shipped data lies: the build folder, unless a
    // test sets another before this fixture's SetUp.
    QString shipped = QStringLiteral(KV_BINARY_DIR);
    QString sample;
    std::unique_ptr<MainWin> window;
    int32_t applePie = -1;
    int32_t fruitSalad = -1;
};
