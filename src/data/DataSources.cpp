/*
 * Finds the KVS files of the configured folders, opens each as a driver and keeps one driver per
 * source id, held twice: in a vector that gives the order and in a hash keyed by id text. Lookups
 * that pass through EnsureLoaded start a scan when the collection is marked not loaded, which a
 * change of folder or of the data-folder switch does. Refresh prunes with Reset2, then ScanFolder
 * adds or replaces drivers by revision. Single drivers come and go through AddSource and
 * RemoveSource, which keep both containers in step.
 */
#include "data/DataSources.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/Server.h"
#include "data/kvsdrv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The one provider shared by all collections, made on first use. It is returned by reference so
// that SetFolders can put another in its place.
std::shared_ptr<DataSourceFolders>& FolderProvider()
{
    static std::shared_ptr<DataSourceFolders> provider = std::make_shared<DataSourceFolders>();
    return provider;
}

bool FolderExists(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(GlobalX::FileSystemPath(folder)).isDir();
}

// A file that cannot be opened as a data source is left out, reported once
// with the reason; the other sources stay.
void ReportLeftOut(const QString& file, const KvError& e)
{
    DebugMod::WriteLog(QStringLiteral("DATA SOURCE ") + GlobalX::GetFileTitle(file) + QStringLiteral(" NOT READ    ") +
                           e.Description(),
                       false, false);
    GlobalX::ShowError(e.Description());
}

}  // namespace

// ---- Folders ------------------------------------------------------------------------

QString DataSourceFolders::DefaultFolder() const
{
    return GlobalX::GetDefaultFolderPath();
}

QString DataSourceFolders::ProgramDataFolder() const
{
    return GlobalX::GetDataFolder();
}

QString DataSourceFolders::SharedDataFolder() const
{
    return GlobalX::GetSharedDataFolder();
}

bool DataSourceFolders::IsRecallMode() const
{
    return Is24HourRecallMode();
}

void DataSources::SetFolders(std::shared_ptr<DataSourceFolders> folders)
{
    FolderProvider() = folders ? std::move(folders) : std::make_shared<DataSourceFolders>();
}

// The reference is good only until the next SetFolders, which may destroy the provider behind it.
const DataSourceFolders& DataSources::Folders()
{
    return *FolderProvider();
}

// ---- The store ------------------------------------------------------------------------

QString DataSources::KeyOfId(int32_t id)
{
    // Id 12 gives "12K". KeyOfText must build the same form, or Item2 would miss what AddSource
    // stored.
    return QString::number(id) + QLatin1Char('K');
}

void DataSources::SetIsDataFolders(bool value)
{
    m_isDataFolders = value;
    Reset();
}

void DataSources::Setdbfolder(const QString& folder)
{
    // The new folder is stored first because Reset2 reads it to decide which sources stay.
    m_dbfolder = folder;
    Reset2();
}

void DataSources::Reset()
{
    m_loaded = false;
    m_hasStore = false;
    m_order.clear();
    m_byKey.clear();
}

// Drops the sources that lie in no kept folder and marks the collection for a new scan. The
// default folder is not in the kept list, so its sources go here, unless another rule keeps them,
// and come back through the scan in Refresh.
void DataSources::Reset2()
{
    DebugMod::Proc trace(7130001);
    m_loaded = false;
    if (!m_hasStore)
        return;
    const DataSourceFolders& folders = Folders();
    const QStringList kept = {folders.SharedDataFolder(), folders.ProgramDataFolder(), m_dbfolder};
    // Walked from the end because RemoveSource closes the gap in m_order: with three sources,
    // removing position 1 moves the last one there, and that one has already been checked.
    for (auto i = static_cast<qsizetype>(m_order.size()) - 1; i >= 0; --i) {
        WER::Assert(size_t(i) < m_order.size(), QStringLiteral("DS87287438734"));
        const std::shared_ptr<kvsdrv>& driver = m_order[size_t(i)];
        const QString folder = GlobalX::GetFolderPart(driver->path());
        bool keep = driver->IsReferenceDS();
        // An empty entry is a folder that is not set and must match no source.
        for (const QString& k : kept)
            keep = keep || (!k.isEmpty() && folder.compare(k, Qt::CaseInsensitive) == 0);
        if (!keep)
            RemoveSource(driver->ID());
    }
}

void DataSources::EnsureLoaded()
{
    if (!m_loaded)
        Refresh();
}

int16_t DataSources::Count()
{
    EnsureLoaded();
    return static_cast<int16_t>(m_order.size());
}

