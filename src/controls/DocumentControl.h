#pragma once
// The document host: the control through which one window edits one
// document. It holds the open DocumentClass, opens, saves and saves it as,
// and is the host of every pane of its window whose DataSource names it
// (BoundPane): after an open the panes load from the document, before a
// save they store into it. It forwards the document's identity and the
// label-panel flags, keeps a modified flag of its own beside the panes',
// and passes the document's requests for an analysis and a quantity search
// on to its window.
//
// The host itself is bound to a database control: to the one its
// DataSource names, which reloads it with the other panes it holds, or to
// the one the window hands it through SetDB.
//
// It shows nothing of use: a label reading "DOC" at a fixed 500 by 500
// twips.

#include "controls/BoundPane.h"
#include "controls/DataPropertyHost.h"
#include "nutrition/Composition.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <memory>

class DocumentClass;
class DocumentDatabaseControl;

class DocumentControl : public QWidget, public BoundPane, public DataPropertyHost
{
    Q_OBJECT
public:
    // The module name of the control's error reports.
    static const QString kModule;

    explicit DocumentControl(QWidget* parent = nullptr);
    ~DocumentControl() override;

    // ---- The document --------------------------------------------------------------
    // The open document; null until the host is bound or opens one.
    DocumentClass* Doc() const { return mDoc.get(); }
    // A document's named value; with no document the missing-object error.
    QVariant DataProperty(QStringView name) const override;
    // Stores the value in the document; the host's flag is not touched.
    void SetDataProperty(const QString& name, const QVariant& value) override;

    // Opens the stored document (or, with isnew, a new one from it) in a
    // new document object bound as the current one; on success every bound
    // pane loads, in the window's order, and the host's flag is cleared. A
    // failed open loads nothing and leaves the flag.
    void OpenDoc(int32_t docid, bool isnew, bool& success);
    // Every bound pane stores (with storeFlag), then the document saves
    // under its own id; the flag is set again when the save fails.
    void Save(bool& success, bool storeFlag, bool updateHistory);
    void SaveAs(const QString& name, int32_t folderid, bool& success);
    // The recovery copy of the document: every pane stores, then the
    // document's values go to the next of the two recovery files. It is
    // no save: what differed from the database still does afterwards.
    void AutoSave();
    // True while the panes store for the recovery copy: a pane that can
    // keep its own changed mark keeps it measured against the database.
    bool IsStoringRecoveryCopy() const { return mStoringRecoveryCopy; }
    // The next recovery file: the database's own pair in the autosave
    // folder, used in turn.
    QString AutoSaveFileName();

    // ---- Modified flags -------------------------------------------------------------
    // The host's own flag, or any bound pane's (every pane is asked).
    bool Dirty() override;
    bool Dirty2() { return Dirty(); }
    // Sets the host's own flag only.
    void SetDirty(bool value) { mDirty = value; }

    // ---- Binding ---------------------------------------------------------------------------
    // The name of the database control the document is bound to.
    QString DataSource() const override { return mDataSource; }
    void SetDataSource(const QString& name);
    // Binds the document to the control (none unbinds).
    void SetDB(DocumentDatabaseControl* dbcc);
    // The database control the document is bound to; the missing-object
    // error without a document.
    DocumentDatabaseControl* DB() const;
    // The host's side as a pane of a database control: the control that
    // reloads it binds its document.
    void Update(QObject* host, bool toDocument, bool force) override;

    // ---- Forwarded to the document (the missing-object error without one) -----------
    bool IsFile() const;
    bool isnew() const;
    void Setisnew(bool value);
    bool IsReadOnly() const;
    QString FilePath() const;
    QString DocName() const;
    void SetDocName(const QString& name);
    int32_t docid() const;
    bool istemplate() const;
    int32_t folderid() const;
    void Setfolderid(int32_t id);

    // ---- Answers without a document -------------------------------------------------------
    // False without a document or a Boolean value.
    bool IsLiquid() const;
    bool IsInterviewMode() const;
    // Label-panel flags: the value of the same name as a Boolean, the flag's
    // default when it is missing or no Boolean, False without a document.
    // Writing needs a document and sets the host's flag.
    bool IsShowServesPerPackInNIP() const;
    void SetIsShowServesPerPackInNIP(bool value);
    bool IsShowServeSizeInNIP() const;
    void SetIsShowServeSizeInNIP(bool value);
    bool IsShowPerServeInNIP() const;
    void SetIsShowPerServeInNIP(bool value);
    bool IsShowDIInNIP() const;
    void SetIsShowDIInNIP(bool value);
    bool IsShowPer100gInNIP() const;
    void SetIsShowPer100gInNIP(bool value);
    bool IsShowPer100mlInNIP() const;
    void SetIsShowPer100mlInNIP(bool value);
    bool IsAutoUseDocNameInCI() const;
    void SetIsAutoUseDocNameInCI(bool value);

    // Disables the host and what it holds.
    void DisableUI();

Q_SIGNALS:
    // The window may hand back its analysis of the document.
    void RequestAnalysis(DocumentClass* document, CompositionRef& analysis);
    // The window runs the quantity search, sets success, and sets handled.
    void RequestFindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success, bool& IsProcessed);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DocumentClass& RequireDoc() const;
    // A new document of the host, bound to dbcc, listened to.
    void ReplaceDoc(DocumentDatabaseControl* dbcc);
    void EnsureDoc();
    void LoadBoundPanes();
    void StoreBoundPanes(bool flag);
    bool LabelFlag(const char16_t* name, bool defaultValue) const;
    void SetLabelFlag(const QString& name, bool value, const char* tag);
    void OnRequestUpdate(DocumentClass* document, bool& updated);
    void OnRequestAnalysis(DocumentClass* document, CompositionRef& analysis);
    void OnRequestFindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success, bool& IsProcessed);

    std::unique_ptr<DocumentClass> mDoc;
    QString mDataSource;
    bool mDirty = false;
    bool mStoringRecoveryCopy = false;
};
