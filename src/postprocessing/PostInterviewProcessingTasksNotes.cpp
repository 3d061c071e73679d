// The answers of recall notes as columns of their own: "ANYTHING_ELSE" and
// "HOW_MUCH", and the words of "anything else" that the food's name lacks.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace {

// Increments the progress and commits every 1000 rows it has counted.
void NoteRowDone(DBClass& db, ProgressReporter& progress)
{
    // The caller must have a transaction open. One is open again on return, so the caller's
    // closing CommitTrans has something to commit.
    progress.Increment();
    if (progress.value() % 1000 == 0) {
        db.CommitTrans();
        db.BeginTrans();
    }
}

}  // namespace

// Each break character becomes one space, so the length stays fixed while the loop walks the text
// by index. "salt/ pepper" first becomes "salt  pepper" and then "salt pepper". A space at either
// end remains, so a caller that splits the result must trim it first.
QString PostInterviewProcessingTasks::NormaliseWordBreaks(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('/'), QLatin1Char(' '));
    for (qsizetype i = 0; i < result.size(); ++i)
        if (GlobalX::IsWordBreakChar(QString(result.at(i))))
            result[i] = QLatin1Char(' ');
    // One replacement pass is not enough: three spaces would still leave two.
    return GlobalX::ReplaceUntilStable(result, QStringLiteral("  "), QStringLiteral(" "));
}

// Fills the columns that AutoFixAnthingElseKeywords reads, so it has to run first.
void PostInterviewProcessingTasks::GenerateExtendedNoteInfoForDocFoods()
{
    DebugMod::Proc trace(27130001);
    {
        // The block ends the life of the table definition before the recordset on the same table
        // is opened.
        MyTableDef table = mDB->DB()->TableDefs().Item(QStringLiteral("DocFoods"));
        // A column that already exists is emptied, because the loop below writes only answers that
        // are not empty. Without this, an answer since removed from the note would survive from an
        // earlier run.
        if (!GlobalDBFunctions::FieldExists(table, QStringLiteral("AnythingElse")))
            GlobalDBFunctions::AddMemoField(table, QStringLiteral("AnythingElse"), false);
        else
            mDB->Execute(QStringLiteral("UPDATE DocFoods SET AnythingElse=NULL;"));
        if (!GlobalDBFunctions::FieldExists(table, QStringLiteral("AnythingElseKeyword")))
            GlobalDBFunctions::AddTextField(table, QStringLiteral("AnythingElseKeyword"), QString(), 255, false, false);
        if (!GlobalDBFunctions::FieldExists(table, QStringLiteral("HowMuch")))
            GlobalDBFunctions::AddTextField(table, QStringLiteral("HowMuch"), QString(), 255, false, false);
        else
            mDB->Execute(QStringLiteral("UPDATE DocFoods SET HowMuch=NULL;"));
    }
    const auto rs =
        mDB->OpenRecordset(QStringLiteral("SELECT Note,AnythingElse,HowMuch ") + QStringLiteral(" FROM DocFoods "), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    mProgress->SetActionName(QStringLiteral("Updating note fields"));
    mDB->BeginTrans();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A null note becomes just ";", so the extraction gets a terminated text for every row.
        const QString text = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Note"))) + QLatin1Char(';');
        QString rest, anythingElse, howMuch;
        // Both calls search the full text and not the rest left by the other, so their order does
        // not matter.
        ExtractTaggedValue(QStringLiteral("ANYTHING_ELSE"), text, rest, anythingElse);
        ExtractTaggedValue(QStringLiteral("HOW_MUCH"), text, rest, howMuch);
        if (!anythingElse.isEmpty()) {
            rs->Edit();
            rs->Fields().Item(QStringLiteral("AnythingElse")).SetValue(anythingElse);
            rs->Update();
        }
        // The cut matches the 255 characters the column was created with. AnythingElse is a memo
        // field and is stored whole.
        if (!howMuch.isEmpty()) {
            rs->Edit();
            rs->Fields().Item(QStringLiteral("HowMuch")).SetValue(howMuch.left(255));
            rs->Update();
        }
        NoteRowDone(*mDB, *mProgress);
    }
    // Commits the rows left over since the last full thousand.
    mDB->CommitTrans();
    rs->CloseRS();
}

void PostInterviewProcessingTasks::AutoFixAnthingElseKeywords()
{
    DebugMod::Proc trace(27130002);
    const auto rs = mDB->OpenRecordset(
        QStringLiteral("SELECT * FROM DocFoods WHERE NOT FoodName IS NULL AND NOT AnythingElse IS NULL"), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    mProgress->SetActionName(QStringLiteral("Updating note fields"));
    mDB->BeginTrans();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QStringList words = NormaliseWordBreaks(GlobalX::NullToEmpty(rs->FValue(QStringLiteral("AnythingElse"))))
                                      .trimmed()
                                      .split(QLatin1Char(' '));
        // The spaces at both ends let the first and last word of the name match as whole words.
        // With the name "boiled rice" and the answer "oil rice", " oil " is not found in " boiled
        // rice ", so "oil" is kept as a keyword and "rice" is dropped.
        const QString name = QLatin1Char(' ') +
                             NormaliseWordBreaks(GlobalX::NullToEmpty(rs->FValue(QStringLiteral("FoodName")))) +
                             QLatin1Char(' ');
        QString keywords;
        // Splitting an empty answer still gives one empty word, which the test skips. A word that
        // occurs twice in the answer is added twice.
        for (const QString& word : words)
            if (!word.isEmpty() && !GlobalX::Contains(name, QLatin1Char(' ') + word + QLatin1Char(' ')))
                keywords += QLatin1Char(' ') + word;
        rs->Edit();
        GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("AnythingElseKeyword")), keywords);
        rs->Update();
        NoteRowDone(*mDB, *mProgress);
    }
    mDB->CommitTrans();
    rs->CloseRS();
}
