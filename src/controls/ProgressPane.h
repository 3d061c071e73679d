#pragma once
// A checklist of the stages of a long task: up to eight named rows, an
// arrow on the stage under way and a tick on every finished one. The caller
// names the stages in one text ("Connecting|Updating Folders"), calls Start,
// then NextTask at the end of each stage.

#include "platform/UserControl.h"

#include <array>

class QLabel;

class ProgressPane : public UserControl {
    Q_OBJECT
public:
    static constexpr int kRows = 8;

    explicit ProgressPane(QWidget* parent = nullptr);

    // Names the rows from the parts of the text between "|"; rows beyond the
    // last part keep what they had. More than eight parts raise error 9
    // once the eight rows are named.
    void SetTaskLabels(const QString& text);
    // Clears the ticks and puts the arrow on the first row.
    void Start();
    // Ticks the row under way and moves the arrow to the next named row.
    // Raises error 9 after ticking the last of the eight rows.
    void NextTask();

    // The parts, for the window and its tests.
    QLabel* ProgressLabel(int row) const { return m_labels.at(row); }
    QLabel* Tick(int row) const { return m_ticks.at(row); }
    QLabel* Arrow() const { return m_arrow; }
    int16_t CurrentRow() const { return m_current; }

protected:
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    std::array<QLabel*, kRows> m_labels{};
    std::array<QLabel*, kRows> m_ticks{};
    QLabel* m_arrow;
    int16_t m_current = -1;
};
