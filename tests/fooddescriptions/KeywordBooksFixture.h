#pragma once
// Keyword workbooks and product text files for the import tests: a food
// database (a template copy with its "Recipe" template), a folder of
// workbooks written through the workbook writer and of text files written
// byte for byte, the keyword workbook control bound to the database, and
// the folder question answered.

#include "StudyDatabaseFixture.h"

#include "core/Win32API.h"
#include "fooddescriptions/ImportExportXLS.h"
#include "platform/XlsxReader.h"
#include "platform/XlsxWriter.h"
#include "support/ModalWindows.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <initializer_list>
#include <map>

namespace KeywordBooks {

// One row of a workbook: its cells by column (1 is A).
using Row = std::map<int, QString>;

// A keyword row: the terms from A, then cells by column.
inline Row Terms(std::initializer_list<QString> terms, std::initializer_list<std::pair<const int, QString>> more = {})
{
    Row row;
    int column = 1;
    for (const QString& term : terms)
        row[column++] = term;
    for (const auto& [c, text] : more)
        row[c] = text;
    return row;
}

// The T to Y cells of an exported row: "#", "$$$", the user id, the mapping.
inline Row Exported(std::initializer_list<QString> terms, const QString& userId, const QString& mapTo,
                    const QString& description = QString())
{
    Row row = Terms(terms, {{20, QStringLiteral("#")}, {21, QStringLiteral("$$$")}, {22, userId}, {23, mapTo}});
    if (!description.isEmpty())
        row[19] = description;
    return row;
}

// What a description document holds, as the import wrote it.
struct Stored {
    QString name;
    QString folder;
    QString userId;
    QString description;
    QString mapTo;
    int calcMethod = 0;
    bool operator==(const Stored& other) const
    {
        return name == other.name && folder == other.folder && userId == other.userId &&
               description == other.description && mapTo == other.mapTo && calcMethod == other.calcMethod;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Stored& s)
{
    return os << '{' << s.name.toStdString() << " | " << s.folder.toStdString() << " | " << s.userId.toStdString()
              << " | " << s.description.toStdString() << " | " << s.mapTo.toStdString() << " | " << s.calcMethod << '}';
}

class KeywordBooksTest : public StudyTest::StudyDatabaseTest {
protected:
    void SetUp() override
    {
        StudyTest::StudyDatabaseTest::SetUp();
        folder = TestSupport::NewTestFolder(QStringLiteral("kwbooks"));
        QDir().mkpath(folder + QStringLiteral("/in"));
    }
    void TearDown() override
    {
        control.reset();
        StudyTest::StudyDatabaseTest::TearDown();
    }

    // A database with whatever fill adds, open, with the control bound to it.
    void OpenWith(const std::function<void(MyDatabase&)>& fill = {}, const QString& fileName = QStringLiteral("Study.kvb"))
    {
        path = MakeDatabase(fileName, fill);
        ASSERT_NO_FATAL_FAILURE(Open(path));
        control = std::make_unique<ImportExportXLS>();
        control->SetDB(db);
    }
    static void AddDocument(MyDatabase& d, int32_t id, const QString& name, int32_t folderId, int docType = 1)
    {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, BasedOnTemplateID) VALUES (?, ?, ?, ?, 2)"),
                  {id, name, folderId, docType});
    }
    static void AddFolder(MyDatabase& d, int32_t id, const QString& name)
    {
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"), {id, name});
    }

