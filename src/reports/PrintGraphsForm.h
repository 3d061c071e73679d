#pragma once
// The hidden form the report printer draws its graphs on: one graph control,
// named "KVGraph", which the printer finds by that name, sets to the
// printed style ("PRINT", no caption), sizes, plots kind by kind and takes
// the picture of. The form does nothing of its own.

#include <QWidget>

class KVGraph;

class PrintGraphsForm : public QWidget
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kCaption;

    explicit PrintGraphsForm(QWidget* parent = nullptr);

    KVGraph* Graph() const { return mGraph; }
    void DisableUI();

private:
    void Form_Load();

    KVGraph* mGraph;
};
