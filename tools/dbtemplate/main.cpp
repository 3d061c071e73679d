// kv_dbtemplate: writes a food database template from the text in
// resources/templates, for one application edition, or any other database
// the program ships as text (the imaging sample project: edition and schema
// version 0, which keeps only the unmarked statements and sets no version).
//
//   kv_dbtemplate <statements.sql> <edition> <schema version> <output file> [<more statements.sql>...]
//
// Further statement files run after the first, in order, with the same
// edition marks: a template of the second product is the food database
// template with the documents a menu planner has no use for taken out.
// The statements run through the program's own access layer, so the file
// carries the field types, sizes, required flags, indexes and rules exactly
// as the program makes them. The schema version field gets its rule
// "=" + version. A GTIN without its GS1 check digit, anywhere in the file,
// is a failure too. Any failure stops the build and leaves no file.

#include "core/KvError.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "imaging/GTINClass.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

// The statements of the text that belong to the edition, without their
// edition marks and comments.
QStringList StatementsFor(const QString& text, int edition)
{
    static const QRegularExpression mark(QStringLiteral(R"(^\[(\d+)\]\s*)"));
    QStringList statements;
    QString current;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        if (!line.endsWith(QLatin1Char(';')))
            continue;
        QString statement = current;
        current.clear();
        const QRegularExpressionMatch match = mark.match(statement);
        if (match.hasMatch()) {
            if (match.captured(1).toInt() != edition)
                continue;
            statement = statement.mid(match.capturedLength());
        }
        statements << statement;
    }
    if (!current.isEmpty())
        throw std::runtime_error("the text ends inside a statement (no final \";\")");
    return statements;
}

// Every GTIN the file holds (a column of that name, or GTIN2) carries its
// GS1 check digit: a product of the sample keyed with a wrong one could
// never be found by its barcode.
void CheckGtins(MyDatabase& db)
{
    QStringList wrong;
    MyTableDefs tables = db.TableDefs();
    for (int t = 0; t < tables.Count(); ++t) {
        const MyTableDef table = tables.Item(t);
        if (table.name().startsWith(QLatin1String("MSys")))
            continue;
        const MyFields fields = table.Fields();
        for (int f = 0; f < fields.Count(); ++f) {
            const QString column = fields.Item(f).name();
            if (column.compare(QLatin1String("GTIN"), Qt::CaseInsensitive) != 0 &&
                column.compare(QLatin1String("GTIN2"), Qt::CaseInsensitive) != 0)
                continue;
            const auto rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%1] IS NOT NULL")
                                                 .arg(column, table.name()),
                                             DAOConst::dbOpenSnapshot);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const QVariant value = rs->FieldValue(0);
                GTINClass gtin;
                gtin.SetGtin(value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'f', 0)
                                                                 : value.toString().trimmed());
                if (!gtin.gtin().isEmpty() && !gtin.IsValid())
                    wrong << table.name() + QLatin1Char('.') + column + QStringLiteral(" ") + gtin.gtin();
            }
            rs->CloseRS();
        }
    }
    if (!wrong.isEmpty())
        throw std::runtime_error(("GTINs without their check digit: " + wrong.join(QStringLiteral(", "))).toStdString());
}

void Write(const QStringList& sqlPaths, int edition, int version, const QString& output)
{
    QStringList statements;
    for (const QString& sqlPath : sqlPaths) {
        QFile file(sqlPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error(("cannot read " + sqlPath).toStdString());
        statements << StatementsFor(QString::fromUtf8(file.readAll()), edition);
    }
    // Every statement is checked before anything is written: the access
    // layer treats a statement it cannot read as the program's own fault.
    for (const QString& statement : statements) {
        try {
            DAODBEngine::TranslateSQL(statement);
        } catch (...) {
            const Err::Info error = Err::FromException(std::current_exception());
            throw std::runtime_error(
                (error.description + QStringLiteral("\n  in: ") + statement.left(300)).toStdString());
        }
    }
    const QString building = output + QStringLiteral(".building");
    QFile::remove(building);
    DAODBEngine::CreateDatabase(building);
    if (DAODBEngine::LastErrorNumber() != 0)
        throw std::runtime_error(DAODBEngine::LastErrorDescription().toStdString());
    auto db = DAODBEngine::OpenDatabase(building, true, false, false, true, false);
    if (!db)
        throw std::runtime_error(DAODBEngine::LastErrorDescription().toStdString());
    for (const QString& statement : statements) {
        try {
            db->Execute(statement);
        } catch (...) {
            const Err::Info error = Err::FromException(std::current_exception());
            throw std::runtime_error(
                (error.description + QStringLiteral("\n  in: ") + statement.left(200)).toStdString());
        }
    }
    CheckGtins(*db);
    if (version != 0)
        db->TableDefs().Item(QStringLiteral("Properties")).Fields().Item(QStringLiteral("DBVersion"))
            .SetValidationRule(QStringLiteral("=") + QString::number(version));
    db->CloseDB();
    QFile::remove(output);
    if (!QFile::rename(building, output))
        throw std::runtime_error(("cannot write " + output).toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fputs("usage: kv_dbtemplate <statements.sql> <edition> <schema version> <output file> "
                   "[<more statements.sql>...]\n",
                   stderr);
        return 2;
    }
    try {
        Write(QStringList{args[1]} + args.mid(5), args[2].toInt(), args[3].toInt(), args[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_dbtemplate: %s\n", e.what());
        QFile::remove(args[4] + QStringLiteral(".building"));
        return 1;
    } catch (...) {
        const Err::Info error = Err::FromException(std::current_exception());
        std::fprintf(stderr, "kv_dbtemplate: %s\n", error.description.toUtf8().constData());
        QFile::remove(args[4] + QStringLiteral(".building"));
        return 1;
    }
    return 0;
}
