/*
 * Runs the export of one country from start to end. CreateDatabase reads the products, adds a new
 * version row, opens the two SQLite writers and the brands data source, passes the products
 * through WriteBaseProducts, then closes, archives and perhaps publishes the results. The steps
 * share the writers, the output folder, the log state and m_ended, which GetDataVersion sets to
 * stop the run. The order matters: the log needs the output folder, and the file names need the
 * version.
 */
#include "publishing/SQLiteDatabaseGenerator.h"

#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/kvsdrv.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "publishing/PLGdataSource.h"
#include "publishing/SQLite3Module.h"
#include "publishing/ShelfscanDataSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Names the data source's file as well, so a change here also changes the path it is written,
// archived and published under.
const QString SQLiteDatabaseGenerator::kBrandsSourceName = QStringLiteral("Pellora 2012");
const QString SQLiteDatabaseGenerator::kPublishingFolderKey = QStringLiteral("PublishingFolder");
const QString SQLiteDatabaseGenerator::kDevelopmentShareKey = QStringLiteral("DevelopmentPublishingShare");

namespace {

const QString kImagingSection = QStringLiteral("Imaging");
// The share development runs publish to unless the setting names another.
const QString kDefaultDevelopmentShare = QStringLiteral("/srv/kalorvane/shelfscan-development");

QString Stamp()
{
    return Clock::Current().toString(QStringLiteral("yyyyMMddHHmm"));
}

// title + "_" + stamp + "." + extension beside the file.
QString StampedPath(const QString& path, const QString& stamp)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + GlobalX::FormatAt(QStringLiteral("@_@"), info.completeBaseName(), stamp) +
           QLatin1Char('.') + info.suffix();
}

// Copies source over target through a temporary file beside it, after a
// file already at target is kept under its stamped name.
void Land(const QString& source, const QString& target, const QString& stamp)
{
    // The old target has to be copied away first, because the second copy replaces its content.
    if (QFileInfo::exists(target))
        Win32API::CopyFile(target, StampedPath(target, stamp), true);
    Win32API::CopyFile(source, target, true);
}

}  // namespace

// Stores the index the record is about to get: the third Add maps its key to 2. Add doesn't test
// for a duplicate; a repeated key would point to the new record while the old one stayed in the
// list, so the caller asks Contains first.
void ProductRecords::Add(const QString& key, const clsBaseProduct& product)
{
    m_keys.insert(key, int32_t(m_products.size()));
    m_products.push_back(product);
}

// Gives null for an unknown key. The pointer leads into a vector, so a later Add can invalidate
// it.
clsBaseProduct* ProductRecords::Find(const QString& key)
{
    const auto at = m_keys.constFind(key);
    return at == m_keys.cend() ? nullptr : &m_products[size_t(*at)];
}

// Defined here and not in the header, because the unique_ptr members need the complete writer
// types, which the header merely declares.
SQLiteDatabaseGenerator::SQLiteDatabaseGenerator() = default;
SQLiteDatabaseGenerator::~SQLiteDatabaseGenerator() = default;

QString SQLiteDatabaseGenerator::OutputFolderOf(MyDatabase& sourcedb)
{
    return QFileInfo(sourcedb.name()).absolutePath() + QStringLiteral("/Outputs");
}

QStringList SQLiteDatabaseGenerator::Refusals() const
{
    QStringList lines;
    if (m_shelfscan)
        lines << m_shelfscan->Report();
    if (m_plg)
        lines << m_plg->Report();
    return lines;
}