std::shared_ptr<kvsdrv> DataSources::Item(int32_t id)
{
    EnsureLoaded();
    // Every food row of a calculation asks this: the few sources are
    // walked rather than a key text made for the store.
    for (const auto& driver : m_order)
        if (driver->ID() == id)
            return driver;
    return nullptr;
}

// Finds the exact text only: for source 7, "7" finds it, while "07" or " 7" gives null.
std::shared_ptr<kvsdrv> DataSources::Item2(const QString& id)
{
    EnsureLoaded();
    return m_byKey.value(KeyOfText(id));
}

std::shared_ptr<kvsdrv> DataSources::items(int32_t position)
{
    EnsureLoaded();
    if (position < 0 || size_t(position) >= m_order.size())
        Err::Raise(ErrNo::SubscriptOutOfRange, QStringLiteral("DataSources"), QStringLiteral("Subscript out of range"));
    return m_order[size_t(position)];
}

bool DataSources::Exists(int32_t id)
{
    return Item(id) != nullptr;
}

bool DataSources::exists2(const QString& id)
{
    return Item2(id) != nullptr;
}

// A loaded source of the same id must be removed first. The hash would replace its entry, but the
// vector would hold both drivers.
void DataSources::AddSource(const std::shared_ptr<kvsdrv>& driver)
{
    m_order.push_back(driver);
    m_byKey.insert(KeyOfId(driver->ID()), driver);
}

void DataSources::RemoveSource(int32_t id)
{
    // For an id that is not loaded, take gives null, which matches no driver in the vector, so
    // nothing changes.
    const std::shared_ptr<kvsdrv> driver = m_byKey.take(KeyOfId(id));
    std::erase(m_order, driver);
}

void DataSources::Refresh()
{
    DebugMod::Proc trace(7130002);
    Reset2();
    // Set before the scan, because ScanFolder calls Item, and Item would start Refresh again
    // without end.
    m_loaded = true;
    m_hasStore = true;
    const DataSourceFolders& folders = Folders();
    // The folder order matters, since a later file needs a higher revision to replace a loaded
    // source: at equal revisions a kept source wins, then the database folder, the default folder,
    // the program's and the shared one.
    if (!m_dbfolder.isEmpty())
        ScanFolder(m_dbfolder);
    const QString defaultFolder = folders.DefaultFolder();
    // Checked here so that a default folder that is missing or not set is passed over in silence;
    // ScanFolder would show an error for it.
    if (m_isDataFolders && FolderExists(defaultFolder))
        ScanFolder(defaultFolder);
    if (m_isDataFolders && !folders.IsRecallMode()) {
        ScanFolder(folders.ProgramDataFolder());
        ScanFolder(folders.SharedDataFolder());
    }
}

void DataSources::ScanFolder(const QString& folder)
{
    DebugMod::Proc trace(7130003);
    if (!FolderExists(folder)) {
        GlobalX::ShowError(QStringLiteral("Folder does not exist: ") + folder);
        return;
    }
    const bool wholeFiles = Folders().IsRecallMode();
    // Name order, so that which of two equal revisions wins does not
    // depend on the file system.
    // Every kind of entry, so that a pipe, a device or a folder named as a
    // data source is left out with what it is.
    constexpr QDir::Filters kEveryEntry = QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot;
    const QStringList files = QDir(GlobalX::FileSystemPath(folder)).entryList(kEveryEntry, QDir::Name);
    for (const QString& file : files) {
        if (GlobalX::GetFileExtension(file).compare(QLatin1String("KVS"), Qt::CaseInsensitive) != 0)
            continue;
        const QString path = folder + QLatin1Char('/') + file;
        auto driver = std::make_shared<kvsdrv>();
        try {
            driver->Init(path, wholeFiles);
        } catch (const KvError& e) {
            ReportLeftOut(file, e);
            continue;
        }
        const int32_t id = driver->ID();
        const std::shared_ptr<kvsdrv> loaded = Item(id);
        // Equal revisions keep the loaded driver. A kept file of revision 5 scanned again compares
        // 5 with 5, and the driver just opened is dropped.
        if (loaded && loaded->Revision() >= driver->Revision()) {
            DebugMod::WriteLog(QStringLiteral("DATA SOURCE %1 NOT ADDED    ID=%2  Revision=%3    Revision %4 already loaded.")
                                   .arg(GlobalX::GetFileTitle(file))
                                   .arg(id)
                                   .arg(driver->Revision())
                                   .arg(loaded->Revision()),
                               false, false);
            continue;
        }
        // The replacement is appended, so a newer revision moves its source to the end of the
        // order.
        if (loaded)
            RemoveSource(id);
        AddSource(driver);
        DebugMod::WriteLog(QStringLiteral("DATA SOURCE %1 ADDED    ID=%2  Revision=%3 MD5=%4")
                               .arg(driver->name())
                               .arg(id)
                               .arg(driver->Revision())
                               .arg(GlobalX::GetFileTitle(file)),
                           false, false);
    }
}

