#include "import/UsdaReleaseSource.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "db/AccessFileConverter.h"
#include "db/MyDatabase.h"
#include "nutrition/Sr28Release.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// Problems named one by one in the text for the user; the rest are counted.
constexpr int kProblemsShown = 10;

std::shared_ptr<MyDatabase> OpenReadOnly(const QString& path)
{
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    if (!db)
        Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("UsdaReleaseSource"),
                   DAODBEngine::LastErrorDescription());
    return db;
}

}  // namespace

UsdaReleaseSource::UsdaReleaseSource(const QString& path, QStringList& problems)
{
    if (!IsAsciiRelease(path)) {
        m_db = OpenReadOnly(AccessFileConverter::OpenablePath(path));
        return;
    }
    if (!m_folder.isValid())
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("UsdaReleaseSource"),
                   QStringLiteral("No temporary folder can be made for the release."));
    // The source takes the release folder's name, which the end message names.
    const QFileInfo file(path);
    const QString target = m_folder.path() + QLatin1Char('/') + file.dir().dirName() + QStringLiteral(".sqlite");
    Sr28::WriteSource(file.absolutePath(), target, problems);
    m_db = OpenReadOnly(target);
}

UsdaReleaseSource::~UsdaReleaseSource()
{
    if (m_db)
        m_db->CloseDB();
}

bool UsdaReleaseSource::IsAsciiRelease(const QString& path)
{
    return QFileInfo(path).fileName().compare(QStringLiteral("FOOD_DES.txt"), Qt::CaseInsensitive) == 0;
}

QString UsdaReleaseSource::ProblemsQuestion(const QStringList& problems, const Sr28::ImportRows* rows)
{
    // The message box keeps one paragraph break, between what it asks and
    // the detail; the problems are told one after the other.
    QString text = QStringLiteral("%1 row%2 of the release cannot be read and will be left out. Go on with the import?")
                       .arg(problems.size())
                       .arg(problems.size() == 1 ? QString() : QStringLiteral("s"));
    text += GlobalX::kCrLf + GlobalX::kCrLf + problems.mid(0, kProblemsShown).join(QStringLiteral("; "));
    if (problems.size() > kProblemsShown)
        text += QStringLiteral("; and %1 more").arg(problems.size() - kProblemsShown);
    text += QLatin1Char('.');
    if (rows && !rows->foodsOfBadRows.isEmpty())
        text += QStringLiteral(" The foods of these rows keep what the release cannot give them: ") +
                AffectedFoods(*rows) + QLatin1Char('.');
    if (rows && !rows->untiedRows.isEmpty()) {
        QStringList untied;
        for (const QStringList& texts : rows->untiedRows)
            untied << texts;
        text += QStringLiteral(" These rows name no food that can be told, so every food keeps what the release "
                               "cannot give it: ") +
                untied.mid(0, kProblemsShown).join(QStringLiteral("; "));
        if (untied.size() > kProblemsShown)
            text += QStringLiteral("; and %1 more").arg(untied.size() - kProblemsShown);
        text += QLatin1Char('.');
    }
    return text;
}

QString UsdaReleaseSource::AffectedFoods(const Sr28::ImportRows& rows)
{
    QHash<int32_t, QString> names;
    for (const Sr28::ImportRows::Food& food : rows.foods)
        names.insert(food.id, food.name);
    QList<int32_t> ids(rows.foodsOfBadRows.cbegin(), rows.foodsOfBadRows.cend());
    std::sort(ids.begin(), ids.end());
    QStringList named;
    for (qsizetype i = 0; i < std::min<qsizetype>(ids.size(), kProblemsShown); ++i) {
        const QString number = QStringLiteral("%1").arg(ids[i], 5, 10, QLatin1Char('0'));
        const QString name = names.value(ids[i]).trimmed();
        named << (name.isEmpty() ? number : number + QLatin1Char(' ') + name);
    }
    QString text = named.join(QStringLiteral("; "));
    if (ids.size() > kProblemsShown)
        text += QStringLiteral("; and %1 more").arg(ids.size() - kProblemsShown);
    return text;
}

bool UsdaReleaseSource::GoOnWithProblems(const QStringList& problems, const Sr28::ImportRows& rows)
{
    if (problems.isEmpty())
        return true;
    // The stress test answers its questions itself, as AskQuestion lets it.
    if (StressTestRunning())
        return GlobalX::AskQuestion(ProblemsQuestion(problems, &rows));
    return GlobalX::ShowMessage(ProblemsQuestion(problems, &rows),
                                GlobalX::MsgStyle::Question + GlobalX::MsgStyle::YesNo + GlobalX::MsgStyle::DefaultButton2,
                                QString(), QString()) == GlobalX::MsgResult::Yes;
}
