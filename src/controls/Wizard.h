#pragma once
// The frame of the program's step-by-step wizards: a white band with the
// main instruction, one page, and Back, Next and Cancel at the bottom. The
// frame knows nothing of the steps: the page moves through them when the
// frame calls its Action (1 Next, 2 Back) and reports where it is by
// writing the frame's CurrentState, which sets the buttons, the pointer and
// whether the frame stays shown.
//
// Pages are widgets with a Q_INVOKABLE Action(int32_t); each registers its
// type name at start-up, and GlobalX::LoadWizard makes a frame with the page
// of that name (ignoring case).
//
// A page that works inside the Next handler polls IsCancel in its loop,
// which lets the user's input through at most ten times a second, so that
// Stop can be pressed. The pacing is on the steady clock.

#include "core/TimerClass.h"
#include "core/WizardFrame.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

class Wizard : public WizardFrame {
    Q_OBJECT
public:
    // The module name of the window's error reports.
    static const QString kModule;
    // The designed client area, in twips.
    static constexpr double kClientWidth = 7980;
    static constexpr double kClientHeight = 5070;

    using PageFactory = std::function<QWidget*(QWidget* frame)>;

    // The page states.
    enum State : int32_t {
        Loaded = 0,
        FirstStep = 1,
        LaterStep = 2,
        WorkingStoppable = 3,
        Working = 4,
        Finished = 5,
        CloseNextDisabled = 6,
        Close = 7,
    };

    explicit Wizard(QWidget* parent = nullptr);

    // Lets LoadWizard make this frame.
    static void Register();
    // Makes the page of that type name available to Init.
    static void RegisterPage(const QString& typeName, PageFactory factory);
    static void UnregisterPage(const QString& typeName);
    // A page of that type name (ignoring case) is registered.
    static bool HasPage(const QString& typeName);
    // The frame a page sits in, or nullptr.
    static Wizard* Of(QWidget* page);

    // Makes the page of that type name (ignoring case), places it under the
    // band and shows it. A name no page has ends the program (BRR63263).
    QWidget* Init(const QString& pageTypeName) override;
    QWidget* Page() const { return m_page; }

    int32_t CurrentState() const { return m_state; }
    // Writing the state it already has changes nothing; 6 and 7 hide the
    // frame, which ends its modal show. Values outside 0 to 7 act as 1.
    void SetCurrentState(int32_t state);
    // Whether Stop was pressed; lets pending events through now and then.
    bool IsCancel();
    // Whether Stop was pressed, and nothing else: for a page whose work runs
    // beside the window while the window's thread handles the events.
    bool StopPressed() const { return m_cancelFlag; }
    void SetMainInstruction(const QString& text);
    void DisableUI();

    QLabel* MainInstruction() const { return m_mainInstruction; }
    QPushButton* BackCmd() const { return m_back; }
    QPushButton* NextCmd() const { return m_next; }
    QPushButton* CancelCmd() const { return m_cancel; }

public Q_SLOTS:
    // Escape and the Cancel button: Stop while the page works, else close.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void NextPressed();
    void BackPressed();
    void CallAction(int32_t action);

    QWidget* m_topPane;
    QLabel* m_mainInstruction;
    QWidget* m_bottomPane;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    QWidget* m_page = nullptr;
    int32_t m_state = Loaded;
    bool m_cancelFlag = false;
    std::optional<TimerClass> m_pacing;
};
