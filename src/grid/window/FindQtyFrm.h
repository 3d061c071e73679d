#pragma once
// The "Find Quantity" window: the user names a nutrient and a target value
// per 100 g, and the document's host looks for the quantity of one food item
// that makes the document reach it. The window only gathers the request; the
// food-items grid that opens it does the search.
//
// The grid's command makes the window, calls Find with the open document and
// lets the window go when Find returns.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class DocumentClass;
class Nutrients;
class QLabel;
class QLineEdit;
class QPushButton;

// What the window asks of the document, without the window: the chosen
// nutrient, what is shown for it, when a target can be searched for, and
// the hand-over to the document.
class FindQtyRequest
{
public:
    // Total fat: what the window offers first.
    static constexpr int32_t kFirstNutrientId = 4;

    DocumentClass* Document() const { return m_doc; }
    void SetDocument(DocumentClass* doc) { m_doc = doc; }

    // The catalogue of the document's database; null when the document has
    // no open database.
    std::shared_ptr<::Nutrients> Catalogue() const;

    // A search can start when the text, trimmed, is not empty and is a
    // number.
    static bool CanFind(const QString& targetText);

    int32_t NutrientId() const { return m_nutId; }
    // Chooses the nutrient and returns its name, or "Component:" and the id
    // when the catalogue lacks it (the id is searched for all the same). The
    // document's database must have a catalogue ("SU87897").
    QString SetNutrient(int32_t id);

    // Hands the nutrient and the target to the document (which must be
    // set); true when the host found a quantity.
    bool Submit(const QString& targetText);

private:
    DocumentClass* m_doc = nullptr;
    int32_t m_nutId = kFirstNutrientId;
    // The ingredient row the host searches; the host decides it.
    int32_t m_row = 0;
};

class FindQtyFrm : public QDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;
    // The settings section that keeps the window's placement.
    static const QString kSettingsSection;

    explicit FindQtyFrm(QWidget* parent = nullptr);
    ~FindQtyFrm() override;

    // Shows the window modally for doc, with nutrient 4 chosen; returns when
    // a quantity was found or the user cancelled.
    void Find(DocumentClass* doc);

    const FindQtyRequest& Request() const { return m_request; }

public Q_SLOTS:
    void DisableUI();

protected:
    // Escape and the close box end the window as Cancel does.
    void reject() override;

private:
    void LayOut();
    void SetNutrient(int32_t id);
    void ApplyEnableRule();
    void NutVal_Change();
    void SelectNutrientBtn_Click();
    void FindCmd_Click();
    void CancelCmd_Click();

    FindQtyRequest m_request;
    QLabel* m_label1;
    QLineEdit* m_nutrientBox;
    QPushButton* m_selectNutrientBtn;
    QLabel* m_label2;
    QLineEdit* m_nutVal;
    QPushButton* m_findCmd;
    QPushButton* m_cancelCmd;
};
