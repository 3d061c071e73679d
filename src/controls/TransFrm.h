#pragma once
// A small window with one large label, "TRANS".

#include <QWidget>

class QLabel;

class TransFrm : public QWidget {
    Q_OBJECT
public:
    explicit TransFrm(QWidget* parent = nullptr);

    void DisableUI();

    QLabel* Label1() const { return m_label; }

private:
    QLabel* m_label;
};