    // The import's folder, or a path inside it.
    QString In(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? folder + QStringLiteral("/in") : folder + QStringLiteral("/in/") + relative;
    }
    // A workbook of three sheets with the rows on the first (or the sheet given).
    void WriteWorkbook(const QString& relative, const std::vector<Row>& rows, int sheet = 1) const
    {
        Xlsx::WorkbookWriter workbook(3);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (const auto& [column, text] : rows[r])
                workbook.SetCell(sheet, static_cast<int>(r + 1), column, text);
        }
        QDir().mkpath(QFileInfo(In(relative)).absolutePath());
        workbook.Save(In(relative));
    }
    void WriteFile(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(In(relative)).absolutePath());
        QFile file(In(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A product text file: "PIF" in A1, a heading row, then one line a
    // product with its cells by column (42 is AP, the name).
    void WriteProducts(const QString& relative, const std::vector<Row>& products) const
    {
        QByteArray text = "PIF\r\nheading\r\n";
        for (const Row& product : products) {
            QStringList cells(43);
            for (const auto& [column, value] : product)
                cells[column - 1] = value;
            text += cells.join(QLatin1Char('\t')).toUtf8() + "\r\n";
        }
        WriteFile(relative, "\xEF\xBB\xBF" + text);
    }

    // The next folder question gets the answer (Cancel for "").
    static void AnswerFolder(const QString& answer)
    {
        TestSupport::WhenShown<QInputDialog>([answer](QInputDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("folder"));
            EXPECT_EQ(dialog.labelText(), QStringLiteral("folder"));
            if (answer.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.setTextValue(answer);
            dialog.accept();
        });
    }
    // The step runs at the first moment events are let through once ready
    // holds (a run's folder question answered and gone, say).
    static void WhenReady(std::function<bool()> ready, std::function<void()> step, int attemptsLeft = 10000)
    {
        QTimer::singleShot(0, [ready, step, attemptsLeft] {
            if (ready())
                step();
            else if (attemptsLeft > 0)
                WhenReady(ready, step, attemptsLeft - 1);
            else
                ADD_FAILURE() << "the moment never came";
        });
    }
    // Stop is clicked the first moment the control's run lets events
    // through after its folder question.
    static void ClickStopDuringTheRun(ImportExportXLS& control)
    {
        WhenReady([&control] { return control.IsRunning() && !QApplication::activeModalWidget(); },
                  [&control] { QTest::mouseClick(control.StopCmd(), Qt::LeftButton); });
    }
    void Import(const QString& from = QString())
    {
        AnswerFolder(from.isEmpty() ? In() : from);
        control->ImportXLSData();
    }

    // Every document outside the templates folder, by name.
    std::vector<Stored> Descriptions()
    {
        const auto rs = db->DB()->OpenRecordset(
            QStringLiteral("SELECT Documents.Name, Folders.Name AS FolderName, SourceID, Description, MapTo, CalcMethod "
                           "FROM Documents INNER JOIN Folders ON Documents.FolderID = Folders.ID WHERE FolderID <> 3 "
                           "ORDER BY Documents.Name"),
            DAOConst::dbOpenSnapshot);
        std::vector<Stored> stored;
        for (; !rs->IsEOF(); rs->MoveNext())
            stored.push_back({rs->FValueStr(QStringLiteral("Name")), rs->FValueStr(QStringLiteral("FolderName")),
                              rs->FValueStr(QStringLiteral("SourceID")), rs->FValueStr(QStringLiteral("Description")),
                              rs->FValueStr(QStringLiteral("MapTo")), rs->FValueInt(QStringLiteral("CalcMethod"), -1)});
        rs->CloseRS();
        return stored;
    }
    QString DescriptionOf(const QString& name)
    {
        for (const Stored& s : Descriptions()) {
            if (s.name == name)
                return s.description;
        }
        return QStringLiteral("<none>");
    }
    QStringList Names()
    {
        QStringList names;
        for (const Stored& s : Descriptions())
            names << s.name;
        return names;
    }
    QStringList Folders()
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT Name FROM Folders ORDER BY Name"),
                                                DAOConst::dbOpenSnapshot);
        QStringList names;
        for (; !rs->IsEOF(); rs->MoveNext())
            names << rs->FValueStr(QStringLiteral("Name"));
        rs->CloseRS();
        return names;
    }
    // The messages shown, their lines joined.
    QStringList Shown() const
    {
        QStringList shown;
        for (const auto& m : messages.Messages())
            shown << TestSupport::Unwrapped(m.text);
        return shown;
    }
    // The details lines of the findings, as "file: detail".
    QStringList LeftOut() const
    {
        QStringList lines;
        for (const ImportExportXLS::Finding& f : control->Findings())
            lines << QFileInfo(f.path).fileName() + QStringLiteral(": ") + f.detail;
        return lines;
    }

    TestSupport::TempSettings settings;
    QString folder;
    QString path;
    std::unique_ptr<ImportExportXLS> control;
};

}  // namespace KeywordBooks
