#pragma once
// A document window on the sample database's apple pie (or another of its
// documents), in a temporary copy of the database: the window initialised as
// the main window does it, on a form that also holds the database control
// "DB", with the shipped reference values in the program's data folder.
// Header-only; the program that includes it links the documents layer.

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace TestSupport {

class SampleDocumentWindow : public ::testing::Test {
protected:
    // Opens the apple pie in a copy of the sample database under the
    // named temporary folder; prepare, when given, changes the copy before
    // it is opened.
    void OpenApplePie(const QString& folderName, const std::function<void(const QString& path)>& prepare = {})
    {
        OpenApplePieIn(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), folderName, prepare);
    }
    // The same in a copy of another food database, which prepare gives an
    // apple pie when it has none.
    void OpenApplePieIn(const QString& source, const QString& folderName,
                        const std::function<void(const QString& path)>& prepare = {})
    {
        OpenDocumentIn(source, folderName, QStringLiteral("Apple pie"), prepare);
    }
    // Another document of the sample, in a copy of it; the program's data
    // folder holds the reference values the sample names, as installed.
    void OpenSampleDocument(const QString& folderName, const QString& name,
                            const std::function<void(const QString& path)>& prepare = {})
    {
        OpenDocumentIn(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), folderName, name, prepare);
    }
    void OpenDocumentIn(const QString& source, const QString& folderName, const QString& name,
                        const std::function<void(const QString& path)>& prepare = {})
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        folder = TestSupport::TempFolder() + QLatin1Char('/') + folderName;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QStringLiteral(".kvb");
        ASSERT_TRUE(QFile::copy(source, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(GlobalX::GetDataFolder());
        const QString references = GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX");
        if (!QFile::exists(references))
            QFile::copy(QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX"), references);
        if (prepare)
            prepare(path);
        if (::testing::Test::HasFatalFailure())
            return;
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        form = std::make_unique<QWidget>();
        form->resize(900, 900);
        dbcc = new DBCC(form.get());
        dbcc->setObjectName(QStringLiteral("DB"));
        dbcc->SetDBClass(db);
        window = new KalorvaneCC1(form.get());
        window->setObjectName(QStringLiteral("Doc"));
        window->SetDataSource(QStringLiteral("DB"));
        window->Init();
        window->Move(0, 0, 12000, 6000);
        window->OpenDoc(db->docid(name));
        ASSERT_EQ(window->DocName(), name);
    }
    void CloseApplePie()
    {
        form.reset();
        if (db)
            db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    QString folder;
    std::shared_ptr<DBClass> db;
    std::unique_ptr<QWidget> form;
    DBCC* dbcc = nullptr;
    KalorvaneCC1* window = nullptr;
};

}  // namespace TestSupport