// Without a store, changed keeps the value the caller gave it.
void DataSources::Refresh2(bool& changed)
{
    DebugMod::Proc trace(7130004);
    if (!m_hasStore)
        return;
    changed = false;
    std::vector<int32_t> unreadable;
    for (const auto& driver : m_order) {
        // A file changed on disk into one whose header cannot be read goes
        // from the collection, as the scan leaves such a file out.
        const int32_t id = driver->ID();
        bool one = false;
        try {
            driver->Refresh2(one);
        } catch (const KvError& e) {
            // Only a read error takes a source out; any other error ends the refresh and goes to
            // the caller.
            if (e.Number() != kvsdrv::kReadError)
                throw;
            ReportLeftOut(driver->path(), e);
            // Only noted here, since removing a driver now would invalidate the loop over m_order.
            // A lost source counts as a change.
            unreadable.push_back(id);
            one = true;
        }
        changed = changed || one;
    }
    for (const int32_t id : unreadable)
        RemoveSource(id);
}

int32_t DataSources::SourceRevision(int32_t id)
{
    const std::shared_ptr<kvsdrv> driver = Item(id);
    return driver ? driver->Revision() : 0;
}

// Being const, it cannot start a scan: before the first one the order is empty and every position
// raises the error.
QString DataSources::SourceNameAt(int16_t position) const
{
    if (position < 0 || size_t(position) >= m_order.size())
        Err::Raise(ErrNo::SubscriptOutOfRange, QStringLiteral("DataSources"), QStringLiteral("Subscript out of range"));
    return m_order[size_t(position)]->name();
}

// ---- Kept for callers to come ---------------------------------------------------------------

void DataSources::DeadEnd()
{
    WER::FatalError(QStringLiteral("DS8787273872"), true);
}

// Existing targets are not overwritten. The flag copied is only ever set to true, so the caller
// must clear it beforehand to learn whether this call copied anything.
void DataSources::CopyPackages(const QString& folder, const QString& targetFolder, bool& copied)
{
    const QDir source(GlobalX::FileSystemPath(folder));
    for (const QString& file : source.entryList(QDir::Files)) {
        if (GlobalX::GetFileExtension(file).compare(QLatin1String("KVZ"), Qt::CaseInsensitive) != 0)
            continue;
        const QString target = targetFolder + QLatin1Char('/') + GlobalX::GetFileTitle(file) + QStringLiteral(".KVZ");
        if (GlobalX::FileExists(target))
            continue;
        if (QFile::copy(source.filePath(file), GlobalX::FileSystemPath(target)))
            copied = true;
    }
}

// When several sources have the food, the first in the collection's order wins.
std::shared_ptr<kvsdrv> DataSources::SourceOfFood(const QString& foodName)
{
    EnsureLoaded();
    for (const auto& driver : m_order)
        if (driver->FoodExists(foodName))
            return driver;
    return nullptr;
}

// Ignores case and gives the first match in the order, or -1 when no source has the name.
int32_t DataSources::SourceIdByName(const QString& name)
{
    EnsureLoaded();
    for (const auto& driver : m_order)
        if (driver->name().compare(name, Qt::CaseInsensitive) == 0)
            return driver->ID();
    return -1;
}

QString DataSources::SourceRevisionTextAt(int32_t position)
{
    return QString::number(items(position)->Revision());
}

QVector<int32_t> DataSources::GetNutrients()
{
    // An id listed by several sources appears once for each of them; nothing is merged.
    QVector<int32_t> ids;
    for (int32_t i = 0; i < Count(); ++i)
        ids += items(i)->GetNutrients();
    return ids;
}

// ---- The server's share of the data sources is defined with them. ------------------------------

DataSources& Server::DataSources()
{
    return *m_dataSources;
}

void Server::CalcAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey,
                        const QString& amount, const QString& unit, const QString& measureG, const QString& freq,
                        QString& newFoodName, QString& newFoodKey, QString& newMeasureG, int16_t& mapStatus,
                        int16_t& errorCode)
{
    DebugMod::Proc trace(7100002);
    // Receives the source name that the collection's CalcAmount hands back; callers of this method
    // do not get it.
    QString sourceName;
    DataSources().CalcAmount(c, foodName, foodKey, amount, unit, measureG, freq, newFoodName, newFoodKey,
                             newMeasureG, mapStatus, errorCode, sourceName);
}
