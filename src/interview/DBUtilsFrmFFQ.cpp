// The food frequency questions of the Vollarn study linked to the foods of
// the database ("Vollarn FFQ Processing"): each search rule of a question
// names the food keyword a description begins with and the terms it must
// and must not hold; the links go into the study's FFQ database beside the
// food database.

#include "interview/DBUtilsFrm.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "interview/PostInterviewProcessingTasks.h"

#include <QPushButton>
#include <QSet>

namespace {

const QString kFFQFile = QStringLiteral("VollarnDatabase.mdb");
const QString kRulesTable = QStringLiteral("FFQQuestionSearchTerms");
const QString kLinksTable = QStringLiteral("QuestionsXFoods");

// One search rule of a question.
struct FFQRule {
    int32_t id = 0;
    QString keyword;
    QStringList terms;
    QStringList notTerms;
};

QString RuleText(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

FFQRule ReadRule(MyRecordset& rs)
{
    FFQRule rule;
    rule.id = rs.FValueLng(QStringLiteral("id"), 0);
    rule.keyword = RuleText(rs, QStringLiteral("Keyword"));
    for (int i = 1; i <= 4; ++i) {
        rule.terms << RuleText(rs, QStringLiteral("Term%1").arg(i));
        rule.notTerms << RuleText(rs, QStringLiteral("NOTTerm%1").arg(i));
    }
    return rule;
}

// Whether the term stands as a whole term of the test text. Terms go into
// the patterns as they stand: a wildcard inside one acts as a wildcard.
bool HasTerm(const QString& text, const QString& term)
{
    return AccessFunctions::LikeMatches(QStringLiteral("*,") + term + QStringLiteral("::*"), text) ||
           AccessFunctions::LikeMatches(QStringLiteral("*,") + term + QStringLiteral(",*"), text);
}

// The description as its terms are tested: a comma after its last term, and
// the brand and the opening of its QL and bracket parts as term breaks. A
// closing brace or bracket stays, so a term right before one is not found.
QString TestText(const QString& name)
{
    QString text = name + QLatin1Char(',');
    for (const char* part : {"::", "{", "["})
        text = GlobalX::ReplaceText(text, QLatin1String(part), QStringLiteral(","));
    return text;
}

// Whether the rule links the food of that description. Unknown ("DK") and
// other foods are never linked.
bool RuleLinks(const FFQRule& rule, const QString& testText)
{
    if (!AccessFunctions::LikeMatches(rule.keyword + QStringLiteral(",*"), testText))
        return false;
    for (const QString& term : rule.terms)
        if (!term.isEmpty() && !HasTerm(testText, term))
            return false;
    for (const QString& term : rule.notTerms)
        if (!term.isEmpty() && HasTerm(testText, term))
            return false;
    return !HasTerm(testText, QStringLiteral("DK")) && !HasTerm(testText, QStringLiteral("Other"));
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
        testTexts << TestText(name);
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
            const FFQRule rule = ReadRule(*rules);
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (!RuleLinks(rule, testTexts.at(i)))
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
