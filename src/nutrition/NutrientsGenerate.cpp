// Writing the loaded catalogue out as the built-in rows: the text files under
// resources/nutrients that the build tool kv_nutgen turns into the compiled
// table and into nutrients.mdb. After the definitions change, a developer
// generates them from the new database and replaces the repository's files.
//
// The files are the format kv_nutgen reads (resources/nutrients/README.md):
// tab-separated UTF-8, "#" comment lines, one header line, texts in double
// quotes with "" for a quote and \t \n \r \\ for tab, line feed, carriage
// return and backslash, Booleans -1/0, Singles as their shortest decimal.

#include "nutrition/Nutrients.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QDir>
#include <QSaveFile>
#include <QTextStream>

#include <charconv>
#include <limits>

namespace {

const QString kOutputFolderName = QStringLiteral("LoadNutrients");
const QString kGroupsFile = QStringLiteral("groups.tsv");
const QString kLabelNutsFile = QStringLiteral("label-nutrients.tsv");
// Groups of this type hold the characterising components.
constexpr int kCharacterisingGroupType = 4;

// The column names of a category file: the load position, then every field
// of `nutrient` in declared order but the USDA conversion factor, which the
// built-in entries never carry.
const QStringList& EntryColumns()
{
    static const QStringList columns = {
        QStringLiteral("Position"), QStringLiteral("USDANutrientNumber"), QStringLiteral("NuttabID"),
        QStringLiteral("CategoryName"), QStringLiteral("CategoryID"), QStringLiteral("ID"), QStringLiteral("name"),
        QStringLiteral("ORIGINALNAME"), QStringLiteral("units"), QStringLiteral("FormattedUnit"),
        QStringLiteral("ShortName"), QStringLiteral("FullName"), QStringLiteral("Abbreviation"),
        QStringLiteral("DisplayOrder"), QStringLiteral("IsEnabledForView"), QStringLiteral("IsEnabledForEdit"),
        QStringLiteral("IsEnabledForDB"), QStringLiteral("CanBeEnabled"), QStringLiteral("IsCalculated"),
        QStringLiteral("IsRDI"), QStringLiteral("isenergy"), QStringLiteral("CanSetAsGoal"),
        QStringLiteral("ShowInSummaryView"), QStringLiteral("InFoodsId"), QStringLiteral("IsEnergyRatio"),
        QStringLiteral("IsRatio"), QStringLiteral("IsPMSFatRatio"), QStringLiteral("AltDisplayName"),
        QStringLiteral("DecimalPlaces"), QStringLiteral("Description"), QStringLiteral("AltNameWhenParentIsVisible"),
        QStringLiteral("ParentNutID"), QStringLiteral("LabelDisplayOrder"), QStringLiteral("LabelParentNutID"),
        QStringLiteral("BaseNutrientID"), QStringLiteral("LabelName"), QStringLiteral("ANZFALabelMinValue"),
        QStringLiteral("ANZFALabelDecimalPlaces"), QStringLiteral("ANZFALabelMinValue2"),
        QStringLiteral("IsMandatoryNutrient"), QStringLiteral("IsCharacterisingComponent"),
        QStringLiteral("CanShowInNIP"), QStringLiteral("Datatype"), QStringLiteral("IsWarningOrAdvisory"),
        QStringLiteral("isallergen"), QStringLiteral("LabelStatement"), QStringLiteral("IsModified"),
        QStringLiteral("IsPublished"), QStringLiteral("AnzfaDI"), QStringLiteral("AnzfaRDI"),
        QStringLiteral("CalcNutID"),
    };
    return columns;
}

// A text cell. Every character that would end the cell, the line or the
// quoted text is escaped, so any text a database holds comes back unchanged.
QString Quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\"\"");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        default:
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString Whole(int64_t value)
{
    return QString::number(value);
}