void SQLiteDatabaseGenerator::CreateDatabase(MyDatabase& sourcedb, GeneratorHost& frm, bool ispublish2server,
                                             const QString& country)
{
    DebugMod::Proc trace(33121001);
    m_ended = false;
    // Set before ReadProducts, which already writes to the log in this folder.
    m_outputFolder = OutputFolderOf(sourcedb);
    m_host = &frm;
    ProductRecords products;
    ReadProducts(products, sourcedb, country);
    const int sqliteError = modSQLite3::LoadSQLiteLibrary(QString());
    if (sqliteError != 0) {
        WriteLog(QStringLiteral("Error Initializing SQLite. Error: ") + QString::number(sqliteError));
        return;
    }
    // Adds the version row first and then reads it back as the newest. With 6 as the last version,
    // the row gets 7 and the files are named after 7. A run that stops further on leaves the row
    // in place, so the next one takes 8.
    AddPublication(sourcedb, country);
    if (m_ended)
        return;
    const int32_t version = GetDataVersion(sourcedb, country);

    const QString shelfscanPath = GlobalX::BuildFilePath(
        m_outputFolder, GlobalX::FormatAt(QStringLiteral("ShelfscanBrands@-@"), country, version), QStringLiteral("sqlite"));
    m_shelfscan = std::make_unique<ShelfscanDataSource>();
    m_shelfscan->Init(shelfscanPath);
    m_shelfscan->SetID(kBrandsSourceId);
    m_shelfscan->SetCountry(QStringLiteral("AU"));
    m_shelfscan->Setversion(version);

    const QString plgPath = GlobalX::BuildFilePath(
        m_outputFolder, GlobalX::FormatAt(QStringLiteral("PLGBrands@-@"), country, version), QStringLiteral("sqlite"));
    m_plg = std::make_unique<PLGdataSource>();
    m_plg->Init(plgPath);
    m_plg->SetCountry(QStringLiteral("AU"));
    m_plg->SetID(kBrandsSourceId);
    m_plg->Setversion(version);

    // The brands may pass the 32766 foods of the older layout.
    m_brands = std::make_unique<kvsdrv>();
    m_brands->InitVersion7();
    // WriteProduct adds each food at its position in the run, from 0 to one below this count.
    m_brands->Alloc(products.Count());

    QSet<QString> gtins;
    m_productNames.clear();
    WriteBaseProducts(frm, products);
    m_shelfscan->WriteAltProductsData(gtins, sourcedb);
    m_shelfscan->WriteFoodGroupData(sourcedb);
    m_plg->CloseDB();
    m_shelfscan->CloseDB();
    ProgressMod::HideProgress();
    for (const QString& line : Refusals())
        WriteLog(line);

    // Taken once, so that the copies kept by this run carry the same stamp even if the minute
    // changes meanwhile.
    const QString stamp = Stamp();
    const QString archive = QFileInfo(shelfscanPath).absolutePath() + QStringLiteral("/Archive");
    QDir().mkpath(archive);
    if (QFileInfo::exists(shelfscanPath))
        Land(shelfscanPath, archive + QLatin1Char('/') + QFileInfo(StampedPath(shelfscanPath, stamp)).fileName(), stamp);

    const QString brandsPath = GlobalX::BuildFilePath(m_outputFolder, kBrandsSourceName, QStringLiteral("KVS"));
    m_brands->SetID(kBrandsSourceId);
    // The revision has 16 bits and can hold versions up to 32767.
    m_brands->SetRevision(int16_t(version));
    m_brands->SetVersionMajor(1);
    m_brands->SetCopyright(QStringLiteral("Copyright (c) 2012 Kalorvane. All rights reserved."));
    m_brands->SetCountryId(kBrandsCountryCode);
    m_brands->SetDescription(QStringLiteral("This data source was compiled directly from the front of pack and "
                                            "nutrient information panels of a large number of Australian food "
                                            "products."));
    // When this fails the run ends without publishing, though both databases are already in the
    // output folder.
    if (!m_brands->WriteFile(brandsPath))
        return;
    if (IDESwitch() && QFileInfo::exists(brandsPath + QLatin1Char('2'))) {
        kvsdrv earlier;
        earlier.Init(brandsPath + QLatin1Char('2'), true);
        m_brands->CompareTo(earlier);
        WriteLog(QStringLiteral("The brands data source matches ") + brandsPath + QLatin1Char('2'));
    }
    // Unlike the database above, the data source is archived under its plain name. Land first
    // renames the copy of the previous run by stamp, so the plain name holds the newest and the
    // stamped names hold earlier ones.
    Land(brandsPath, archive + QLatin1Char('/') + QFileInfo(brandsPath).fileName(), stamp);

    if (!ispublish2server && !IDESwitch())
        return;
    const QString folder = PublishingFolder();
    // An empty folder means that none is configured, and the run ends without a message; a
    // configured folder that doesn't exist is reported.
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).isDir()) {
        GlobalX::ShowInfo(QStringLiteral("Folder not found: ") + folder);
        return;
    }
    Publish(folder, {shelfscanPath, plgPath, brandsPath}, stamp);
    GlobalX::ShowInfo(QStringLiteral("published new database to ") + folder);
}

