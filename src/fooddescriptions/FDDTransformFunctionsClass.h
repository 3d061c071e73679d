#pragma once
// The batch rewrite of a food description database (FDD): a food database
// whose food documents are named by term paths ("bread,white,toasted", the
// food keyword first) and whose Description carries the codes of the
// interview's probing questions. The transforms rename documents from the
// term table an editor marked by hand (DocTerms2), drop foods by moving them
// into the deleted-items folder (id 15, fixed), park them in folders of their
// own, add documents by copying existing ones and attach question codes.
//
// A transform that drops or renames the wrong description changes what every
// later interview can record, so:
// - names that go into a statement are always bound, and a name used as the
//   start of a LIKE pattern has its pattern characters escaped;
// - a term marked twice in the term table ends the transform that reads it
//   before any document changes, naming the term;
// - a copy whose source is missing, or that fails to open or save, raises
//   an error naming the check and saves nothing;
// - the passes that run in a transaction roll it back on an error;
// - the source file of the full run is only read: the run works on a local
//   working file and leaves its result beside the source under a dated name.
//
// The files of the run and of the fixup drivers are settings of section
// "FDDTransforms": the folder of the source ("SourceFolder") and the local
// working folder ("WorkingFolder"); the file names are fixed. A source or a
// reference file may be an Access file: it is read through the converter of
// Access files. The working files are SQLite files.
//
// No window or command of the program creates the class.

#include "core/TextDictionary.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class DBClass;

class FDDTransformFunctionsClass {
public:
    // The deleted-items folder of a food description database.
    static constexpr int32_t kDroppedFolderId = 15;
    // The question bits the transforms set and write.
    static constexpr int32_t kPackagedBit = 512;  // B1
    static constexpr int32_t kRecipeBit = 2;      // R1

    static const QString kSettingsSection;
    static const QString kSourceFileName;        // "ternel.mdb"
    static const QString kWorkingFileName;       // "delvana2009.mdb"
    static const QString kReferenceFileName;     // "delvana2009Ref.mdb"
    static const QString kReferenceCopyName;     // "delvana2009.kvb"
    static const QString kTestCopyName;          // "delvana2009test.mdb"
    static const QString kFixedCopyName;         // "delvana2009fixed.mdb"

    FDDTransformFunctionsClass();
    ~FDDTransformFunctionsClass();
    FDDTransformFunctionsClass(const FDDTransformFunctionsClass&) = delete;
    FDDTransformFunctionsClass& operator=(const FDDTransformFunctionsClass&) = delete;

    // ---- Files (FDDTransformFunctionsClass.cpp) ---------------------------------
    QString SourceFolder() const;
    QString WorkingFolder() const;
    QString SourcePath() const;
    QString WorkingPath() const;
    // The time the run's result is dated with; the system clock unless set.
    void SetNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    // The result of a run finished at that time: the source's title, "_",
    // "ddmmyy_hhmm" and the source's extension, in the source's folder.
    QString ResultPath(const QDateTime& at) const;

    // ---- The full run (FDDTransformFunctionsClass.cpp) ------------------------
    // Refreshes the working file from the source when the user says so,
    // applies every transform in its order and copies the working file
    // beside the source (ResultPath). An error ends the run: the working
    // file keeps what the finished steps wrote and is closed.
    void ApplyTransforms();

    // ---- The working database (FDDTransformFunctionsClass.cpp) ----------------
    // Opens the file as the object's database; a file that does not open
    // raises an error naming it.
    void OpenWorkingDatabase(const QString& path);
    void CloseWorkingDatabase();
    std::shared_ptr<DBClass> WorkingDatabase() const { return m_db; }

    // ---- Terms (FDDTransformFunctionsClass.cpp) ----------------------------------
    // The term is one of the name's terms (letter case ignored).
    static bool HasTerm(const QString& name, const QString& term);
    // Some term of the name is in the list (";term;term;").
    static bool HasTermInList(const QString& name, const QString& list);
    // Index 0 ";homemade;home prepared;" (sets R1), 1 empty, 2 the bought
    // foods (sets B1).
    const std::array<QString, 3>& QuestionTermLists() const { return m_questionTermLists; }
    // Index 0 blocks "homemade", 1 "takeaway~restaurant~cafe", 2 "packaged".
    const std::array<QString, 3>& PreparationExclusionLists() const { return m_preparationExclusionLists; }

    // A new document newName in folderName (made when missing) copied from
    // the source document, with the question codes as its Description when
    // they are not empty. A missing source (KWLG93849328948) or a copy that
    // does not open or save (KWLG543543) raises an error and saves nothing.
    void CopyDoc(const QString& newName, int32_t sourceDocId, const QString& folderName, const QString& questions);

    // ---- Term table and term rewrites (FDDTransformTerms.cpp) -----------------
    // Refills DocTerms (one row per term of a name) and DocTerms2 (one row
    // per distinct term, in the letter case met first) from the names, then
    // closes the database. No operation calls it: it makes the tables an
    // editor marks.
    void BuildTermTables();
    // A "," inside parentheses becomes "~", in every name.
    void ProtectBracketedCommas();
    static QString ProtectedCommas(const QString& name);
    // Deletes the terms marked DelTerm and replaces those with a NewTerm.
    void ApplySpecialNamesTransform();
    // The name with its terms rewritten by the map (a "!" in front stays).
    static QString MapTerms(const QString& name, const TextDictionary& map);
    // Drops (folder 15) the documents that hold a term marked DelFood.
    void ApplyDeleteFoodsWhereInvalidTerms();
    static bool HasDeletedFoodTerm(const QString& name, const TextDictionary& terms);
    // Splits the "/" alternatives of the names into documents of their own,
    // a pass at a time in a transaction, until a pass changes nothing.
    void ApplySlashFoodsTransform();
    // One pass: the first splittable term of each name; isChange tells
    // whether anything changed.
    void ApplySlashTransform(bool& isChange);
    // The names made by splitting the first "/" term of the name that is not
    // kept whole; the name alone when it has none.
    static QStringList SplitSlashTerm(const QString& name, const TextDictionary& keepWhole);