// The shortest fixed-point decimal that reads back as the same single: the
// one form the build tool accepts, so that a value has exactly one text.
QString Single(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

QString Flag(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

// A file of the output: its text is gathered in memory and written beside
// the old file, which it replaces only when complete. Every write is checked
// when the file is closed: a full disk must not pass as a finished file, nor
// cost the old one.
class OutputFile
{
public:
    OutputFile(const QString& folder, const QString& name) : m_file(folder + QLatin1Char('/') + name)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw KvError(ErrNo::PathFileAccess, Nutrients::kErrorSource,
                          QStringLiteral("Cannot create %1: %2").arg(m_file.fileName(), m_file.errorString()));
        m_stream.setEncoding(QStringConverter::Utf8);
    }

    QTextStream& Stream() { return m_stream; }

    void Close()
    {
        m_stream.flush();
        // A full disk may take part of a write without reporting an error.
        if (m_file.write(m_bytes) != m_bytes.size() || !m_file.commit()) {
            const QString problem = m_file.error() == QFileDevice::NoError
                                        ? QStringLiteral("the disk is full or the file too large")
                                        : m_file.errorString();
            m_file.cancelWriting();
            throw KvError(ErrNo::PathFileAccess, Nutrients::kErrorSource,
                          QStringLiteral("Cannot write %1: %2").arg(m_file.fileName(), problem));
        }
    }

private:
    QSaveFile m_file;
    QByteArray m_bytes;
    QTextStream m_stream{&m_bytes, QIODevice::WriteOnly};
};

void WriteLine(QTextStream& ts, const QStringList& cells)
{
    ts << cells.join(QLatin1Char('\t')) << '\n';
}

// One category: a run of entries in load order that share a group.
struct Category {
    int32_t id = 0;
    QString name;
    int groupType = 0;
    int first = 0;  // 0-based load positions
    int last = 0;
    QString file;
};

// The file of the category at 0-based place `index`: its place in two digits
// and its name in lower case, every run of other characters one hyphen
// ("02-macro-nutrients.tsv").
QString CategoryFileName(int index, const QString& name)
{
    QString slug;
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber())
            slug += c;
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    const QString number = QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
    return slug.isEmpty() ? number + QStringLiteral(".tsv") : number + QLatin1Char('-') + slug + QStringLiteral(".tsv");
}

// The catalogue's entries grouped into their categories. The files hold each
// category once, in load order, so a category whose entries are split by
// another cannot be written.
std::vector<Category> Categories(const std::vector<NutrientRef>& entries)
{
    std::vector<Category> categories;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const nutrient& n = *entries[static_cast<size_t>(i)];
        if (!categories.empty() && categories.back().id == n.CategoryID && categories.back().name == n.CategoryName) {
            categories.back().last = i;
            continue;
        }
        for (const Category& earlier : categories)
            if (earlier.id == n.CategoryID)
                throw KvError(ErrNo::InvalidCall, Nutrients::kErrorSource,
                              QStringLiteral("The entries of category %1 (%2) are not together in load order: "
                                             "entry %3 stands apart from them.")
                                  .arg(earlier.name)
                                  .arg(earlier.id)
                                  .arg(n.ID));
        Category category;
        category.id = n.CategoryID;
        category.name = n.CategoryName;
        category.groupType = n.IsCharacterisingComponent ? kCharacterisingGroupType : 0;
        category.first = i;
        category.last = i;
        category.file = CategoryFileName(static_cast<int>(categories.size()), n.CategoryName);
        categories.push_back(std::move(category));
    }
    return categories;
}

// The catalogue keeps no display order of its groups, only their order, so
// the groups are numbered 10, 20, 30... in load order.
void WriteGroups(const QString& folder, const std::vector<Category>& categories)
{
    OutputFile out(folder, kGroupsFile);
    QTextStream& ts = out.Stream();
    ts << "# Nutrient groups (catalogue categories) in load order, one row per category, and the file that holds "
          "its entries.\n"
          "# GroupType 4 marks the characterising-component group; every other group has 0.\n";
    WriteLine(ts, {QStringLiteral("DisplayOrder"), QStringLiteral("ID"), QStringLiteral("Name"),
                   QStringLiteral("GroupType"), QStringLiteral("File")});
    for (size_t i = 0; i < categories.size(); ++i) {
        const Category& c = categories[i];
        WriteLine(ts, {Whole(static_cast<int64_t>(i + 1) * 10), Whole(c.id), Quoted(c.name), Whole(c.groupType),
                       Quoted(c.file)});
    }
    out.Close();
}

}  // namespace

void Nutrients::GenerateCode() const
{
    DebugMod::Proc trace(3113001);
    GenerateCode(GlobalX::GetAppFolder() + QLatin1Char('/') + kOutputFolderName);
}

