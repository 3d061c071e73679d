// Every reader of a file inside a folder the user chose, beside the USDA
// release's (ImportUSDAStandardReferenceFrmTest) and the transfer files'
// (TransferImportTest): an Orvalin data file, a data source's file, the
// brands file, a photo of the source images, a picture of the thumbnails, a
// help page and a picture of the pictures box. Each is given, under its own
// name, a link to an endless device, a named pipe, a folder and an outsize
// sparse file: each is refused at once, reads nothing of it, and the
// refusal names the file and what it is.

#include "controls/ImagesUC.h"
#include "core/TextDictionary.h"
#include "data/BrandDS.h"
#include "data/kvsdrv.h"
#include "help/HTMLHelp.h"
#include "imaging/PhotoImport.h"
#include "imaging/ProductThumbnails.h"
#include "import/OrvalinExportFile.h"
#include "support/NonFileEntries.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using TestSupport::NonFileCase;

struct Reader {
    const char* name;
    // The entry's name in its folder.
    const char* file;
    // What the refusal calls such a file, and the most it may hold.
    const char* what;
    const char* limit;
    // The sentence the reader gave of the entry at path in folder (what it
    // raised or showed, or what it left out), from its text before the
    // sentence: "Cannot read brands: " and the like.
    QString prefix;
    // Whether the reader walks the folder's entries itself: a folder among
    // them is then a subfolder (walked, or passed over), not a refusal.
    bool walksFolder;
    std::function<QString(const QString& folder, const QString& path, ScriptedMessages& messages)> read;
};

const std::vector<Reader>& Readers()
{
    static const std::vector<Reader> readers = {
        {"OrvalinDataFile", "export.txt", "Orvalin data file", "64 MB", QString(), false,
         [](const QString&, const QString& path, ScriptedMessages&) {
             return TestSupport::ErrorDescriptionOf([&] { OrvalinExportFile::Read(path); });
         }},
        {"DataSourceFile", "USDA SR28.kvs", "data source file", "1024 MB", QStringLiteral("Cannot read USDA SR28: "), false,
         [](const QString&, const QString& path, ScriptedMessages&) {
             kvsdrv source;
             return TestSupport::ErrorDescriptionOf([&] { source.Init(path, true); });
         }},
        {"BrandsFile", "brands.kvp", "brands file", "1024 MB", QStringLiteral("Cannot read Brands: "), false,
         [](const QString&, const QString& path, ScriptedMessages&) {
             BrandDS brands;
             return TestSupport::ErrorDescriptionOf([&] { brands.Init(path, false, true); });
         }},
        {"SourcePhoto", "shelf.jpg", "photo", "256 MB", QString(), true,
         [](const QString& folder, const QString&, ScriptedMessages&) {
             const QString images = folder + QStringLiteral("-images");
             QDir().mkpath(images);
             QStringList refused;
             PhotoImport::CopySourceImages(folder, QStringLiteral("source"), images, &refused);
             EXPECT_TRUE(QDir(images).isEmpty()) << "nothing is copied";
             return refused.join(QLatin1Char('\n'));
         }},
        {"Thumbnail", "thumb.jpg", "picture", "256 MB", QString(), true,
         [](const QString& folder, const QString&, ScriptedMessages&) {
             ProductThumbnails thumbnails;
             return TestSupport::ErrorDescriptionOf([&] { thumbnails.SetSourceFolder(folder); });
         }},
        {"HelpPage", "index.htm", "help page", "64 MB", QStringLiteral("Error: "), false,
         [](const QString&, const QString& path, ScriptedMessages& messages) {
             QWidget owner;
             HTMLHelp::DisplayHelpFile(&owner, path);
             EXPECT_EQ(owner.findChild<QWidget*>(QStringLiteral("HTMLHelpWindow")), nullptr);
             return messages.Count() == 1 ? TestSupport::Unwrapped(messages.Last().text) : QString();
         }},
    };
    return readers;
}

class FolderReadersTest : public testing::TestWithParam<std::tuple<int, NonFileCase>>
{
protected:
    void SetUp() override
    {
        folder = TestSupport::TempFolder() + QStringLiteral("/chosen-") + QUuid::createUuid().toString(QUuid::Id128);
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void TearDown() override
    {
        QDir(folder).removeRecursively();
        QDir(folder + QStringLiteral("-images")).removeRecursively();
    }

    QString folder;
    ScriptedMessages messages;
};

TEST_P(FolderReadersTest, AFileThatIsNoneIsRefusedAtOnceByWhatItIs)
{
    const Reader& reader = Readers().at(static_cast<size_t>(std::get<0>(GetParam())));
    const TestSupport::NonFile kind = std::get<1>(GetParam()).kind;
    const QString path = folder + QLatin1Char('/') + QLatin1String(reader.file);
    ASSERT_TRUE(TestSupport::MakeNonFile(kind, path));
    QString said;
    TestSupport::ExpectQuickAndSmall(TestSupport::Measure([&] { said = reader.read(folder, path, messages); }));
    if (reader.walksFolder && kind == TestSupport::NonFile::Folder)
        EXPECT_EQ(said, QString()) << "a subfolder, walked or passed over";
    else
        EXPECT_EQ(said, reader.prefix + TestSupport::NonFileSentence(kind, path, QLatin1String(reader.what),
                                                                     QLatin1String(reader.limit)));
}

INSTANTIATE_TEST_SUITE_P(EveryReader, FolderReadersTest,
                         testing::Combine(testing::Range(0, static_cast<int>(Readers().size())),
                                          testing::ValuesIn(TestSupport::NonFileCases())),
                         [](const auto& info) {
                             return std::string(Readers().at(static_cast<size_t>(std::get<0>(info.param))).name) +
                                    std::get<1>(info.param).name;
                         });

// The pictures box passes over a file that is no picture without a word,
// as it passes over one that does not read as a picture.
TEST(FolderPicturesTest, ThePicturesBoxPassesOverWhatIsNoPlainFile)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/pictures-") + QUuid::createUuid().toString(QUuid::Id128);
    ASSERT_TRUE(QDir().mkpath(folder));
    int n = 0;
    for (const NonFileCase& c : TestSupport::NonFileCases())
        ASSERT_TRUE(TestSupport::MakeNonFile(c.kind, folder + QStringLiteral("/picture%1.png").arg(++n)));
    ScriptedMessages messages;
    ImagesUC box;
    box.SetPictureFolder(folder);
    box.show();
    TestSupport::ExpectQuickAndSmall(
        TestSupport::Measure([&] { QTest::mouseClick(box.Command1(), Qt::LeftButton); }));
    ASSERT_NE(box.Pictures(), nullptr);
    EXPECT_EQ(box.Pictures()->Count(), 0);
    EXPECT_TRUE(box.ShownPicture().isEmpty());
    EXPECT_EQ(messages.Count(), 0);
    QDir(folder).removeRecursively();
}

}  // namespace
