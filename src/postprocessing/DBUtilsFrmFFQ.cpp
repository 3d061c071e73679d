// The food frequency questions of the Vollarn study linked to the foods of
// the database ("Vollarn FFQ Processing"): the search rules of each question
// (FFQSearchRule) are read from the study's FFQ database beside the food
// database, and the links go back into it.

#include "postprocessing/DBUtilsFrm.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "postprocessing/FFQSearchRule.h"
#include "postprocessing/PostInterviewProcessingTasks.h"

#include <QPushButton>
#include <QSet>

namespace {

const QString kFFQFile = QStringLiteral("VollarnDatabase.mdb");
const QString kRulesTable = QStringLiteral("FFQQuestionSearchTerms");
const QString kLinksTable = QStringLiteral("QuestionsXFoods");

QString RuleText(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

FFQSearchRule ReadRule(MyRecordset& rs)
{
    FFQSearchRule rule;
    rule.id = rs.FValueLng(QStringLiteral("id"), 0);
    rule.keyword = RuleText(rs, QStringLiteral("Keyword"));
    for (int i = 1; i <= 4; ++i) {
        rule.terms << RuleText(rs, QStringLiteral("Term%1").arg(i));
        rule.notTerms << RuleText(rs, QStringLiteral("NOTTerm%1").arg(i));
    }
    return rule;
}

}  // namespace

void DBUtilsFrm::MatchFFQQuestions()
{
    DebugMod::Proc trace(28104001);
    const QString path =
        PostInterviewProcessingTasks::FileInFolder(GlobalX::GetParentFolderPath(m_database->databasepath()), kFFQFile);
    if (!GlobalX::FileExists(path)) {
        GlobalX::ShowWarning(
            GlobalX::FormatAt(QStringLiteral("The FFQ database @ is missing: no links were changed."), path));
        return;
    }
    const auto ffq = DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(path));
    QStringList ruleColumns{QStringLiteral("id"), QStringLiteral("Keyword")};
    for (int i = 1; i <= 4; ++i)
        ruleColumns << QStringLiteral("Term%1").arg(i) << QStringLiteral("NOTTerm%1").arg(i);
    QString missing = PostInterviewProcessingTasks::MissingColumn(*ffq, kRulesTable, ruleColumns);
    if (missing.isEmpty())
        missing = PostInterviewProcessingTasks::MissingColumn(*ffq, kLinksTable,
                                {QStringLiteral("QuestionID"), QStringLiteral("FoodName"), QStringLiteral("Selected")});
    if (!missing.isEmpty()) {
        GlobalX::ShowWarning(
            GlobalX::FormatAt(QStringLiteral("The FFQ database @ has no @: no links were changed."), path, missing));
        ffq->CloseDB();
        return;
    }
    // The foods are read once for every rule.
    QStringList names;
    {
        const auto foods = m_database->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE DocType=1;"), 0);
        for (; !foods->IsEOF(); foods->MoveNext())
            names << GlobalX::NullToEmpty(foods->FValue(QStringLiteral("Name")));
        foods->CloseRS();
    }
    QStringList testTexts;
    for (const QString& name : names)
        testTexts << FFQSearchRule::TestText(name);
    // The links of the last run go with the new ones, all at once: a run that
    // fails leaves the links as they were.
    const int depth = ffq->TransactionDepth();
    try {
        ffq->BeginTrans();
        ffq->Execute(QStringLiteral("DELETE * FROM QuestionsXFoods"));
        const auto rules = ffq->OpenRecordset(
            QStringLiteral("SELECT * FROM FFQQuestionSearchTerms WHERE NOT KeyWord IS NULL;"), DAOConst::dbOpenDynaset);
        const auto links = ffq->OpenRecordset(kLinksTable, DAOConst::dbOpenDynaset);
        m_progress->show();
        m_progress->SetValue(0);
        m_progress->SetMax(GlobalDBFunctions::GetRecordCount(*rules));
        // A question and a food are linked once, whichever of its rules and
        // whichever of the documents of that name matched.
        QSet<QString> written;
        for (; !rules->IsEOF(); rules->MoveNext()) {
            const FFQSearchRule rule = ReadRule(*rules);
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (!rule.Links(testTexts.at(i)))
                    continue;
                const QString key = QStringLiteral("K%1:").arg(rule.id) + names.at(i).toLower();
                if (written.contains(key))
                    continue;
                links->AddNew();
                links->Fields().Item(QStringLiteral("QuestionID")).SetValue(rule.id);
                GlobalDBFunctions::SetStrField(links->Fields().Item(QStringLiteral("FoodName")), names.at(i));
                GlobalDBFunctions::SetBoolField(links->Fields().Item(QStringLiteral("Selected")), true);
                links->Update();
                written.insert(key);
            }
            m_progress->Increment();
        }
        links->CloseRS();
        rules->CloseRS();
        ffq->CommitTrans();
    } catch (...) {
        // The first error is the one reported.
        Err::Trap([&] {
            while (ffq->TransactionDepth() > depth)
                ffq->Rollback();
            ffq->CloseDB();
        });
        throw;
    }
    ffq->CloseDB();
}

void DBUtilsFrm::VollarnQUICKCMd_Click()
{
    RunCommand(m_vollarnQuickCmd->text(), false, [this] { MatchFFQQuestions(); });
}
