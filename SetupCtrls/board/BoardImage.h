#pragma once
// The photograph of the card, drawn like a picture view, and the container of the highlight
// circles. It centres itself on its window at every paint and remembers where the page put
// it, so popups can be placed against the designed layout.

#include "BoardHighlight.h"
#include "BoardSurface.h"
#include "image/Picture.h"
#include "widgets/Menu.h"
#include "widgets/Panel.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <utility>

// The help window's "Start" sends this to the board image: open the first circle, pinned.
constexpr QEvent::Type WM_STARTTOUR = QEvent::Type(1024 + 162);

class TBoardImage : public TPanel, public TBoardSurface {
    Q_OBJECT
    Q_PROPERTY(TBoardHighlight* First READ First WRITE setFirst)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE setMenu)
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE setCenterOnForm)
    Q_PROPERTY(bool Scale READ Scale WRITE setScale)
    Q_PROPERTY(tk::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(QByteArray Picture READ pictureData WRITE setPictureData)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)

public:
    explicit TBoardImage(QWidget* parent = nullptr);
    ~TBoardImage() override;

    TBoardHighlight* First() const { return m_first; }
    void setFirst(TBoardHighlight* first) { m_first = first; }
    TMainMenu* Menu() const override { return m_menu; }
    void setMenu(TMainMenu* menu) { m_menu = menu; }
    bool CenterOnForm() const { return m_centerOnForm; }
    void setCenterOnForm(bool center) { m_centerOnForm = center; }
    bool Scale() const { return m_scale; }
    void setScale(bool scale);
    TAlign Align() const { return m_align; }
    void setAlign(TAlign align) { m_align = align; }
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    bool Center() const { return m_center; }
    void setCenter(bool center);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    TPicture& Picture() { return m_picture; }
    const TPicture& Picture() const { return m_picture; }
    // Copies other into the owned picture; the change notification runs the picture-change step.
    void setPicture(const TPicture& other) { m_picture.assign(other); }
    // The page stores the picture as the bytes of its file.
    QByteArray pictureData() const { return m_pictureData; }
    void setPictureData(const QByteArray& data);

    int DesignedLeft() const { return m_designedLeft; }
    int DesignedTop() const { return m_designedTop; }
    bool painted() const { return m_painted; }
    // The picture's height over its width, kept for the design surface; 0 until a picture came.
    double aspectRatio() const { return m_aspectRatio; }
    bool opaque() const { return m_opaque; }

    // Answers true; the proposed size follows the picture along the axes the alignment leaves
    // free.
    bool CanAutoSize(int& newWidth, int& newHeight) const;

    // Draws the part in area (own coordinates) of the picture as this control paints it beneath
    // its children, at the painter's origin; circles take their background from it. Nothing is
    // kept for it: the decoded picture is already held once, and each circle asks only once.
    void drawPaintedPicture(QPainter& painter, const QRect& area) override;

    QPoint designedPlace() const override { return {m_designedLeft, m_designedTop}; }
    // Known from one walk of the children until a circle comes, goes or changes its group:
    // a hover asks for its group several times.
    QList<QPointer<TBoardHighlight>> groupOf(const TBoardHighlight* circle) override;
    void regroup() override { m_groupsKnown = false; }
    void restacked(const TBoardHighlight* circle) override;

    // How often the picture-change step ran; lets tests see that a writer did nothing.
    int pictureChanges() const { return m_pictureChanges; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool isExactlyBoard() const override;

private:
    bool designing() const;
    void designPaint(QPaintEvent* event);
    void pictureChanged();
    // The picture at twice the size, from the file beside the page's picture when there is one,
    // read at the first paint that wants it.
    void loadDoubleSize();
    // DesignedLeft and DesignedTop, once: at the first paint or the first centring before it.
    void recordDesignedPlace();
    // Moves the image to the centre of its parent; true when it moved.
    bool centerOnParent();
    QRect destRect() const;
    // Draws the graphic into destRect() and reports, once per graphic, that it cannot be drawn.
    void drawPicture(QPainter& painter);
    void drawPictureInPaint(QPainter& painter);
    void watchParent();

    TPicture m_picture;
    QByteArray m_pictureData;
    bool m_stretch = false;
    bool m_center = false;
    bool m_transparent = false;
    bool m_drawing = false;
    bool m_scale = true;
    QPointer<TMainMenu> m_menu;
    bool m_centerOnForm = true;
    bool m_painted = false;
    QPointer<TBoardHighlight> m_first;
    int m_designedLeft = 0;
    int m_designedTop = 0;
    bool m_autoSize = false;
    TAlign m_align = alNone;
    bool m_opaque = false;
    int m_pictureChanges = 0;
    QPointer<QWidget> m_watchedParent;
    bool m_failureReported = false;
    double m_aspectRatio = 0;
    QHash<std::pair<QString, int>, QList<QPointer<TBoardHighlight>>> m_groups;
    bool m_groupsKnown = false;
};
