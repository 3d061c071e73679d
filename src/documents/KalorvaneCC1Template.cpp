// Changing the template a document is based on: the button beside the
// "Based on" box pops up the other templates of the document's type; a
// choice stores the new template's id, has the host save the document and
// open it again, so that the window is rebuilt for that template.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
const QString kMustSaveFirst = QStringLiteral("You must save this document before changing the Based On property.");
const QString kNoOtherTemplates = QStringLiteral("There are no additional templates available.");
const QString kLossOfInformation =
    QStringLiteral("Changing the template a document is based on will result") +
    QStringLiteral(" in the loss of information where properties are no longer visible in the new template. Continue?");
const QString kBasedOnTemplateID = QStringLiteral("BasedOnTemplateID");
}  // namespace

void KalorvaneCC1::ChangeTemplateCmd_Click()
{
    // ChangeTemplateCmd_Click fills the menu and TemplateCmd_Click acts on the pick; the menu
    // entries in mTemplateCmd are all that passes between them.
    Handle("ChangeTemplateCmd_Click", [this] {
        DebugMod::Proc trace(11131001);
        // TemplateCmd_Click asserts this same condition, so an unsaved or new document has to be
        // turned away before the menu opens.
        if (mUi.Doc->Dirty() || mUi.Doc->isnew()) {
            GlobalX::ShowInfo(kMustSaveFirst);
            return;
        }
        const TextDictionary templates = GetDBCC()->GetTemplates(Style());
        // Entries left from an earlier, longer list are hidden first. Entry 0 needs no hiding: the
        // next loop refills it, or an empty list returns before the popup.
        for (size_t k = 1; k < mTemplateCmd.size(); ++k)
            mTemplateCmd[k]->setVisible(false);
        for (int k = 0; k < templates.Count(); ++k) {
            // Entries are reused and added only when the list outgrows them: with 3 entries and 5
            // templates, k = 3 and k = 4 each add one.
            if (static_cast<size_t>(k) == mTemplateCmd.size()) {
                QAction* item = mUi.TemplatesMenu->addAction(QString());
                item->setObjectName(QStringLiteral("TemplateCmd"));
                // The captured k is the entry's place in mTemplateCmd. It stays right when text
                // and data are refilled, as long as entries are never removed or reordered.
                connect(item, &QAction::triggered, this, [this, k] { TemplateCmd_Click(k); });
                mTemplateCmd.push_back(item);
            }
            QAction* item = mTemplateCmd[static_cast<size_t>(k)];
            item->setText(templates.Items()[k].toString());
            item->setData(templates.Keys()[k]);
            item->setVisible(true);
        }
        if (templates.Count() < 2) {
            GlobalX::ShowInfo(kNoOtherTemplates);
            return;
        }
        // The current template is known by the name the box shows.
        for (int k = 0; k < templates.Count(); ++k) {
            QAction* item = mTemplateCmd[static_cast<size_t>(k)];
            if (item->text().compare(mUi.BasedOnBox->text(), Qt::CaseInsensitive) == 0)
                item->setVisible(false);
        }
        // The button's position is relative to General, so General's own offset is added before
        // mapping to the screen. With General at x 10 and the button at 200, 20 wide, the menu
        // opens at x 230 of the window.
        const QPoint beside(mUi.General->x() + mUi.ChangeTemplateCmd->x() + mUi.ChangeTemplateCmd->width(),
                            mUi.General->y() + mUi.ChangeTemplateCmd->y());
        mUi.TemplatesMenu->popup(mapToGlobal(beside));
    });
}

void KalorvaneCC1::TemplateCmd_Click(int index)
{
    Handle("TemplateCmd_Click", [this, index] {
        DebugMod::Proc trace(11131002);
        WER::Assert(!mUi.Doc->Dirty() && !mUi.Doc->isnew(), QStringLiteral("KVCC898988"));
        if (!GlobalX::AskQuestion(kLossOfInformation))
            return;
        const QVariant oldTemplate = mUi.Doc->DataProperty(kBasedOnTemplateID);
        mUi.Doc->SetDataProperty(kBasedOnTemplateID, mTemplateCmd.at(static_cast<size_t>(index))->data().toInt());
        // Read before the flag is raised, so that a cancelled save can put back both the old
        // template id and the earlier state.
        const bool wasDirty = Dirty();
        SetDirty(true);
        bool isCancel = false;
        bool isPrompt = false;
        // The host answers through isCancel, a reference, so its slot must run before the emit
        // returns. With no answer the flag stays false and the document is reopened.
        Q_EMIT RequestSaveChanges(isCancel, isPrompt);
        if (isCancel) {
            mUi.Doc->SetDataProperty(kBasedOnTemplateID, oldTemplate);
            SetDirty(wasDirty);
            return;
        }
        QString document = QString::number(mUi.Doc->docid());
        bool flag = false;
        // Keep this step last, since the window is rebuilt as a result.
        Q_EMIT RequestOpenDocument(document, flag);
    });
}
