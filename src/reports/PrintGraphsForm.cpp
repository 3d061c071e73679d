/*
 * Builds a top-level window around a single graph control, with position and sizes taken from
 * fixed twip measures, and then applies the application's form style as its load step.
 */
#include "reports/PrintGraphsForm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"
#include "reports/KVGraph.h"

const QString PrintGraphsForm::kModule = QStringLiteral("PrintGraphsForm");
const QString PrintGraphsForm::kCaption = QStringLiteral("Internal Print Graphs Form");

namespace {

// The form's inside and its graph as designed (twips).
constexpr double kPrintFormWidth = 7605.0;
constexpr double kPrintFormHeight = 7185.0;
constexpr double kPrintGraphLeft = 120.0;
constexpr double kPrintGraphTop = 120.0;
constexpr double kPrintGraphWidth = 3435.0;
constexpr double kPrintGraphHeight = 1500.0;

}  // namespace

PrintGraphsForm::PrintGraphsForm(QWidget* parent) : QWidget(parent, Qt::Window), mGraph(new KVGraph(this))
{
    DebugMod::Proc trace(21103101);
    setObjectName(kModule);
    setWindowTitle(kCaption);
    mGraph->setObjectName(QStringLiteral("KVGraph"));
    mGraph->Move(kPrintGraphLeft, kPrintGraphTop, kPrintGraphWidth, kPrintGraphHeight);
    resize(Twips::SizeToPixels(kPrintFormWidth), Twips::SizeToPixels(kPrintFormHeight));
    // Runs last, so the style is applied to a form whose graph, name and size are already in
    // place.
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void PrintGraphsForm::Form_Load() { GlobalX::ApplyFormStyle(this); }

// The leading :: picks the free function; without it the name would find this member, which takes
// no argument.
void PrintGraphsForm::DisableUI() { ::DisableUI(this); }