void Nutrients::GenerateCode(const QString& folder) const
{
    DebugMod::Proc trace(3113002);
    const std::vector<NutrientRef>& entries = m_nutDict.Items();
    // Positions are 16-bit numbers.
    if (entries.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw KvError(ErrNo::Overflow, Nutrients::kErrorSource,
                      QStringLiteral("The catalogue holds %1 entries; at most 32767 can be written.")
                          .arg(entries.size()));
    const std::vector<Category> categories = Categories(entries);

    if (!QDir().mkpath(folder))
        throw KvError(ErrNo::PathNotFound, Nutrients::kErrorSource,
                      QStringLiteral("Cannot create the folder %1.").arg(folder));
    DebugMod::MarkLine(1);
    WriteGroups(folder, categories);

    DebugMod::MarkLine(2);
    for (const Category& c : categories) {
        OutputFile out(folder, c.file);
        QTextStream& ts = out.Stream();
        ts << "# Built-in nutrient catalogue, category " << Quoted(c.name) << " (CategoryID " << c.id
           << "): " << (c.last - c.first + 1) << " entries, load positions " << (c.first + 1) << " to "
           << (c.last + 1) << ".\n"
           << "# Position is the load position counted from 1 (the first entry added is 1). The other columns "
              "are the\n"
              "# fields of nutrient in declared order, every one explicit; README.md gives the conventions.\n";
        WriteLine(ts, EntryColumns());
        for (int i = c.first; i <= c.last; ++i)
            GenerateCodeForNutrient(static_cast<int16_t>(i), *entries[static_cast<size_t>(i)], ts);
        out.Close();
    }

    DebugMod::MarkLine(3);
    OutputFile labels(folder, kLabelNutsFile);
    GenerateCodeForLabelNuts(labels.Stream());
    labels.Close();
}

void Nutrients::GenerateCodeForNutrient(int16_t i, const nutrient& n, QTextStream& ts) const
{
    DebugMod::Proc trace(3113003);
    WriteLine(ts, {
                      Whole(int64_t{i} + 1),
                      Whole(n.USDANutrientNumber),
                      Quoted(n.NuttabID),
                      Quoted(n.CategoryName),
                      Whole(n.CategoryID),
                      Whole(n.ID),
                      Quoted(n.name),
                      Quoted(n.ORIGINALNAME),
                      Quoted(n.units),
                      Quoted(n.FormattedUnit),
                      Quoted(n.ShortName),
                      Quoted(n.FullName),
                      Quoted(n.Abbreviation),
                      Single(n.DisplayOrder),
                      Flag(n.IsEnabledForView),
                      Flag(n.IsEnabledForEdit),
                      Flag(n.IsEnabledForDB),
                      Flag(n.CanBeEnabled),
                      Flag(n.IsCalculated),
                      Flag(n.IsRDI),
                      Flag(n.isenergy),
                      Flag(n.CanSetAsGoal),
                      Flag(n.ShowInSummaryView),
                      Quoted(n.InFoodsId),
                      Flag(n.IsEnergyRatio),
                      Flag(n.IsRatio),
                      Flag(n.IsPMSFatRatio),
                      Quoted(n.AltDisplayName),
                      Whole(n.DecimalPlaces),
                      Quoted(n.Description),
                      Quoted(n.AltNameWhenParentIsVisible),
                      Whole(n.ParentNutID),
                      Single(n.LabelDisplayOrder),
                      Whole(n.LabelParentNutID),
                      Whole(n.BaseNutrientID),
                      Quoted(n.LabelName),
                      Single(n.ANZFALabelMinValue),
                      Whole(n.ANZFALabelDecimalPlaces),
                      Single(n.ANZFALabelMinValue2),
                      Flag(n.IsMandatoryNutrient),
                      Flag(n.IsCharacterisingComponent),
                      Flag(n.CanShowInNIP),
                      Whole(n.Datatype),
                      Flag(n.IsWarningOrAdvisory),
                      Flag(n.isallergen),
                      Quoted(n.LabelStatement),
                      Flag(n.IsModified),
                      Flag(n.IsPublished),
                      Single(n.AnzfaDI),
                      Single(n.AnzfaRDI),
                      Whole(n.CalcNutID),
                  });
}

void Nutrients::GenerateCodeForLabelNuts(QTextStream& ts) const
{
    DebugMod::Proc trace(3113004);
    ts << "# The built-in label nutrient list: the ids that may be shown in a nutrition information panel, in "
          "panel order.\n"
          "# Order counts from 1. The build checks that it equals the entries with CanShowInNIP -1 in ascending\n"
          "# LabelDisplayOrder, entries with equal LabelDisplayOrder in load order.\n";
    WriteLine(ts, {QStringLiteral("Order"), QStringLiteral("ID")});
    const std::vector<int32_t>& ids = m_labelNuts->Ids();
    for (size_t i = 0; i < ids.size(); ++i)
        WriteLine(ts, {Whole(static_cast<int64_t>(i) + 1), Whole(ids[i])});
}
