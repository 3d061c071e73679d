// Opening a study or import file whatever its bytes: a SQLite file opens as
// it is, an Access file (by its first page) becomes a copy beside it, and
// anything else is refused with 3343 naming the file; never a crash, never
// a change to the file itself.

#include "FuzzSupport.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/AccessFileConverter.h"

#include <QFile>

namespace {

// An Access file whose reader finds no table.
class EmptyAccessReader : public AccessSourceReader {
public:
    QStringList TableNames() override { return {}; }
    QList<Column> Columns(const QString&) override { return {}; }
    void ReadRows(const QString&, const std::function<void(const QVariantList&)>&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    static const bool registered = [] {
        // No application object here: the installed program lives elsewhere.
        GlobalX::SetAppFolder(QStringLiteral("/nonexistent/kalorvane"));
        AccessFileConverter::SetReaderFactory(
            [](const QString&) { return std::make_unique<EmptyAccessReader>(); });
        return true;
    }();
    (void)registered;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch.Fill({"Study.mdb"}, {bytes});
    const QString path = QString::fromStdString(scratch.Path("Study.mdb"));
    try {
        const QString opened = AccessFileConverter::OpenablePath(path);
        if (opened != path && opened != path + QStringLiteral(".sqlite"))
            Fuzz::Violated("opened a file that is neither the file nor its copy", opened);
    } catch (const KvError& error) {
        if (error.Number() != 3343 || !error.Description().contains(path))
            Fuzz::Violated("refused without naming the file as no database", error.Description());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
        Fuzz::Violated("the file itself was changed", path);
    return 0;
}