    // ---- Name clean-ups (FDDTransformCleanups.cpp) ------------------------------
    // A term after a comma that begins "dk " reads "DK", one that begins
    // "other " reads "other".
    void ApplyDKPatch();
    void ApplyOtherPatch();
    // Trims the terms, writes ampersands as " & " and drops empty terms.
    void ApplyFormattingPatch();
    static QString FormattedName(const QString& name);
    // Drops every later document of a name already seen.
    void RemoveDuplicates();
    // Removes the lone "&" terms.
    void RemoveAmpersandTerms();
    // Parks in "Problem1" every name that some other name begins with,
    // followed by ",".
    void RemoveFoodsWhereLessDetail();
    // A "cm cubed" measure becomes the document's volume factor.
    void ConvertCubicCentimetreMeasures();
    // Not called by any operation: moves the less detailed names to "Fix",
    // writes single blanks within terms, splits "head; tail" measures.
    void MoveLessDetailedToFix();
    void CollapseDoubleBlanks();
    void SplitMeasureDescriptions();

    // ---- Preparation terms and questions (FDDTransformQuestions.cpp) ----------
    // Appends the preparation alternatives to the foods of the groups that
    // can be homemade or bought.
    void ApplyHomemadeCommercialTransform();
    QString PreparationTerm(const QString& name, bool flag) const;
    // Adds the nine category documents (a second call adds nine more).
    void AddCategoryDocuments();
    // Sets B1 and R1 from the group, the name and the codes present.
    void ApplyQuestions();
    int32_t QuestionFlagsFromName(const QString& name) const;
    static int32_t ResolveQuestionFlags(int32_t bits);
    static QString QuestionCodesText(int32_t bits);
    // Not called by any operation: the sandwiches' codes from their names.
    void SetSandwichQuestions();
    // Opens and closes a copy of the working file; changes no data.
    void ApplySemanticAnalysisForQuestionsPatch();
    // The texts of the last ApplyQuestions that held codes the parser does
    // not know, as "name: text".
    const QStringList& UnknownQuestionCodes() const { return m_unknownCodes; }

    // ---- Fried food fixups (FDDTransformFried.cpp) ------------------------------
    // The drivers: copy their file, open the copy, fix it and close it.
    void ApplyPostFixups();
    void ApplyDKPostFixups();
    // One generic document per fried food without its oil term, code "F";
    // the oil documents parked in "_SupercededOils".
    void FixFriedOilDocuments();
    // Saves every qualifying fried row unchanged, on the open database.
    void ApplyFriedFixupsB();
    // The codes of a generic fried document made from one with description.
    static QString FriedCodes(const QString& description);

    // ---- The older description list (FDDTransformOldFoods.cpp) ----------------
    // Adds, in one transaction, the old names whose keyword no current name
    // uses, marked "KEYWORD>>,..." in "OldFDDFoods".
    void AddOldFoodsInTransaction();
    void AddOldFoodsMissingKeyword();
    // Some name (each ending ",") begins with keyword + "," or holds
    // "," + keyword + "," after its first character.
    static bool IsKeywordInNames(const QStringList& names, const QString& keyword);
    // Not called by any operation: the current name of the old name's
    // keyword that shares the most terms with it, position by position (the
    // first on a tie), followed by the old terms it lacks; "" when no
    // current name has the keyword.
    static QString MergedOldName(const QString& oldName, const QStringList& currentNames);

private:
    // Opens the file, runs the steps and closes it, also when a step fails.
    void WithWorkingDatabase(const QString& path, const std::function<void()>& steps);
    // The open database; an error when none is open.
    DBClass& Db() const;
    int32_t FolderIdOrNew(const QString& name);
    // Copies a database file, through the converter when it is an Access
    // file; a missing file or a refused copy raises an error naming it.
    static void CopyDatabaseFile(const QString& from, const QString& to, bool overwrite);
    // The open database's ids of the documents the query gives, with their
    // names, read at once.
    struct NamedRow {
        int32_t id = 0;
        QString name;
    };
    QList<NamedRow> ReadNamedRows(const QString& sql);
    void WriteName(int32_t id, const QString& name);
    // Moves the document, unless it is a template: the database's new
    // documents are made from its templates, which stay in their folder
    // whatever their names are like.
    void WriteFolder(int32_t id, int32_t folderId);
    void ApplyTermKindPatch(const QString& namePattern, const QString& termPattern, const QString& fixed);
    // The rows of the fried query that qualify, in name order.
    struct FriedRow {
        int32_t id = 0;
        QString name;
        QString description;
    };
    QList<FriedRow> QualifyingFriedRows();

    std::shared_ptr<DBClass> m_db;
    int32_t m_templatesFolderId = -1;
    std::array<QString, 3> m_questionTermLists;
    std::array<QString, 3> m_preparationExclusionLists;
    QStringList m_unknownCodes;
    std::function<QDateTime()> m_now;
};
