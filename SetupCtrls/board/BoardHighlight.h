#pragma once
// A highlight circle: a translucent ring over one spot of the card photograph. It lights,
// darkens and paints itself; what it does together with the other circles of its group
// (THighlightGroup) it leaves to the group.

#include "RadioPanel.h"
#include "SetupTypes.h"
#include "widgets/GraphicControl.h"
#include "widgets/Menu.h"

#include <QImage>
#include <QPointer>
#include <QTimer>

class TPopupForm;

class TBoardHighlight : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE setCreatePopup)
    Q_PROPERTY(st::THighlightType HighlightType READ HighlightType WRITE setHighlightType)
    Q_PROPERTY(TRadioPanel* RadioPanel READ RadioPanel WRITE setRadioPanel)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)

public:
    // How long an open popup waits for the pointer that left its circle: each popup stands a
    // few pixels away from its circles, and the pointer needs a moment to cross the gap.
    static constexpr int LeaveGraceMs = 400;

    explicit TBoardHighlight(QWidget* parent = nullptr);
    ~TBoardHighlight() override;

    bool CreatePopup() const { return m_createPopup; }
    void setCreatePopup(bool create) { m_createPopup = create; }
    THighlightType HighlightType() const { return m_highlightType; }
    void setHighlightType(THighlightType type);
    TRadioPanel* RadioPanel() const { return m_radioPanel; }
    // Circles of one group may share a panel, circles of different groups may not: a panel
    // that another group already links is refused, and the old link stays.
    void setRadioPanel(TRadioPanel* panel);
    QString Title() const { return m_title; }
    void setTitle(const QString& title);

    void Click() override;
    void MouseEnter(int marker) override;
    void MouseLeave(int marker) override;
    void SetPopupActive(bool active, bool spread);
    void ClearHot();

    TColor RingColor() const { return m_ringColor; }
    float IdleStrength() const { return m_idleStrength; }
    float LitStrength() const { return m_litStrength; }
    float HotStrength() const { return m_hotStrength; }
    const QImage& IdleImage() const { return m_idleImage; }
    const QImage& LitImage() const { return m_litImage; }
    const QImage& HotImage() const { return m_hotImage; }
    // The image a paint copies for the present Hot and PopupActive.
    const QImage& shownImage() const;
    // Device pixels per page pixel of the three images: the ratio of the last paint's device.
    qreal ImageScale() const { return m_imageScale; }

    bool Hot() const { return m_hot; }
    bool PopupActive() const { return m_popupActive; }
    bool Pinned() const { return m_pinned; }
    // A pinned popup waits for nothing: pinning ends a leave grace.
    void setPinned(bool pinned);
    TPopupForm* Popup() const;
    // Takes ownership: the popup is freed with the circle.
    void setPopup(TPopupForm* popup);
    // The pointer left the group's circles while this circle's popup was open and unpinned,
    // and has not reached the popup yet.
    bool LeaveGracePending() const { return m_leaveGrace.isActive(); }
    // The grace is over: the popup is pinned if the pointer is in it by now, else it closes.
    void EndLeaveGrace();
    QString PlainTitle() const { return m_plainTitle; }
    QString TitleIdent() const { return m_titleIdent; }
    TMainMenu* Menu() const { return m_menu; }
    bool Prepared() const { return m_prepared; }
    // Tells an assistive technology to read the circle's state again.
    void tellReaders();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class THighlightGroup;
    friend class TGroupBehaviour;

    // The pointer went from this circle into its popup: it stays open until the pointer leaves.
    void PointerIntoPopup();
    void FirstPaintSetUp(qreal scale);
    // The three images at the given device pixels per page pixel.
    void RenderImages(qreal scale);
    // The ring's colour and strengths for the highlight type.
    void applyLook();
    QImage captureBackground(qreal scale) const;
    // The board's groups know the title and type of each circle.
    void regroup();
    void updateOpaque();

    bool m_createPopup = true;
    THighlightType m_highlightType = htSettings;
    QPointer<TRadioPanel> m_radioPanel;
    QString m_title;

    TColor m_ringColor = 0;
    float m_idleStrength = 0;
    float m_litStrength = 0;
    float m_hotStrength = 0;
    QImage m_idleImage;
    QImage m_litImage;
    QImage m_hotImage;
    qreal m_imageScale = 1;
    bool m_hot = false;
    bool m_popupActive = false;
    bool m_pinned = false;
    QPointer<TPopupForm> m_popup;
    QTimer m_leaveGrace;
    QString m_plainTitle;
    QString m_titleIdent;
    QPointer<TMainMenu> m_menu;
    bool m_prepared = false;
};
