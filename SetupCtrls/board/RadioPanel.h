#pragma once
// The content of one setting: a hidden panel holding that setting's controls and its
// explanatory text, moved into a popup when a circle first shows it. Its two-pin jumpers can
// act as a radio group.

#include "RadioMember.h"
#include "base/Types.h"
#include "widgets/Panel.h"

#include <QPointer>
#include <QStringList>

class TRadioPanel : public TPanel {
    Q_OBJECT
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE setRadioEnabled)
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE setMemoHeight)
    Q_PROPERTY(tk::TAnchors FinalAnchors READ FinalAnchors WRITE setFinalAnchors)
    Q_PROPERTY(TNotifyEvent OnRadioChange MEMBER OnRadioChange)
    Q_PROPERTY(TNotifyEvent OnActivate MEMBER OnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate MEMBER OnDeactivate)

public:
    explicit TRadioPanel(QWidget* parent = nullptr);

    bool RadioEnabled() const { return m_radioEnabled; }
    void setRadioEnabled(bool enabled) { m_radioEnabled = enabled; }
    const QStringList& Lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    int MemoHeight() const { return m_memoHeight; }
    void setMemoHeight(int height) { m_memoHeight = height; }
    TAnchors FinalAnchors() const { return m_finalAnchors; }
    // Re-anchors at once only inside the popup: on the page the panel is never seen.
    void setFinalAnchors(TAnchors anchors);

    // The stored visibility. On the design surface the panel stays shown so its controls can
    // be edited, and only the stored value changes; a designer keeps that value in the
    // panel's dynamic property "Visible", which the first paint there sets to false.
    bool Visible() const;
    void setVisible(bool visible) override;

    // Makes jumper the one closed two-pin jumper (the members of its exact class) among the
    // panel's own children and reports
    // a change when that changed which jumpers are closed. closedBefore is the jumper's
    // Closed from before the click that toggled it, so the report is judged against what the
    // user saw, not against the half-done toggle.
    void SelectJumper(TRadioMember* jumper, bool closedBefore);
    // For a selection that no click preceded: the jumper's present state is its state before.
    void SelectJumper(TRadioMember* jumper);

    // The controls whose RadioPanel is this panel, in the order they took it: asked when a
    // circle links a panel, instead of every circle of its board.
    QList<QWidget*> LinkedBy() const;
    void Link(QWidget* control);
    void Unlink(QWidget* control);

    // Set by the popup that takes the panel in; never goes back to false.
    bool InPopup = false;

    TNotifyEvent OnRadioChange;
    // Handed to the popup window as its own activation events.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_radioEnabled = false;
    bool m_storedVisible = false;
    bool m_designPainted = false;
    QStringList m_lines;
    int m_memoHeight = 58;
    TAnchors m_finalAnchors = akLeft | akTop;
    QList<QPointer<QWidget>> m_linkedBy;
};