QString SQLiteDatabaseGenerator::PublishingFolder() const
{
    if (IDESwitch())
        return Win32API::GetSetting(kImagingSection, kDevelopmentShareKey, kDefaultDevelopmentShare);
    const QString ini = GlobalX::BuildFilePath(GlobalX::GetAppFolder(), ExecutableName(), QStringLiteral("INI"));
    if (!QFileInfo::exists(ini))
        return QString();
    INIFile settings;
    settings.InitFromFile(ini);
    return settings.value(kPublishingFolderKey);
}

void SQLiteDatabaseGenerator::Publish(const QString& folder, const QStringList& files, const QString& stamp)
{
    for (const QString& file : files)
        Land(file, QDir(folder).filePath(QFileInfo(file).fileName()), stamp);
}

int32_t SQLiteDatabaseGenerator::GetDataVersion(MyDatabase& sourcedb, const QString& country)
{
    DebugMod::Proc trace(33121002);
    if (!GlobalDBFunctions::TableExists(sourcedb, QStringLiteral("Publications"))) {
        GlobalX::ShowError(QStringLiteral("table databaseproperties does not exist"));
        // Tells CreateDatabase to stop. AddPublication checks it too, since the 0 returned here
        // would otherwise be taken for a country without versions.
        m_ended = true;
        return 0;
    }
    WER::Assert(!country.isEmpty(), QStringLiteral("SQL72387"));
    const std::shared_ptr<MyRecordset> rows = sourcedb.OpenRecordset(
        QStringLiteral("SELECT * FROM Publications WHERE Country=? ORDER BY DatePublished DESC, DataVersion DESC"),
        DAOConst::dbOpenSnapshot, false, {country});
    // Stays 0 when the country has no row yet. AddPublication adds 1 to it, which gives the first
    // version the number 1 that the message speaks of.
    int32_t version = 0;
    if (rows->IsEOF())
        GlobalX::ShowError(QStringLiteral("row does not exist for country in databaseproperties, default version =1"));
    else
        version = rows->FValueLng(QStringLiteral("DataVersion"), 0);
    rows->CloseRS();
    return version;
}

void SQLiteDatabaseGenerator::AddPublication(MyDatabase& sourcedb, const QString& country)
{
    DebugMod::Proc trace(33121003);
    const int32_t version = GetDataVersion(sourcedb, country) + 1;
    if (m_ended)
        return;
    sourcedb.Execute(QStringLiteral("INSERT INTO Publications (Country, DataVersion, DatePublished) VALUES (?, ?, ?)"),
                     {country.trimmed().isEmpty() ? QVariant() : QVariant(country.trimmed()), version,
                      Clock::Current()});
}

QString SQLiteDatabaseGenerator::LogPath() const
{
    return m_outputFolder + QLatin1Char('/') + QFileInfo(ExecutableName()).completeBaseName() + QStringLiteral("-log-") +
           Clock::Current().toString(QStringLiteral("yyMMdd")) + QStringLiteral(".log");
}

// The first line a generator object writes empties the log of that day, and later lines are
// appended, also those of a second run on the same object. The host gets the line once it is in
// the file. m_host stays set after CreateDatabase, so the host must outlive later calls.
void SQLiteDatabaseGenerator::WriteLog(const QString& text)
{
    QFile log(LogPath());
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Text | (m_logStarted ? QIODevice::Append : QIODevice::Truncate);
    if (!log.open(mode))
        Err::Raise(ErrNo::PathFileAccess, Err::kProgramSource,
                   QStringLiteral("Unable to write the log ") + log.fileName() + QStringLiteral(": ") + log.errorString());
    m_logStarted = true;
    log.write((text + QLatin1Char('\n')).toUtf8());
    log.close();
    if (m_host)
        m_host->RunLogged(text);
}

void SQLiteDatabaseGenerator::WriteBaseProducts(GeneratorHost& frm, ProductRecords& products)
{
    DebugMod::Proc trace(33121004);
    ProgressMod::ShowProgress(products.Count(), QStringLiteral("Writing base products data..."), frm.ProgressOwner());
    for (int32_t i = 0; i < products.Count(); ++i) {
        WriteProduct(i, products.At(i));
        ProgressMod::StepProgress(-1);
    }
    ProgressMod::HideProgress();
}
